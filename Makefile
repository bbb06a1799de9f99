# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# Set-up, build and run. Every target first installs the Debian packages the
# build needs when some are missing, then configures and builds incrementally.

PACKAGES := cmake ninja-build g++ make pkg-config qt6-base-dev qt6-svg-dev libgl-dev \
            libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core fonts-liberation2 \
            qt6-translations-l10n
FUZZ_PACKAGES := clang libclang-rt-dev
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test bench fuzz package deps fuzz-deps build-release clean

define install_missing
	@missing=""; \
	if ! command -v dpkg-query >/dev/null 2>&1; then \
	  echo "This is not a Debian system: install the equivalents of: $(1)" >&2; exit 1; \
	fi; \
	for p in $(1); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then SUDO=""; \
	  elif command -v sudo >/dev/null 2>&1; then SUDO=sudo; \
	  else echo "Missing Debian packages:$$missing" >&2; \
	       echo "Install them as root: apt-get install$$missing" >&2; exit 1; fi; \
	  echo "Installing:$$missing"; \
	  $$SUDO apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call install_missing,$(PACKAGES))

fuzz-deps:
	$(call install_missing,$(PACKAGES) $(FUZZ_PACKAGES))

build/%/build.ninja:
	cmake --preset $*

build-release: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS)

run: build-release
	cd build/release/app && ./ombrix

test: deps build/dev/build.ninja build/asan/build.ninja
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS) --target model_bench
	build/release/bench/model_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

fuzz: fuzz-deps build/fuzz/build.ninja
	cmake --build --preset fuzz -j $(JOBS) --target reader_fuzz
	mkdir -p build/fuzz/corpus
	build/fuzz/fuzz/reader_fuzz -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    build/fuzz/corpus fuzz/corpus

package: build-release
	cd build/release && cpack -G DEB

clean:
	rm -rf build
