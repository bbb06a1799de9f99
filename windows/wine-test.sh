#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# The Windows build under Wine, on a fresh prefix made here:
#   windows/wine-test.sh BUILD_DIR LINUX_DEV_TESTS_DIR
# 1. the model, file and window tests (the window tests on the offscreen
#    platform), with Brazilian regional settings, and a million circuits'
#    displays against the Linux build's;
# 2. a silent install: every file in place, the Start-menu shortcut and the
#    Apps & features entry; the installed program starts, stays up 5 s and
#    ends cleanly when closed; the silent uninstall removes all of it;
# 3. the portable zip, unpacked, starts and closes the same way.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build/windows}" && pwd)
linux_tests=$(cd "${2:-build/dev/tests}" && pwd)
. "$here/wine-env.sh"
# Wine is this system's; the program, Qt and the MinGW runtime were built in
# the Debian 13 root (windows/root.sh), where the tests find their DLLs.
. "$here/root.sh"
qt=$root$(sed -n 's/^OMBRIX_QT_MINGW_DIR:PATH=//p' "$build/CMakeCache.txt")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
stage=$build/Ombrix-$version-win64

trap wine_teardown EXIT
wine_setup "$build"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A program that crashes under Wine waits for its debugger: each step has a
# time limit, so a hang reads as a failure.

# 1. Tests. The DLLs come from the root's Qt and MinGW runtime.
windows_path() { echo "Z:$1" | tr '/' '\\'; }
gcc_dlls=$root$(dirname "$(in_root "$mingw_triple-g++-posix -print-libgcc-file-name")")
export WINEPATH="$(windows_path "$qt/bin");$(windows_path "$gcc_dlls");$(windows_path "$root/usr/$mingw_triple/lib")"
# The offscreen platform on Windows reads its fonts from one folder instead
# of the system's: give it the fonts the Linux tests use.
fonts=$build/wine-fonts
rm -rf "$fonts" && mkdir -p "$fonts"
ln -s /usr/share/fonts/truetype/dejavu/*.ttf /usr/share/fonts/truetype/liberation2/*.ttf "$fonts/"
export QT_QPA_FONTDIR="$(windows_path "$fonts")"
for t in model_tests files_tests ui_tests web_bridge_tests; do
    echo "== $t.exe"
    if ! (cd "$build/tests" && QT_QPA_PLATFORM=offscreen \
              QT_PLUGIN_PATH="$(windows_path "$qt/plugins")" \
              timeout 600 "$WINE" "$t.exe" --gtest_brief=1); then
        fail "$t.exe"
    fi
done
# Every display to the last digit as the Linux program's (the dev build's
# display_table), over a long series of circuits.
echo "== display_table.exe against Linux"
sh "$here/../tests/model/same-displays.sh" "${OMBRIX_WINDOWS_CIRCUITS:-1000000}" \
    "$build/same-displays" "$linux_tests/display_table" "timeout 600 $WINE $build/tests/display_table.exe" ||
    fail "display_table.exe"
unset WINEPATH

# 2. Install, start, uninstall.
echo "== silent install"
timeout 300 "$WINE" "$build/Ombrix-$version-setup.exe" /S || fail "the installer"
timeout 300 "$WINESERVER" -w || fail "Wine did not settle after the install"
local_app_data=$(unix_path "$("$WINE" cmd /c echo %LOCALAPPDATA% | tr -d '\r')")
app_data=$(unix_path "$("$WINE" cmd /c echo %APPDATA% | tr -d '\r')")
installed=$local_app_data/Programs/Ombrix
menu="$app_data/Microsoft/Windows/Start Menu/Programs"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ombrix'

expected=$( (cd "$stage" && find . -type f; echo ./Desinstalar.exe) | sort)
if [ "$( (cd "$installed" 2>/dev/null && find . -type f) | sort)" != "$expected" ]; then
    fail "the installed files differ from the package"
fi
for s in Ombrix "Manual do Ombrix" "Exemplos do Ombrix"; do
    [ -f "$menu/$s.lnk" ] || fail "no Start-menu shortcut $s"
done
"$WINE" reg query "$key" /v DisplayVersion 2>/dev/null | grep -q "$version" ||
    fail "no Apps & features entry"

echo "== installed Ombrix.exe"
start_and_close "$installed" || fail "the installed program"

echo "== silent uninstall"
timeout 300 "$WINE" "$installed/Desinstalar.exe" /S || fail "the uninstaller"
# The uninstaller runs on from a copy of itself: wait for it to finish.
timeout 300 "$WINESERVER" -w || fail "Wine did not settle after the uninstall"
left=$(cd "$local_app_data/Programs" && find . -path './Ombrix*' 2>/dev/null || true)
[ -z "$left" ] || fail "left after uninstall: $left"
for s in Ombrix "Manual do Ombrix" "Exemplos do Ombrix"; do
    [ ! -e "$menu/$s.lnk" ] || fail "the shortcut $s is left after uninstall"
done
if "$WINE" reg query "$key" >/dev/null 2>&1; then
    fail "the Apps & features entry is left after uninstall"
fi

# 3. The portable zip.
echo "== portable zip"
unpacked=$build/wine-zip
rm -rf "$unpacked" && mkdir -p "$unpacked"
unzip -q "$build/Ombrix-$version-win64.zip" -d "$unpacked"
start_and_close "$unpacked/Ombrix-$version-win64" || fail "the program from the zip"

if [ "$failures" -ne 0 ]; then
    echo "$failures Windows check(s) failed" >&2
    exit 1
fi
echo "All Windows checks passed under Wine"
