#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# The task with the real Orca in the browser (run by `make
# screen-reader-test-browser`): browser_task.py, a client of the kit beside
# it (kit/), runs it in Chromium and writes what Orca said into
# build/screen-reader-test/chromium/chromium-speech.md; manual_task.py reads
# and fills two sheets of the manual's page (build/screen-reader-test/manual);
# osc_task.py walks the page's oscilloscope and writes the corners and the
# slope it heard into them (build/screen-reader-test/oscilloscope).
# A task that exits 77
# was skipped, with its reason: that is not a failure. (The desktop's task,
# desktop_task.py, is run by the Makefile on the dev build.)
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
run "the oscilloscope in Chromium, the curve read by ear into the manual's sheets" \
    "$top/tests/screen-reader/osc_task.py" "$top/build/web" "$out/oscilloscope"
run "the manual's page in Chromium, read and filled" "$top/tests/screen-reader/manual_task.py" \
    "$top/build/web" "$out/manual"
if [ "$failures" -ne 0 ]; then
    echo "screen-reader-test: $failures target(s) failed; what Orca said is in $out" >&2
    exit 1
fi
echo "screen-reader-test: passed ($skips skipped); what Orca said is in $out"
