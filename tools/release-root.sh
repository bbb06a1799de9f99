#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
# Runs a target of ./make.sh on another supported Debian release than this
# machine's (Debian 12 "bookworm" and Debian 13 "trixie"), in a minimal root
# of that release kept in a cache and reused by every clone on this machine:
# the tree is copied in (the files git knows, with their changes), and
# `./make.sh TARGET` there installs what that release lacks and builds, as a
# new user of that release would. A compiler cache in the root keeps the
# second run short. `test` runs `test-dev` this way; `package-test` runs
# `package` and takes the release's .deb out into OUT.
#   tools/release-root.sh RELEASE TARGET [OUT]
#   RELEASE: other (the other one of the two), bookworm, trixie, or none
#   OMBRIX_RELEASE_ROOTS   where the roots are kept (default ~/.cache/ombrix)
set -eu

source_dir=$(cd "$(dirname "$0")/.." && pwd)
supported="bookworm trixie"
host=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
    echo "usage: $0 RELEASE TARGET [OUT]" >&2
    exit 2
fi
release=$1
target=$2
out=
[ $# -eq 3 ] && { mkdir -p "$3"; out=$(cd "$3" && pwd); }
if [ "$release" = none ]; then
    echo "release-root: skipped: no other release asked for"
    exit 0
fi
if [ "$release" = other ]; then
    case $host in
        bookworm) release=trixie ;;
        trixie) release=bookworm ;;
        *)
            echo "release-root: skipped: this system is not Debian 12 or 13 (${host:-unknown}), so no other release is tried"
            exit 0 ;;
    esac
fi
case " $supported " in *" $release "*) ;; *)
    echo "release-root: $release is not a supported release ($supported)" >&2
    exit 2 ;;
esac
cache=${OMBRIX_RELEASE_ROOTS:-${XDG_CACHE_HOME:-$HOME/.cache}/ombrix}/test-$release
root=$cache/root
# (A target may carry variables, "screen-reader-test-desktop ORCA_DESKTOP_FLAGS=...":
# the log's name keeps letters, digits, dots and dashes.)
log=$cache/$(printf '%s' "$target" | tr -c 'A-Za-z0-9.-' '_').log
. "$(dirname "$0")/debian-root.sh"
debian_release "$release"
root_folder_ok

if [ "$(id -u)" != 0 ] && ! { command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; }; then
    echo "release-root: skipped: making a $release_name root needs root (debootstrap, chroot, mount)"
    exit 0
fi
need_root --sudo "$@"
for tool in debootstrap flock; do
    command -v $tool >/dev/null || { echo "release-root: $tool is missing" >&2; exit 1; }
done

mkdir -p "$cache"
# One run at a time in a root: the tree's copy has one place.
exec 8>"$cache/lock"
flock 8
started=$(date +%s)
: >"$log"
# /proc and /dev/shm are mounted in the root while it is used, and unmounted
# after by whoever mounted them; another user's mounts are left alone.
trap 'unmount_ours' EXIT
trap 'exit 1' INT TERM HUP

if [ ! -f "$cache/root-complete" ]; then
    echo "release-root: a new $release_name root in $root (log: $log)"
    step "debootstrap" debootstrap_root "$release" "$cache/debs"
    # The compiler cache, for the next runs; the build's own packages are
    # left to ./make.sh, as on a new machine.
    step "ccache" in_root "apt-get update && apt-get install -y --no-install-recommends ccache"
    touch "$cache/root-complete"
fi
step "mounting /proc and /dev/shm" mount_basics

# The tree as it is now: the files git knows or would add, without build/.
tree=/src/ombrix
rm -rf --one-file-system "$root$tree"
mkdir -p "$root$tree"
if git -C "$source_dir" rev-parse --verify -q HEAD >/dev/null 2>&1; then
    # (a file deleted in the tree but not yet in git is left out)
    (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
        tar --null --ignore-failed-read -T - -cf - 2>/dev/null) | tar -xf - -C "$root$tree"
    # Dated as the checkout is, by its last commit.
    date_env="SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct)"
else
    (cd "$source_dir" && tar --exclude=./build -cf - .) | tar -xf - -C "$root$tree"
    date_env=
fi

echo "release-root: $release_name: ./make.sh $target (log: $log)"
status=0
in_root "cd $tree && env $date_env CCACHE_DIR=/var/cache/ombrix-ccache CCACHE_BASEDIR=$tree \
    CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache \
    JOBS=${JOBS:-2} ./make.sh $target" >>"$log" 2>&1 || status=$?
# The summaries and what was skipped, as the run here prints them.
grep -E 'tests passed|tests failed|^ *[0-9]+ - .*\((Failed|SEGFAULT|Subprocess|Timeout|Exception)|^Skipped tests|^  [A-Za-z_.]+: ' "$log" | sed 's/^/    /' || true
echo "release-root: $release_name: $(( $(date +%s) - started )) s"
if [ "$status" -ne 0 ]; then
    echo "release-root: ./make.sh $target failed on $release_name; the end of $log:" >&2
    tail -n 40 "$log" >&2
    exit 1
fi
if [ -n "$out" ]; then
    rm -f "$out"/*.deb
    cp "$root$tree"/build/release/*.deb "$out/"
    echo "release-root: $release_name: $(cd "$out" && ls *.deb) in $out"
fi
echo "release-root: $release_name: ./make.sh $target passed"
