# Thin wrapper over CMake + Ninja. The two newcomer commands are `make demo` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=

.PHONY: all deps configure build test test-unit demo demo-cli screenshots skins-preview install \
        package format clean

all: build

deps:
	@bash scripts/install-deps.sh --if-missing

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j2

test-unit: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j2 -L unit

# The window on simulated keyboards (or a real one); headless without DISPLAY: a walk through
# the pages with a picture of each step in $(BUILD_DIR)/demo/.
demo: build
	bash scripts/demo.sh $(BUILD_DIR)

# The scripted vekora-ctl session against two simulated keyboards.
demo-cli: build
	bash scripts/demo-cli.sh $(BUILD_DIR)

# The README's pictures: docs/screenshots/*.png from the headless walk.
screenshots: build
	bash scripts/demo.sh --headless --out docs/screenshots $(BUILD_DIR)

# Every picture on a contact sheet (1x and 2x) and a mock of each page of the main window,
# in $(BUILD_DIR)/skins-preview/.
skins-preview: configure
	cmake --build $(BUILD_DIR) --target skins-preview
# Installs into PREFIX (default /usr/local), below DESTDIR when set, for instance
#   sudo make install PREFIX=/usr
#   make install DESTDIR=/tmp/stage PREFIX=/usr
install: build
	cmake --install $(BUILD_DIR) $(if $(PREFIX),--prefix $(PREFIX))

# The Debian package, $(BUILD_DIR)/vekora-control-hub_<version>_<arch>.deb.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR)
