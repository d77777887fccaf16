# Two entry points on a fresh Debian machine:
#   make test   install what is missing, check the include layering and the formatting, check
#               that the client reaches the game's functions and fields, build with sanitizers,
#               run every test and the fuzzers
#   make run    install what is missing, build the release client, run it against the local server
.PHONY: deps test lint layers format-check reach unit fuzz run release bench format clean

JOBS ?= $(shell nproc)

deps:
	@scripts/install-deps

test: deps lint reach unit fuzz

lint: layers format-check

# Includes run one way: platform -> data (with the record leaves) -> the rest (docs/layers.md).
layers:
	scripts/check-layers .

# Every C++ file git knows follows .clang-format (`make format` applies it).
format-check:
	git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format --dry-run -Werror

# The client reaches every game function and binds every view field, or the function or field
# is listed with its reason in docs/unreached.txt (a -O0 client of its own in build/reach).
reach:
	JOBS=$(JOBS) scripts/reach

unit:
	cmake --preset dev
	ln -sf build/dev/compile_commands.json compile_commands.json
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)

fuzz:
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	ctest --preset fuzz

release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# Only what the run needs: the client, the local server and the asset packs.
run: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target quorlith quorlith-devserver asset_packs
	scripts/run-local

bench: release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
