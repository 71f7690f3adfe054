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

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@tools/install-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/app/murelik

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

.PHONY: install package

# Into PREFIX; DESTDIR, if given, goes in front of it as usual.
install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# A Debian package in the build directory, installing under /usr.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

clean:
	rm -rf $(BUILD_DIR)
