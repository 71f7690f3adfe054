#!/usr/bin/env bash
# What `cmake --install` puts on a desktop: the program, its menu entry, its icons in the hicolor
# theme, its AppStream component and its manual page, each accepted by its validator and naming
# the others.
#
# Usage: desktop_files_test.sh CMAKE BUILD_DIR APP_ID
set -uo pipefail

cmake=$1
build=$2
id=$3
here=$(cd "$(dirname "$0")" && pwd)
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

# The manual page reads without a warning from man or groff, and tells where F12 writes its
# page and which keys the window takes.
page="$prefix/share/man/man1/murelik.1.gz"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$work/man.err" | col -bx >"$work/man.txt"
if [ -s "$work/man.err" ]; then
    fail "man reports on the manual page: $(cat "$work/man.err")"
else
    echo "ok: the manual page renders without a warning"
fi
sed -n '/^FILES$/,/^ENVIRONMENT$/p' "$work/man.txt" | sed '$d' >"$work/man-files"
cat >"$work/man-files.expected" <<'TEXT'
FILES
       $XDG_CACHE_HOME/murelik/preview/template-NN.html
              The page that F12 opens, for the template  numbered  NN  (00  to
              32):  the code box's text as it stands, in a bare HTML page.  It
              is written anew at  each  F12  and  never  read  back.   Without
              XDG_CACHE_HOME, the folder is ~/.cache/murelik/preview/.

TEXT
if cmp -s "$work/man-files.expected" "$work/man-files"; then
    echo "ok: the manual page's FILES section names the preview page"
else
    fail "the manual page's FILES section:"
    diff -u "$work/man-files.expected" "$work/man-files" >&2
fi
grep -x 'KEYBOARD' "$work/man.txt" >/dev/null || fail "the manual page has no KEYBOARD section"
for key in 'Ctrl+Q' 'F12' 'Tab, Shift+Tab' 'Enter' 'Space'; do
    grep -q "^       $key" "$work/man.txt" || fail "the manual page's KEYBOARD section does not give $key"
done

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
# make uninstall takes away what the install put in place, into DESTDIR and PREFIX as make install
# has them, and leaves what another program keeps there.
dest="$work/dest"
mkdir -p "$dest/opt/local/share/applications"
: >"$dest/opt/local/share/applications/other.desktop"
DESTDIR=$dest "$cmake" --install "$build" --prefix /opt/local >"$work/install.log" 2>&1 \
    || { cat "$work/install.log" >&2; exit 1; }
[ -f "$dest/opt/local/bin/murelik" ] || fail "the install into DESTDIR put no program in place"
DESTDIR=$dest "$cmake" -DBUILD_DIR="$build" -DPREFIX=/opt/local -P "$here/../../cmake/uninstall.cmake" \
    >"$work/uninstall.log" 2>&1 || { cat "$work/uninstall.log" >&2; exit 1; }
(cd "$dest" && find . | sort) >"$work/left"
printf '%s\n' . ./opt ./opt/local ./opt/local/bin ./opt/local/share ./opt/local/share/applications \
    ./opt/local/share/applications/other.desktop ./opt/local/share/man >"$work/left.expected"
if cmp -s "$work/left.expected" "$work/left"; then
    echo "ok: the uninstall leaves nothing of ours, and another program's file"
else
    fail "after the uninstall:"
    diff -u "$work/left.expected" "$work/left" >&2
fi
[ "$failures" -eq 0 ]
