# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# Compiler settings of the browser build, for every target. The program's
# errors are exceptions that the error box reports, so they must be caught
# in WebAssembly too: as WebAssembly's own exceptions, which every current
# browser has, as Qt's are (web/root.sh), rather than emscripten's slower
# and larger exceptions made in JavaScript. Code is optimised for size.
add_compile_options(-fwasm-exceptions -Oz)
add_link_options(-fwasm-exceptions -Oz)
