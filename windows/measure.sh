#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

# Start-to-window time and peak memory of the program, Linux build beside the
# Windows build under Wine, each started RUNS times on a private Xvfb:
#   windows/measure.sh LINUX_BUILD_DIR WINDOWS_BUILD_DIR [RUNS]
# Each run reports the milliseconds from the start to the splash window
# ("Form_Apresentation") and to the main window ("Ombrix"), and the peak
# resident set (the working set) from /usr/bin/time -v over a run that
# stays up 5 s after the main window shows. Medians are printed last.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
linux=$(cd "$1" && pwd)
windows=$(cd "$2" && pwd)
runs=${3:-5}
. "$here/wine-env.sh"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$windows/CMakeCache.txt")
measure_dir=$windows/measure
rm -rf "$measure_dir" && mkdir -p "$measure_dir"
unzip -q "$windows/Ombrix-$version-win64.zip" -d "$measure_dir"
portable=$measure_dir/Ombrix-$version-win64

trap wine_teardown EXIT
wine_setup "$measure_dir"
# Wine's own services start with the first program: start them once first.
"$WINE" cmd /c exit 0

one_run() { # name, folder, close command, xdotool search option, then the program
    name=$1 folder=$2 close=$3 visible=$4; shift 4
    out=$measure_dir/time.txt
    (cd "$folder" && exec /usr/bin/time -v -o "$out" "$@") >/dev/null 2>&1 &
    pid=$!
    splash=$(wait_window Form_Apresentation 60 $visible || echo -)
    main=$(wait_window Ombrix 60 $visible || echo -)
    sleep 5
    # The program is the child of /usr/bin/time, whose id is $pid.
    CHILD=$(pgrep -P "$pid" || true) sh -c "$close" >/dev/null 2>&1 || true
    wait "$pid" || true
    rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$out")
    echo "$name splash_ms=$splash main_ms=$main peak_rss_kb=$rss"
}

results=$measure_dir/results.txt
: > "$results"
i=0
while [ "$i" -lt "$runs" ]; do
    # A program started in the background of a script ignores SIGINT: TERM.
    one_run linux "$linux/app" 'kill -TERM $CHILD' --onlyvisible ./ombrix | tee -a "$results"
    one_run wine "$portable" "\"$WINE\" taskkill /IM Ombrix.exe" --onlyvisible "$WINE" Ombrix.exe |
        tee -a "$results"
    i=$((i + 1))
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
for name in linux wine; do
    for field in splash_ms main_ms peak_rss_kb; do
        m=$(grep "^$name " "$results" | sed -n "s/.*$field=\([0-9]*\).*/\1/p" | median)
        echo "median $name $field=$m"
    done
done
