#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
# Makes the Brazilian Portuguese locale (pt_BR.UTF-8) where it is missing:
# the screen reader and the browsers speak the program's language in it.
# Needs the package locales.
if ! locale -a 2>/dev/null | grep -qix 'pt_BR.utf8'; then
    localedef -i pt_BR -c -f UTF-8 pt_BR.UTF-8
fi
