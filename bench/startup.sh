#!/usr/bin/env bash
# Start-up to the shown main window with 10,000 tasks in 100 lists and with 100,000 tasks.
# Usage: bench/startup.sh BUILD_DIR   (after a build; starts its own Xvfb)
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
src="$(cd "$(dirname "$0")/.." && pwd)"
work=$(mktemp -d)
# Xvfb picks a free display and writes its number once it accepts connections.
exec 3<> <(:)
Xvfb -noreset -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
read -r -t 10 display <&3
export DISPLAY=":$display"
# Every start writes its log-on entry: into the work folder, never the user's own.
export XDG_CONFIG_HOME="$work/xdg-home" XDG_CONFIG_DIRS="$work/xdg-system"
for tasks in 10000 100000; do
    dir="$work/$tasks"
    mkdir -p "$dir"
    cp "$build/app/devuzud-irir" "$dir/"
    cp -r "$src/lang" "$dir/"
    "$build/bench/gendb" "$dir" 100 "$tasks"
    echo "== $tasks tasks in 100 lists"
    "$build/bench/startup_to_window" "$dir/devuzud-irir" 7
done
