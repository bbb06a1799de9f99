# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# Shared by the Windows scripts (sourced, not run, once they have set
# $here). The Windows program is cross-built inside the browser build's
# Debian 13 root (web/root.sh: the same root, the same qt6-base 6.8.2 source
# and host Qt tools), with Debian 13's MinGW-w64 added to it; Wine runs on
# this system (windows/wine-env.sh).

. "$here/../web/root.sh"

# What the Windows build adds to the root: the cross compiler, the icon
# tools, Qt's translations, and NSIS for the installer.
windows_packages="g++-mingw-w64-x86-64-posix librsvg2-bin icoutils nsis qt6-translations-l10n"
mingw_triple=x86_64-w64-mingw32

# How Qt for Windows is configured: only qtbase, only what the program and
# its tests use. Debian's source has no wintab headers, hence no tablet
# events; OpenGL stays on (dynamic, loaded at run time) because the windows
# platform plugin needs it to compile. The install folder, build folder and
# completion mark are named after the version and a hash of these options
# and of the MinGW toolchain file, so a Qt built otherwise is never taken
# for this one.
qt_mingw_options="-DCMAKE_BUILD_TYPE=Release \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF \
    -DFEATURE_tabletevent=OFF"
qt_mingw_version=6.8.2
qt_mingw_key=$({ printf '%s' "$qt_mingw_options" | tr -s ' '; cat "$here/mingw-w64-x86_64.cmake"; } |
    sha256sum | cut -c1-10)
# Inside the root.
qt_mingw=/opt/qt-$qt_mingw_version-mingw-$qt_mingw_key
qt_mingw_build=/src/build-mingw-$qt_mingw_key
qt_mingw_complete=$web_dir/qt-mingw-complete-$qt_mingw_key
gtest_mingw_complete=$web_dir/gtest-mingw-complete-$qt_mingw_key
