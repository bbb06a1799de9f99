# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# Set-up, build and run. Every target first installs the Debian packages the
# build needs when some are missing, then configures and builds incrementally.
# On a system without make, ./make.sh installs it and then runs this file.

PACKAGES := $(shell grep -v '^\#' tools/build-packages.txt)
FUZZ_PACKAGES := clang libclang-rt-dev
# CPack's Debian generator needs file, and dpkg-shlibdeps for the Depends.
PACKAGE_PACKAGES := file dpkg-dev
PACKAGE_TEST_PACKAGES := debootstrap
RELEASE_ROOT_PACKAGES := debootstrap
# The release that `test` also tries: other, bookworm, trixie or none.
RELEASE_TEST ?= other
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test test-here test-dev test-asan bench fuzz package package-test fresh-root-test deps fuzz-deps package-deps build-release clean

define install_missing
	@sh tools/install-packages.sh $(1)
endef

deps:
	$(call install_missing,$(PACKAGES))

fuzz-deps:
	$(call install_missing,$(PACKAGES) $(FUZZ_PACKAGES))

package-deps:
	$(call install_missing,$(PACKAGES) $(PACKAGE_PACKAGES))

build/%/build.ninja:
	cmake --preset $*

build-release: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS)

run: build-release
	cd build/release/app && ./ombrix

# Every test: this system's, then the debug build's in a root of the other
# supported Debian release (tools/release-root.sh), so that neither breaks
# unseen. The sanitizers look at our own code, which is the same on both, so
# they run once, here, and CI stays within its ten minutes.
test: test-here
	$(call install_missing,$(RELEASE_ROOT_PACKAGES))
	sh tools/release-root.sh $(RELEASE_TEST) test-dev

# The tests on this system alone: the debug build, then the ASan/UBSan one.
test-here: test-dev test-asan

test-dev: deps build/dev/build.ninja
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)
	@sh tools/ctest-skips.sh build/dev

test-asan: deps build/asan/build.ninja
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	@sh tools/ctest-skips.sh build/asan

bench: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS) --target model_bench reader_bench error_box_bench
	build/release/bench/model_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
	build/release/bench/reader_bench
	build/release/bench/error_box_bench

fuzz: fuzz-deps build/fuzz/build.ninja
	cmake --build --preset fuzz -j $(JOBS) --target reader_fuzz link_fuzz
	mkdir -p build/fuzz/corpus build/fuzz/link-corpus
	build/fuzz/fuzz/reader_fuzz -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    build/fuzz/corpus fuzz/corpus
	build/fuzz/fuzz/link_fuzz -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    build/fuzz/link-corpus fuzz/link-corpus

package: package-deps build-release
	cd build/release && cpack -G DEB

# This release's package and the other one's (built in a root of that
# release, tools/release-root.sh), each installed into a new minimal root of
# its own release and started there.
package-test: package
	$(call install_missing,$(PACKAGE_TEST_PACKAGES) $(RELEASE_ROOT_PACKAGES))
	sh tools/package-test.sh build/package-test build/release/ombrix_*.deb
	sh tools/release-root.sh other package build/other-release
	sh tools/package-test.sh build/package-test build/other-release/ombrix_*.deb

# The README's two commands on a new minimal Debian root without git, from a
# source archive and from a clone of the last commit: Debian 12, or Debian 13
# with DEBIAN_RELEASE=trixie.
fresh-root-test:
	$(call install_missing,$(PACKAGE_TEST_PACKAGES) git)
	DEBIAN_RELEASE=$(DEBIAN_RELEASE) sh tools/fresh-root-test.sh build/fresh-root-test

# Refuses while something is mounted below build/ (a package-test root).
clean:
	@! grep -q ' $(CURDIR)/build/' /proc/mounts || { echo "Something is mounted below build/: unmount it first" >&2; exit 1; }
	rm -rf --one-file-system build

# The Windows program, cross-built with Debian 13's MinGW-w64 inside the
# browser's Debian 13 root (web/root.sh), against Qt 6.8.2 built once from
# the same qt6-base source as the browser's Qt (windows/build-qt.sh; the
# first build is some 1,300 steps, 101 minutes of CPU: 73 minutes on a busy
# two-core machine), packed
# as a portable zip and an NSIS installer in the root, and tested under this
# system's Wine, the displays against the Linux build's (dev). Not part of
# `make test`.
WINDOWS_PACKAGES := debootstrap wine64 xvfb xauth xdotool locales unzip time

.PHONY: windows windows-test windows-deps

windows-deps:
	$(call install_missing,$(PACKAGES) $(WINDOWS_PACKAGES))

windows: windows-deps build-release
	sh windows/build-qt.sh
	sh windows/build-gtest.sh
	sh windows/build.sh build/release/app

# The displays are compared with the Linux build's (dev).
windows-test: windows build/dev/build.ninja
	cmake --build --preset dev -j $(JOBS) --target display_table
	sh windows/wine-test.sh build/windows build/dev/tests

# The program for the browser: emscripten and Qt 6.8.2 for WebAssembly, built
# once from Debian 13's sources inside a Debian 13 root kept in a cache
# (web/build-qt.sh; the first build takes 12 to 45 minutes on two cores), laid
# out as static files in build/web with a zip of them, and tested in
# headless Chromium (inside the root), and in Firefox and WebKit (this
# system's own packages; WebKit in a virtual X display). Not part of
# `make test`.
WEB_PACKAGES := debootstrap zip python3 brotli
WEB_TEST_PACKAGES := firefox-esr webkit2gtk-driver xvfb xauth locales

.PHONY: web web-test web-serve web-deps web-test-deps

web-deps:
	$(call install_missing,$(PACKAGES) $(WEB_PACKAGES))

web-test-deps:
	$(call install_missing,$(WEB_TEST_PACKAGES))

web: web-deps build-release
	sh web/build-qt.sh
	sh web/build.sh
	sh web/package.sh build/web-build build/release/app build/web

# The tests compare the browser's program with the Linux build's (dev).
web-test: web web-test-deps build/dev/build.ninja
	cmake --build --preset dev -j $(JOBS) --target circuit_reference display_table
	sh web/test.sh

web-serve:
	@[ -f build/web/index.html ] || { echo "No build/web yet: run ./make.sh web first" >&2; exit 1; }
	@echo "Ombrix in the browser: http://127.0.0.1:8080/ (Ctrl+C stops the server)"
	python3 web/serve.py build/web 8080

# A blind student's whole task with the real Orca, its speech checked at
# each step, under Xvfb and openbox with a session bus and an AT-SPI bus of
# its own. Not part of `make test`: each half takes a few minutes, and each
# skips, with the reason, where Orca cannot start.
#  - the desktop (tests/screen-reader/desktop_task.py, with the manual's
#    page in Chromium for the roteiro's fields);
#    ORCA_DESKTOP_FLAGS=--expect-announcements requires the announcements
#    too (a Qt 6.8 build with an Orca that speaks them);
#  - screen-reader-test-desktop-trixie: the same on Debian 13 (Qt 6.8.2 and
#    Orca 48, with the announcements required), the program built into
#    build/trixie in the root `test` uses (tools/trixie-desktop-task.sh);
#    not part of screen-reader-test;
#  - the browser's build in Debian's Chromium
#    (tests/screen-reader/browser_task.py), the page's oscilloscope read by
#    ear into the manual's sheets (osc_task.py) and the manual's page read
#    and filled (manual_task.py), run by tests/screen-reader/run.sh; they
#    need the browser's build (make web).
# Both are clients of the test kit in tests/screen-reader/kit, as is the
# AT-SPI check that CTest runs.
SCREEN_READER_PACKAGES := orca chromium speech-dispatcher speech-dispatcher-espeak-ng libao4 \
                          xvfb xauth xdotool x11-utils openbox dbus-daemon libglib2.0-bin at-spi2-core \
                          python3-pyatspi locales
ORCA_DESKTOP_FLAGS ?=

.PHONY: screen-reader-test screen-reader-test-desktop screen-reader-test-desktop-trixie screen-reader-test-browser

screen-reader-test: screen-reader-test-desktop screen-reader-test-browser

screen-reader-test-desktop: deps build/dev/build.ninja
	$(call install_missing,$(SCREEN_READER_PACKAGES))
	@sh tools/locale-pt-br.sh
	cmake --build --preset dev -j $(JOBS) --target Ombrix documents
	@/usr/bin/python3 tests/screen-reader/desktop_task.py $(ORCA_DESKTOP_FLAGS) build/dev/app/ombrix; \
	    status=$$?; [ $$status -eq 0 ] || [ $$status -eq 77 ]

screen-reader-test-desktop-trixie:
	$(call install_missing,$(SCREEN_READER_PACKAGES))
	@sh tools/locale-pt-br.sh
	JOBS=$(JOBS) sh tools/trixie-desktop-task.sh --expect-announcements

screen-reader-test-browser: web build/dev/build.ninja
	$(call install_missing,$(SCREEN_READER_PACKAGES))
	cmake --build --preset dev -j $(JOBS) --target circuit_reference
	sh tests/screen-reader/run.sh
