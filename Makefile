# The two commands: `make test` and `make demo`. Both install what is
# missing first (scripts/setup), so they work on a fresh machine.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all setup configure build test demo dist bench fuzz clean

all: build

setup:
	scripts/setup $(BUILD)

configure: setup
	cmake -S . -B $(BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw32.cmake -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS) --target all all_tests -- --no-print-directory

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# DB=postgres: the database steps run against a throw-away PostgreSQL
# cluster that the demo starts and stops (the default is the SQLite file).
demo: build
	rm -rf out && mkdir -p out
ifeq ($(DB),postgres)
	scripts/pg start $(BUILD)/pg-demo demo
	AMB_DEMO_DB=$$(cat $(BUILD)/pg-demo/connect)demo scripts/wine-run $(BUILD)/bin/samplehost.exe out; \
	  rc=$$?; scripts/pg stop $(BUILD)/pg-demo; exit $$rc
else
	scripts/wine-run $(BUILD)/bin/samplehost.exe out
endif
	@echo "demo: see out/index.html (or out/report.txt and out/*.png)"

# The kit for application developers: dist/ and dist.zip (run `make demo`
# first for the guide's screenshots).
dist: build
	rm -rf dist dist.zip
	scripts/makekit $(BUILD) dist
	cd dist && zip -qr ../dist.zip .
	@echo "dist: see dist/README.md (and dist.zip)"

bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target run_benches

fuzz:
	scripts/setup --fuzz
	CXX=clang++ cmake -S fuzz -B $(BUILD)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD)-fuzz -j $(JOBS)
	cd $(BUILD)-fuzz && for f in $$(cat fuzzers.txt); do \
	  echo "fuzz: $$f"; mkdir -p corpus/$$f; ./$$f -max_total_time=$${FUZZ_SECONDS:-20} corpus/$$f || exit 1; done

clean:
	rm -rf $(BUILD) $(BUILD)-fuzz out dist dist.zip
