# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# The program for the browser. main() hands the program's objects over to
# the page's event loop and returns (app/EventLoopWeb.cpp), and nothing
# waits in a nested loop: the web platform shows the splash, the boxes and
# "Sobre..." without waiting. The program therefore needs no asyncify,
# which would make it half as large again and slower. The example circuits
# travel inside the program, in its in-memory file system; the fonts the
# Linux program draws with come along as resources. The manual and the
# examples are made by the Linux build (OMBRIX_LINUX_APP_DIR); nothing here
# runs a program during the build.
set(OMBRIX_LINUX_APP_DIR "${PROJECT_SOURCE_DIR}/build/release/app" CACHE PATH
    "The Linux build's program folder, with Ombrix.pdf and exemplos/")
if(NOT EXISTS "${OMBRIX_LINUX_APP_DIR}/exemplos")
    message(FATAL_ERROR "No example circuits in ${OMBRIX_LINUX_APP_DIR}/exemplos: build the Linux release first")
endif()

set(OMBRIX_WEB_FONTS /usr/share/fonts/truetype/liberation)
qt_add_resources(Ombrix "fonts"
    PREFIX "/fonts"
    BASE ${OMBRIX_WEB_FONTS}
    FILES ${OMBRIX_WEB_FONTS}/LiberationSans-Regular.ttf ${OMBRIX_WEB_FONTS}/LiberationSans-Bold.ttf)

target_link_options(Ombrix PRIVATE
    "SHELL:--embed-file ${OMBRIX_LINUX_APP_DIR}/exemplos@/exemplos")
set_property(TARGET Ombrix APPEND PROPERTY LINK_DEPENDS ${OMBRIX_LINUX_APP_DIR}/exemplos)
add_custom_target(documents)
