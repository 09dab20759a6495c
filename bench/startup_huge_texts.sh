#!/usr/bin/env bash
# Start-up to the shown main window with huge texts beside a plain start, each in its own folder,
# measured in turns: a plain database (one list, three tasks); a task whose text is one 4 MB line; a
# task with 1,000,000 lines of notes; a settings.ini of 4 MB (200,000 keys). Prints the medians, the
# resident memory and each start's ratio to the plain one.
# Usage: bench/startup_huge_texts.sh BUILD_DIR [RUNS]   (after a build; starts its own Xvfb)
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
runs="${2:-5}"
src="$(cd "$(dirname "$0")/.." && pwd)"
work=$(mktemp -d)
exec 3<> <(:)
Xvfb -noreset -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
read -r -t 10 display <&3
export DISPLAY=":$display"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export XDG_CONFIG_HOME="$work/xdg-home" XDG_CONFIG_DIRS="$work/xdg-system"
end='345~\|**[NotesEnd]* .*|/22`'

# A task block: text, then the notes lines from stdin of awk (none when $2 is 0).
plain_list() {
    local i
    for i in 1 2 3; do
        printf 'Task %s\r\n\r\n3\r\n0\r\n\r\n\r\n\r\n\r\n0\r\n0\r\n%s\r\n' "$i" "$end"
    done
}
programs=()
for kind in plain long-line many-notes big-settings; do
    dir="$work/$kind"
    mkdir -p "$dir/database"
    cp "$build/app/devuzud-irir" "$build/app/devuzud-irir-ondemand.so" "$dir/"
    cp -r "$src/lang" "$dir/"
    printf 'Plain\r\n1\r\nlist1\r\nnone\r\n' >"$dir/database/tree.txt"
    printf '[General]\r\nDisplayedTaskList=1\r\n' >"$dir/settings.ini"
    plain_list >"$dir/database/list1"
    case $kind in
    long-line)
        awk -v end="$end" 'BEGIN {
            s = "0123456789abcdef"; while (length(s) < 4194304) s = s s
            printf "%s\r\n\r\n3\r\n0\r\n\r\n\r\n\r\n\r\n0\r\n0\r\n%s\r\n", s, end }' >>"$dir/database/list1"
        ;;
    many-notes)
        awk -v end="$end" 'BEGIN {
            printf "Noted task\r\n\r\n3\r\n0\r\n\r\n\r\n\r\n\r\n0\r\n0\r\n"
            for (i = 1; i <= 1000000; i++) printf "note line %d\r\n", i
            printf "%s\r\n", end }' >"$dir/database/list1.new"
        cat "$dir/database/list1" >>"$dir/database/list1.new"
        mv "$dir/database/list1.new" "$dir/database/list1"
        ;;
    big-settings)
        awk 'BEGIN { printf "[Filler]\r\n"; for (i = 1; i <= 200000; i++) printf "Key%06d=value %d\r\n", i, i }' \
            >>"$dir/settings.ini"
        ;;
    esac
    programs+=("$dir/devuzud-irir")
done
"$build/bench/startup_to_window" "$runs" "${programs[@]}" | awk -v work="$work/" '
    { sub(work, "", $1); sub("/devuzud-irir", "", $1); ms[$1] = $2; kb[$1] = $3 }
    END {
        split("plain long-line many-notes big-settings", order, " ")
        for (i = 1; i <= 4; i++)
            printf "start-up, %s: %.1f ms, %.1f MB resident, %.2f times the plain start\n", order[i],
                ms[order[i]], kb[order[i]] / 1024, ms["plain"] > 0 ? ms[order[i]] / ms["plain"] : 0
    }'
