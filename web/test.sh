#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# Tests the browser's program (run by `make web-test` after `make web`):
#  1. the model and files tests, built for WebAssembly, under node;
#  2. the same ten million circuits through the Linux model (x87) and the
#     browser's (WebAssembly), compared line by line;
#  3. the served program in headless Chromium (web/test/browser-test.mjs),
#     against what the Linux build makes of the same circuit.
# The Linux side comes from the dev build (circuit_reference, display_table).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
. "$here/root.sh"
need_root
trap unmount_all EXIT
trap 'exit 1' INT TERM HUP
mount_basics
bind_in "$top"
out=$top/build/web-test
rm -rf "$out"
mkdir -p "$out"
native=$top/build/dev/tests
web_tests=$top/build/web-build/tests
count=${OMBRIX_WEB_CIRCUITS:-10000000}
failures=0

echo "web-test: the model and files tests under node"
# Left out in the browser, where the files live in memory: the tests that
# fork, set resource limits or mount (not built), and the failed-save test,
# whose "path through a regular file" case the in-memory file system answers
# with "access denied" instead of "path not found".
in_root "cd '$web_tests' && node model_tests.js --gtest_brief=1 && node files_tests.js --gtest_brief=1 \
    --gtest_filter=-StampedFileTest.FailedSavesKeepThePreviousFileAndLeaveNoTemporary" || failures=$((failures + 1))

echo "web-test: $count circuits, Linux against the browser's model"
sh "$top/tests/model/same-displays.sh" "$count" "$out/same-displays" \
    "$native/display_table" "chroot $root /usr/bin/node $web_tests/display_table.js" || failures=$((failures + 1))

echo "web-test: the program in headless Chromium"
# The test circuit: Vi1 = 123 mV through R1 = 1000 into Rf = 4700, a divider
# of 2 kOhm and 1 kOhm on Vi2 = 250 mV, +-15 V.
set -- 123 250 -15 15 1000 4700 2000 1000
displays=$("$native/circuit_reference" DISPLAYS , "$@")
"$native/circuit_reference" SAVE "$out/expected.obx1" "$(date -u +%d/%m/%Y)" "$@"
# Vo as the Linux program shows it for an example file: its eight values
# are lines 6 to 13.
example_vo() {
    # shellcheck disable=SC2046
    "$native/circuit_reference" DISPLAYS , $(sed -n '6,13p' "$1" | tr -d '\r') | cut -d'|' -f2
}
example=$top/build/release/app/exemplos/inversor.obx1
listed=$top/build/release/app/exemplos/comparador.obx1
cat >"$out/expect.json" <<JSON
{
  "circuit": { "Vi1": $1, "Vi2": $2, "LimInf": $3, "LimSup": $4, "R1": $5, "Rf": $6, "R2": $7, "Rx": $8 },
  "vx": "$(echo "$displays" | cut -d'|' -f1)",
  "vo": "$(echo "$displays" | cut -d'|' -f2)",
  "savedFile": "$out/expected.obx1",
  "openFile": "$example",
  "openVo": "$(example_vo "$example")",
  "listedFile": "$(basename "$listed")",
  "listedVo": "$(example_vo "$listed")"
}
JSON
# The browser driver, from the npm registry through this machine's own npm
# (pure JavaScript: the root's node runs it). No browser is downloaded.
node_dir=$top/build/web-node
if [ ! -d "$node_dir/node_modules/puppeteer-core" ]; then
    command -v npm >/dev/null || sh "$top/tools/install-packages.sh" npm
    mkdir -p "$node_dir"
    cp "$here/test/package.json" "$here/test/package-lock.json" "$node_dir/"
    (cd "$node_dir" && npm ci --ignore-scripts --no-audit --no-fund) >"$out/npm.log" 2>&1 ||
        { echo "web-test: npm ci failed; see $out/npm.log" >&2; exit 1; }
fi
OMBRIX_IN_ROOT_ENV="OMBRIX_SITE=${OMBRIX_TEST_SITE:-$top/build/web} OMBRIX_EXPECT=$out/expect.json OMBRIX_WORK=$out \
OMBRIX_NODE_MODULES=$node_dir/node_modules OMBRIX_SHOT=${OMBRIX_SHOT:-} OMBRIX_DEBUG=${OMBRIX_DEBUG:-}" \
    in_root "node '$here/test/browser-test.mjs'" || failures=$((failures + 1))

if [ "$failures" -ne 0 ]; then
    echo "web-test: $failures part(s) failed" >&2
    exit 1
fi
echo "web-test: passed"
