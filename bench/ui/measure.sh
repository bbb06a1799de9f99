#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
# CPU time and peak memory of the program over a fixed run under Xvfb:
# switched OFF, switched ON (saturated, so the indicator blinks too), ON
# with the oscilloscope open (F8) on the inversor driven by its generator,
# and a minimal Qt window that updates one label ten times a second.
#   bench/ui/measure.sh BUILD_DIR [SECONDS]
# Needs Debian's xvfb, xdotool and time packages.
set -eu
for tool in Xvfb xdotool /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "measure.sh: install xvfb, xdotool and time first" >&2; exit 1; }
done
build=${1:-build/release}
seconds=${2:-60}
# The minimal window is not in the default build: without it its line would
# be time's own figure for a command it could not run.
for program in app/ombrix bench/minimal_window; do
    [ -x "$build/$program" ] || { echo "measure.sh: $build/$program is missing (cmake --build --preset release --target Ombrix minimal_window)" >&2; exit 1; }
done
display=:91
Xvfb $display -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 0.5
export DISPLAY=$display

run() { # name, then the command
    name=$1; shift
    /usr/bin/time -f "$name cpu_s=%U+%S rss_kb=%M" timeout -s INT "$seconds" "$@" 2>&1 >/dev/null |
        grep -E "cpu_s=" || true
}

(cd "$build/app" && run off ./ombrix)
(cd "$build/app" && run on ./ombrix) &
on=$!
sleep 4.5 # the splash
xdotool mousemove 91 59 click 1   # ON
xdotool mousemove 200 170 click 1 key ctrl+a type 0   # R1 = 0: saturated
wait $on
(cd "$build/app" && run oscilloscope ./ombrix) &
on=$!
sleep 4.5 # the splash
xdotool mousemove 200 170 click 1 # R1, then the inversor along the tab order
for v in 1000 0 1000 0 1000 10000 15 -15; do xdotool key ctrl+a type -- "$v"; xdotool key Tab; done
xdotool mousemove 91 59 click 1 key F8   # ON, and the oscilloscope
wait $on
run minimal "$build/bench/minimal_window"
