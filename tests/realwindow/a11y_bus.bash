# Sourced by the accessibility tests: a D-Bus session of their own with the accessibility bus on
# it, as a desktop starts them for a screen reader.
#
# start_a11y_bus DIR starts a private session bus with its socket in DIR, exports
# DBUS_SESSION_BUS_ADDRESS, and starts the AT-SPI bus launcher on it with accessibility switched
# on, so that a Qt program that starts afterwards joins the accessibility bus by itself.
# LIFETIME (seconds, default 120) bounds each of them. stop_a11y_bus ends them.
#
# start_program PROGRAM DIR starts the program on the display and the bus as a desktop starts
# it (one size of pixel, no input method), with its output in DIR/program.log, and sets APP_PID;
# stop_program ends it.

A11Y_SESSION_PID=
A11Y_LAUNCHER_PID=
APP_PID=

start_program() {
    local program=$1 dir=$2
    mkdir -p "$dir/runtime"
    chmod 700 "$dir/runtime"
    env -u WAYLAND_DISPLAY -u QT_SCREEN_SCALE_FACTORS -u QT_IM_MODULE -u XMODIFIERS \
        -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 XDG_RUNTIME_DIR="$dir/runtime" \
        timeout 100 "$program" >"$dir/program.log" 2>&1 &
    APP_PID=$!
}

stop_program() {
    if [ -n "$APP_PID" ]; then
        kill "$APP_PID" 2>/dev/null
        wait "$APP_PID" 2>/dev/null
        APP_PID=
    fi
}

start_a11y_bus() {
    local dir=$1 lifetime=${2:-120} _
    cat >"$dir/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$dir</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    rm -f "$dir/session-address"
    timeout "$lifetime" dbus-daemon --config-file="$dir/session.conf" --nofork --print-address=3 \
        3>"$dir/session-address" >"$dir/session.log" 2>&1 &
    A11Y_SESSION_PID=$!
    for _ in $(seq 100); do
        [ -s "$dir/session-address" ] && break
        sleep 0.05
    done
    if [ ! -s "$dir/session-address" ]; then
        echo "the session bus did not start:" >&2
        cat "$dir/session.log" >&2
        stop_a11y_bus
        return 1
    fi
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$dir/session-address")
    export DBUS_SESSION_BUS_ADDRESS
    unset AT_SPI_BUS_ADDRESS
    # Its own bus's socket goes into the runtime directory: one of the test's own.
    mkdir -p "$dir/a11y-runtime"
    chmod 700 "$dir/a11y-runtime"
    XDG_RUNTIME_DIR="$dir/a11y-runtime" timeout "$lifetime" /usr/libexec/at-spi-bus-launcher --launch-immediately \
        --a11y=1 >"$dir/launcher.log" 2>&1 &
    A11Y_LAUNCHER_PID=$!
    for _ in $(seq 100); do
        if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
            >/dev/null 2>&1; then
            return 0
        fi
        kill -0 "$A11Y_LAUNCHER_PID" 2>/dev/null || break
        sleep 0.05
    done
    echo "the accessibility bus did not start:" >&2
    cat "$dir/launcher.log" >&2
    stop_a11y_bus
    return 1
}

stop_a11y_bus() {
    local pid
    # The launcher ends the accessibility bus and its registry as it goes.
    for pid in $A11Y_LAUNCHER_PID $A11Y_SESSION_PID; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    A11Y_LAUNCHER_PID=
    A11Y_SESSION_PID=
}
