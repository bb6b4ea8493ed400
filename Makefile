# The two commands of README.md. Both install what is missing first.
JOBS ?= $(shell nproc)

.PHONY: play test deps release test-build bench format

# `make bench` runs the Google Benchmark programs of bench/ from the release build.

deps:
	@scripts/setup-deps

release: deps
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSPEED_TESTS=OFF >/dev/null
	@cmake --build build -j $(JOBS)

play: release
	./build/speed

test-build: deps
	@cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DSPEED_SANITIZE=ON -DSPEED_BENCH=OFF >/dev/null
	@cmake --build build-test -j $(JOBS)

test: test-build
	cd build-test && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  ctest --output-on-failure -j $(JOBS)

bench: release
	@for b in build/bench/bench_*; do echo "== $$b"; $$b; done

format:
	@find src tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i
