#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# Builds the Windows program and its tests (the windows preset) inside the
# Debian 13 root, with this checkout bound into the root at its own path,
# and packs them (windows/package.sh, in the root too: the DLLs shipped are
# the root's MinGW runtime the program was linked against).
#   windows/build.sh LINUX_APP_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
linux_app=$(cd "$1" && pwd)
. "$here/root.sh"
need_root
checkout_without_blanks windows "$top"
if [ ! -f "$qt_mingw_complete" ] || [ ! -f "$gtest_mingw_complete" ]; then
    echo "windows: no Qt for Windows yet: run windows/build-qt.sh and windows/build-gtest.sh first" >&2
    exit 1
fi
hold_mounts
mount_basics
ensure_root_packages
ensure_packages $windows_packages
bind_in "$top"

in_root "set -e
cd '$top'
# A build tree made against another Qt (or outside the root) is made anew.
grep -qx 'OMBRIX_QT_MINGW_DIR:PATH=$qt_mingw' build/windows/CMakeCache.txt 2>/dev/null || rm -rf build/windows
[ -f build/windows/build.ninja ] || cmake --preset windows -DOMBRIX_QT_MINGW_DIR:PATH=$qt_mingw \
    -DOMBRIX_LINUX_APP_DIR:PATH='$linux_app'
cmake --build --preset windows -j $jobs
sh windows/package.sh build/windows '$linux_app'"
