#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# Lays out the browser's program as static files a teacher can put on any web
# server, and packs them in a zip:
#   web/package.sh BUILD LINUX_APP_DIR SITE
# BUILD is the web build tree, LINUX_APP_DIR the Linux build's program folder
# (the manual and the example circuits are made there).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$1 linux_app=$2 site=$3
version=$(sed -n 's/^project(Ombrix VERSION \([0-9.]*\).*/\1/p' "$here/../CMakeLists.txt")

rm -rf "$site"
mkdir -p "$site"
cp "$build/app/Ombrix.js" "$build/app/Ombrix.wasm" "$build/app/qtloader.js" "$site/"
cp "$here/encerrado.html" "$here/incorporar.html" "$here/ombrix-page.js" "$here/oscilloscope.js" "$here/sound.js" "$here/ombrix.webmanifest" "$site/"
# The page's copy of the program for screen readers, one part a file.
mkdir "$site/access"
cp "$here"/access/*.js "$site/access/"
cp "$linux_app"/web-icons/*.png "$site/"
# An Apache server's settings for the compressed copies (docs/browser.md).
cp "$here/htaccess" "$site/.htaccess"
cp "$here/../app/art/ombrix.svg" "$site/ombrix.svg"
# For what the browser shows without a page of ours (the manual's tab): the
# Linux build's raster icon, which browsers take under this name too.
cp "$linux_app/br.com.kestrovan.Ombrix.png" "$site/favicon.ico"
# The student's manual only, as a PDF and as an accessible page: the site is
# open to the students, and the teacher's edition holds the answers.
sh "$here/../tools/stage-documents.sh" "$site" "$linux_app"

# The build's name, the page and the service worker that name it, and the
# compressed copies.
sh "$here/stamp.sh" "$site"

# The zip holds the same files in a folder of their own, and is served too.
name=Ombrix-$version-web
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp -r "$site" "$stage/$name"
(cd "$stage" && zip -q -r -X "$name.zip" "$name")
mv "$stage/$name.zip" "$site/"
echo "web: $(cd "$site" && pwd), with $name.zip"
