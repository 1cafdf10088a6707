# The two everyday commands: `make play` and `make test`. Both install what the build needs first.
JOBS ?= $(shell nproc)

.PHONY: bootstrap play test bench server build-dev build-release clean art-sheet

bootstrap:
	@bash scripts/bootstrap

build-release: bootstrap
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build-dev: bootstrap
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

play: build-release
	./build/release/zoomix $(ARGS)

test: build-dev
	ctest --preset dev -j $(JOBS)

# The cloud server on 127.0.0.1:8460, SQLite store in $XDG_DATA_HOME/zoomix-cloud.
server: build-release
	./build/release/zoomix-cloud serve --listen 127.0.0.1:8460 $(ARGS)

bench: build-release
	bash scripts/run-bench

# Contact sheets of every baked atlas, for review: build/release/art-sheets/<atlas>.png.
art-sheet: bootstrap
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target art-sheet

clean:
	rm -rf build
