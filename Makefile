# make run   — set up, build and start the game
# make test  — set up, build and run every test
# make build — set up and build; the binary lands in build/bin/zorvel
# make install PREFIX=DIR — installs the game into DIR (default /usr/local)
# make package — a .deb in build/ (zorvel_VERSION_ARCH.deb)
# make web && make serve-web — the game as a web page, served on 127.0.0.1
PRESET ?= default
JOBS ?= $(shell nproc)

# Sub-makes say nothing about the folders they enter.
MAKEFLAGS += --no-print-directory

PREFIX ?= /usr/local

.PHONY: setup build run test bench fuzz soak clean install package install-check web serve-web test-web bench-web

setup:
	@bash tools/setup.sh

build: setup
	@bash tools/quiet_build.sh $(PRESET) $(JOBS)

run: build
	@./build/bin/zorvel $(ARGS)

test: build
	@ctest --preset $(PRESET)

install: build
	@cmake --install build --prefix "$(PREFIX)"

package: build
	@cd build && cpack -G DEB

# Validates the desktop files, plays an installed and a packaged game.
install-check: build
	@bash tools/install_check.sh build

bench: build
	@bash tools/bench.sh

# Each libFuzzer target for FUZZ_SECONDS (60 by default), built by clang.
fuzz: setup
	@bash tools/fuzz.sh

# The long runs: 1,000 kills of the binary mid-write, ten million monkey
# frames, and the memory soak of 10,000 rounds and 1,000 duels.
soak: build
	@ZORVEL_KILLS=1000 ./build/zorvel_tests --gtest_filter='KillNine.*'
	@ZORVEL_MONKEY_FRAME_BUDGET_MS=50 ./build/bin/zorvel --headless --monkey 10000000 --seed $${SEED:-1}
	@./build/bin/memory_soak_bench

# The web page in build-web/; its libraries are built once per machine,
# outside the clone (tools/web_deps.sh).
web:
	@JOBS=$(JOBS) bash tools/web_build.sh

serve-web: web
	@bash tools/web_serve.sh

# The page in headless Chromium, and the node build against the native one.
NATIVE_DIR = $(if $(filter default,$(PRESET)),build,build-$(PRESET))
test-web: web build
	@ZORVEL_NATIVE=$(NATIVE_DIR)/bin/zorvel bash tools/web_test.sh

bench-web: web build
	@ZORVEL_NATIVE=$(NATIVE_DIR)/bin/zorvel bash tools/web_test.sh --bench

clean:
	rm -rf build build-ci build-asan build-fuzz build-web
