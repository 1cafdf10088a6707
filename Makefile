# The two everyday commands: `make play` and `make test`. Both install what the build needs first.
JOBS ?= $(shell nproc)

.PHONY: bootstrap play test bench server build-dev build-release clean art-sheet web play-web test-web bench-web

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

# The browser build: build/web holds the page, zoomix.wasm, zoomix.data (content, fonts, what the
# first screens read) and zoomix-later.data (the other pictures, fetched once the game runs). The
# assets are baked by the desktop release build; scripts/bootstrap-web builds the libraries for the
# browser once (into build/web-deps).
WEB_JOBS ?= 4
WEB_PORT ?= 8080
web: bootstrap
	bash scripts/bootstrap-web
	bash scripts/configure release
	cmake --build --preset release -j $(WEB_JOBS) --target assets
	NODE_PATH=/usr/share/nodejs cmake --preset web -G Ninja >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build --preset web -j $(WEB_JOBS)

play-web: web
	@echo "Zoomix in the browser: http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C stops the server)"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory build/web

# The browser build in Debian's headless Chromium (not part of `make test`: see the README).
test-web: web
	node tests/web/browser-test.js build/web

# The full-zoo frame benchmark in headless Chromium (build/web-bench); compare with `make bench`.
bench-web: web
	NODE_PATH=/usr/share/nodejs cmake --build --preset web -j $(WEB_JOBS) --target bench_floor_frame_web
	node tests/web/bench-web.js build/web-bench

clean:
	rm -rf build
