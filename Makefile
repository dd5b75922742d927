# The two commands of the README. Both install what is missing first.
BUILD_RELEASE := build/release
BUILD_TEST := build/asan
JOBS ?= $(shell nproc)
# WERROR=ON turns compiler warnings into errors (CI builds so).
WERROR ?= OFF

.PHONY: run test build deps bench fuzz fuzz-build fuzz-replay screens clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD_RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOSSBRAND_TESTS=OFF
	cmake --build $(BUILD_RELEASE) -j $(JOBS)
	@ln -sf $(BUILD_RELEASE)/compile_commands.json compile_commands.json

run: build
	scripts/run-game $(BUILD_RELEASE) $(ARGS)

test: deps
	cmake -S . -B $(BUILD_TEST) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMOSSBRAND_SANITIZE=ON -DMOSSBRAND_BENCH=OFF -DMOSSBRAND_SHARED_LIBS=ON \
		-DMOSSBRAND_WERROR=$(WERROR)
	cmake --build $(BUILD_TEST) -j $(JOBS)
	@ln -sf $(BUILD_TEST)/compile_commands.json compile_commands.json
	cd $(BUILD_TEST) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS)

# Draws every page and popup of the screen audit (tests/screens) in English in the design-size window
# (2368 x 1334) into docs/screens/<screen>.png, and docs/screens/README.md listing them. Pictures are
# written at SCREENS_SCALE of the window's pixels (0.5: 1184 x 667). The audit's findings are printed;
# they do not stop the pictures.
SCREENS_DIR ?= docs/screens
SCREENS_SCALE ?= 0.5
screens: deps
	cmake -S . -B build/screens -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOSSBRAND_BENCH=OFF
	cmake --build build/screens -j $(JOBS) --target test_screens
	@mkdir -p $(SCREENS_DIR) && rm -f $(SCREENS_DIR)/*.png
	MOSSBRAND_SCREENS_DIR=$(abspath $(SCREENS_DIR)) MOSSBRAND_SCREENS_SCALE=$(SCREENS_SCALE) \
		build/screens/tests/test_screens --gtest_filter='Screens/*_english' --gtest_brief=1 \
		|| echo "make screens: the audit reports findings (above); the pictures are written all the same"
	@echo "make screens: $$(ls $(SCREENS_DIR)/*.png | wc -l) pictures in $(SCREENS_DIR), index $(SCREENS_DIR)/README.md"

# Each program's table goes to the screen and its log to build/bench/<name>.log; the
# closing lines, one per program (a ratio against a peer or a share of the frame), come last.
bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOSSBRAND_TESTS=OFF
	cmake --build build/bench -j $(JOBS)
	@status=0; rm -f build/bench/summary.txt; \
	for b in build/bench/bench/bench_*; do \
		[ -x "$$b" ] || continue; name=$$(basename $$b); \
		"$$b" > build/bench/$$name.out 2> build/bench/$$name.log || status=1; \
		cat build/bench/$$name.out; tail -n 1 build/bench/$$name.out >> build/bench/summary.txt; \
	done; \
	echo; echo "Summary (build/bench/summary.txt):"; cat build/bench/summary.txt; exit $$status

# Builds every fuzz target with clang and runs each for FUZZ_SECONDS on its corpus
# (kept in build/fuzz/corpus, seeded from the test fixtures and fuzz/regressions);
# inputs that make a target fail are copied to fuzz/regressions/<target>/.
FUZZ_SECONDS ?= 20
fuzz: fuzz-build
	scripts/run-fuzzers build/fuzz $(FUZZ_SECONDS)

fuzz-build:
	@scripts/install-deps --fuzz
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DMOSSBRAND_FUZZ=ON -DMOSSBRAND_TESTS=OFF -DMOSSBRAND_BENCH=OFF -DMOSSBRAND_WERROR=$(WERROR)
	cmake --build build/fuzz -j $(JOBS)

# What CI runs beside `make test`: the clang build of the fuzz targets, each replaying its kept inputs
# once (no fuzzing: a run's outcome does not depend on chance), so that code only clang rejects cannot land.
fuzz-replay: fuzz-build
	scripts/run-fuzzers build/fuzz 0

clean:
	rm -rf build compile_commands.json
