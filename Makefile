# The two everyday commands: `make play` and `make test`. Both install what the build needs first.
JOBS ?= $(shell nproc)

.PHONY: bootstrap play test bench server build-dev build-release clean art-sheet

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

# The cloud server's PostgreSQL cases run against a throwaway local server (skipped without one).
test: build-dev
	bash scripts/with-postgres ctest --preset dev -j $(JOBS)

# The cloud server on 127.0.0.1:8460, SQLite store in $XDG_DATA_HOME/zoomix-cloud.
server: build-release
	./build/release/zoomix-cloud serve --listen 127.0.0.1:8460 $(ARGS)

bench: build-release
	bash scripts/run-bench

# Contact sheets of every baked atlas, for review: build/release/art-sheets/<atlas>.png.
art-sheet: bootstrap
	bash scripts/configure release
	cmake --build --preset release -j $(JOBS) --target art-sheet

clean:
	rm -rf build
