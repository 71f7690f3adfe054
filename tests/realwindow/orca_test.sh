#!/usr/bin/env bash
# What a blind user hears: Debian's Orca, the screen reader, run headless against the built
# program, its speech read from its own debug log. A field's warning and a copy's confirmation
# must be spoken, and a template's description once, as the focus comes into its panel.
#
# Orca writes every utterance to its log as "SPEECH OUTPUT: '...'" whether or not a speech
# synthesizer is there; none is started here.
#
# Usage: orca_test.sh PROGRAM PYTHON
set -uo pipefail

program=$1
python=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=xvfb.bash
. "$here/xvfb.bash"
# shellcheck source-path=SCRIPTDIR source=a11y_bus.bash
. "$here/a11y_bus.bash"

work=$(mktemp -d)
orca_pid=
cleanup() {
    stop_orca
    stop_program
    stop_a11y_bus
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

log="$work/orca.log"
speech="$work/speech.log"
# Waits until Orca has said TEXT (a part of one utterance), or fails after a while.
expect_speech() {
    local what=$1 text=$2 _
    for _ in $(seq 200); do
        if grep -qF -- "$text" "$speech" 2>/dev/null; then
            echo "ok: $what"
            return 0
        fi
        sleep 0.1
    done
    fail "$what: Orca did not say \"$text\""
    return 1
}
spoken_times() {
    grep -cF -- "$1" "$speech"
}
# What Orca said, and what it could not say, from its debug log, which is whole once it ends.
report() {
    stop_orca
    echo "what Orca said:" >&2
    grep -a "SPEECH OUTPUT\|bad content" "$log" | sed 's/^[0-9:.]* - //' >&2
}
stop_orca() {
    if [ -n "$orca_pid" ]; then
        kill "$orca_pid" 2>/dev/null
        wait "$orca_pid" 2>/dev/null
        orca_pid=
    fi
}

start_xvfb "$work" 1024x768x24 120 || exit 1
start_a11y_bus "$work" 120 || exit 1
# Orca keeps its settings, caches and sockets in a home and a runtime folder of the test's own.
mkdir -p "$work/home" "$work/orca" "$work/runtime"
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config"
export XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" LC_ALL=C.UTF-8
start_program "$program" "$work"
window=$(wait_for_window murelik) || exit 1

# No speech synthesizer: Orca's own call to start one fails at once instead of leaving a
# server behind. Orca refuses to start while another Orca of the same user runs anywhere on
# the machine (it asks pgrep); this one has a session of its own and meets no other.
mkdir -p "$work/bin"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/pgrep"
chmod +x "$work/bin/pgrep"
# Orca may take its time over a TERM; KILL follows shortly.
PATH="$work/bin:$PATH" SPEECHD_CMD=/bin/false timeout -k 3 100 "$python" "$here/run_orca.py" "$speech" \
    --user-prefs "$work/orca" --debug-file="$log" >"$work/orca.out" 2>&1 &
orca_pid=$!
expect_speech "Orca is on" "Screen reader on" || { report; cat "$work/orca.out" >&2; exit 1; }
xdotool windowfocus --sync "$window"
expect_speech "the template list is read" "テンプレートの一覧" || { report; exit 1; }

# Template 10: the first Down chooses the first title, ten more the eleventh.
xdotool key --delay 100 Down Down Down Down Down Down Down Down Down Down Down
expect_speech "template 10's title is read" "ページロード時にメッセージボックスを表示." || { report; exit 1; }
description="メッセージボックスを表示します。好きなところに貼り付けてください。"
xdotool key Tab
expect_speech "the panel is read with what the template does" \
    "ページロード時にメッセージボックスを表示：$description"
expect_speech "the field is read by its name" "ページロード時にメッセージボックスを表示：入力欄"
xdotool key End
xdotool type '"'
expect_speech "the field's warning is spoken" "「\"」でスクリプトの文字列がそこで終わってしまいます。"
xdotool key Tab
expect_speech "the code box is read" "ページロード時にメッセージボックスを表示：コード"
xdotool key Tab
expect_speech "the copy button is read" "ページロード時にメッセージボックスを表示：クリップボードにコピー"
xdotool key space
expect_speech "the copy is confirmed" "SPEECH OUTPUT: 'コピーしました'"
# Read once, for the panel: neither the field, the code box nor the copy button says it again.
count=$(spoken_times "$description")
[ "$count" -eq 1 ] || fail "the template's description was spoken $count times, not once"

if ! kill -0 "$APP_PID" 2>/dev/null; then
    fail "the program is no longer running"
fi
if [ "$failures" -ne 0 ]; then
    report
    exit 1
fi
echo "ok: Orca speaks the warning, the copy and the description once"
