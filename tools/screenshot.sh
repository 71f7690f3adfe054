#!/usr/bin/env bash
# Makes the README's screenshot: the window in an X server of its own, showing one template's
# panel, written as a PNG.
#
#   tools/screenshot.sh [PROGRAM]          # build/app/murelik, template 9, docs/screenshot.png
#
# TEMPLATE chooses the panel, OUT the file, SCALE sets QT_SCALE_FACTOR, and SCREEN=1 takes the
# whole screen instead of the window alone (to see how the window sits at a larger scale).
# MENU=1 opens the code box's context menu first and takes the window with the menu.
# TYPE=TEXT types TEXT at the end of the panel's first field, or of the control that TABS=n
# Tab presses from the template list reach (TABS alone only moves the keyboard there). POINTER="X Y" rests the pointer there, in the
# window's pixels at scale 1, so that a tool tip shows; a tool tip is a window of its own, so
# the picture is then the screen's part where the window stands. SCHEME=FILE draws the window
# under qt6ct in that colour scheme (a file as /usr/share/qt6ct/colors/ holds them).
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
theme=()
if [ -n "${SCHEME:-}" ]; then
    mkdir -p "$work/config/qt6ct"
    printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\nstyle=Fusion\n' "$(realpath "$SCHEME")" \
        >"$work/config/qt6ct/qt6ct.conf"
    theme=(QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$work/config")
fi
env -u WAYLAND_DISPLAY -u QT_SCREEN_SCALE_FACTORS -u QT_IM_MODULE -u XMODIFIERS -u QT_QPA_PLATFORMTHEME \
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" XDG_RUNTIME_DIR="$work/runtime" "${theme[@]}" \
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
if [ -n "${TYPE:-}" ] || [ -n "${TABS:-}" ]; then
    for _ in $(seq "${TABS:-1}"); do xdotool key Tab; done
    if [ -n "${TYPE:-}" ]; then
        xdotool key End
        # A line break in TYPE presses Enter, which adds an entry in a list template.
        rest=$TYPE
        while [[ $rest == *$'\n'* ]]; do
            xdotool type --delay 50 "${rest%%$'\n'*}"
            xdotool key Return
            rest=${rest#*$'\n'}
        done
        [ -z "$rest" ] || xdotool type --delay 50 "$rest"
    fi
    sleep 0.3
fi
if [ -n "${POINTER:-}" ]; then
    read -r px py <<<"$POINTER"
    xdotool mousemove --window "$window" $((px * scale)) $((py * scale))
    sleep 1.5
fi

mkdir -p "$(dirname "$out")"
if [ "${MENU:-0}" = 1 ] || [ -n "${POINTER:-}" ]; then
    # A right click near the code box's top, so that the menu stays within the window; the menu
    # is a window of its own, so the picture is the screen's part where the window stands.
    if [ "${MENU:-0}" = 1 ]; then
        xdotool mousemove --window "$window" $((124 * scale)) $((230 * scale)) click 3
        sleep 0.5
    fi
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
