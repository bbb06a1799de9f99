# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
# Shared by the scripts that try the project on a new minimal Debian root
# (sourced, not run). The caller sets root and log first; DEBIAN_RELEASE
# picks the release, bookworm (Debian 12, the default) or trixie (Debian 13).
# Whatever happens, what was mounted is unmounted, and the root is deleted
# only once nothing is mounted below it: a recursive delete must never reach
# into a mounted file system.
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
release=${DEBIAN_RELEASE:-bookworm}
case $release in
    bookworm) release_name="Debian 12" ;;
    trixie) release_name="Debian 13" ;;
    *) echo "$0: DEBIAN_RELEASE must be bookworm or trixie, not $release" >&2; exit 2 ;;
esac

case $root in *[[:space:]]*)
    echo "$0: the folder's path must not contain blanks" >&2
    exit 2 ;;
esac

need_root() { # re-runs the calling script through sudo when not root
    [ "$(id -u)" = 0 ] && return 0
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
        exec sudo -n sh "$0" "$@"
    fi
    echo "$0 needs root (debootstrap, chroot, mount): run it as root" >&2
    exit 1
}
mounts_below() { # the mount points at or below $root, deepest first
    awk -v r="$root" '$2 == r || index($2, r "/") == 1 { print $2 }' /proc/mounts | sort -r
}
remove_root() {
    for m in $(mounts_below); do
        umount "$m" || echo "could not unmount $m" >&2
    done
    if [ -n "$(mounts_below)" ]; then
        echo "Still mounted below $root, so it is left in place:" >&2
        mounts_below >&2
        return 1
    fi
    rm -rf --one-file-system "$root"
}
in_root() { # a command line run by sh in the root, with a clean environment
    chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin /bin/sh -c "$1"
}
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
# A new minimal root of the release in $root, with /proc; the packages are
# kept in debs-RELEASE/ beside it for the next run.
make_root() {
    trap 'remove_root' EXIT
    trap 'exit 1' INT TERM HUP
    remove_root # a root left by an earlier run
    mkdir -p "$(dirname "$root")/debs-$release"
    : >"$log"
    echo "$(basename "$0"): a new $release_name root in $root (log: $log)"
    step "debootstrap" debootstrap --variant=minbase --cache-dir="$(dirname "$root")/debs-$release" "$release" "$root" "$mirror"
    step "mounting /proc" mount -t proc proc "$root/proc"
}
