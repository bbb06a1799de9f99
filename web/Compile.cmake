# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# Compiler settings of the browser build, for every target. The program's
# errors are exceptions that the error box reports, so they must be caught
# in WebAssembly too (emscripten leaves them out unless asked).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
