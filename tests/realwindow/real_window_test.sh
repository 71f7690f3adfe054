#!/usr/bin/env bash
# The built program in a real X server, driven as a person drives it: arrow keys in the template
# list, clicks into fields and on buttons, typing on the keyboard. What it proves and the
# offscreen tests cannot: the real clipboard, as another program reads it, keyboard focus, the
# mouse, and the browser that the home-page button starts.
#
# Usage: real_window_test.sh PROGRAM HOMEPAGE_HOST
set -uo pipefail

program=$1
host=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=xvfb.bash
. "$here/xvfb.bash"

work=$(mktemp -d)
app_pid=
cleanup() {
    if [ -n "$app_pid" ]; then
        kill "$app_pid" 2>/dev/null
        wait "$app_pid" 2>/dev/null
    fi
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

# Clicks at a point of the window's client area, in pixels.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
# Clicks the middle of a control, given by its box (x, y, width, height) in the client area.
click_box() { click $(($1 + $3 / 2)) $(($2 + $4 / 2)); }
# The same for a control of the visible panel, its box given within the panel at (8, 112).
click_in_panel() { click_box $((8 + $1)) $((112 + $2)) "$3" "$4"; }

# The clipboard as another program sees it, polled until it holds EXPECTED or time runs out.
expect_clipboard() {
    local what=$1 expected=$2 _
    printf '%s' "$expected" >"$work/expected"
    for _ in $(seq 30); do
        timeout 5 xclip -o -selection clipboard >"$work/clipboard" 2>/dev/null
        cmp -s "$work/expected" "$work/clipboard" && { echo "ok: $what"; return 0; }
        sleep 0.1
    done
    fail "$what: the clipboard holds"
    od -c "$work/clipboard" | head -n 40 >&2
    echo "instead of" >&2
    od -c "$work/expected" | head -n 40 >&2
}

start_xvfb "$work" 1024x768x24 150 || exit 1

# The home-page button hands the address to the desktop's opener; this one writes it down.
mkdir -p "$work/bin" "$work/runtime"
chmod 700 "$work/runtime"
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s' "\$1" >"$work/opened"
EOF
chmod +x "$work/bin/xdg-open"

# One size of pixel and no input method, whatever the caller's desktop uses.
env -u WAYLAND_DISPLAY -u QT_SCREEN_SCALE_FACTORS -u QT_IM_MODULE -u XMODIFIERS \
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 XDG_RUNTIME_DIR="$work/runtime" \
    PATH="$work/bin:$PATH" BROWSER="$work/bin/xdg-open" \
    timeout 120 "$program" >"$work/program.log" 2>&1 &
app_pid=$!
window=$(wait_for_window murelik) || { cat "$work/program.log" >&2; exit 1; }
sleep 0.5

# The window carries the program's own icon in every size up to 128 x 128, for the window list,
# the task bar and HiDPI screens.
# -len: xprop reads the first few kilobytes of a property unless told more.
xprop -id "$window" -len 1000000000 _NET_WM_ICON >"$work/icon" 2>&1
grep -o 'Icon ([0-9]* x [0-9]*)' "$work/icon" | sort -t '(' -k 2 -n >"$work/icon-sizes"
printf 'Icon (%s x %s)\n' 16 16 22 22 24 24 32 32 48 48 64 64 128 128 >"$work/icon-sizes.expected"
if cmp -s "$work/icon-sizes.expected" "$work/icon-sizes"; then
    echo "ok: the window has its icon in the seven sizes up to 128 x 128"
else
    fail "the window's icon sizes are: $(tr '\n' ' ' <"$work/icon-sizes")"
fi

# Template 10, a message box: the list has the keyboard when the window opens, and no entry is
# current, so the first Down chooses entry 0 and ten more reach entry 10.
typed='She said "hi" & <b>bye</b> \o/'
# Without a window manager the keys go to the window under the pointer.
xdotool mousemove --window "$window" 250 250
for _ in $(seq 11); do xdotool key Down; done
click_in_panel 16 64 449 17                    # Text10
xdotool key ctrl+a
xdotool type --delay 15 "$typed"
click_in_panel 16 232 449 25                   # Command1(10)
expect_clipboard "template 10 with a double quote typed into Text10" \
    $'<SCRIPT Language="JavaScript">\r\n<!--\r\nalert("'"$typed"$'");\r\n// -->\r\n</SCRIPT>'

# Template 32, a random image: two entries added, the first one chosen with the mouse and deleted.
click 100 22                                   # an entry of List1, then the list's last one
xdotool key End
for entry in 'a.gif' 'b "2".gif'; do
    click_in_panel 16 40 417 17                # Text40
    xdotool type --delay 15 "$entry"
    click_in_panel 432 40 33 17                # Command7, add
done
click 100 $((112 + 56 + 7))                    # the first row of List4
click_in_panel 432 56 33 49                    # Command8, delete
click_in_panel 16 232 449 25                   # Command1(32)
expect_clipboard "template 32 after adding two entries and deleting the first" \
    $'<SCRIPT Language="JavaScript">\r\n<!--\r\nrndimg=new Array("b "2".gif");\r\nrnd32=Math.floor(Math.random()*1);\r\ndocument.write("<img src=\'" + rndimg[rnd32] + "\'>");\r\n// -->\r\n</SCRIPT>'

# The home-page button.
click_box 8 376 481 25                         # Command9
expected_address="http://$host/~murelik/"
for _ in $(seq 50); do
    [ -s "$work/opened" ] && break
    sleep 0.1
done
printf '%s' "$expected_address" >"$work/expected"
if cmp -s "$work/expected" "$work/opened"; then
    echo "ok: the home-page button opens $expected_address"
else
    fail "the home-page button opened '$(cat "$work/opened" 2>/dev/null)' instead of '$expected_address'"
fi

if ! kill -0 "$app_pid" 2>/dev/null; then
    fail "the program ended during the test"
    cat "$work/program.log" >&2
fi
[ "$failures" -eq 0 ]
