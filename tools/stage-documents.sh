#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# Copies the classroom material the Linux build made into a folder a package
# carries (the Windows zip and installer, the web site):
#   tools/stage-documents.sh DEST LINUX_APP_DIR
# the student's manual, Ombrix.pdf and its accessible page Ombrix.html, and
# the example circuits in DEST/exemplos. Never the teacher's edition: it
# holds the answers, and every package reaches the students.
set -eu
dest=$1 linux_app=$2
for f in Ombrix.pdf Ombrix.html; do
    if [ ! -s "$linux_app/$f" ]; then
        echo "$0: no $f in $linux_app" >&2
        exit 1
    fi
done
if ! ls "$linux_app"/exemplos/*.obx1 >/dev/null 2>&1; then
    echo "$0: no example circuits in $linux_app/exemplos" >&2
    exit 1
fi
mkdir -p "$dest/exemplos"
cp "$linux_app/Ombrix.pdf" "$linux_app/Ombrix.html" "$dest/"
cp "$linux_app"/exemplos/*.obx1 "$dest/exemplos/"
