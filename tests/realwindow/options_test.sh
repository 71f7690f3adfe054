#!/usr/bin/env bash
# --help and --version answer on standard output with status 0, without a display and without
# a window; the first of them wins. Every other argument is ignored as before, and Qt's own
# options still reach Qt.
#
# Usage: options_test.sh PROGRAM
set -uo pipefail

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
failures=0

cat >"$work/usage" <<'TEXT'
Usage: murelik [--help | --version]
Write ready-made HTML and JavaScript snippets for your own web pages.

murelik opens one window with 33 snippet templates. Fill in a template's fields
and its snippet is written anew at every keystroke; a button copies it to the
clipboard. F12 opens the visible snippet in your web browser, as a page that
murelik writes anew at each F12 into your cache directory:
$XDG_CACHE_HOME/murelik/preview/template-NN.html, NN the template's number,
with ~/.cache for $XDG_CACHE_HOME where it is not set. murelik writes no other
file and keeps no settings.

  -h, --help     print this help and exit
      --version  print the version and exit

Every other argument is ignored, except Qt's own options such as
-platform offscreen; -style is taken but changes nothing, since the window
keeps a look of its own. The window needs an X11 display (DISPLAY) or a
Wayland compositor (WAYLAND_DISPLAY); without one murelik says so on
standard error and exits with status 1.
TEXT
printf 'murelik 1.0.0\n' >"$work/version"
: >"$work/nothing"
printf '%s\n' 'murelik: cannot open a display: set DISPLAY or run under xvfb-run' >"$work/no-display"

# what | arguments | environment | status | stdout expected | stderr expected
# (status 124: the program ran with its window open until timeout stopped it)
cases=(
    "--help|--help||0|usage|nothing"
    "-h|-h||0|usage|nothing"
    "--version|--version||0|version|nothing"
    "the first of --version and --help wins|--version --help||0|version|nothing"
    "--help after other arguments and Qt's options|-platform offscreen --frobnicate --help||0|usage|nothing"
    "an unknown option alone still needs a display|--frobnicate||1|nothing|no-display"
    "an unknown option is ignored: the window opens and runs until stopped|--frobnicate|QT_QPA_PLATFORM=offscreen|124|nothing|nothing"
    "Qt's -platform reaches Qt: no display needed|-platform offscreen||124|nothing|nothing"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r what arguments environment status stdout stderr <<<"$entry"
    limit=10
    [ "$status" -eq 124 ] && limit=2
    # shellcheck disable=SC2086 # the arguments and the environment are lists of words
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" $environment \
        timeout "$limit" "$program" $arguments >"$work/stdout" 2>"$work/stderr"
    got=$?
    if [ "$got" -eq "$status" ] && cmp -s "$work/$stdout" "$work/stdout" && cmp -s "$work/$stderr" "$work/stderr"; then
        echo "ok: $what"
    else
        echo "FAIL: $what: status $got (expected $status)" >&2
        diff -u "$work/$stdout" "$work/stdout" >&2
        diff -u "$work/$stderr" "$work/stderr" >&2
        failures=$((failures + 1))
    fi
done

# A help text that cannot be written is a failure, as with any other command.
env -u DISPLAY "$program" --help >/dev/full 2>/dev/null
got=$?
if [ "$got" -eq 1 ]; then
    echo "ok: --help into a full disk ends with status 1"
else
    echo "FAIL: --help into a full disk ended with status $got" >&2
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
