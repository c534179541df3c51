# The two commands of the README: `make run` and `make test`. The rest serve CI and developers.
JOBS ?= $(shell nproc)
ARGS ?=
FUZZ_SECONDS ?= 60

.PHONY: run test deps configure build test-asan fuzz bench clean

# Only the client and the local world: the tests and benches are for `make test`.
run: configure
	cmake --build --preset dev -j $(JOBS) --target dornvale_client dornvale_world
	@bash scripts/run-client build/dev $(ARGS)

test: build
	ctest --preset dev -j $(JOBS)

deps:
	@bash scripts/install-deps

configure: deps
	@cmake --preset dev >/dev/null

build: configure
	cmake --build --preset dev -j $(JOBS)

test-asan: deps
	@cmake --preset ci-asan >/dev/null
	cmake --build --preset ci-asan -j $(JOBS)
	ctest --preset ci-asan -j $(JOBS)

fuzz: deps
	@cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS) --target fuzz_all
	bash scripts/run-fuzz build/fuzz $(FUZZ_SECONDS)

bench: build
	bash scripts/run-bench build/dev

clean:
	rm -rf build
