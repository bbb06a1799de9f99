#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# Tests the browser's program (run by `make web-test` after `make web`):
#  1. the model and files tests, built for WebAssembly, under node;
#  2. the same ten million circuits through the Linux model (x87) and the
#     browser's (WebAssembly), compared line by line;
#  3. the served program in headless Chromium (web/test/browser-test.mjs),
#     against what the Linux build makes of the same circuit, on the screens
#     of a class: laptops, a Chromebook, a tablet and a phone, by touch; and
#     on a school's network: the bytes of a first and a repeat visit, the
#     program without the network, an update, installability as an app;
#  4. circuits in the page's address (web/test/links-test.mjs): each
#     example by name, a link copied and opened in a new profile and
#     offline, hostile addresses, the program inside a class's page;
#  5. the program for a screen reader and the keyboard in headless Chromium
#     (web/test/a11y-test.mjs): its accessibility tree, a session by
#     keyboard alone, what is heard, and axe-core's WCAG checks;
#  6. the manual's accessible page from a file (web/test/manual-test.mjs):
#     its roteiros as forms, kept across a reload, saved, printed, cleared,
#     the activity's plot, axe-core's WCAG checks;
#  7. the same circuit in Firefox and WebKit (web/test/engines-test.mjs),
#     with the names a screen reader reads there, and the oscilloscope's
#     lab with the inversor at a phone's, a tablet's and a desktop's size.
# The Linux side comes from the dev build (circuit_reference, display_table).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
. "$here/root.sh"
need_root
hold_mounts
mount_basics
bind_in "$top"
out=$top/build/web-test
rm -rf "$out"
mkdir -p "$out"
native=$top/build/dev/tests
web_tests=$top/build/web-build/tests
count=${OMBRIX_WEB_CIRCUITS:-10000000}
failures=0
# OMBRIX_WEB_PARTS picks some of the parts, by name (node circuits browser
# links osc a11y manual pixels engines), while one is being worked on; all by default.
parts=${OMBRIX_WEB_PARTS:-node circuits browser links osc a11y manual pixels engines}
part() {
    case " $parts " in *" $1 "*) return 0 ;; *) echo "web-test: ($1 left out)"; return 1 ;; esac
}

if part node; then
    echo "web-test: the model and files tests under node"
    # Left out in the browser, where the files live in memory: the tests that
    # fork, set resource limits or mount (not built), and the failed-save test,
    # whose "path through a regular file" case the in-memory file system answers
    # with "access denied" instead of "path not found".
    in_root "cd '$web_tests' && node model_tests.js --gtest_brief=1 && node files_tests.js --gtest_brief=1 \
        --gtest_filter=-StampedFileTest.FailedSavesKeepThePreviousFileAndLeaveNoTemporary" || failures=$((failures + 1))
fi

if part circuits; then
    echo "web-test: $count circuits, Linux against the browser's model"
    sh "$top/tests/model/same-displays.sh" "$count" "$out/same-displays" \
        "$native/display_table" "chroot $root /usr/bin/node $web_tests/display_table.js" || failures=$((failures + 1))
fi

# The test circuit: Vi1 = 123 mV through R1 = 1000 into Rf = 4700, a divider
# of 2 kOhm and 1 kOhm on Vi2 = 250 mV, +-15 V.
set -- 123 250 -15 15 1000 4700 2000 1000
displays=$("$native/circuit_reference" DISPLAYS , "$@")
# What "Salvar" writes, dated today and, for a test that runs past
# midnight, tomorrow (the browsers run in UTC).
"$native/circuit_reference" SAVE "$out/expected.obx1" "$(date -u +%d/%m/%Y)" "$@"
"$native/circuit_reference" SAVE "$out/expected-next-day.obx1" "$(date -u -d tomorrow +%d/%m/%Y)" "$@"
# An example file's eight values, as the Linux program reads them (lines 6
# to 13), with R1 (the fifth) replaced when a second argument gives it.
example_values() {
    sed -n '6,13p' "$1" | tr -d '\r' | awk -v r1="${2:-}" 'NR == 5 && r1 != "" { $0 = r1 } { print }'
}
# Vo as the Linux program shows it for an example file (R1 replaced).
example_vo() {
    # shellcheck disable=SC2046
    "$native/circuit_reference" DISPLAYS , $(example_values "$@") | cut -d'|' -f2
}
example=$top/build/release/app/exemplos/inversor.obx1
# What "Salvar" writes with that example in the fields, the same two days.
# shellcheck disable=SC2046
"$native/circuit_reference" SAVE "$out/example-saved.obx1" "$(date -u +%d/%m/%Y)" $(example_values "$example")
# shellcheck disable=SC2046
"$native/circuit_reference" SAVE "$out/example-saved-next-day.obx1" "$(date -u -d tomorrow +%d/%m/%Y)" $(example_values "$example")
listed=$top/build/release/app/exemplos/comparador.obx1
# The taps on a tablet: the inversor opened, its R1 typed over, then
# stepped up with its arrow; and the example that shows a message box.
touched=$example
touch_r1=2000
touch_steps=2
message_example=curto-vi2.obx1
# The eight values of an example file as JSON, by field (R1 replaced).
example_fields() {
    example_values "$@" | awk 'BEGIN { split("Vi1 Vi2 LimInf LimSup R1 Rf R2 Rx", name) }
        { printf "%s\"%s\": \"%s\"", (NR > 1 ? ", " : "{ "), name[NR], $0 } END { print " }" }'
}
# Every example, by name: its values and Vo, for the links' test.
examples_json=
for file in "$top"/build/release/app/exemplos/*.obx1; do
    examples_json="${examples_json:+$examples_json,
    }{ \"name\": \"$(basename "$file" .obx1)\", \"values\": $(example_fields "$file"), \"vo\": \"$(example_vo "$file")\" }"
done
cat >"$out/expect.json" <<JSON
{
  "examples": [
    $examples_json
  ],
  "changed": {
    "file": "inversor",
    "fromTitle": "Amplificador inversor",
    "from": $(example_fields "$example"),
    "r1": "$touch_r1",
    "values": $(example_fields "$example" $touch_r1),
    "vo": "$(example_vo "$example" $touch_r1)",
    "title": "Inversor <b>R1</b> = 2 kΩ"
  },
  "circuit": { "Vi1": $1, "Vi2": $2, "LimInf": $3, "LimSup": $4, "R1": $5, "Rf": $6, "R2": $7, "Rx": $8 },
  "vx": "$(echo "$displays" | cut -d'|' -f1)",
  "vo": "$(echo "$displays" | cut -d'|' -f2)",
  "savedFiles": ["$out/expected.obx1", "$out/expected-next-day.obx1"],
  "openFile": "$example",
  "openFileSaved": ["$out/example-saved.obx1", "$out/example-saved-next-day.obx1"],
  "openVo": "$(example_vo "$example")",
  "listedFile": "$(basename "$listed")",
  "listedVo": "$(example_vo "$listed")",
  "touch": {
    "file": "$(basename "$touched")",
    "vo": "$(example_vo "$touched")",
    "r1Text": "$(example_values "$touched" | sed -n 5p)",
    "typed": "$touch_r1",
    "typedVo": "$(example_vo "$touched" $touch_r1)",
    "steps": $touch_steps,
    "steppedVo": "$(example_vo "$touched" $((touch_r1 + touch_steps)))",
    "messageFile": "$message_example",
    "message": "Curto-circuito em Vi2"
  }
}
JSON
# The browser driver, from the npm registry through this machine's own npm
# (pure JavaScript: the root's node runs it). No browser is downloaded.
node_dir=$top/build/web-node
if ! cmp -s "$here/test/package-lock.json" "$node_dir/package-lock.json" ||
    [ ! -d "$node_dir/node_modules/puppeteer-core" ]; then
    command -v npm >/dev/null || sh "$top/tools/install-packages.sh" npm
    rm -rf "$node_dir"
    mkdir -p "$node_dir"
    cp "$here/test/package.json" "$here/test/package-lock.json" "$node_dir/"
    (cd "$node_dir" && npm ci --ignore-scripts --no-audit --no-fund) >"$out/npm.log" 2>&1 ||
        { echo "web-test: npm ci failed; see $out/npm.log" >&2; exit 1; }
fi
# Pictures of the page on each screen, when OMBRIX_SHOTS names a folder for
# them: taken inside the root, then copied there.
shots=
if [ -n "${OMBRIX_SHOTS:-}" ]; then
    shots=$out/shots
    mkdir -p "$shots"
fi
# Build B, for the update: the same site with one file changed, which
# makes another build.
site=${OMBRIX_TEST_SITE:-$top/build/web}
site_b=$out/site-b
cp -r "$site" "$site_b"
rm -f "$site_b"/*.zip
echo "<!-- build B -->" >>"$site_b/encerrado.html"
sh "$here/stamp.sh" "$site_b" >/dev/null
# Build C, for an upload half done: its page's scripts changed; and the
# server in the middle of the upload, A's files with C's page and worker.
site_c=$out/site-c
cp -r "$site" "$site_c"
rm -f "$site_c"/*.zip
echo "// build C" >>"$site_c/ombrix-page.js"
echo "// build C" >>"$site_c/access/mirror.js"
sh "$here/stamp.sh" "$site_c" >/dev/null
site_mixed=$out/site-mixed
cp -r "$site" "$site_mixed"
cp "$site_c"/index.html* "$site_c"/sw.js* "$site_mixed/"
if part browser; then
    echo "web-test: the program in headless Chromium"
    OMBRIX_IN_ROOT_ENV="OMBRIX_SITE=$site OMBRIX_SITE_B=$site_b OMBRIX_SITE_C=$site_c OMBRIX_SITE_MIXED=$site_mixed \
    OMBRIX_EXPECT=$out/expect.json OMBRIX_WORK=$out \
    OMBRIX_NODE_MODULES=$node_dir/node_modules OMBRIX_SHOTS=$shots OMBRIX_DEBUG=${OMBRIX_DEBUG:-}" \
        in_root "node '$here/test/browser-test.mjs'" || failures=$((failures + 1))
fi

if part links; then
    echo "web-test: circuits in the page's address, in headless Chromium"
    OMBRIX_IN_ROOT_ENV="OMBRIX_SITE=$site OMBRIX_EXPECT=$out/expect.json OMBRIX_WORK=$out \
    OMBRIX_NODE_MODULES=$node_dir/node_modules OMBRIX_DEBUG=${OMBRIX_DEBUG:-}" \
        in_root "node '$here/test/links-test.mjs'" || failures=$((failures + 1))
fi

if part osc; then
    echo "web-test: the oscilloscope beside the program, in headless Chromium"
    OMBRIX_IN_ROOT_ENV="OMBRIX_SITE=$site OMBRIX_WORK=$out OMBRIX_SHOTS=$shots \
    OMBRIX_NODE_MODULES=$node_dir/node_modules OMBRIX_DEBUG=${OMBRIX_DEBUG:-}" \
        in_root "node '$here/test/oscilloscope-test.mjs'" || failures=$((failures + 1))
    OMBRIX_IN_ROOT_ENV="OMBRIX_SITE=$site OMBRIX_WORK=$out \
    OMBRIX_NODE_MODULES=$node_dir/node_modules OMBRIX_DEBUG=${OMBRIX_DEBUG:-}" \
        in_root "node '$here/test/oscilloscope-keys-test.mjs'" || failures=$((failures + 1))
fi

if part a11y; then
    echo "web-test: the program for a screen reader and the keyboard, in headless Chromium"
    OMBRIX_IN_ROOT_ENV="OMBRIX_SITE=$site OMBRIX_EXPECT=$out/expect.json OMBRIX_WORK=$out \
    OMBRIX_NODE_MODULES=$node_dir/node_modules OMBRIX_DEBUG=${OMBRIX_DEBUG:-}" \
        in_root "node '$here/test/a11y-test.mjs'" || failures=$((failures + 1))
fi

if part manual; then
    echo "web-test: the manual's page and its forms, from a file, in headless Chromium"
    OMBRIX_IN_ROOT_ENV="OMBRIX_MANUAL=$site/Ombrix.html OMBRIX_WORK=$out OMBRIX_NODE_MODULES=$node_dir/node_modules \
    OMBRIX_SHOTS=$shots" \
        in_root "node '$here/test/manual-test.mjs'" || failures=$((failures + 1))
fi

if part pixels; then
    echo "web-test: the program's pixels at 1x, 2x and 3x, in headless Chromium"
    OMBRIX_IN_ROOT_ENV="OMBRIX_SITE=$site OMBRIX_WORK=$out OMBRIX_NODE_MODULES=$node_dir/node_modules \
    OMBRIX_PIXELS=$here/test/pixels.json OMBRIX_PIXELS_RECORD=${OMBRIX_PIXELS_RECORD:-}" \
        in_root "node '$here/test/pixels-test.mjs'" || failures=$((failures + 1))
fi

if part engines; then
    echo "web-test: the program in Firefox and WebKit"
    # This system's own firefox-esr and WebKitGTK (make web-test installs them),
    # driven from this system's node: Firefox by the same puppeteer-core, WebKit
    # over plain WebDriver. WebKit takes its language from the Brazilian locale.
    command -v node >/dev/null || sh "$top/tools/install-packages.sh" nodejs
    sh "$top/tools/locale-pt-br.sh"
    OMBRIX_SITE=${OMBRIX_TEST_SITE:-$top/build/web} OMBRIX_EXPECT=$out/expect.json OMBRIX_WORK=$out/engines \
    OMBRIX_NODE_MODULES=$node_dir/node_modules OMBRIX_SHOTS=$shots \
        node "$here/test/engines-test.mjs" || failures=$((failures + 1))
fi

if [ -n "$shots" ]; then
    mkdir -p "$OMBRIX_SHOTS"
    cp "$shots"/*.png "$OMBRIX_SHOTS/" 2>/dev/null || true
fi

if [ "$failures" -ne 0 ]; then
    echo "web-test: $failures part(s) failed" >&2
    exit 1
fi
echo "web-test: passed"
