# The two everyday commands: `make play` and `make test`. Both install what the build needs first.
JOBS ?= $(shell nproc)

.PHONY: bootstrap play test bench build-dev build-release clean art-sheet

bootstrap:
	@bash scripts/bootstrap

# scripts/configure picks Ninja when it is installed (and starts a build folder made with another
# generator again).
build-release: bootstrap
	bash scripts/configure release
	cmake --build --preset release -j $(JOBS)

build-dev: bootstrap
	bash scripts/configure dev
	cmake --build --preset dev -j $(JOBS)

play: build-release
	./build/release/zoomix $(ARGS)

test: build-dev
	ctest --preset dev -j $(JOBS)

bench: build-release
	bash scripts/run-bench

# Contact sheets of every baked atlas, for review: build/release/art-sheets/<atlas>.png.
art-sheet: bootstrap
	bash scripts/configure release
	cmake --build --preset release -j $(JOBS) --target art-sheet

clean:
	rm -rf build
