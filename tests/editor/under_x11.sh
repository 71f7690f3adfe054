#!/usr/bin/env bash
# Runs a test program on an X server of its own (Xvfb), where a drag is carried from one place
# to another and a selection clipboard is kept, as on a desktop; the offscreen platform does
# neither.
#
# Usage: under_x11.sh PROGRAM [ARGUMENT...]
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../realwindow/xvfb.bash
. "$here/../realwindow/xvfb.bash"

work=$(mktemp -d)
cleanup() {
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 2' INT TERM HUP

start_xvfb "$work" 1280x1024x24 600 || exit 1
mkdir -m 700 "$work/runtime"
# In the sanitizer build: libdbus, which Qt's X11 platform loads to look for a session bus,
# leaves one buffer behind at exit; that is not the editor's.
printf 'leak:libdbus-1.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp"

env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORMTHEME -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
    QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" "$@"
status=$?
exit "$status"
