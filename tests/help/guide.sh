#!/usr/bin/env bash
# The user guide as it is installed: one HTML file set that works offline (every picture and link it
# loads is a file beside it), covering every window and the ways back to a hidden window.
#
#   tests/help/guide.sh <help folder>
set -u
dir=${1:?usage: $0 <help folder>}
page="$dir/index.html"
failures=0
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}
[ -f "$page" ] || { echo "FAIL no $page"; exit 1; }

# What the page loads (pictures, style sheets, scripts) is beside it; nothing comes from the network.
while read -r ref; do
    case $ref in
    http:* | https:* | //*) fail "the guide loads $ref from the network" ;;
    *) [ -f "$dir/$ref" ] || fail "the guide loads $ref, which is not beside it" ;;
    esac
done < <(grep -oE '<(img|script|link)[^>]*(src|href)="[^"]*"' "$page" | sed -E 's/.*(src|href)="([^"]*)"/\2/')
# Every link inside the page leads to a part of it.
while read -r anchor; do
    grep -q "id=\"$anchor\"" "$page" || fail "the link #$anchor leads nowhere"
done < <(grep -oE 'href="#[^"]*"' "$page" | sed -E 's/href="#([^"]*)"/\1/')
# A picture is a real picture.
for img in "$dir"/*.png; do
    [ -e "$img" ] || continue
    [ "$(head -c 8 "$img" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$img is no PNG file"
done
grep -q '<img src="main-window.png"' "$page" || fail "the guide shows no picture of the main window"

# The parts a user looks for.
for part in settings tray hotkey logon ontop find export hiding windows tour; do
    grep -q "id=\"$part\"" "$page" || fail "the guide has no part \"$part\""
done
grep -qi 'start the program again to bring the window back' "$page" &&
    fail "the guide still sends users to start the program again as the only way back"

[ "$failures" -eq 0 ] && echo "PASS the user guide"
[ "$failures" -eq 0 ]
