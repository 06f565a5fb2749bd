# SPDX-License-Identifier: Zlib
# make run   installs the dependencies, builds Zelvik (Release), installs it into the portable
#            program folder $(PROGRAM_DIR) and starts it there.
#            It also writes zelvik.desktop into $(PROGRAM_DIR); nothing outside that folder.
# make desktop-entry  installs that desktop entry into ~/.local/share/applications, so that
#            Zelvik appears in the desktop's menu.
# make test  installs the dependencies, builds and runs the test suite.
# make libretro  builds only the libretro core: $(BUILD_DIR)/zelvik_libretro.so and its info
#            file zelvik_libretro.info beside it (see README, "Playing in RetroArch").
# make bench  installs the dependencies, builds Release and runs the benchmarks with their
#             budgets (scripts/bench); make bench-game adds 60 s of a game under Xvfb.
# make soak  builds with the sanitizers and runs the long checks (scripts/soak): a million
#            frames of zelvik-headless, 500 switches between library and game under Xvfb, and
#            the long form of the kill test. Not part of make test.
# make fuzz  builds the libFuzzer harnesses with clang and runs each for FUZZ_SECONDS seconds.
# make windows  cross-builds for 64-bit Windows with MinGW-w64 (scripts/build-windows) into
#            $(WINDOWS_BUILD_DIR) and packs dist/zelvik-<version>-windows-x64.zip.
# make test-windows  that build's tests under Wine (scripts/test-windows); part of make test.
PROGRAM_DIR ?= $(CURDIR)/Zelvik
BUILD_DIR ?= build
ASAN_BUILD_DIR ?= build-asan
FUZZ_BUILD_DIR ?= build-fuzz
WINDOWS_BUILD_DIR ?= build-windows
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
CMAKE_FLAGS ?=

.PHONY: all deps configure build libretro run install desktop-entry test test-asan test-windows windows format format-check bench bench-game soak fuzz clean

all: build

deps:
	@bash scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR)

libretro: configure
	cmake --build $(BUILD_DIR) --target zelvik_libretro

install: build
	cmake --install $(BUILD_DIR) --prefix "$(PROGRAM_DIR)"

run: install
	bash scripts/desktop-entry write "$(PROGRAM_DIR)"
	cd "$(PROGRAM_DIR)" && ./zelvik

desktop-entry: install
	bash scripts/desktop-entry write "$(PROGRAM_DIR)"
	bash scripts/desktop-entry install "$(PROGRAM_DIR)"

# The suite runs twice: on the Release build, then built with AddressSanitizer and
# UndefinedBehaviorSanitizer, where any report fails the run. Then the Windows build's tests
# under Wine.
test: format-check build test-asan
	cd $(BUILD_DIR) && ctest --output-on-failure
	$(MAKE) test-windows

windows: deps
	WINDOWS_BUILD_DIR=$(WINDOWS_BUILD_DIR) bash scripts/build-windows

test-windows: build
	BUILD_DIR=$(BUILD_DIR) WINDOWS_BUILD_DIR=$(WINDOWS_BUILD_DIR) bash scripts/test-windows

test-asan: deps
	cmake -S . -B $(ASAN_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVIK_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD_DIR)
	cd $(ASAN_BUILD_DIR) && ctest --output-on-failure

# Every C and C++ file must be as clang-format writes it; make format rewrites them.
format-check: deps
	bash scripts/check-format

format:
	bash scripts/check-format --fix

bench: deps
	BUILD_DIR=$(BUILD_DIR) bash scripts/bench

bench-game: deps
	BUILD_DIR=$(BUILD_DIR) bash scripts/bench --game

soak: deps
	ASAN_BUILD_DIR=$(ASAN_BUILD_DIR) bash scripts/soak
# Fuzzing is separate from the suite: a clang build of its own with libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer. FUZZ_TARGETS picks harnesses (default: all of them).
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVIK_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD_DIR) --target fuzz_harnesses
	scripts/run-fuzz $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD_DIR) $(ASAN_BUILD_DIR) $(FUZZ_BUILD_DIR) $(WINDOWS_BUILD_DIR)
