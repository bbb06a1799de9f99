# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# The Windows program: a GUI executable with its icon and version
# information. The manual and the examples are platform-free files taken
# from the Linux build by windows/package.sh, so nothing here runs a Windows
# program during the build.
set_target_properties(Ombrix PROPERTIES WIN32_EXECUTABLE ON)

# The .ico, made from the SVG at build time on the build machine.
find_program(OMBRIX_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(OMBRIX_ICOTOOL icotool REQUIRED)
set(OMBRIX_ICO ${CMAKE_CURRENT_BINARY_DIR}/ombrix.ico)
set(OMBRIX_ICON_SIZES 16 24 32 48 64 128 256)
set(OMBRIX_ICON_PNGS)
set(OMBRIX_ICON_COMMANDS)
foreach(size IN LISTS OMBRIX_ICON_SIZES)
    set(png ${CMAKE_CURRENT_BINARY_DIR}/icon/ombrix-${size}.png)
    list(APPEND OMBRIX_ICON_PNGS ${png})
    list(APPEND OMBRIX_ICON_COMMANDS
         COMMAND ${OMBRIX_RSVG_CONVERT} -w ${size} -h ${size}
                 -o ${png} ${CMAKE_CURRENT_SOURCE_DIR}/art/ombrix.svg)
endforeach()
add_custom_command(
    OUTPUT ${OMBRIX_ICO}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icon
    ${OMBRIX_ICON_COMMANDS}
    COMMAND ${OMBRIX_ICOTOOL} -c -o ${OMBRIX_ICO} ${OMBRIX_ICON_PNGS}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/art/ombrix.svg
    COMMENT "Making the Windows icon ombrix.ico")

configure_file(${PROJECT_SOURCE_DIR}/windows/Ombrix.rc.in ${CMAKE_CURRENT_BINARY_DIR}/Ombrix.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/Ombrix.rc PROPERTIES
    OBJECT_DEPENDS ${OMBRIX_ICO})
target_sources(Ombrix PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/Ombrix.rc)

# The manual and the example circuits are made by the Linux build
# (OMBRIX_LINUX_APP_DIR); nothing is made here. The window tests open the
# examples from there, as Wine sees that folder (drive Z: is the Unix root).
set(OMBRIX_LINUX_APP_DIR "${PROJECT_SOURCE_DIR}/build/release/app" CACHE PATH
    "The Linux build's program folder, with Ombrix.pdf, Ombrix.html and exemplos/")
set(OMBRIX_EXAMPLES_DIR "Z:${OMBRIX_LINUX_APP_DIR}/exemplos" PARENT_SCOPE)
add_custom_target(documents)
