#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# Cross-builds GoogleTest for 64-bit Windows from the sources Debian 13 ships
# in the root's /usr/src/googletest (package googletest) and installs it
# beside Qt for Windows (windows/build-qt.sh). Does nothing when it is
# already there.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/root.sh"

[ -f "$gtest_mingw_complete" ] && exit 0
if [ ! -f "$qt_mingw_complete" ]; then
    echo "windows: no Qt for Windows yet: run windows/build-qt.sh first" >&2
    exit 1
fi
need_root
hold_mounts
mount_basics
in_root "set -e
cmake -G Ninja -S /usr/src/googletest -B /src/build-gtest-mingw-$qt_mingw_key \
    -DCMAKE_TOOLCHAIN_FILE=$qt_mingw/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$qt_mingw -DBUILD_GMOCK=ON
nice -n 10 cmake --build /src/build-gtest-mingw-$qt_mingw_key --parallel $jobs
cmake --install /src/build-gtest-mingw-$qt_mingw_key
dpkg-query -W -f='googletest \${Version}\n' googletest" > "$gtest_mingw_complete.tmp"
mv "$gtest_mingw_complete.tmp" "$gtest_mingw_complete"
