#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
# Runs two builds of display_table over the same series and compares what
# they print, line by line. Each build is a command line (e.g. "node x.js").
# A Windows build ends its lines with CR LF: the CRs are dropped.
#   same-displays.sh COUNT WORKDIR "BUILD A" "BUILD B"
set -eu
count=$1 work=$2 a=$3 b=$4
mkdir -p "$work"
$a "$count" >"$work/a.raw"
$b "$count" >"$work/b.raw"
tr -d '\r' <"$work/a.raw" >"$work/a.txt"
tr -d '\r' <"$work/b.raw" >"$work/b.txt"
rm -f "$work/a.raw" "$work/b.raw"
lines_a=$(wc -l <"$work/a.txt")
if [ "$lines_a" -ne "$count" ]; then
    echo "same-displays: the first build printed $lines_a lines of $count" >&2
    exit 1
fi
if cmp -s "$work/a.txt" "$work/b.txt"; then
    echo "same-displays: $count lines, 0 differences"
    rm -f "$work/a.txt" "$work/b.txt"
    exit 0
fi
differ=$(paste -d '\n' "$work/a.txt" "$work/b.txt" | awk 'NR % 2 == 1 { a = $0; next } a != $0 { n++ } END { print n + 0 }')
echo "same-displays: $differ of $count lines differ; the first ones:" >&2
diff "$work/a.txt" "$work/b.txt" | head -n 12 >&2
exit 1
