#!/usr/bin/env bash
# Makes the README's screenshot: the window in an X server of its own, showing one template's
# panel, written as a PNG.
#
#   tools/screenshot.sh [PROGRAM]          # build/app/murelik, template 9, docs/screenshot.png
#
# TEMPLATE chooses the panel, OUT the file, SCALE sets QT_SCALE_FACTOR, and SCREEN=1 takes the
# whole screen instead of the window alone (to see how the window sits at a larger scale).
# MENU=1 opens the code box's context menu first and takes the window with the menu.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/app/murelik}
template=${TEMPLATE:-9}
out=${OUT:-$root/docs/screenshot.png}
scale=${SCALE:-1}
[ -x "$program" ] || { echo "no program at $program; build it first (make)" >&2; exit 1; }

# shellcheck source-path=SCRIPTDIR/.. source=tests/realwindow/xvfb.bash
. "$root/tests/realwindow/xvfb.bash"
work=$(mktemp -d)
app_pid=
cleanup() {
    if [ -n "$app_pid" ]; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" 1280x1024x24 120
mkdir -m 700 "$work/runtime"
env -u WAYLAND_DISPLAY -u QT_SCREEN_SCALE_FACTORS -u QT_IM_MODULE -u XMODIFIERS \
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" XDG_RUNTIME_DIR="$work/runtime" \
    "$program" >"$work/program.log" 2>&1 &
app_pid=$!
window=$(wait_for_window murelik)
sleep 0.5

# The list has the keyboard; the first Down chooses entry 0. The pointer waits outside the
# window, so that nothing in the picture is lit up under it.
xdotool windowfocus --sync "$window"
xdotool mousemove 1279 1023
for _ in $(seq $((template + 1))); do xdotool key Down; done
sleep 0.5

mkdir -p "$(dirname "$out")"
if [ "${MENU:-0}" = 1 ]; then
    # A right click near the code box's top, so that the menu stays within the window; the menu
    # is a window of its own, so the picture is the screen's part where the window stands.
    xdotool mousemove --window "$window" $((124 * scale)) $((230 * scale)) click 3
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$window")"
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$work/shot.png"
elif [ "${SCREEN:-0}" = 1 ]; then
    import -window root "$work/shot.png"
else
    import -window "$window" "$work/shot.png"
fi
# Without the time of the shot, the same picture gives the same file.
convert "$work/shot.png" -strip -define png:exclude-chunks=date,time "$out"
echo "$out"
