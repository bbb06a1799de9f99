# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# Sourced by the Wine scripts (once they have set $here): a fresh 64-bit
# Wine prefix under the Windows build folder, Brazilian regional settings, a
# private Xvfb display, and helpers to start the program, wait for its
# window and close it.
#   wine_setup BUILD_DIR      makes the prefix and the display

WINE=${WINE:-/usr/lib/wine/wine64}
[ -x "$WINE" ] || WINE=$(command -v wine64 || command -v wine)
WINESERVER=${WINESERVER:-$(dirname "$WINE")/wineserver}
[ -x "$WINESERVER" ] || WINESERVER=$(command -v wineserver)
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine takes the user's regional settings from LC_ALL.
export LC_ALL=pt_BR.UTF-8

wine_setup() {
    sh "$here/../tools/locale-pt-br.sh"
    export WINEPREFIX="$1/wine"
    [ -d "$WINEPREFIX" ] && "$WINESERVER" -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    "$WINE" wineboot -i >/dev/null 2>&1
    "$WINESERVER" -w

    display=90
    while [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
    Xvfb :$display -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=:$display
    sleep 1
}

wine_teardown() {
    "$WINESERVER" -k 2>/dev/null || true
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
}

# The Unix path of a Windows one.
unix_path() {
    "$WINE" winepath -u "$1" 2>/dev/null | tr -d '\r'
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Waits up to $2 seconds for a top-level window titled exactly $1; prints the
# milliseconds it took. Any further arguments go to xdotool search.
wait_window() {
    title=$1 seconds=$2
    shift 2
    start=$(now_ms)
    while :; do
        if xdotool search "$@" --name "^$title\$" >/dev/null 2>&1; then
            echo $(($(now_ms) - start))
            return 0
        fi
        [ $(($(now_ms) - start)) -gt $((seconds * 1000)) ] && return 1
        sleep 0.05
    done
}

# Starts Ombrix.exe in folder $1, checks that its window shows and that it
# stays up 5 seconds, then closes it as the window manager would and checks
# that it ends cleanly (exit code 0).
start_and_close() {
    folder=$1
    (cd "$folder" && exec "$WINE" Ombrix.exe) &
    pid=$!
    # Before the splash a hidden window of that name exists for a moment:
    # only the shown main window counts.
    if ! wait_window Ombrix 60 --onlyvisible >/dev/null; then
        echo "no Ombrix window from $folder" >&2
        kill "$pid" 2>/dev/null
        return 1
    fi
    sleep 5
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "Ombrix from $folder did not stay up" >&2
        return 1
    fi
    timeout 60 "$WINE" taskkill /IM Ombrix.exe >/dev/null 2>&1
    # No more than a minute to end; then it is stopped and counts as a failure.
    (sleep 60 && kill "$pid" 2>/dev/null) &
    watchdog=$!
    rc=0
    wait "$pid" || rc=$?
    kill "$watchdog" 2>/dev/null || true
    if [ "$rc" != 0 ]; then
        echo "Ombrix from $folder ended with code $rc" >&2
        return 1
    fi
}
