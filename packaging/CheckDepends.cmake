# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# Run by CPack after it has built the Debian package, before the package is
# copied out: a package without Depends would install on a clean system and
# then fail to start for want of Qt, so it is removed and the build fails.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    execute_process(COMMAND dpkg-deb --field ${deb} Depends
                    OUTPUT_VARIABLE depends OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0 OR depends STREQUAL "")
        file(REMOVE ${deb})
        message(FATAL_ERROR
            "The Debian package would have no Depends (is dpkg-shlibdeps, from the "
            "dpkg-dev package, installed?). No package was written.")
    endif()
    message(STATUS "Depends: ${depends}")
endforeach()
