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

# The home-page button and F12 hand an address to the desktop's opener; this one writes it
# down, and keeps a copy of a local file as it stood when it was to be opened.
mkdir -p "$work/bin" "$work/runtime" "$work/previews" "$work/cache"
chmod 700 "$work/runtime"
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
case "\$1" in
file://*)
    n=\$(find "$work/previews" -name "*.url" | wc -l)
    cp "\${1#file://}" "$work/previews/\$n.page"
    printf '%s' "\$1" >"$work/previews/\$n.url"
    ;;
*) printf '%s' "\$1" >"$work/opened" ;;
esac
EOF
chmod +x "$work/bin/xdg-open"

# One size of pixel and no input method, whatever the caller's desktop uses.
# start_program LIMIT [ARGUMENT...]: sets app_pid and window.
start_program() {
    local limit=$1
    shift
    env -u WAYLAND_DISPLAY -u QT_SCREEN_SCALE_FACTORS -u QT_IM_MODULE -u XMODIFIERS -u QT_STYLE_OVERRIDE \
        QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 XDG_RUNTIME_DIR="$work/runtime" XDG_CACHE_HOME="$work/cache" \
        PATH="$work/bin:$PATH" BROWSER="$work/bin/xdg-open" \
        timeout "$limit" "$program" "$@" >"$work/program.log" 2>&1 &
    app_pid=$!
    window=$(wait_for_window murelik) || { cat "$work/program.log" >&2; exit 1; }
    sleep 0.5
}

# Qt's -style option is taken, and the window keeps its own look all the same: the help and the
# manual page say so.
start_program 30 -style Windows
import -window "$window" "$work/styled.png"
kill "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
start_program 120
import -window "$window" "$work/plain.png"
if [ "$(compare -metric AE "$work/plain.png" "$work/styled.png" null: 2>&1)" = 0 ]; then
    echo "ok: -style Windows leaves the window as it is"
else
    fail "-style Windows changes the window"
fi

# The window carries the program's own icon in every size up to 128 x 128, for the window list,
# the task bar and HiDPI screens. It comes right after the first frame.
printf 'Icon (%s x %s)\n' 16 16 22 22 24 24 32 32 48 48 64 64 128 128 >"$work/icon-sizes.expected"
for _ in $(seq 50); do
    # -len: xprop reads the first few kilobytes of a property unless told more.
    xprop -id "$window" -len 1000000000 _NET_WM_ICON >"$work/icon" 2>&1
    grep -o 'Icon ([0-9]* x [0-9]*)' "$work/icon" | sort -t '(' -k 2 -n >"$work/icon-sizes"
    cmp -s "$work/icon-sizes.expected" "$work/icon-sizes" && break
    sleep 0.1
done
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

# F12: the visible panel's code box text, as it stands, in a page of its own that the desktop
# is asked to open; the code box keeps its text.
expect_preview() {
    local what=$1 number=$2 title=$3 code=$4 _ n url
    n=$(find "$work/previews" -name '*.url' | wc -l)
    xdotool key F12
    for _ in $(seq 50); do
        [ -s "$work/previews/$n.url" ] && break
        sleep 0.1
    done
    url=$(cat "$work/previews/$n.url" 2>/dev/null)
    if [ "$url" = "file://$work/cache/murelik/preview/template-$number.html" ] &&
        [ "$(find "$work/previews" -name '*.url' | wc -l)" -eq $((n + 1)) ]; then
        echo "ok: $what opens one local file"
    else
        fail "$what: the desktop was asked to open '$url'"
    fi
    printf '%s' "<html><head><meta charset=\"utf-8\"><title>$title</title></head><body>$code</body></html>" \
        >"$work/expected-page"
    if cmp -s "$work/expected-page" "$work/previews/$n.page"; then
        echo "ok: $what: the page holds exactly the code box's text"
    else
        fail "$what: the page holds"
        od -c "$work/previews/$n.page" | head -n 40 >&2
        echo "instead of" >&2
        od -c "$work/expected-page" | head -n 40 >&2
    fi
}

# Panel 0 after a hand edit at the end of its code box.
click 100 22
xdotool key Home
click_in_panel 16 112 449 113                  # Text1(0)
xdotool key ctrl+End
xdotool type --delay 15 '<b>hand</b>'
code0=$'<SCRIPT Language="JavaScript">\r\n<!--\r\nmyDate = new Date();\r\nh = myDate.getHours();\r\nm = myDate.getMinutes();\r\ndocument.write(h+"時"+m+"分");\r\n// -->\r\n</SCRIPT>\r\n<b>hand</b>'
expect_preview "F12 on panel 0 after a hand edit" 00 '時計○時○分をテキスト形式で表示（更新なし）' "$code0"
click_in_panel 16 232 449 25                   # Command1(0)
expect_clipboard "the code box of panel 0 after F12" "$code0"

# Panel 9 after typing into its message field.
click 100 22
xdotool key Home
for _ in $(seq 9); do xdotool key Down; done
click_in_panel 16 32 449 17                    # Text6
xdotool key End
xdotool type --delay 15 ' & <i>more</i>'
code9=$'<SCRIPT Language="JavaScript">\r\n<!--\r\nmessage="ここに表示する文を入力してください。 & <i>more</i>-----";\r\nfunction text(){\r\ndocument.m1.m2.value=message;\r\nmessage1 = message.charAt(0);\r\nmessage2 = message.slice(1,message.length);\r\nmessage = message2 + message1;\r\nsetTimeout("text()",300);\r\n}\r\nwindow.onload=text;\r\n// -->\r\n</SCRIPT>\r\n<form name="m1">\r\n<INPUT type="text" name="m2" size="50">\r\n</form>'
expect_preview "F12 on panel 9 after typing into Text6" 09 'テキストボックスに文字をスクロール' "$code9"
click_in_panel 16 232 449 25                   # Command1(9)
expect_clipboard "the code box of panel 9 after F12" "$code9"

# Panel 31 after adding two addresses.
click 100 22
xdotool key End Up
for entry in 'a.html' 'b.html'; do
    click_in_panel 16 48 417 17                # Text35, holding "http://"
    xdotool key End
    xdotool type --delay 15 "$entry"
    click_in_panel 432 48 33 17                # Command6, add
done
code31=$'<SCRIPT Language="JavaScript">\r\n<!--\r\nrndurl = new Array("http://a.html","http://b.html");\r\nfunction rndlink(){\r\nrnd31=Math.floor(Math.random()*2);\r\nlocation.replace(rndurl[rnd31]);\r\n}\r\n// -->\r\n</SCRIPT>\r\n<a href="javascript:rndlink()">ランダムリンク</a>'
expect_preview "F12 on panel 31 after adding two entries" 31 'ランダムリンクを表示' "$code31"
click_in_panel 16 232 449 25                   # Command1(31)
expect_clipboard "the code box of panel 31 after F12" "$code31"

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
