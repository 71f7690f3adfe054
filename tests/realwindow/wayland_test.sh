#!/usr/bin/env bash
# The built program under Wayland: in a headless Weston of the test's own, the window opens as
# a Wayland client of its own (no X server anywhere); a socket left behind by a compositor that
# has gone is no display, and the program says so in one line; with such a socket and a
# working X server the program goes to X without a word about Wayland.
#
# Usage: wayland_test.sh PROGRAM APP_ID
set -uo pipefail

program=$1
app_id=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=xvfb.bash
. "$here/xvfb.bash"

work=$(mktemp -d)
weston_pid=
app_pid=
cleanup() {
    for pid in "$app_pid" "$weston_pid"; do
        if [ -n "$pid" ]; then
            kill "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null
        fi
    done
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 2' INT TERM HUP

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The compositor's socket lives in a runtime directory that only its user may enter.
mkdir -m 700 "$work/runtime"
socket=murelik-test-wayland
timeout 120 env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime" \
    weston --backend=headless-backend.so --shell=kiosk-shell.so --socket="$socket" --no-config --idle-time=0 \
    >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$work/runtime/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -S "$work/runtime/$socket" ]; then
    echo "Weston did not start:" >&2
    cat "$work/weston.log" >&2
    exit 1
fi

# The program's side of the Wayland protocol (the client library's own trace) shows the window:
# a toplevel with the program's caption and id, configured by the compositor, and a frame
# attached to its surface.
run_under_wayland() {
    local what=$1 log=$2 _
    shift 2
    env -u DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" \
        WAYLAND_DISPLAY="$socket" WAYLAND_DEBUG=client "$@" timeout 60 "$program" >"$log" 2>&1 &
    app_pid=$!
    for _ in $(seq 100); do
        grep -q 'wl_surface@[0-9]*\.attach(wl_buffer@' "$log" && break
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    sleep 0.2
    if grep -q "xdg_toplevel@[0-9]*\.set_title(\"murelik\")" "$log" &&
        grep -q "xdg_toplevel@[0-9]*\.set_app_id(\"$app_id\")" "$log" &&
        grep -q 'xdg_surface@[0-9]*\.configure(' "$log" &&
        grep -q 'wl_surface@[0-9]*\.attach(wl_buffer@' "$log" && kill -0 "$app_pid" 2>/dev/null; then
        echo "ok: $what"
    else
        fail "$what: the window did not open under Wayland; the program said:"
        grep -v '^\[' "$log" | head -n 20 >&2
    fi
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
    app_pid=
}
run_under_wayland "Wayland asked for: the window opens in the compositor" "$work/wayland.log" QT_QPA_PLATFORM=wayland
run_under_wayland "Wayland by the session alone: the window opens in the compositor" "$work/session.log"

# A compositor that dies leaves its socket behind. Weston itself is the child of timeout.
compositor=$(pgrep -P "$weston_pid")
[ -n "$compositor" ] && kill -9 "$compositor"
wait "$weston_pid" 2>/dev/null
weston_pid=
[ -S "$work/runtime/$socket" ] || fail "the dead compositor left no socket behind"
env -u DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY="$socket" \
    timeout 10 "$program" >"$work/stdout" 2>"$work/stderr"
got=$?
printf '%s\n' "murelik: cannot open the Wayland display \"$socket\": check WAYLAND_DISPLAY, set DISPLAY or run under xvfb-run" \
    >"$work/expected"
if [ "$got" -eq 1 ] && cmp -s "$work/expected" "$work/stderr" && [ ! -s "$work/stdout" ]; then
    echo "ok: a socket left by a dead compositor, no X display: one line and status 1"
else
    fail "a socket left by a dead compositor, no X display: status $got, stderr:"
    cat "$work/stderr" >&2
fi

# The same socket beside a working X server: the window opens on X, and Qt is not sent to try
# the dead compositor first.
start_xvfb "$work" 1024x768x24 60 || exit 1
env -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY="$socket" \
    timeout 60 "$program" >"$work/x.log" 2>&1 &
app_pid=$!
if wait_for_window murelik >/dev/null && kill -0 "$app_pid" 2>/dev/null; then
    if grep -qi 'wayland\|wl_display' "$work/x.log"; then
        fail "a socket left by a dead compositor, an X display: the window opened on X after Wayland failed:"
        cat "$work/x.log" >&2
    else
        echo "ok: a socket left by a dead compositor, an X display: the window opens on X"
    fi
else
    fail "a socket left by a dead compositor, an X display: no window on X"
    cat "$work/x.log" >&2
fi
[ "$failures" -eq 0 ]
