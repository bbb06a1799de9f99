#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# The task with the real Orca (run by `make screen-reader-test`), on each
# target in turn: each target's driver (*_task.py beside this) runs the
# same task through orca_session.py and writes what Orca said into
# build/screen-reader-test/<target>-speech.md. A driver that exits 77 was
# skipped, with its reason: that is not a failure.
set -eu
top=$(cd "$(dirname "$0")/../.." && pwd)
out=$top/build/screen-reader-test
rm -rf "$out"
mkdir -p "$out"
# Orca speaks the program's language.
sh "$top/tools/locale-pt-br.sh"
failures=0
skips=0
run() {
    name=$1
    shift
    echo "screen-reader-test: $name"
    status=0
    /usr/bin/python3 -B "$@" || status=$?
    case $status in
    0) ;;
    77) skips=$((skips + 1)) ;;
    *) failures=$((failures + 1)) ;;
    esac
}
run "the browser's build in Chromium" "$top/tests/screen-reader/browser_task.py" \
    "$top/build/web" "$out/chromium" "$top/build/dev/tests/circuit_reference"
if [ "$failures" -ne 0 ]; then
    echo "screen-reader-test: $failures target(s) failed; what Orca said is in $out" >&2
    exit 1
fi
echo "screen-reader-test: passed ($skips skipped); what Orca said is in $out"
