# SPDX-License-Identifier: MIT
# Formwork: the two Quick-start commands and a few more.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Warnings as errors: set when the build folder is first configured (CI: make test FW_WERROR=ON);
# the sanitizer build always has them.
FW_WERROR ?= OFF
export QT_QPA_PLATFORM ?= offscreen

.PHONY: all bootstrap configure build demo demo-toolkit test test-asan install-test install bench \
	docs format clean

all: build

bootstrap:
	@scripts/bootstrap.sh

$(BUILD)/build.ninja: | bootstrap
	cmake -S . -B $(BUILD) -G Ninja -DFW_WERROR=$(FW_WERROR) $(CMAKE_FLAGS)

configure: bootstrap $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	scripts/demo.sh $(BUILD)

# The toolkit's own widget gallery (formwork-demo), as the demo was before the browser.
demo-toolkit: build
	$(BUILD)/apps/demo/formwork-demo

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

# The sanitizer run builds only the test binaries and what they link.
test-asan: bootstrap
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DFW_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
	  -DFW_WERROR=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 900

# Installs into a throwaway prefix and builds examples/ against it (static, shared, no PostgreSQL).
install-test: bootstrap
	scripts/install-test.sh

# cmake --install of the build into PREFIX (default /usr/local).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The runner configures and builds each benchmark itself, so one that fails to build is listed
# as such instead of stopping the others.
bench: bootstrap
	scripts/bench.sh $(BUILD)

# The API reference (Doxygen) over the installed headers, in $(BUILD)/docs/html; fails on an
# undocumented public class.
docs: bootstrap
	scripts/docs.sh $(BUILD)

format:
	@git ls-files '*.h' '*.cpp' | xargs -r clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
