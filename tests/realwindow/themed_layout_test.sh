#!/usr/bin/env bash
# The layout check (every text fits its box and stands out from its background) on a real X
# server, without a desktop theme and under qt6ct with a dark colour scheme, a 10 pt general
# font and a style sheet of the desktop's own that sets other fonts; once more at twice the
# scale. The window takes the theme's colours and keeps its own faces and sizes.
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
mkdir -p "$work/config/qt6ct"

# A style sheet as a user may choose one in qt6ct: fonts of its own, and frames taken away.
cat >"$work/desktop.qss" <<'EOF'
QLabel, QLineEdit, QPushButton, QGroupBox, QListWidget, QPlainTextEdit { font: 14pt "Noto Sans CJK JP"; }
QFrame { border: none; }
EOF
# qt6ct's settings file; the font as QFont::toString() gives it (qt6ct reads this form as well
# as the serialised one that it writes itself).
cat >"$work/config/qt6ct/qt6ct.conf" <<EOF
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=Fusion

[Fonts]
general="Noto Sans CJK JP,10,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
fixed="Noto Sans Mono CJK JP,10,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"

[Interface]
stylesheets=$work/desktop.qss
EOF

# In the sanitizer build: libdbus, which Qt's X11 platform loads to look for a session bus,
# leaves one buffer behind at exit; that is not the window's.
printf 'leak:libdbus-1.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp"

failures=0
# what | environment for the test
runs=(
    "no desktop theme|"
    "qt6ct, dark scheme, 10 pt font, a style sheet|QT_QPA_PLATFORMTHEME=qt6ct"
    "qt6ct at scale 2|QT_QPA_PLATFORMTHEME=qt6ct QT_SCALE_FACTOR=2"
)
for entry in "${runs[@]}"; do
    IFS='|' read -r what environment <<<"$entry"
    # shellcheck disable=SC2086 # the environment is a list of words
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORMTHEME -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
        -u QT_STYLE_OVERRIDE -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION \
        QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" $environment \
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
