# make run   — set up, build and start the game
# make test  — set up, build and run every test
# make build — set up and build; the binary lands in build/bin/zorvel
PRESET ?= default
JOBS ?= $(shell nproc)

# Sub-makes say nothing about the folders they enter.
MAKEFLAGS += --no-print-directory

.PHONY: setup build run test bench clean

setup:
	@bash tools/setup.sh

build: setup
	@bash tools/quiet_build.sh $(PRESET) $(JOBS)

run: build
	@./build/bin/zorvel $(ARGS)

test: build
	@ctest --preset $(PRESET)

bench: build
	@bash tools/bench.sh

clean:
	rm -rf build build-ci build-asan
