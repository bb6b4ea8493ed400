# The two commands of README.md. Both install what is missing first.
JOBS ?= $(shell nproc)

.PHONY: play test deps release test-build bench format web-deps web web-play browser-test-deps web-figures fuzz fuzz-build tsan

# `make bench` prints the figures of bench/figures.sh for the release build as one
# table; OLD=<an older build folder> measures that build beside it.

# A build folder configured for the first time uses Ninja when it is installed;
# one that already has a CMake cache keeps the generator it was made with.
generator = $$( [ -f $(1)/CMakeCache.txt ] || ! command -v ninja >/dev/null || echo "-G Ninja")

deps:
	@scripts/setup-deps

release: deps
	@cmake $(call generator,build) -S . -B build -DCMAKE_BUILD_TYPE=Release -DSPEED_TESTS=OFF >/dev/null
	@cmake --build build -j $(JOBS)

play: release
	./build/speed

test-build: deps browser-test-deps fuzz-build
	@cmake $(call generator,build-test) -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DSPEED_SANITIZE=ON -DSPEED_BENCH=OFF >/dev/null
	@cmake --build build-test -j $(JOBS)

# The libFuzzer targets of fuzz/ (clang, in build-fuzz/): `make test` runs
# each over its seed corpus and for a few seconds, `make fuzz` for a minute.
FUZZ_SECONDS ?= 60
fuzz-build: deps
	@JOBS=$(JOBS) scripts/fuzz build

fuzz: fuzz-build
	@scripts/fuzz run $(FUZZ_SECONDS)

# The tests include the web site played in Chromium (its browser and Node
# packages come with test-build): the site is built first.
test: test-build web
	cd build-test && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  ctest --output-on-failure -j $(JOBS)

# The browser build: the assets from the native generators, the module from
# clang's wasm32 target; the whole site in build-web/site/.
web-deps: deps
	@scripts/setup-web-deps

web: web-deps
	@cmake $(call generator,build) -S . -B build -DCMAKE_BUILD_TYPE=Release -DSPEED_TESTS=OFF -DSPEED_WEB_ASSETS=ON >/dev/null
	@cmake --build build -j $(JOBS) --target speed_assets
	@cmake $(call generator,build-web) -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-wasi.cmake \
	  -DCMAKE_BUILD_TYPE=MinSizeRel -DSPEED_WEB_ASSET_DIR=$(CURDIR)/build/assets >/dev/null
	@cmake --build build-web -j $(JOBS)
	@echo "web: the site is in build-web/site/"

# Serves the site on 127.0.0.1; WEB_ADDRESS=0.0.0.0 (or a LAN address) lets a
# phone on the same network play, WEB_PORT picks the port.
WEB_ADDRESS ?= 127.0.0.1
WEB_PORT ?= 8080
web-play: web
	@scripts/serve-web build-web/site $(WEB_ADDRESS) $(WEB_PORT)

# Chromium and the pinned npm packages of tests/web.
browser-test-deps: deps
	@scripts/setup-browser-test-deps

# The web build's figures: bytes before the title and in all, the title's
# first frame and the match's frame work with the CPU slowed 4x, the module's
# size and what takes its bytes; then whole matches' frames (longest, p99),
# beside those of an older site in turns with OLD_SITE=<its folder>.
WEB_RUNS ?= 3
web-figures: web browser-test-deps
	@cmake --build build-web -j $(JOBS) --target speed_wasm_named
	@node tests/web/measure.mjs --site build-web/site --names-from build-web/speed-named.wasm
	@node tests/web/match-frames.mjs --site build-web/site $(if $(OLD_SITE),--against $(OLD_SITE)) --runs $(WEB_RUNS)

# The tests of the code that runs threads (fonts, sound output, card
# pictures, the window's start, screenshots) under ThreadSanitizer, in
# build-tsan/; not part of `make test`. A race reported fails its test.
# The system's libraries (SDL, FreeType) are not built for ThreadSanitizer:
# what they do inside, under locks it cannot see (SDL's pixel format cache),
# is left out, while everything our code does, on any thread, is checked.
TSAN_TESTS ?= SdlWindowLoop|VideoStart|DesktopRun|SdlAudio|Sprite|SurfacePrefault|FontSet|TextDrawing|PartialRedraw|ScreenShot
tsan: deps
	@cmake $(call generator,build-tsan) -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DSPEED_TSAN=ON -DSPEED_BENCH=OFF >/dev/null
	@cmake --build build-tsan -j $(JOBS)
	cd build-tsan && TSAN_OPTIONS=ignore_noninstrumented_modules=1 ctest --output-on-failure -j $(JOBS) -R '$(TSAN_TESTS)'

bench: release
	@bench/figures.sh build $(OLD)

format:
	@find src tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i
