#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# Cross-builds Qt 6.4.2 (qtbase) for 64-bit Windows with MinGW-w64, from
# Debian's own source package, against the host Qt tools of the same
# version. The result is installed once into a cache outside the checkout and
# reused by every clone on this machine: when the cache holds a complete
# install, this script does nothing.
#
#   OMBRIX_QT_MINGW_DIR   install prefix (default ~/.cache/ombrix/qt-6.4.2-mingw)
#   OMBRIX_QT_MINGW_WORK  sources and build trees (default: that prefix + "-build")
#   JOBS                  parallel compile jobs (default 2)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
cache_home=${XDG_CACHE_HOME:-$HOME/.cache}
prefix=${OMBRIX_QT_MINGW_DIR:-$cache_home/ombrix/qt-6.4.2-mingw}
work=${OMBRIX_QT_MINGW_WORK:-$prefix-build}
jobs=${JOBS:-2}
stamp=$prefix/ombrix-qtbase-complete

if [ -f "$stamp" ]; then
    echo "Qt for Windows already installed in $prefix"
    exit 0
fi

host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
case $host_version in
    6.4.2*) ;;
    *) echo "The host Qt tools are $host_version; this build needs 6.4.2" >&2; exit 1 ;;
esac

started=$(date +%s)
mkdir -p "$work"
cd "$work"

# Debian's sources through a private apt state, so that the system's apt
# configuration is not changed.
apt_state=$work/apt
mkdir -p "$apt_state/lists/partial" "$apt_state/cache/archives/partial"
apt_src() {
    apt-get -o Dir::Etc::SourceList=/dev/null \
            -o Dir::Etc::SourceParts="$here/apt" \
            -o Dir::State::Lists="$apt_state/lists" \
            -o Dir::Cache="$apt_state/cache" \
            -o APT::Sandbox::User=root "$@"
}
fetch_source() { # Debian package, version, folder name under src/
    [ -d "src/$3" ] && return 0
    [ -f "$apt_state/updated" ] || { apt_src update && touch "$apt_state/updated"; }
    rm -rf "src/$3.tmp" && mkdir -p "src/$3.tmp"
    (cd "src/$3.tmp" && apt_src source "$1${2:+=$2}")
    mv "src/$3.tmp/$1-"*/ "src/$3"
    rm -rf "src/$3.tmp"
}
# Qt's toolchain file records the path of the toolchain it was built with, so
# a copy lives inside the install and the cache outlives this checkout.
mkdir -p "$prefix"
cp "$here/mingw-w64-x86_64.cmake" "$prefix/mingw-w64-x86_64.cmake"

# Only what the program and its tests use. Debian's source has no wintab
# headers, hence no tablet events; OpenGL stays on (dynamic, loaded at run
# time) because the windows platform plugin of 6.4.2 needs it to compile.
fetch_source qt6-base "$host_version" qtbase
cmake -G Ninja -S src/qtbase -B build-qtbase \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF \
    -DFEATURE_tabletevent=OFF
nice -n 10 cmake --build build-qtbase --parallel "$jobs"
cmake --install build-qtbase

finished=$(date +%s)
echo "Qt for Windows installed in $prefix; this run took $((finished - started)) s" | tee "$stamp"
