# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# The program for 64-bit Windows, cross-built with MinGW-w64 inside the
# Debian 13 root of web/root.sh, against the Qt for Windows that
# windows/build-qt.sh installs there (windows/build.sh names it; the folder
# is given by windows/root.sh). Qt's own toolchain file brings the MinGW
# settings and the root's host tools (moc, rcc, uic). Without that Qt the
# parts without a user interface still build.
set(OMBRIX_QT_MINGW_DIR "" CACHE PATH "Qt for Windows, inside the root")
if(EXISTS "${OMBRIX_QT_MINGW_DIR}/lib/cmake/Qt6/qt.toolchain.cmake")
    include("${OMBRIX_QT_MINGW_DIR}/lib/cmake/Qt6/qt.toolchain.cmake")
else()
    include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${OMBRIX_QT_MINGW_DIR}")
list(APPEND CMAKE_PREFIX_PATH "${OMBRIX_QT_MINGW_DIR}")
