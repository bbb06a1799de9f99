# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# The one way the project's scripts make and use a minimal Debian root
# (sourced, not run): the root check, debootstrap, the mounts, a command
# run inside with a clean environment, the unmounting and the removal. The
# caller sets root (the root's folder) first and checks it with
# root_folder_ok. What a script mounts is recorded, so that unmount_ours
# leaves another script's mounts alone; a root is deleted only once nothing
# is mounted below it: a recursive delete must never reach into a mounted
# file system.
#   DEBIAN_MIRROR        the archive (default http://deb.debian.org/debian)
#   OMBRIX_IN_ROOT_ENV   more VAR=value words for the commands run in a root
#                        (set for one call: OMBRIX_IN_ROOT_ENV="A=1" in_root ...)
# in_root_env (set by the caller) adds words of its own for every command.

mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
mounted_here=

# A root's folder is given to sh in command lines: no blanks in it.
root_folder_ok() {
    case $root in *[[:space:]]*)
        echo "$(basename "$0"): the root's path must not contain blanks ($root)" >&2
        exit 2 ;;
    esac
}

# The calling script goes on only as root. With --sudo (and the script's
# arguments) it is run again through sudo where sudo asks for no password.
need_root() {
    [ "$(id -u)" = 0 ] && return 0
    if [ "${1:-}" = --sudo ]; then
        shift
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
            exec sudo -n sh "$0" "$@"
        fi
    fi
    echo "$(basename "$0") needs root (debootstrap, chroot, mount): run it as root" >&2
    exit 1
}

# The release's name for messages: bookworm (Debian 12) or trixie (Debian 13).
debian_release() {
    release=$1
    case $release in
        bookworm) release_name="Debian 12" ;;
        trixie) release_name="Debian 13" ;;
        *) echo "$(basename "$0"): the release must be bookworm or trixie, not $release" >&2; exit 2 ;;
    esac
}

# A new minimal root of the release in $root, its packages kept in the
# folder given for the next time. What was there is deleted first, which
# is refused while something is mounted below it.
debootstrap_root() { # release, the packages' folder
    if [ -n "$(mounts_below)" ]; then
        echo "$(basename "$0"): something is still mounted below $root" >&2
        return 1
    fi
    rm -rf --one-file-system "$root"
    mkdir -p "$2"
    debootstrap --variant=minbase --cache-dir="$2" "$1" "$root" "$mirror"
}

# The mount points at or below the root, deepest first.
mounts_below() {
    awk -v r="$root" '$2 == r || index($2, r "/") == 1 { print $2 }' /proc/mounts | sort -r
}
mounted() { # a path in the root
    grep -q " $root$1 " /proc/mounts
}
# A file system at a path in the root unless one is there (the root's /proc,
# /dev/shm), recorded for unmount_ours.
mount_in() { # type, path in the root
    mounted "$2" && return 0
    mkdir -p "$root$2"
    mount -t "$1" "$1" "$root$2" && mounted_here="$root$2 $mounted_here"
}
# /proc and /dev/shm, for the commands run in the root.
mount_basics() {
    mount_in proc /proc && mount_in tmpfs /dev/shm
}
# A host folder bound into the root at the same path, so that paths mean
# the same thing inside and out.
bind_in() {
    mounted "$1" && return 0
    mkdir -p "$root$1"
    mount --bind "$1" "$root$1" && mounted_here="$root$1 $mounted_here"
}
unmount() { # mount points
    for m in "$@"; do
        umount "$m" 2>/dev/null || umount -l "$m" || echo "$(basename "$0"): could not unmount $m" >&2
    done
}
# What this script mounted, the last first.
unmount_ours() {
    # shellcheck disable=SC2086 # the mount points are words
    unmount $mounted_here
    mounted_here=
}
# Everything mounted below the root, whoever mounted it: for a root that
# no other script is using.
unmount_all() {
    # shellcheck disable=SC2046
    unmount $(mounts_below)
    mounted_here=
}
# The root deleted, once nothing is mounted below it.
remove_root() {
    unmount_all
    if [ -n "$(mounts_below)" ]; then
        echo "Still mounted below $root, so it is left in place:" >&2
        mounts_below >&2
        return 1
    fi
    rm -rf --one-file-system "$root"
}

# A command line run by sh in the root, with a clean environment.
in_root() {
    # shellcheck disable=SC2086 # the variables are words
    chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        ${in_root_env:-} ${OMBRIX_IN_ROOT_ENV:-} /bin/sh -c "$1"
}

# For the scripts that log what they do in a root ($log) and check it.
step() { # a description, then a command whose output goes to the log
    what=$1
    shift
    echo "== $what" >>"$log"
    if ! "$@" >>"$log" 2>&1; then
        echo "$(basename "$0"): $what failed; the end of $log:" >&2
        tail -n 25 "$log" >&2
        exit 1
    fi
}
failures=0
check() { # a description, then a test command
    what=$1
    shift
    if "$@"; then
        echo "  ok: $what"
    else
        echo "  FAILED: $what"
        failures=$((failures + 1))
    fi
}
# A new root of $release for this run alone, with /proc and /dev/shm,
# removed when the script ends; the packages are kept in debs-RELEASE/
# beside it for the next run.
make_fresh_root() {
    trap 'remove_root' EXIT
    trap 'exit 1' INT TERM HUP
    remove_root # a root left by an earlier run
    : >"$log"
    echo "$(basename "$0"): a new $release_name root in $root (log: $log)"
    step "debootstrap" debootstrap_root "$release" "$(dirname "$root")/debs-$release"
    step "mounting /proc and /dev/shm" mount_basics
}
