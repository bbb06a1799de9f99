#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# Builds Qt 6.8.2 for WebAssembly from Debian 13's qt6-base source, inside a
# Debian 13 root (web/root.sh) whose emscripten, clang and host Qt tools are
# Debian's own. Static, without threads (the page then needs no
# cross-origin isolation headers), installed once into the root and reused
# by every clone on this machine: when it is complete this does nothing.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/root.sh"

if [ -f "$web_dir/qt-complete" ]; then
    echo "Qt for WebAssembly already installed in $root$qt_wasm"
    exit 0
fi
need_root
started=$(date +%s)
trap unmount_all EXIT
trap 'exit 1' INT TERM HUP
make_root
mount_basics

# OpenGL ES stays on: the wasm platform plugin of 6.8.2 needs its headers
# even though the program draws nothing with OpenGL.
in_root "set -e
mkdir -p /src && cd /src
[ -d qt6-base-*/ ] || apt-get source qt6-base
cd qt6-base-*/
mkdir -p /src/build-wasm && cd /src/build-wasm
[ -f build.ninja ] || /src/qt6-base-*/configure -platform wasm-emscripten \
    -qt-host-path /usr -prefix $qt_wasm -static -release \
    -no-feature-thread -nomake examples -nomake tests \
    -no-feature-sql -no-feature-network -no-feature-dbus -no-feature-concurrent \
    -no-feature-printsupport -no-feature-xml \
    -- -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
nice -n 10 cmake --build /src/build-wasm --parallel $jobs
cmake --install /src/build-wasm"

finished=$(date +%s)
echo "Qt for WebAssembly installed in $root$qt_wasm; this run took $((finished - started)) s" | tee "$web_dir/qt-complete"
