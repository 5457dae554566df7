# Set-up and everyday commands. Each target installs what is missing first:
# build, run, install and package what building and running need; test and
# bench the test tools as well.
BUILD_RELEASE := build/release
BUILD_TEST    := build/test
JOBS          ?= $(shell nproc)
PREFIX        ?= /usr/local

.PHONY: deps test-deps configure build run install package test bench clean

deps:
	@scripts/install-deps

test-deps:
	@scripts/install-deps --test

configure: deps
	@cmake -S . -B $(BUILD_RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVBL_BUILD_TESTS=OFF \
	  -DVBL_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null

build: configure
	@cmake --build $(BUILD_RELEASE) -j $(JOBS)

run: build
	$(BUILD_RELEASE)/bin/verbalumen

# make install PREFIX=DIR: bin/, share/verbalumen/, the menu entry, icons,
# AppStream file and manual pages under DIR (default /usr/local).
install: build
	cmake --install $(BUILD_RELEASE) --prefix $(PREFIX)

# A .deb for Debian 12 in build/release/package/.
package: build
	@cd $(BUILD_RELEASE) && cpack -G DEB
	@ls $(BUILD_RELEASE)/package/*.deb

test: test-deps
	@cmake -S . -B $(BUILD_TEST) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVBL_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD_TEST) -j $(JOBS)
	@scripts/run-tests $(BUILD_TEST)

bench: test-deps
	@cmake -S . -B $(BUILD_RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVBL_BUILD_TESTS=OFF -DVBL_BUILD_BENCH=ON >/dev/null
	@cmake --build $(BUILD_RELEASE) -j $(JOBS)
	@for b in $(BUILD_RELEASE)/bench/*_bench; do echo "== $$b"; $$b; done

clean:
	rm -rf build
