#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
# Installs those of the Debian packages named on the command line that are
# not installed yet: with apt-get as root, through sudo otherwise. apt's and
# dpkg's output goes to build/apt.log; the terminal gets one line, and the
# log's tail when the installation fails. Without root or a willing sudo it
# prints the command to run as root and fails.
#   tools/install-packages.sh PACKAGE...
set -u
log=build/apt.log

if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "This is not a Debian system: install the equivalents of: $*" >&2
    exit 1
fi

missing=
for p in "$@"; do
    case " $missing " in *" $p "*) continue ;; esac
    dpkg-query -W -f='${db:Status-Status}\n' "$p" 2>/dev/null | grep -qx installed ||
        missing="$missing $p"
done
[ -n "$missing" ] || exit 0
missing=${missing# }

cannot() {
    echo "Cannot install the missing Debian packages: $1. Run as root:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends $missing" >&2
    exit 1
}

if [ "$(id -u)" = 0 ]; then
    as_root=
elif ! command -v sudo >/dev/null 2>&1; then
    cannot "sudo is not installed"
else
    # sudo may ask for a password on a terminal, never without one.
    as_root="sudo -n"
    [ -t 0 ] && as_root=sudo
    $as_root true || cannot "sudo refused"
fi

mkdir -p build
echo "Installing Debian packages (log: $log): $missing"
apt_get() {
    $as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout=600 -o APT::Color=0 "$@"
}
# shellcheck disable=SC2086 # the package names are words
if ! { apt_get update && apt_get install -y --no-install-recommends $missing; } >"$log" 2>&1; then
    echo "Installing the packages failed; the end of $log:" >&2
    tail -n 25 "$log" >&2
    exit 1
fi
