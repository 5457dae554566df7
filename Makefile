# Set-up and everyday commands. Each target installs what is missing first:
# build, run, install and package what building and running need; test and
# bench the test tools as well.
BUILD_RELEASE := build/release
BUILD_TEST    := build/test
JOBS          ?= $(shell nproc)
PREFIX        ?= /usr/local

.PHONY: deps test-deps configure build run install uninstall package test bench clean

deps:
	@scripts/install-deps

test-deps:
	@scripts/install-deps --test

# The release build takes Debian's hardening flags (stack protector,
# fortified functions, read-only relocations, immediate binding), as
# Debian's own packages are built.
configure: deps
	@flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get $$1; }; \
	cmake -S . -B $(BUILD_RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVBL_BUILD_TESTS=OFF \
	  -DVBL_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX) \
	  -DCMAKE_CXX_FLAGS="$$(flags CXXFLAGS) $$(flags CPPFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(flags LDFLAGS)" -DCMAKE_SHARED_LINKER_FLAGS="$$(flags LDFLAGS)" \
	  -DCMAKE_MODULE_LINKER_FLAGS="$$(flags LDFLAGS)" >/dev/null

build: configure
	@cmake --build $(BUILD_RELEASE) -j $(JOBS)

run: build
	$(BUILD_RELEASE)/bin/verbalumen

# make install PREFIX=DIR: bin/, share/verbalumen-data/, the menu entry, icons,
# AppStream file and manual pages under DIR (default /usr/local).
# The program's data goes to share/verbalumen-data/, apart from the user's
# own module folder (share/verbalumen/ under ~/.local).
install: build
	cmake --install $(BUILD_RELEASE) --prefix $(PREFIX)

# make uninstall: removes what the last make install from this tree put in
# place (build/release/install_manifest.txt); the user's settings, modules
# and note sets stay.
uninstall:
	@scripts/uninstall $(BUILD_RELEASE)/install_manifest.txt

# A .deb for Debian 12 in build/release/package/.
package: build
	@echo "Packaging $(BUILD_RELEASE) as a .deb (stripping and compressing take a while)..."
	@cd $(BUILD_RELEASE) && cpack -G DEB >cpack.log 2>&1 || { cat cpack.log; exit 1; }
	@echo "Made $$(ls $(BUILD_RELEASE)/package/*.deb)"

test: test-deps
	@cmake -S . -B $(BUILD_TEST) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVBL_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD_TEST) -j $(JOBS)
	@TEST_JOBS=$(JOBS) scripts/run-tests $(BUILD_TEST)

bench: test-deps
	@cmake -S . -B $(BUILD_RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVBL_BUILD_TESTS=OFF -DVBL_BUILD_BENCH=ON >/dev/null
	@cmake --build $(BUILD_RELEASE) -j $(JOBS)
	@for b in $(BUILD_RELEASE)/bench/*_bench; do echo "== $$b"; $$b; done

clean:
	rm -rf build
