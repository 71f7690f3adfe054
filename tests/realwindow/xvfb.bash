# Sourced by the real-window test and tools/screenshot.sh: an X server of their own.
#
# start_xvfb DIR [SCREEN [LIFETIME]] starts Xvfb on a display number that the server chooses
# itself (so that runs in parallel never meet), with a cookie of its own kept in DIR, and
# exports DISPLAY and XAUTHORITY. LIFETIME bounds the server's life in seconds, so that a run
# that is killed from outside leaves no server behind for long. stop_xvfb ends it.

XVFB_PID=

start_xvfb() {
    local dir=$1 screen=${2:-1024x768x24} lifetime=${3:-300} cookie _
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    # The server accepts the cookie whatever display the entry names; clients need it under
    # the number that the server reports.
    rm -f "$dir/xvfb-display"
    : >"$dir/xvfb-auth"
    : >"$dir/Xauthority"
    xauth -q -f "$dir/xvfb-auth" add :0 . "$cookie"
    # -noreset: the server stays as it is while one short-lived client (xdotool, xclip) after
    # another comes and goes, even before the program has connected.
    timeout "$lifetime" Xvfb -displayfd 3 -nolisten tcp -noreset -auth "$dir/xvfb-auth" -screen 0 "$screen" \
        3>"$dir/xvfb-display" >"$dir/xvfb.log" 2>&1 &
    XVFB_PID=$!
    # The number is written once the server takes connections.
    for _ in $(seq 100); do
        if grep -q '^[0-9][0-9]*$' "$dir/xvfb-display" 2>/dev/null; then
            DISPLAY=":$(cat "$dir/xvfb-display")"
            export DISPLAY
            export XAUTHORITY="$dir/Xauthority"
            xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie"
            return 0
        fi
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    echo "Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    stop_xvfb
    return 1
}

stop_xvfb() {
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
        XVFB_PID=
    fi
}

# wait_for_window NAME: prints the id of the visible top-level window with exactly this caption.
wait_for_window() {
    local id _
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    echo "no window named '$1' appeared" >&2
    return 1
}
