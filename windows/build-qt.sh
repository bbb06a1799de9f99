#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# Cross-builds Qt 6.8.2 (qtbase) for 64-bit Windows with Debian 13's
# MinGW-w64, inside the Debian 13 root of web/root.sh, from the qt6-base
# source the browser's Qt is built from and against the root's host Qt tools
# of the same version, with the options of windows/root.sh. Installed once
# into the root and reused by every clone on this machine: when a Qt of
# these options is complete this does nothing.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/root.sh"

if [ -f "$qt_mingw_complete" ] && [ -d "$root$qt_mingw/lib/cmake/Qt6" ]; then
    echo "Qt for Windows already installed in $root$qt_mingw"
    exit 0
fi
need_root
started=$(date +%s)
hold_mounts
make_root
mount_basics
ensure_packages $windows_packages
fetch_qt_source

# Qt's toolchain file records the path of the toolchain it was built with,
# so a copy lives inside the install.
mkdir -p "$root$qt_mingw"
cp "$here/mingw-w64-x86_64.cmake" "$root$qt_mingw/mingw-w64-x86_64.cmake"
in_root "set -e
host_version=\$(dpkg-query -W -f='\${Version}' qt6-base-dev-tools)
case \$host_version in
    $qt_mingw_version*) ;;
    *) echo \"The root's Qt tools are \$host_version; this build needs $qt_mingw_version\" >&2; exit 1 ;;
esac
mkdir -p $qt_mingw_build && cd $qt_mingw_build
[ -f build.ninja ] || cmake -G Ninja -S /src/qt6-base-*/ -B . \
    -DCMAKE_TOOLCHAIN_FILE=$qt_mingw/mingw-w64-x86_64.cmake \
    -DCMAKE_INSTALL_PREFIX=$qt_mingw \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    $qt_mingw_options
nice -n 10 cmake --build . --parallel $jobs
cmake --install ."

finished=$(date +%s)
echo "Qt for Windows installed in $root$qt_mingw; this run took $((finished - started)) s" | tee "$qt_mingw_complete"
