#!/usr/bin/env bash
# The layout check (every text fits its box and stands out from its background, every frame and
# scroll-bar handle from what surrounds it) on a real X server: without a desktop theme, under
# qt6ct with a dark colour scheme, a 10 pt general font and a style sheet of the desktop's own
# that sets other fonts, and under qt6ct with a high-contrast scheme of black, white and yellow;
# each once more at twice the scale. The window takes the theme's colours and keeps its own
# faces and sizes.
#
# Usage: themed_layout_test.sh LAYOUT_TEST
set -uo pipefail

layout_test=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=xvfb.bash
. "$here/xvfb.bash"

work=$(mktemp -d)
cleanup() {
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 2' INT TERM HUP

start_xvfb "$work" 1280x1024x24 120 || exit 1
mkdir -m 700 "$work/runtime"

# A style sheet as a user may choose one in qt6ct: fonts of its own, and frames taken away.
cat >"$work/desktop.qss" <<'EOF'
QLabel, QLineEdit, QPushButton, QGroupBox, QListWidget, QPlainTextEdit { font: 14pt "Noto Sans CJK JP"; }
QFrame { border: none; }
EOF

# A high-contrast scheme as qt6ct reads one: a colour for each palette role, in Qt's order
# (WindowText, Button, Light, Midlight, Dark, Mid, Text, BrightText, ButtonText, Base, Window,
# Shadow, Highlight, HighlightedText, Link, LinkVisited, AlternateBase, NoRole, ToolTipBase,
# ToolTipText, PlaceholderText). The shades that styles draw frames and bevels in are as black
# as the window: what shows is what the window draws in the scheme's own colours.
high_contrast() {
    local text=$1
    printf '%s' "$text, #ff000000, #ffffffff, #ff000000, #ff000000, #ff000000, $text, #ffffff00, $text, " \
        "#ff000000, #ff000000, #ff000000, #ffffff00, #ff000000, #ffffff00, #ffffff00, #ff000000, #ff000000, " \
        "#ff000000, #ffffffff, #ffc0c0c0"
}
cat >"$work/high-contrast.conf" <<EOF
[ColorScheme]
active_colors=$(high_contrast '#ffffffff')
disabled_colors=$(high_contrast '#ff808080')
inactive_colors=$(high_contrast '#ffffffff')
EOF

# qt6ct's settings, in a configuration folder of their own for each scheme; the font as
# QFont::toString() gives it (qt6ct reads this form as well as the serialised one that it writes
# itself). write_config FOLDER SCHEME [STYLE_SHEET]
write_config() {
    mkdir -p "$1/qt6ct"
    cat >"$1/qt6ct/qt6ct.conf" <<EOF
[Appearance]
color_scheme_path=$2
custom_palette=true
style=Fusion

[Fonts]
general="Noto Sans CJK JP,10,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
fixed="Noto Sans Mono CJK JP,10,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"

[Interface]
stylesheets=${3:-}
EOF
}
write_config "$work/dark" /usr/share/qt6ct/colors/darker.conf "$work/desktop.qss"
write_config "$work/high-contrast" "$work/high-contrast.conf"
mkdir -p "$work/none"

# In the sanitizer build: libdbus, which Qt's X11 platform loads to look for a session bus,
# leaves one buffer behind at exit; that is not the window's.
printf 'leak:libdbus-1.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp"

failures=0
qt6ct=QT_QPA_PLATFORMTHEME=qt6ct
# what | environment for the test
runs=(
    "no desktop theme|XDG_CONFIG_HOME=$work/none"
    "no desktop theme at scale 2|XDG_CONFIG_HOME=$work/none QT_SCALE_FACTOR=2"
    "qt6ct, dark scheme, 10 pt font, a style sheet|$qt6ct XDG_CONFIG_HOME=$work/dark"
    "qt6ct, dark scheme at scale 2|$qt6ct XDG_CONFIG_HOME=$work/dark QT_SCALE_FACTOR=2"
    "qt6ct, high-contrast scheme|$qt6ct XDG_CONFIG_HOME=$work/high-contrast"
    "qt6ct, high-contrast scheme at scale 2|$qt6ct XDG_CONFIG_HOME=$work/high-contrast QT_SCALE_FACTOR=2"
)
for entry in "${runs[@]}"; do
    IFS='|' read -r what environment <<<"$entry"
    # shellcheck disable=SC2086 # the environment is a list of words
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORMTHEME -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
        -u QT_STYLE_OVERRIDE -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION \
        QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" $environment \
        timeout 60 "$layout_test" >"$work/out" 2>&1
    status=$?
    if [ "$status" -eq 0 ]; then
        echo "ok: $what"
    else
        echo "FAIL: $what (status $status):" >&2
        grep -E '^(FAIL|   Loc|QFATAL|==[0-9]+==ERROR|SUMMARY)' "$work/out" >&2 || cat "$work/out" >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ]
