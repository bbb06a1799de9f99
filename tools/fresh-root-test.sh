#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
# The README's two commands as a new user meets them: on a new minimal
# Debian root (DEBIAN_RELEASE: bookworm, Debian 12, by default, or trixie,
# Debian 13), without make, a compiler or git, first on a source archive of
# the last commit (git archive, no .git), then on a clone of it. Each gets
# `./make.sh test`, then `./make.sh run`, which must build and start the
# program (offscreen; still running after ten seconds). The test command runs
# there without its run on the other release (RELEASE_TEST=none), which would
# make a root inside the root: this script tries each release on its own.
# Takes about half an hour on two cores.
#   [DEBIAN_RELEASE=trixie] tools/fresh-root-test.sh FOLDER
set -eu

if [ $# -ne 1 ]; then
    echo "usage: $0 FOLDER" >&2
    exit 2
fi
source_dir=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
folder=$(cd "$1" && pwd)
root=$folder/root
log=$folder/fresh-root-test.log
. "$(dirname "$0")/debian-root.sh"
debian_release "${DEBIAN_RELEASE:-bookworm}"
root_folder_ok
need_root --sudo "$@"
if ! git -C "$source_dir" rev-parse --verify -q HEAD >/dev/null; then
    echo "$0: $source_dir is not a git checkout with a commit to try" >&2
    exit 2
fi

started=$(date +%s)
make_fresh_root
mkdir -p "$root/src/archive"
git -C "$source_dir" archive --format=tar HEAD | tar -x -C "$root/src/archive"
git clone -q --no-hardlinks "$source_dir" "$root/src/checkout"
echo "$(basename "$0"): commit $(git -C "$source_dir" rev-parse --short HEAD)"

not_installed() { ! in_root "dpkg-query -W -f='\${db:Status-Status}' $1 2>/dev/null | grep -qx installed"; }
# The README's commands, with the test summaries and the documents' date
# lines copied from the log.
readme_commands() { # the tree's folder in the root, and what it is
    echo "$(basename "$0"): $2: ./make.sh test"
    mark=$(wc -l <"$log")
    step "$2: ./make.sh test" in_root "cd $1 && ./make.sh test RELEASE_TEST=none"
    tail -n +"$mark" "$log" | grep -E 'tests passed|ombrix_docgen: documents dated' | sort -u | sed 's/^/    /'
    step "$2: building the program" in_root "cd $1 && ./make.sh build-release"
    runs() { # ./make.sh run still running after ten seconds, ended by timeout
        status=0
        in_root "cd $1 && QT_QPA_PLATFORM=offscreen timeout 10 ./make.sh run" >>"$log" 2>&1 || status=$?
        [ "$status" -eq 124 ]
    }
    check "$2: ./make.sh run starts the program" runs "$1"
}

check "the new root has neither make nor git" eval 'not_installed make && not_installed git'
readme_commands /src/archive "source archive"
check "source archive: dated by the archive's date file" \
    grep -q "ombrix_docgen: documents dated .* by the archive's commit date" "$log"
check "source archive: git was not installed" not_installed git
readme_commands /src/checkout "git checkout"
check "git checkout: ./make.sh installed git" eval '! not_installed git'
check "git checkout: dated by the last commit" grep -q "ombrix_docgen: documents dated .* by the last commit" "$log"

echo "$(basename "$0"): $(( $(date +%s) - started )) s"
if [ "$failures" -ne 0 ]; then
    echo "$(basename "$0"): $failures check(s) failed; the log: $log" >&2
    exit 1
fi
echo "$(basename "$0"): passed"
