# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# The program for 64-bit Windows, cross-built with MinGW-w64 against the Qt
# that windows/build-qt.sh installs into its cache (OMBRIX_QT_MINGW_DIR, by
# default ~/.cache/ombrix/qt-6.4.2-mingw). Qt's own toolchain file brings the
# MinGW settings and the host tools (moc, rcc, uic) of /usr.
if(DEFINED ENV{OMBRIX_QT_MINGW_DIR})
    set(OMBRIX_QT_MINGW_DIR "$ENV{OMBRIX_QT_MINGW_DIR}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(OMBRIX_QT_MINGW_DIR "$ENV{XDG_CACHE_HOME}/ombrix/qt-6.4.2-mingw")
else()
    set(OMBRIX_QT_MINGW_DIR "$ENV{HOME}/.cache/ombrix/qt-6.4.2-mingw")
endif()

if(EXISTS "${OMBRIX_QT_MINGW_DIR}/lib/cmake/Qt6/qt.toolchain.cmake")
    include("${OMBRIX_QT_MINGW_DIR}/lib/cmake/Qt6/qt.toolchain.cmake")
else()
    # No Qt yet: the parts without a user interface still build.
    include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${OMBRIX_QT_MINGW_DIR}")
list(APPEND CMAKE_PREFIX_PATH "${OMBRIX_QT_MINGW_DIR}")
