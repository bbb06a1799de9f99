#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# Packs the Windows build into a portable zip and an NSIS installer:
#   windows/package.sh WINDOWS_BUILD_DIR LINUX_APP_DIR
# The folder holds Ombrix.exe, the DLLs it needs (found by following the
# import tables of the program and its plugins, not from a list), the
# platform, image and icon plugins, Qt's pt_BR translation, qt.conf, and the
# platform-free files the Linux build made: the student's manual Ombrix.pdf,
# its accessible page Ombrix.html and the example circuits. The teacher's
# edition, Ombrix-professor.pdf, goes beside the zip and the installer, in
# none of them.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
linux_app=$(cd "$2" && pwd)
# Run inside the Debian 13 root (windows/build.sh), where the build's Qt and
# MinGW live.
qt=$(sed -n 's/^OMBRIX_QT_MINGW_DIR:PATH=//p' "$build/CMakeCache.txt")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
triple=x86_64-w64-mingw32
objdump=$triple-objdump

name=Ombrix-$version-win64
stage=$build/$name
rm -rf "$stage" "$build/$name.zip" "$build/Ombrix-$version-setup.exe" "$build/Ombrix-professor.pdf"
mkdir -p "$stage"

cp "$build/app/Ombrix.exe" "$stage/"
for plugin in platforms/qwindows.dll; do
    mkdir -p "$stage/$(dirname "$plugin")"
    cp "$qt/plugins/$plugin" "$stage/$plugin"
done

# Where the DLLs of Qt and of the MinGW runtime live. A DLL found in none of
# them is one of Windows's own.
gcc_dlls=$(dirname "$($triple-g++-posix -print-libgcc-file-name)")
search="$qt/bin $gcc_dlls /usr/$triple/lib /usr/$triple/bin"

find_dll() {
    for dir in $search; do
        found=$(find "$dir" -maxdepth 1 -iname "$1" -print -quit 2>/dev/null)
        [ -n "$found" ] && { echo "$found"; return 0; }
    done
    return 1
}

queue=$(find "$stage" -iname '*.exe' -o -iname '*.dll')
while [ -n "$queue" ]; do
    next=""
    for binary in $queue; do
        for dll in $($objdump -p "$binary" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr -d '\r'); do
            [ -e "$stage/$dll" ] && continue
            if path=$(find_dll "$dll"); then
                cp "$path" "$stage/$dll"
                next="$next $stage/$dll"
            fi
        done
    done
    queue=$next
done

# Debian's MinGW runtime and the Qt build keep their symbols; the copies
# shipped here do without.
find "$stage" \( -iname '*.dll' -o -iname '*.exe' \) -exec $triple-strip --strip-unneeded {} +

mkdir -p "$stage/translations"
cp /usr/share/qt6/translations/qtbase_pt_BR.qm "$stage/translations/"
# Qt looks for its plugins and translations from the program's folder.
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' > "$stage/qt.conf"

# The installer's "Exemplos do Ombrix" shortcut opens exemplos/.
sh "$here/../tools/stage-documents.sh" "$stage" "$linux_app"
# The Linux build writes the teacher's edition into its build folder, the
# program folder's parent.
cp "$linux_app/../Ombrix-professor.pdf" "$build/"
echo "Wrote $build/Ombrix-professor.pdf (the teacher's edition, for teachers only)"

(cd "$build" && rm -f "$name.zip" && zip -q -r -9 -X "$name.zip" "$name")
echo "Wrote $build/$name.zip"

# The installer installs and removes exactly the staged files.
lists=$build/nsis
rm -rf "$lists" && mkdir -p "$lists"
# (printf, not echo: the folder separators are backslashes.)
win() { printf '%s' "$1" | tr '/' '\\'; }
(cd "$stage" && find . -type d | sort) | while read -r dir; do
    rel=$(win "${dir#./}")
    [ "$dir" = . ] && rel=""
    printf 'SetOutPath "$INSTDIR%s"\n' "${rel:+\\$rel}"
    (cd "$stage/$dir" && find . -maxdepth 1 -type f | sort) | while read -r file; do
        printf 'File "%s"\n' "$stage/${dir#./}/${file#./}" | sed 's|/\./|/|; s|//|/|g'
    done
done > "$lists/install.nsh"
{
    (cd "$stage" && find . -type f | sort) | while read -r file; do
        printf 'Delete "$INSTDIR\\%s"\n' "$(win "${file#./}")"
    done
    (cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
        printf 'RMDir "$INSTDIR\\%s"\n' "$(win "${dir#./}")"
    done
} > "$lists/uninstall.nsh"

makensis -V2 -NOCD \
    -DVERSION="$version" \
    -DICON="$build/app/ombrix.ico" \
    -DLISTS="$lists" \
    -DOUTFILE="$build/Ombrix-$version-setup.exe" \
    "$here/Ombrix.nsi"
echo "Wrote $build/Ombrix-$version-setup.exe"
