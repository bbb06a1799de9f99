#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# What reaches the students carries the student's edition only:
#   tests/docgen/student-material-test.sh BUILD_DIR SOURCE_DIR
# the files cmake --install puts in a prefix (what the Debian package holds),
# the files tools/stage-documents.sh puts in a folder (what the Windows zip,
# the installer and the web site hold), and the manual in them, whose text
# has no teacher's page. The teacher's edition is in the build folder.
set -eu
build=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

[ -s "$build/Ombrix-professor.pdf" ] || fail "no teacher's edition in $build"

cmake --install "$build" --prefix "$work/prefix" >/dev/null
sh "$source/tools/stage-documents.sh" "$work/stage" "$build/app"

for tree in "$work/prefix" "$work/stage"; do
    found=$(cd "$tree" && find . -type f | LC_ALL=C sort)
    echo "$found" | grep -qi 'professor' && fail "$tree holds: $(echo "$found" | grep -i professor)"
    for f in Ombrix.pdf Ombrix.html; do
        manual=$(find "$tree" -name "$f" | head -n 1)
        if [ -z "$manual" ]; then
            fail "no $f in $tree"
            continue
        fi
        case $f in
        *.pdf) text=$(pdftotext -enc UTF-8 "$manual" -) ;;
        *) text=$(cat "$manual") ;;
        esac
        for page in "Edição do professor" "Gabarito" "Planos de aula" "Nota para o professor"; do
            echo "$text" | grep -q "$page" && fail "$manual holds \"$page\""
        done
    done
    ls "$tree"/exemplos/*.obx1 "$tree"/share/ombrix/exemplos/*.obx1 >/dev/null 2>&1 ||
        [ -n "$(find "$tree" -name inversor.obx1)" ] || fail "no example circuits in $tree"
done
# The stage holds the two manuals and the examples, nothing else.
extra=$(cd "$work/stage" && find . -type f | grep -v -e '^\./Ombrix\.pdf$' -e '^\./Ombrix\.html$' -e '^\./exemplos/[a-z0-9-]*\.obx1$' || true)
[ -z "$extra" ] || fail "the stage holds more: $extra"

[ "$failures" -eq 0 ] || exit 1
echo "student-material-test: passed"
