#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
# Makes the Brazilian Portuguese locale (pt_BR.UTF-8) where it is missing:
# the screen reader, the browsers and Wine speak the program's language in
# it. The one place it is made, on this system and in the Debian roots
# (web/root.sh runs this file's text there). It is listed in
# /etc/locale.gen as well, where that file offers it, so that the package's
# own regeneration of the listed locales keeps it. Needs the package locales.
if ! locale -a 2>/dev/null | grep -qix 'pt_BR.utf8'; then
    [ -w /etc/locale.gen ] && sed -i 's/^# *\(pt_BR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    localedef -i pt_BR -c -f UTF-8 pt_BR.UTF-8
fi
