#!/usr/bin/env bash
# The .deb that `make package` builds: lintian finds no error and no warning; its AppStream
# component passes the pedantic validator but for the plain-http home page and screenshot, and a
# software centre's catalogue made from it holds the component with its icons, its screenshot
# and its Japanese texts; the desktop entry is
# valid; the control fields name the faces and the Wayland plugin; the program is stripped.
#
# Usage: package_test.sh CPACK BUILD_DIR APP_ID HOMEPAGE_HOST
set -uo pipefail

cpack=$1
build=$2
id=$3
host=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
# expect WHAT EXPECTED_FILE GOT_FILE: the two texts are the same, byte for byte.
expect() {
    if cmp -s "$2" "$3"; then
        echo "ok: $1"
    else
        fail "$1:"
        diff -u "$2" "$3" >&2
    fi
}

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log" >&2; exit 1; }
debs=("$work"/out/murelik_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { echo "FAIL: cpack made no .deb:" >&2; cat "$work/cpack.log" >&2; exit 1; }

# lintian prints nothing at its default level (errors and warnings). As root it says once
# that it would rather not run as root; that line is all that may appear on stderr.
lintian --fail-on error,warning "$deb" >"$work/lintian.out" 2>"$work/lintian.err"
status=$?
grep -v -x 'running with root privileges is not recommended!' "$work/lintian.err" >>"$work/lintian.out"
if [ "$status" -eq 0 ] && [ ! -s "$work/lintian.out" ]; then
    echo "ok: lintian finds no error and no warning"
else
    fail "lintian (status $status):"
    cat "$work/lintian.out" >&2
fi

tree="$work/tree"
dpkg-deb -x "$deb" "$tree"
dpkg-deb -f "$deb" Depends >"$work/depends"
dpkg-deb -f "$deb" Recommends >"$work/recommends"
dpkg-deb -f "$deb" Description >"$work/description"
# The faces that the window asks for by name, the platform plugins and Qt's Japanese texts are
# needed; the code box's face and Wayland only recommended. The libraries after them come from
# dpkg-shlibdeps.
grep -q '^qt6-qpa-plugins, fonts-ipafont-gothic, fonts-dejavu-core, qt6-translations-l10n, libc6 ' "$work/depends" \
    || fail "Depends: $(cat "$work/depends")"
printf '%s\n' 'fonts-noto-cjk, qt6-wayland, xdg-utils' >"$work/recommends.expected"
expect "Recommends" "$work/recommends.expected" "$work/recommends"
if awk 'length($0) >= 80 { bad = 1 } END { exit bad }' "$work/description"; then
    echo "ok: every line of the description is shorter than 80 characters"
else
    fail "a description line has 80 characters or more:"
    cat "$work/description" >&2
fi
if readelf --sections --wide "$tree/usr/bin/murelik" | grep -q -e '\.debug_' -e '\.symtab'; then
    fail "the packaged program carries debug information or a symbol table"
else
    echo "ok: the packaged program is stripped"
fi
for file in usr/share/doc/murelik/copyright usr/share/doc/murelik/changelog.Debian.gz \
    usr/share/man/man1/murelik.1.gz usr/share/icons/hicolor/scalable/apps/murelik.svg; do
    [ -f "$tree/$file" ] || fail "not in the package: $file"
done
grep -qx 'License: MIT' "$tree/usr/share/doc/murelik/copyright" \
    || fail "the copyright file does not give the MIT licence"

component="$tree/usr/share/metainfo/$id.metainfo.xml"
appstreamcli validate --pedantic --no-net --no-color "$component" >"$work/validate" 2>&1
status=$?
# The line number of the note is left out: it moves with every line added above the address.
sed -i 's/^\(I: [^:]*\):[0-9]*: /\1:LINE: /' "$work/validate"
printf '%s\n' "I: $id:LINE: screenshot-media-url-not-secure" "     http://$host/~murelik/screenshot.png" \
    "I: $id:LINE: url-not-secure http://$host/~murelik/" '' \
    '✔ Validation was successful: infos: 2' >"$work/validate.expected"
[ "$status" -eq 0 ] || fail "appstreamcli validate --pedantic ended with status $status"
expect "appstreamcli validate --pedantic: only the notes about the http home page and its screenshot" \
    "$work/validate.expected" "$work/validate"

# A software centre's catalogue, as the distribution's archive tools make it from the package.
(cd "$work" && appstreamcli compose --no-net --origin=murelik --result-root=catalogue tree) \
    >"$work/compose" 2>&1
status=$?
printf '%s\n' 'Processing directory: tree' 'Composing metadata...' 'Success!' >"$work/compose.expected"
[ "$status" -eq 0 ] || fail "appstreamcli compose ended with status $status"
expect "appstreamcli compose: no hint" "$work/compose.expected" "$work/compose"
catalogue="$work/catalogue/usr/share/swcatalog"
zcat "$catalogue/xml/murelik.xml.gz" >"$work/catalogue.xml" 2>/dev/null
grep -q "<id>$id</id>" "$work/catalogue.xml" || fail "the catalogue does not hold $id"
for size in 48 64 128; do
    grep -q "<icon type=\"cached\" width=\"$size\" height=\"$size\">$id.png</icon>" "$work/catalogue.xml" \
        || fail "the catalogue gives no $size x $size icon"
    [ -f "$catalogue/icons/murelik/${size}x$size/$id.png" ] || fail "the catalogue's $size x $size icon is missing"
done

# What a software centre shows: the screenshot from the home page's host with its caption, and
# the description in Japanese as well.
sed -n '/<screenshots>/,/<\/screenshots>/p' "$work/catalogue.xml" >"$work/screenshots"
cat >"$work/screenshots.expected" <<EOF
    <screenshots>
      <screenshot type="default">
        <caption>A template's panel with its fields and the snippet they make</caption>
        <caption xml:lang="ja">テンプレートの入力欄と、そこから作られたコード</caption>
        <image type="source" width="500" height="405">http://$host/~murelik/screenshot.png</image>
      </screenshot>
    </screenshots>
EOF
expect "the catalogue's screenshot" "$work/screenshots.expected" "$work/screenshots"
sed -n '/<description xml:lang="ja">/,/<\/description>/p' "$work/catalogue.xml" >"$work/description-ja"
cat >"$work/description-ja.expected" <<'EOF'
    <description xml:lang="ja">
      <p>murelikは、自分でホームページを作る人のために、すぐに使えるHTMLとJavaScriptのコードを作ります。時計と日付、スクロールするメッセージ、メッセージボックス、ブラウザのボタンと同じ働きをするボタン、大きさを決めたポップアップウィンドウ、ページの情報、マウスを乗せると変わる画像、マウスについてくる文字、変わる背景色、大きくなる文字、自分で作った一覧から選ばれる文章・リンク・画像など、33のテンプレートから選べます。</p>
      <p>テンプレートの入力欄に書き込むと、一文字ごとにコードが作り直されます。ボタン一つでクリップボードにコピーして、そのままページに貼り付けられます。画面とコードの文章は日本語です。</p>
    </description>
EOF
expect "the catalogue's description in Japanese" "$work/description-ja.expected" "$work/description-ja"
grep -qx '    <summary xml:lang="ja">ホームページに貼り付けるHTMLとJavaScriptをテンプレートから作ります</summary>' \
    "$work/catalogue.xml" || fail "the catalogue has no summary in Japanese"

entry="$tree/usr/share/applications/$id.desktop"
if out=$(desktop-file-validate "$entry" 2>&1) && [ -z "$out" ]; then
    echo "ok: desktop-file-validate accepts the packaged entry"
else
    fail "desktop-file-validate: $out"
fi
[ "$failures" -eq 0 ]
