#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# Names a laid-out site's build and writes what depends on that name:
#   web/stamp.sh SITE
#  - the build's name: the version, the commit when the source is a git
#    checkout, and a hash of the site's files (so that any change of a file
#    gives another name);
#  - index.html, from web/index.html: the build's name, which the page
#    shows, the size of Ombrix.wasm, which its progress bar counts against
#    (a compressed transfer gives no size of its own), and the addresses of
#    the build's own files, which carry the name, with their hashes;
#  - sw.js, from web/sw.js: the service worker, with the name and the files
#    it keeps for use without the network, each with its hash;
#  - beside each file that compresses, its .br and .gz, for a server that
#    sends them as they are (./make.sh web-serve, and the lines for nginx,
#    Apache and Caddy in docs/browser.md).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
site=$1
version=$(sed -n 's/^project(Ombrix VERSION \([0-9.]*\).*/\1/p' "$here/../CMakeLists.txt")

cd "$site"
find . \( -name '*.br' -o -name '*.gz' \) -type f -delete
rm -f index.html sw.js

# The hash covers every file of the site but the zip (made from the site
# afterwards), and the two templates.
hash=$({ find . -type f ! -name '*.zip' | LC_ALL=C sort | xargs sha256sum
         cat "$here/index.html" "$here/sw.js"; } | sha256sum | cut -c1-12)
commit=
if command -v git >/dev/null && git -C "$here/.." rev-parse --git-dir >/dev/null 2>&1; then
    commit=$(git -C "$here/.." rev-parse --short=8 HEAD)-
fi
build=$version-$commit$hash
wasm_size=$(wc -c <Ombrix.wasm | tr -d ' ')

# The files kept for use without the network: the page (as "./"), the
# build's own files by their named addresses, and the rest as they are
# (not the server's own settings, .htaccess, which servers refuse to send;
# nor the PDF manual, a sixth of a first visit, which the service worker
# keeps once it is opened).
# Each with the SHA-256 of its bytes, which the service worker checks before
# it keeps a file: the page carries the build's name instead.
versioned="Ombrix.wasm Ombrix.js qtloader.js $(find access -name '*.js' | LC_ALL=C sort) oscilloscope.js sound.js ombrix-page.js"
sha256() { sha256sum "$1" | cut -c1-64; }
files='["./", ""]'
for f in $versioned; do files="$files, [\"$f?v=$build\", \"$(sha256 "$f")\"]"; done
for f in $(find . -type f ! -name '*.zip' ! -name '.*' ! -name '*.wasm' ! -name 'Ombrix.js' ! -name 'qtloader.js' \
               ! -path './access/*.js' ! -name 'ombrix-page.js' ! -name 'oscilloscope.js' ! -name 'sound.js' ! -name 'Ombrix.pdf' | sed 's|^\./||' | LC_ALL=C sort); do
    files="$files, [\"$f\", \"$(sha256 "$f")\"]"
done

# The page's scripts carry their hashes (integrity), and the page the
# program's: a browser runs none of another build's scripts with this page,
# whatever a half-done upload or a cache gives it.
# Each script's mark in the page, @SRI:name@, becomes its hash.
integrity() { printf 'sha256-%s' "$(sha256 "$1" | tr a-f A-F | basenc --base16 -d | base64 -w 0)"; }
marks=
for f in $versioned; do
    case $f in *.js) marks="$marks -e s|@SRI:$f@|$(integrity "$f")|" ;; esac
done
# shellcheck disable=SC2086
sed -e "s|@BUILD@|$build|g" -e "s|@WASM_SIZE@|$wasm_size|g" -e "s|@WASM_SHA256@|$(sha256 Ombrix.wasm)|g" $marks \
    "$here/index.html" >index.html
if grep -q '@SRI:' index.html; then
    echo "stamp: a script of the page has no hash: $(grep -o '@SRI:[^@]*@' index.html | tr '\n' ' ')" >&2
    exit 1
fi
sed -e "s|@BUILD@|$build|g" -e "s|@FILES@|$files|" "$here/sw.js" >sw.js

# Compressed copies, where they are smaller.
for f in $(find . -type f ! -name '*.zip' ! -name '.*' ! -name '*.png' ! -name '*.ico' | LC_ALL=C sort); do
    gzip -9 -n -c "$f" >"$f.gz"
    brotli -q 11 -c "$f" >"$f.br"
    size=$(wc -c <"$f")
    for c in "$f.gz" "$f.br"; do
        [ "$(wc -c <"$c")" -lt "$size" ] || rm -f "$c"
    done
done
echo "web: build $build"
