# A thin layer over CMake. Every target first installs what is missing from Debian's packages.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
HOMEPAGE_HOST ?= www.example.com
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# Warnings fail the build in CI.
WERROR := $(if $(CI),ON,OFF)

CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DMURELIK_WERROR=$(WERROR) \
	-DHOMEPAGE_HOST=$(HOMEPAGE_HOST) -DCMAKE_INSTALL_PREFIX=$(PREFIX)
# Ninja (tools/debian-packages.txt) where it is installed; a build directory keeps the generator
# that it was first configured with. The build of the fuzz target against libFuzzer is one step
# of the outer build that runs a build of its own, which takes its number of jobs from here.
GENERATOR = $(if $(wildcard $(1)/CMakeCache.txt),,$(if $(shell command -v ninja),-G Ninja))
BUILD_ENV := CMAKE_BUILD_PARALLEL_LEVEL=$(JOBS)

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@tools/install-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) $(call GENERATOR,$(BUILD_DIR)) $(CMAKE_FLAGS)

build: configure
	$(BUILD_ENV) cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/app/murelik

# The browser test drives Firefox with puppeteer-core from the npm registry, at the versions that
# tests/browser/package-lock.json pins; no package script runs, and no browser is downloaded.
BROWSER_NODE_MODULES := tests/browser/node_modules/.package-lock.json

$(BROWSER_NODE_MODULES): tests/browser/package.json tests/browser/package-lock.json | deps
	cd tests/browser && npm ci --ignore-scripts --no-audit --no-fund

.PHONY: test-sanitized build-sanitized fuzz

SANITIZE_BUILD_DIR ?= $(BUILD_DIR)-asan
SANITIZE_BUILD_LOG := $(SANITIZE_BUILD_DIR)/build.log
FUZZ_SECONDS ?= 60

# The sanitized tree builds beside the other one and its tests, at the lowest priority: they
# get the processors whenever they want them, and it takes the time that they leave, which is
# much of the tests' time (X servers, browsers and buses are waited for). Its output comes
# after the tests'.
test: deps $(BROWSER_NODE_MODULES)
	@mkdir -p $(SANITIZE_BUILD_DIR)
	@echo "Building $(SANITIZE_BUILD_DIR) meanwhile, output in $(SANITIZE_BUILD_LOG)"
	@nice -n 19 $(MAKE) --no-print-directory build-sanitized > $(SANITIZE_BUILD_LOG) 2>&1 & sanitized=$$!; \
	$(MAKE) --no-print-directory build && ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS); \
	status=$$?; wait $$sanitized; built=$$?; cat $(SANITIZE_BUILD_LOG); \
	[ $$status -eq 0 ] && [ $$built -eq 0 ]
	$(SANITIZED_TESTS)

# The unit and window tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
# A leak fails its test like any other error. Line tables alone (-g1) are all that a sanitizer's
# report needs to name files and lines, and they cost much less to compile than -g.
SANITIZED_TESTS = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
	ctest --test-dir $(SANITIZE_BUILD_DIR) --output-on-failure -j $(JOBS)

build-sanitized: deps
	cmake -S . -B $(SANITIZE_BUILD_DIR) $(call GENERATOR,$(SANITIZE_BUILD_DIR)) $(CMAKE_FLAGS) \
		-DCMAKE_BUILD_TYPE=Debug -DMURELIK_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1
	$(BUILD_ENV) cmake --build $(SANITIZE_BUILD_DIR) -j $(JOBS)

test-sanitized: build-sanitized
	$(SANITIZED_TESTS)

# A longer search than the one among the tests; new inputs stay in the build tree.
fuzz: build
	$(BUILD_DIR)/fuzz/libfuzzer/fuzz_compose -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
		-artifact_prefix=$(BUILD_DIR)/fuzz/ $(BUILD_DIR)/fuzz/corpus fuzz/corpus
	$(BUILD_DIR)/fuzz/libfuzzer/fuzz_lexer -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
		-artifact_prefix=$(BUILD_DIR)/fuzz/lexer- $(BUILD_DIR)/fuzz/lexer_corpus fuzz/lexer_corpus

# Figures, not tests: see bench/README.md.
bench: deps
	cmake -S . -B $(BUILD_DIR) $(call GENERATOR,$(BUILD_DIR)) $(CMAKE_FLAGS) -DMURELIK_BENCH=ON
	$(BUILD_ENV) cmake --build $(BUILD_DIR) -j $(JOBS)
	$(BUILD_DIR)/bench/compose_bench
	$(BUILD_DIR)/bench/lexer_bench
	$(BUILD_DIR)/bench/text_boundaries_bench
	$(BUILD_DIR)/bench/window_bench
	$(BUILD_DIR)/bench/startup_bench
	$(BUILD_DIR)/bench/footprint_bench

.PHONY: install uninstall package

# Into PREFIX; DESTDIR, if given, goes in front of it as usual.
install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# Removes what install puts in place, given the same PREFIX and DESTDIR (cmake/uninstall.cmake).
uninstall: build
	DESTDIR=$(DESTDIR) cmake --build $(BUILD_DIR) --target uninstall

# A Debian package in the build directory, installing under /usr.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_BUILD_DIR)

.PHONY: format
# Rewrites the sources in the project's style; see .clang-format.
format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
