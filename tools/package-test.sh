#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
# Proves the Debian package where it matters, on a clean system: makes a new
# minimal Debian 12 root, installs the package there with apt-get (which
# pulls its dependencies), starts the program offscreen for five seconds and
# checks the installed files. Whatever happens, what was mounted is
# unmounted, and the root is deleted only once nothing is mounted below it:
# a recursive delete must never reach into a mounted file system.
#   tools/package-test.sh FOLDER PACKAGE.deb
set -eu
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

if [ $# -ne 2 ] || [ ! -f "$2" ]; then
    echo "usage: $0 FOLDER PACKAGE.deb (an existing package)" >&2
    exit 2
fi
if [ "$(id -u)" != 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
        exec sudo -n sh "$0" "$@"
    fi
    echo "$0 needs root (debootstrap, chroot, mount): run it as root" >&2
    exit 1
fi

mkdir -p "$1/debs"
folder=$(cd "$1" && pwd)
root=$folder/root
log=$folder/package-test.log
deb=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
case $root in *[[:space:]]*)
    echo "$0: the folder's path must not contain blanks" >&2
    exit 2 ;;
esac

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
        echo "package-test: $what failed; the end of $log:" >&2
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

trap 'remove_root' EXIT
trap 'exit 1' INT TERM HUP
remove_root # a root left by an earlier run
: >"$log"
echo "package-test: a new Debian 12 root in $root (log: $log)"
step "debootstrap" debootstrap --variant=minbase --cache-dir="$folder/debs" bookworm "$root" "$mirror"
step "mounting /proc" mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/"
name=$(basename "$deb")
echo "package-test: apt-get install ./$name"
step "installing the package" in_root "apt-get update && cd /tmp && apt-get install -y --no-install-recommends ./$name"

echo "package-test: checks"
rm -f "$root/tmp/$name"
started() { # still running after five seconds, ended by timeout
    status=0
    in_root "cd /tmp && QT_QPA_PLATFORM=offscreen timeout 5 ombrix" >>"$log" 2>&1 || status=$?
    [ "$status" -eq 124 ]
}
check "ombrix starts from /tmp and runs for 5 seconds" started
check "the command is on the PATH" in_root "command -v ombrix >/dev/null"
desktop=$root/usr/share/applications/br.com.kestrovan.Ombrix.desktop
check "the desktop entry runs ombrix" grep -qx 'Exec=ombrix' "$desktop"
manual_dir=$(sed -n 's/^Path=//p' "$desktop")
check "the manual is in the desktop entry's Path= ($manual_dir)" test -n "$manual_dir" -a -s "$root$manual_dir/Ombrix.pdf"
check "the scalable icon" test -s "$root/usr/share/icons/hicolor/scalable/apps/br.com.kestrovan.Ombrix.svg"
check "the 48 px icon" test -s "$root/usr/share/icons/hicolor/48x48/apps/br.com.kestrovan.Ombrix.png"
check "the teacher's edition beside the manual" test -n "$manual_dir" -a -s "$root$manual_dir/Ombrix-professor.pdf"
check "the example circuits" test -s "$root/usr/share/ombrix/exemplos/inversor.obx1"
check "the machine-readable copyright" grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$root/usr/share/doc/ombrix/copyright"
check "the changelog" test -s "$root/usr/share/doc/ombrix/changelog.gz"
outside_usr() {
    [ -z "$(in_root "dpkg -L ombrix" | grep -v -e '^/\.$' -e '^/usr$' -e '^/usr/')" ]
}
check "dpkg -L lists nothing outside /usr" outside_usr

if [ "$failures" -ne 0 ]; then
    echo "package-test: $failures check(s) failed; the end of $log (the program's output):" >&2
    tail -n 5 "$log" >&2
    exit 1
fi
echo "package-test: passed"
