#!/usr/bin/env bash
# What `cmake --install` puts on a desktop: the program, its menu entry, its icons in the hicolor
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
icons="$prefix/share/icons/hicolor"
sizes=(16 22 24 32 48 64 128 256)
component="$prefix/share/metainfo/$id.metainfo.xml"
for file in "$program" "$entry" "$icons/scalable/apps/murelik.svg" "$component"; do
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

# The icons: one PNG per size of the theme, each drawn at its own size in 8-bit RGBA. Its header
# chunk: "IHDR", the width and the height, depth 8, colour type 6 (RGBA), then compression,
# filter and no interlace.
for size in "${sizes[@]}"; do
    icon="$icons/${size}x$size/apps/murelik.png"
    header=$(od -An -tx1 -j12 -N17 "$icon" 2>/dev/null | tr -d ' \n')
    expected=$(printf '49484452%08x%08x0806000000' "$size" "$size")
    if [ "$header" = "$expected" ]; then
        echo "ok: the $size x $size icon is a $size x $size RGBA PNG"
    else
        fail "the $size x $size icon's header is '$header'"
    fi
done
[ "$failures" -eq 0 ]
