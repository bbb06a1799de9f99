#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# Builds Qt 6.8.2 for WebAssembly from Debian 13's qt6-base source, inside a
# Debian 13 root (web/root.sh) whose emscripten, clang and host Qt tools are
# Debian's own, with the options of web/root.sh. Installed once into the
# root and reused by every clone on this machine: when a Qt of these
# options is complete this does nothing.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/root.sh"

if [ -f "$qt_complete" ]; then
    echo "Qt for WebAssembly already installed in $root$qt_wasm"
    exit 0
fi
need_root
started=$(date +%s)
hold_mounts
make_root
mount_basics
fetch_qt_source

bind_in "$top"

in_root "set -e
[ -f $qt_source/.inputs-complete ] || {
    python3 '$top/web/qt-inputs.py' /src/qt6-base-6.8.2+dfsg $qt_source '$top'
    touch $qt_source/.inputs-complete
}
mkdir -p $qt_build && cd $qt_build
[ -f build.ninja ] || $qt_source/configure -platform wasm-emscripten \
    -qt-host-path /usr -prefix $qt_wasm $qt_options \
    -- -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
nice -n 10 cmake --build $qt_build --parallel $jobs
cmake --install $qt_build"

finished=$(date +%s)
echo "Qt for WebAssembly installed in $root$qt_wasm; this run took $((finished - started)) s" | tee "$qt_complete"
