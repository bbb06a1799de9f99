#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
# Proves the Debian package where it matters, on a clean system: makes a new
# minimal root of the Debian release the package was built for (its version
# ends in +deb12 or +deb13), installs the package there with apt-get (which
# pulls its dependencies), starts the program offscreen for five seconds and
# checks the installed files.
#   tools/package-test.sh FOLDER PACKAGE.deb
set -eu

if [ $# -ne 2 ] || [ ! -f "$2" ]; then
    echo "usage: $0 FOLDER PACKAGE.deb (an existing package)" >&2
    exit 2
fi
mkdir -p "$1"
folder=$(cd "$1" && pwd)
root=$folder/root
log=$folder/package-test.log
deb=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
. "$(dirname "$0")/debian-root.sh"
case $(dpkg-deb --field "$deb" Version) in
    *+deb12) debian_release bookworm ;;
    *+deb13) debian_release trixie ;;
    *) echo "$0: $deb was not built for Debian 12 or 13 (its version has no +deb12 or +deb13)" >&2; exit 2 ;;
esac
root_folder_ok
need_root --sudo "$@"

make_fresh_root
cp "$deb" "$root/tmp/"
name=$(basename "$deb")
echo "package-test: $release_name: apt-get install ./$name"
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
check "the manual's accessible page beside it" test -n "$manual_dir" -a -s "$root$manual_dir/Ombrix.html"
no_teacher_edition() {
    [ -z "$(in_root "dpkg -L ombrix" | grep -i professor)" ]
}
check "no teacher's edition in the package" no_teacher_edition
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
echo "package-test: $release_name: passed"
