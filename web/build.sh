#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# Builds the browser's program and its tests (the web preset) inside the
# Debian 13 root, with this checkout bound into the root at its own path.
#   web/build.sh [TARGET...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
. "$here/root.sh"
need_root
checkout_without_blanks web "$top"
if [ ! -f "$qt_complete" ]; then
    echo "web: no Qt for WebAssembly yet: run web/build-qt.sh first" >&2
    exit 1
fi
hold_mounts
mount_basics
ensure_root_packages
bind_in "$top"

targets=""
for t in "$@"; do targets="$targets --target $t"; done
in_root "set -e
cd '$top'
# A build tree made against another Qt is made anew.
grep -qx 'OMBRIX_QT_WASM_DIR:PATH=$qt_wasm' build/web-build/CMakeCache.txt 2>/dev/null || rm -rf build/web-build
[ -f build/web-build/build.ninja ] || cmake --preset web -DOMBRIX_QT_WASM_DIR:PATH=$qt_wasm
cmake --build --preset web -j $jobs $targets"
