#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# The browser's program against a minimal Qt window built the same way
# (bench/ui/MinimalWindow.cpp), in headless Chromium inside the Debian 13
# root: transfer (with brotli, with gzip alone, a second visit), time to the
# first frame and the main window (also on a 2 Mbit/s link), renderer CPU;
# medians of RUNS runs (default 5). Run after `./make.sh web-test` (which
# installs the browser driver):   web/measure.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
. "$here/root.sh"
need_root
# (build.sh mounts and unmounts the root's file systems itself.)
sh "$here/build.sh" minimal_window
hold_mounts
mount_basics
bind_in "$top"
site=$top/build/web
cp "$top/build/web-build/bench/minimal_window.js" "$top/build/web-build/bench/minimal_window.wasm" \
    "$here/bench/minimal.html" "$site/"
# The yardstick compressed as the program is.
for f in minimal_window.js minimal_window.wasm minimal.html; do
    gzip -9 -n -c "$site/$f" >"$site/$f.gz"
    brotli -q 11 -c "$site/$f" >"$site/$f.br"
done
out=$top/build/web-measure
rm -rf "$out" && mkdir -p "$out"
OMBRIX_IN_ROOT_ENV="OMBRIX_SITE=$site OMBRIX_WORK=$out OMBRIX_NODE_MODULES=$top/build/web-node/node_modules \
RUNS=${RUNS:-5} MEASURE_SECONDS=${MEASURE_SECONDS:-20}" in_root "node '$here/bench/measure.mjs'"
rm -f "$site"/minimal_window.* "$site"/minimal.html*
