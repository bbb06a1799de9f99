#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# Cross-builds GoogleTest for 64-bit Windows from the sources Debian 13 ships
# in the root's /usr/src/googletest (package googletest) and installs it
# where windows/build-qt.sh installs Qt for Windows. Does nothing when it
# is already there (its mark, and its library: a Qt folder made anew has
# lost it).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/root.sh"

[ -f "$gtest_mingw_complete" ] && [ -f "$root$qt_mingw/lib/libgtest.a" ] && exit 0
need_root
hold_mounts
make_root
mount_basics
ensure_packages $windows_packages
mkdir -p "$root$qt_mingw"
cp "$here/mingw-w64-x86_64.cmake" "$root$qt_mingw/mingw-w64-x86_64.cmake"
in_root "set -e
cmake -G Ninja -S /usr/src/googletest -B /src/build-gtest-mingw-$qt_mingw_key \
    -DCMAKE_TOOLCHAIN_FILE=$qt_mingw/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$qt_mingw -DBUILD_GMOCK=ON
nice -n 10 cmake --build /src/build-gtest-mingw-$qt_mingw_key --parallel $jobs
cmake --install /src/build-gtest-mingw-$qt_mingw_key"
in_root "dpkg-query -W -f='googletest \${Version}\n' googletest" > "$gtest_mingw_complete"
