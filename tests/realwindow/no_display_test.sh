#!/usr/bin/env bash
# Started where no display can be opened, the program says so in one line and ends with status
# 1, not with Qt's abort; where Qt is told to go elsewhere (offscreen), it starts as before.
# A Wayland display counts only where a compositor answers on its socket: a session variable
# left behind by one that has gone is no display.
#
# Usage: no_display_test.sh PROGRAM
set -uo pipefail

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
failures=0

no_display='murelik: cannot open a display: set DISPLAY or run under xvfb-run'
bad_display='murelik: cannot open the display ":99999": check DISPLAY or run under xvfb-run'
stale_wayland='murelik: cannot open the Wayland display "wayland-stale": check WAYLAND_DISPLAY, set DISPLAY or run under xvfb-run'
stale_socket="$work/runtime/gone/wayland-1"

# what | status expected | the one line expected on stderr | environment for the program
cases=(
    "no display variable at all|1|$no_display|"
    "a display that does not exist|1|$bad_display|DISPLAY=:99999"
    "xcb asked for, no display|1|$no_display|QT_QPA_PLATFORM=xcb"
    "xcb with options asked for, a display that does not exist|1|$bad_display|QT_QPA_PLATFORM=xcb:nograb DISPLAY=:99999"
    "a Wayland display without a compositor, no X display|1|$stale_wayland|WAYLAND_DISPLAY=wayland-stale"
    "a Wayland display without a compositor, as a path|1|murelik: cannot open the Wayland display \"$stale_socket\": check WAYLAND_DISPLAY, set DISPLAY or run under xvfb-run|WAYLAND_DISPLAY=$stale_socket"
    "a Wayland session without a compositor|1|murelik: cannot open the Wayland display \"wayland-0\": check WAYLAND_DISPLAY, set DISPLAY or run under xvfb-run|XDG_SESSION_TYPE=wayland"
    "a Wayland display without a compositor, an X display that does not exist|1|murelik: cannot open the Wayland display \"wayland-stale\" nor the display \":99999\": check WAYLAND_DISPLAY and DISPLAY or run under xvfb-run|WAYLAND_DISPLAY=wayland-stale DISPLAY=:99999"
    "Wayland asked for, no compositor|1|murelik: cannot open the Wayland display \"wayland-stale\": check WAYLAND_DISPLAY or QT_QPA_PLATFORM|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-stale"
    "Wayland then X asked for, neither there|1|$stale_wayland|QT_QPA_PLATFORM=wayland;xcb WAYLAND_DISPLAY=wayland-stale"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r what status expected environment <<<"$entry"
    # shellcheck disable=SC2086 # the environment is a list of words
    env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" $environment \
        timeout 10 "$program" >"$work/stdout" 2>"$work/stderr"
    got=$?
    printf '%s\n' "$expected" >"$work/expected"
    if [ "$got" -ne "$status" ] || ! cmp -s "$work/expected" "$work/stderr" || [ -s "$work/stdout" ]; then
        echo "FAIL: $what: status $got (expected $status), stderr:" >&2
        cat "$work/stderr" >&2
        failures=$((failures + 1))
    else
        echo "ok: $what"
    fi
done

# Offscreen needs no display: the window opens and the program runs until it is stopped. The
# switch that ends the benchmark's build after its first frame is no part of the program.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" MURELIK_EXIT_AFTER_FIRST_PAINT=1 \
    timeout 3 "$program" >"$work/stdout" 2>"$work/stderr"
got=$?
if [ "$got" -eq 124 ]; then
    echo "ok: offscreen without a display runs"
else
    echo "FAIL: offscreen without a display ended with status $got:" >&2
    cat "$work/stderr" >&2
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
