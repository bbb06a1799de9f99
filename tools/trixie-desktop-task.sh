#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
# The desktop's Orca task (tests/screen-reader/desktop_task.py) on Debian
# 13: the program built on Qt 6.8 in the Debian 13 root that `make test`
# uses (tools/release-root.sh), into build/trixie of this tree, and run
# there, with Debian 13's Orca 48 (Debian 12's Orca 43 has no handler for
# Qt 6.8's announcements); the X server, the buses and Chromium stay this
# system's. This tree is bound into the root at its own path while the
# script runs, and unmounted after, whatever happens; the root's lock is
# held throughout, so that `make test` waits rather than unmounting /proc
# under the task.
#   tools/trixie-desktop-task.sh [--build-only | desktop_task.py's options]
#   OMBRIX_RELEASE_ROOTS   where the roots are kept (default ~/.cache/ombrix)
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
cache=${OMBRIX_RELEASE_ROOTS:-${XDG_CACHE_HOME:-$HOME/.cache}/ombrix}/test-trixie
root=$cache/root
log=$top/build/trixie-desktop-task.log
. "$top/tools/debian-root.sh"
root_folder_ok
if [ "$(id -u)" != 0 ] && ! { command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; }; then
    echo "trixie-desktop-task: skipped: running the program in the Debian 13 root needs root (chroot, mount)"
    exit 0
fi
need_root --sudo "$@"
if [ ! -f "$cache/root-complete" ]; then
    echo "trixie-desktop-task: skipped: no Debian 13 root in $cache yet (./make.sh test RELEASE_TEST=trixie makes it)"
    exit 0
fi
mkdir -p "$top/build"
exec 8>"$cache/lock"
flock 8
trap 'unmount_ours; rmdir -p "$root$top" 2>/dev/null || true' EXIT
trap 'exit 1' INT TERM HUP
: >"$log"
step "mounting /proc and /dev/shm" mount_basics
step "binding $top into the root" bind_in "$top"
# What the build needs (tools/build-packages.txt) and what Orca needs, in
# Portuguese.
packages="$(grep -v '^#' "$top/tools/build-packages.txt" | tr '\n' ' ') orca speech-dispatcher libao4 locales"
step "the packages" in_root "cd $top && sh tools/install-packages.sh $packages && sh tools/locale-pt-br.sh"
echo "trixie-desktop-task: building on Debian 13 into build/trixie (log: $log)"
step "the build" in_root "cd $top && cmake --preset dev -B build/trixie && \
    cmake --build build/trixie -j ${JOBS:-6} --target Ombrix documents"
[ "${1:-}" = --build-only ] && exit 0
status=0
/usr/bin/python3 -B "$top/tests/screen-reader/desktop_task.py" --chroot "$root" "$@" \
    "$top/build/trixie/app/ombrix" || status=$?
[ "$status" -eq 0 ] || [ "$status" -eq 77 ]
