#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# Cross-builds GoogleTest for 64-bit Windows from the sources Debian ships in
# /usr/src/googletest (package googletest) and installs it beside Qt in the
# same cache. Does nothing when it is already there.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
cache_home=${XDG_CACHE_HOME:-$HOME/.cache}
prefix=${OMBRIX_QT_MINGW_DIR:-$cache_home/ombrix/qt-6.4.2-mingw}
work=${OMBRIX_QT_MINGW_WORK:-$prefix-build}
stamp=$prefix/ombrix-gtest-complete

[ -f "$stamp" ] && exit 0
version=$(dpkg-query -W -f='${Version}' googletest)
mkdir -p "$prefix" "$work"
cp "$here/mingw-w64-x86_64.cmake" "$prefix/mingw-w64-x86_64.cmake"
cmake -G Ninja -S /usr/src/googletest -B "$work/build-gtest" \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_GMOCK=ON
nice -n 10 cmake --build "$work/build-gtest" --parallel "${JOBS:-2}"
cmake --install "$work/build-gtest"
echo "googletest $version" > "$stamp"
