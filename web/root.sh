# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# Shared by the web scripts (sourced, not run): where the Debian 13 root and
# the Qt for WebAssembly live, and how commands run inside that root. The
# root is kept in a cache outside the checkout and reused by every clone on
# this machine; the host's own apt sources are never touched.
#
#   OMBRIX_WEB_DIR   the cache (default ~/.cache/ombrix/web-trixie)
#   JOBS             parallel compile jobs (default 2)

# Every script that sources this file stands one folder below the checkout.
top=$(cd "$here/.." && pwd)
cache_home=${XDG_CACHE_HOME:-$HOME/.cache}
web_dir=${OMBRIX_WEB_DIR:-$cache_home/ombrix/web-trixie}
root=$web_dir/root
jobs=${JOBS:-2}
# How Qt for WebAssembly is configured. Its install folder, build folder and
# completion mark are named after a hash of these options, so that a Qt
# built with other options is never taken for this one.
#  - Native WebAssembly exceptions: the program's errors are C++ exceptions,
#    which must reach the error box, and every current browser has them.
#  - Compiled for size, without threads (the page then needs no cross-origin
#    isolation headers), and without the parts the program never uses. The
#    file dialog goes too: the browser's own file picker takes its place
#    (web/bridge/PageFiles.cpp), and any dialog would link it in whole.
#  - OpenGL ES stays on: the wasm platform plugin of 6.8.2 needs its
#    headers even though the program draws nothing with OpenGL.
#  - No CSS or HTML parser (every text the program shows is plain), no
#    image formats but PNG and XPM, no fast SHA-3; and without Qt's two
#    hardenings of its own code, the stack's pattern fill and libc++'s
#    checks, which the browser's sandbox stands in for: a fifth of the
#    first visit less, all told (docs/measurements.md). The desktop's Qt
#    keeps them.
qt_options="-static -release -optimize-size -no-feature-thread -feature-wasm-exceptions \
    -nomake examples -nomake tests \
    -no-feature-sql -no-feature-network -no-feature-dbus -no-feature-concurrent \
    -no-feature-printsupport -no-feature-xml -no-feature-pdf -no-feature-sessionmanager \
    -no-feature-graphicsview -no-feature-style-stylesheet -no-feature-mdiarea -no-feature-calendarwidget \
    -no-feature-undocommand -no-feature-undostack -no-feature-undogroup -no-feature-undoview \
    -no-feature-textodfwriter -no-feature-textmarkdownreader -no-feature-textmarkdownwriter \
    -no-feature-movie -no-feature-gif -no-feature-ico -no-feature-jpeg \
    -no-feature-filedialog -no-feature-colordialog -no-feature-fontdialog \
    -no-feature-itemviews -no-feature-textedit -no-feature-dockwidget -no-feature-tabbar -no-feature-toolbar \
    -no-feature-splitter -no-feature-gestures -no-feature-scroller -no-feature-effects -no-feature-settings \
    -no-feature-mimetype -no-feature-jalalicalendar -no-feature-islamiccivilcalendar \
    -no-feature-cssparser -no-feature-texthtmlparser -no-feature-sha3-fast \
    -no-feature-imageformat_bmp -no-feature-imageformat_ppm -no-feature-imageformat_xbm \
    -no-feature-trivial_auto_var_init_pattern -no-feature-libcpp_hardening"
# Qt is built from a copy of Debian's source whose fonts, style icons,
# FreeType and HarfBuzz are cut down by web/qt-inputs.py, for the characters the
# program's sources hold: the script and those characters are part of the key.
qt_inputs_key() {
    { printf '%s' "$qt_options" | tr -s ' '
      cat "$top/web/qt-inputs.py"
      python3 "$top/web/qt-inputs.py" --characters "$top"
    } | sha256sum | cut -c1-10
}
qt_key=$(qt_inputs_key)
# Inside the root.
qt_wasm=/opt/qt-6.8.2-wasm-$qt_key
qt_build=/src/build-wasm-$qt_key
qt_source=/src/qt6-base-wasm-$qt_key
qt_complete=$web_dir/qt-complete-$qt_key
emsdk=/opt/emsdk
root_packages="emscripten cmake ninja-build python3 qt6-base-dev qt6-base-dev-tools \
    libboost-dev nodejs chromium fonts-liberation2 fonttools ca-certificates dpkg-dev \
    locales zip unzip xz-utils googletest"

# The root is made and used as every Debian root of the project's is
# (tools/debian-root.sh).
. "$here/../tools/debian-root.sh"
in_root_env="EMSDK=$emsdk"
root_folder_ok

checkout_without_blanks() { # the script's name for messages, the checkout's folder
    # (bound into the root at its own path, in command lines given to sh)
    case $2 in *[[:space:]]*)
        echo "$1: the checkout's path must not contain blanks ($2)" >&2
        exit 2 ;;
    esac
}

# Every web script holds a shared lock on the root's mounts while it runs,
# and the last one out unmounts them, whoever mounted them: a build of Qt
# and a test may run side by side. Each mounts what it needs and is not
# there yet: mount_basics (/proc, /dev/shm), bind_in (a host folder at the
# same path).
hold_mounts() {
    mkdir -p "$web_dir"
    exec 9>"$web_dir/mounts.lock"
    flock -s 9
    trap release_mounts EXIT
    trap 'exit 1' INT TERM HUP
}
release_mounts() {
    if flock -n -x 9; then
        unmount_all
    fi
}

# One script at a time makes the root or installs packages into it.
lock_apt() {
    exec 7>"$web_dir/apt.lock"
    flock 7
}
unlock_apt() {
    flock -u 7
}

# Makes the root once: debootstrap, apt sources with deb-src, the packages,
# and the small emsdk folder Qt's configure insists on.
make_root() {
    [ -f "$web_dir/root-complete" ] && return 0
    need_root
    lock_apt
    [ -f "$web_dir/root-complete" ] && { unlock_apt; return 0; }
    command -v debootstrap >/dev/null || { echo "web: debootstrap is missing" >&2; exit 1; }
    if [ ! -f "$web_dir/debootstrap-complete" ]; then
        unmount_all
        echo "web: a new Debian 13 root in $root"
        debootstrap_root trixie "$web_dir/debs" || exit 1
        printf 'deb %s trixie main\ndeb-src %s trixie main\n' "$mirror" "$mirror" >"$root/etc/apt/sources.list"
        touch "$web_dir/debootstrap-complete"
    fi
    mount_basics
    in_root "apt-get update && apt-get install -y --no-install-recommends $root_packages"
    # Qt's configure looks for \$EMSDK/.emscripten and \$EMSDK/upstream/emscripten.
    mkdir -p "$root$emsdk/upstream"
    ln -sfn /usr/share/emscripten "$root$emsdk/upstream/emscripten"
    # Qt reads the path in it as relative to \$EMSDK.
    echo "EMSCRIPTEN_ROOT = 'upstream/emscripten'" >"$root$emsdk/.emscripten"
    # Boost's headers, alone in a folder of their own for the compiler.
    mkdir -p "$root/opt/boost-include"
    ln -sfn /usr/include/boost "$root/opt/boost-include/boost"
    in_root "$(cat "$here/../tools/locale-pt-br.sh")"
    touch "$web_dir/root-complete"
    unlock_apt
}

# Debian 13's qt6-base source, unpacked once in the root's /src. The
# browser's Qt and the Windows Qt are both built from it, so it is fetched
# under a lock.
fetch_qt_source() {
    in_root "set -e
mkdir -p /src && cd /src
exec 8>/src/qt6-base.lock && flock 8
ls -d qt6-base-*/ >/dev/null 2>&1 || apt-get source qt6-base"
}

# Installs the packages a root made before they were on the list was made
# without.
ensure_root_packages() {
    ensure_packages $root_packages
}
ensure_packages() {
    in_root "dpkg -s $* >/dev/null 2>&1" && return 0
    lock_apt
    in_root "apt-get update && apt-get install -y --no-install-recommends $*"
    unlock_apt
}
