# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# The program for the browser, built inside the Debian 13 root of
# web/root.sh with its emscripten, against the Qt for WebAssembly that
# web/build-qt.sh installs there. Without that Qt the parts without a user
# interface (the model, the files and their tests) still build.
# web/build.sh names the Qt (web/root.sh gives its folder).
set(OMBRIX_QT_WASM_DIR "" CACHE PATH "Qt for WebAssembly, inside the root")
if(EXISTS "${OMBRIX_QT_WASM_DIR}/lib/cmake/Qt6/qt.toolchain.cmake")
    include("${OMBRIX_QT_WASM_DIR}/lib/cmake/Qt6/qt.toolchain.cmake")
else()
    include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${OMBRIX_QT_WASM_DIR}")

# Boost is header-only: its headers alone, from a folder that holds nothing
# else of the build machine's.
set(OMBRIX_BOOST_INCLUDE_DIR /opt/boost-include)

# Tests run under node.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node CACHE FILEPATH "")
