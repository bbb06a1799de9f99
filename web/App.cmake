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
    "The Linux build's program folder, with Ombrix.pdf, Ombrix.html and exemplos/")
if(NOT EXISTS "${OMBRIX_LINUX_APP_DIR}/exemplos")
    message(FATAL_ERROR "No example circuits in ${OMBRIX_LINUX_APP_DIR}/exemplos: build the Linux release first")
endif()

# The fonts are cut down to the characters the program writes and a
# Portuguese user types: Latin-1 and Latin Extended-A, the general
# punctuation, the euro sign, and every other character the program's C++
# sources hold (web/qt-inputs.py, which cuts Qt's own fallback fonts to the
# same list), with their hinting, kerning and other layout tables. A
# character outside them shows as the fonts' empty box.
find_program(OMBRIX_PYFTSUBSET pyftsubset REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(OMBRIX_WEB_FONTS /usr/share/fonts/truetype/liberation)
execute_process(
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/web/qt-inputs.py --characters ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE OMBRIX_WEB_FONT_CHARACTERS OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
set(OMBRIX_FONT_FILES)
foreach(weight Regular Bold)
    set(font ${CMAKE_CURRENT_BINARY_DIR}/fonts/LiberationSans-${weight}.ttf)
    add_custom_command(
        OUTPUT ${font}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/fonts
        COMMAND ${OMBRIX_PYFTSUBSET} ${OMBRIX_WEB_FONTS}/LiberationSans-${weight}.ttf
                --unicodes=${OMBRIX_WEB_FONT_CHARACTERS} --layout-features=* --name-IDs=* --name-languages=*
                --notdef-outline --output-file=${font}
        DEPENDS ${OMBRIX_WEB_FONTS}/LiberationSans-${weight}.ttf
        COMMENT "Cutting down LiberationSans-${weight}.ttf"
        VERBATIM)
    list(APPEND OMBRIX_FONT_FILES ${font})
endforeach()
qt_add_resources(Ombrix "fonts"
    PREFIX "/fonts"
    BASE ${CMAKE_CURRENT_BINARY_DIR}/fonts
    FILES ${OMBRIX_FONT_FILES})

target_link_options(Ombrix PRIVATE
    "SHELL:--embed-file ${OMBRIX_LINUX_APP_DIR}/exemplos@/exemplos")
set_property(TARGET Ombrix APPEND PROPERTY LINK_DEPENDS ${OMBRIX_LINUX_APP_DIR}/exemplos)
add_custom_target(documents)
