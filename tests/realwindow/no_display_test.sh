#!/usr/bin/env bash
# Started where no display can be opened, the program says so in one line and ends with status
# 1, not with Qt's abort; where Qt is told to go elsewhere (offscreen), it starts as before.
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

# what | status expected | the one line expected on stderr | environment for the program
cases=(
    "no display variable at all|1|$no_display|"
    "a display that does not exist|1|$bad_display|DISPLAY=:99999"
    "xcb asked for, no display|1|$no_display|QT_QPA_PLATFORM=xcb"
    "xcb with options asked for, a display that does not exist|1|$bad_display|QT_QPA_PLATFORM=xcb:nograb DISPLAY=:99999"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r what status expected environment <<<"$entry"
    # shellcheck disable=SC2086 # the environment is a list of words
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" $environment \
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

# Offscreen needs no display: the window opens and the program runs until it is stopped.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" \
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
