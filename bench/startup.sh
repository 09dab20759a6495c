#!/usr/bin/env bash
# Start-up to the shown main window of the real program, each database in its own folder, measured in
# turns: a bare Qt window (the reference: one empty QMainWindow), the same window with one line of text
# (the floor of any window that shows text), an empty database, 10,000, 100,000 and 300,000 tasks in
# 100 lists. Prints the medians, the resident memory and the ratios between them.
# Everything runs under its own session bus, as on any desktop: without one Qt spends tens of
# milliseconds looking for it, which users never pay.
# Usage: bench/startup.sh BUILD_DIR [RUNS]   (after a build; starts its own Xvfb and session bus)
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
# What a start keeps for the next (the theme's pictures) goes into the work folder too.
export XDG_CACHE_HOME="$work/cache"
sizes="0 10000 100000 300000"
programs=("$build/bench/bare_window" "$build/bench/text_window")
for tasks in $sizes; do
    dir="$work/$tasks"
    mkdir -p "$dir"
    cp "$build/app/devuzud-irir" "$build/app/devuzud-irir-ondemand.so" "$dir/"
    cp -r "$src/lang" "$dir/"
    [ "$tasks" -eq 0 ] || "$build/bench/gendb" "$dir" 100 "$tasks"
    programs+=("$dir/devuzud-irir")
done
# The session bus offers every service a desktop has except notifications: the large databases have
# reminders due, and a notification daemon started by one start and still drawing its notices would
# slow the next start measured, which a desktop's long-running daemon never does.
mkdir "$work/services"
for f in /usr/share/dbus-1/services/*.service /usr/local/share/dbus-1/services/*.service; do
    [ -f "$f" ] && ! grep -q '^Name=org.freedesktop.Notifications$' "$f" && ln -sf "$f" "$work/services/"
done
sed "s|<standard_session_servicedirs */>|<servicedir>$work/services</servicedir>|" /usr/share/dbus-1/session.conf \
    >"$work/session.conf"
dbus-run-session --config-file="$work/session.conf" -- "$build/bench/startup_to_window" "$runs" "${programs[@]}" |
    awk -v work="$work/" -v sizes="$sizes" '
    { sub(work, "", $1); sub("/devuzud-irir", "", $1); sub(/.*\/bare_window$/, "bare", $1)
      sub(/.*\/text_window$/, "text", $1)
      ms[$1] = $2; kb[$1] = $3 }
    END {
        printf "start-up, bare window: %.1f ms, %.1f MB resident\n", ms["bare"], kb["bare"] / 1024
        printf "start-up, window with a line of text: %.1f ms, %.1f MB resident\n", ms["text"], kb["text"] / 1024
        n = split(sizes, order, " ")
        for (i = 1; i <= n; i++)
            printf "start-up, %s tasks: %.1f ms, %.1f MB resident\n", order[i], ms[order[i]], kb[order[i]] / 1024
        if (ms["bare"] > 0) {
            printf "ratio of the window with a line of text to the bare window: %.2f\n", ms["text"] / ms["bare"]
            printf "ratio of the empty start to the bare window: %.2f\n", ms["0"] / ms["bare"]
        }
        if (ms["text"] > 0) printf "ratio of the empty start to the window with a line of text: %.2f\n", ms["0"] / ms["text"]
        if (ms["0"] > 0) {
            printf "ratio of the 10000-task start to the empty start: %.2f\n", ms["10000"] / ms["0"]
            printf "ratio of the 100000-task start to the empty start: %.2f\n", ms["100000"] / ms["0"]
        }
        if (kb["0"] > 0) printf "memory ratio of the 100000-task start to the empty start: %.2f\n", kb["100000"] / kb["0"]
    }'
# A safety copy left behind means a start was stopped in the middle of a save: the starts after it asked
# about the interrupted save instead of showing their tasks, and the figures are not those of the window.
for tasks in $sizes; do
    if [ -n "$(ls -A "$work/$tasks/failsafe" 2>/dev/null)" ]; then
        echo "start-up with $tasks tasks: a save was interrupted, the figures are not valid" >&2
        exit 1
    fi
done
