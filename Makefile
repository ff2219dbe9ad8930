# make check: installs what is missing, builds from nothing and runs every
# test, once in a release build and once under the address and
# undefined-behaviour sanitizers.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)

.PHONY: all check deps build test sanitize bench demo clean

all: build

deps:
	./tools/install-deps

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j$(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

sanitize:
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMDS_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j$(JOBS)

check: deps
	$(MAKE) test
	$(MAKE) sanitize

# The typical road on the sample data, in build/demo.
demo: deps build
	./tools/demo $(BUILD)/bin $(BUILD)/demo

bench: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DMDS_BENCH=ON
	cmake --build $(BUILD) -j$(JOBS)
	for b in $(BUILD)/bin/bench_*; do $$b; done

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
