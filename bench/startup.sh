#!/usr/bin/env bash
# Start-up to the shown main window of the real program, each database in its own folder, measured in
# turns: an empty database, 10,000 tasks in 100 lists, 100,000 tasks in 100 lists. Prints the medians,
# the resident memory and the ratio of the 10,000-task start to the empty start.
# Usage: bench/startup.sh BUILD_DIR [RUNS]   (after a build; starts its own Xvfb)
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
runs="${2:-9}"
src="$(cd "$(dirname "$0")/.." && pwd)"
work=$(mktemp -d)
# Xvfb picks a free display and writes its number once it accepts connections.
exec 3<> <(:)
Xvfb -noreset -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
read -r -t 10 display <&3
export DISPLAY=":$display"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Every start writes its log-on entry: into the work folder, never the user's own.
export XDG_CONFIG_HOME="$work/xdg-home" XDG_CONFIG_DIRS="$work/xdg-system"
programs=()
for tasks in 0 10000 100000; do
    dir="$work/$tasks"
    mkdir -p "$dir"
    cp "$build/app/devuzud-irir" "$dir/"
    cp -r "$src/lang" "$dir/"
    [ "$tasks" -eq 0 ] || "$build/bench/gendb" "$dir" 100 "$tasks"
    programs+=("$dir/devuzud-irir")
done
"$build/bench/startup_to_window" "$runs" "${programs[@]}" | awk -v work="$work/" '
    { sub(work, "", $1); sub("/devuzud-irir", "", $1); ms[$1] = $2; kb[$1] = $3 }
    END {
        split("0 10000 100000", order, " ")
        for (i = 1; i <= 3; i++)
            printf "start-up, %s tasks: %.1f ms, %.1f MB resident\n", order[i], ms[order[i]], kb[order[i]] / 1024
        if (ms["0"] > 0) printf "ratio of the 10000-task start to the empty start: %.2f\n", ms["10000"] / ms["0"]
    }'
