#!/usr/bin/env bash
# The built program as a screen reader meets it: in an X server and a D-Bus session of the
# test's own, with the AT-SPI accessibility bus on it, asked over the bus by Debian's pyatspi,
# the client library that screen readers use.
#
# Usage: atspi_test.sh PROGRAM PYTHON
set -uo pipefail

program=$1
python=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=xvfb.bash
. "$here/xvfb.bash"
# shellcheck source-path=SCRIPTDIR source=a11y_bus.bash
. "$here/a11y_bus.bash"

work=$(mktemp -d)
cleanup() {
    stop_program
    stop_a11y_bus
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 2' INT TERM HUP

start_xvfb "$work" 1024x768x24 120 || exit 1
start_a11y_bus "$work" 120 || exit 1
start_program "$program" "$work"

"$python" "$here/atspi_test.py"
status=$?
if ! kill -0 "$APP_PID" 2>/dev/null; then
    echo "FAIL: the program is no longer running" >&2
    status=1
fi
if [ "$status" -ne 0 ]; then
    echo "program output:" >&2
    cat "$work/program.log" >&2
fi
exit "$status"
