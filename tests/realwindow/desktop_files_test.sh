#!/usr/bin/env bash
# What `cmake --install` puts on a desktop: the program, its menu entry, its icon in the hicolor
# theme and its AppStream component, each accepted by its validator and naming the others.
#
# Usage: desktop_files_test.sh CMAKE BUILD_DIR APP_ID
set -uo pipefail

cmake=$1
build=$2
id=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

prefix="$work/usr"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; exit 1; }

program="$prefix/bin/murelik"
entry="$prefix/share/applications/$id.desktop"
icon="$prefix/share/icons/hicolor/32x32/apps/murelik.png"
component="$prefix/share/metainfo/$id.metainfo.xml"
for file in "$program" "$entry" "$icon" "$component"; do
    [ -f "$file" ] || fail "not installed: ${file#"$prefix"/}"
done
[ -x "$program" ] || fail "the program is not executable"
[ "$failures" -eq 0 ] || exit 1

if out=$(desktop-file-validate "$entry" 2>&1) && [ -z "$out" ]; then
    echo "ok: desktop-file-validate accepts the entry"
else
    fail "desktop-file-validate: $out"
fi
if out=$(appstreamcli validate --no-net "$component" 2>&1); then
    echo "ok: appstreamcli validate accepts the component"
else
    fail "appstreamcli validate: $out"
fi

# The entry starts the installed program and shows the installed icon; the component launches
# the entry.
grep -qx 'Exec=murelik' "$entry" || fail "the entry does not start murelik"
grep -qx 'Icon=murelik' "$entry" || fail "the entry does not show the icon murelik"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$component" \
    || fail "the component does not launch $id.desktop"

# The icon: 32 x 32 in 256 colours, an 8-bit palette PNG. Its header chunk: "IHDR", width 32,
# height 32, depth 8, colour type 3 (palette), then compression, filter and no interlace.
header=$(od -An -tx1 -j12 -N17 "$icon" | tr -d ' \n')
if [ "$header" = "4948445200000020000000200803000000" ]; then
    echo "ok: the icon is a 32 x 32 palette PNG"
else
    fail "the icon's header is $header"
fi
[ "$failures" -eq 0 ]
