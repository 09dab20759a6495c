#!/usr/bin/env bash
# The real program as a native Wayland client of a headless compositor (weston), on a private session
# bus with the accessibility bus: started, a task added and the program left through File, Exit, each
# driven through the accessibility interface (Wayland gives test programs no key injection). Also what
# the desktop does not offer: the settings window says the hotkey cannot work, and always on top is
# shown unavailable.
#
#   tests/e2e/wayland_e2e.sh <path of the built devuzud-irir>
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib.sh
. "$here/lib.sh"
take_program_argument "${1:-}"
need_tools weston dbus-run-session python3 timeout
# A session bus of our own, so that nothing reaches the desktop of whoever runs the tests.
if [ -z "${DZ_PRIVATE_BUS:-}" ]; then
    DZ_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@"
fi

compositor_pid=""
stop_compositor() {
    [ -n "$compositor_pid" ] && kill -TERM "$compositor_pid" 2>/dev/null && wait "$compositor_pid" 2>/dev/null
    cleanup
}

tmp=$(mktemp -d "${TMPDIR:-/tmp}/dz-wayland.XXXXXX")
trap stop_compositor EXIT
trap 'exit 130' INT TERM
export XDG_RUNTIME_DIR="$tmp/runtime" XDG_CONFIG_HOME="$tmp/xdg-home" XDG_CONFIG_DIRS="$tmp/xdg-system"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The accessibility bus that the session bus starts puts its socket under the run's folder, not one
# under the home folder that a run beside this one would share.
dbus-update-activation-environment XDG_RUNTIME_DIR
weston --backend=headless-backend.so --socket=wayland-dz --idle-time=0 --width=1280 --height=1024 \
    >"$tmp/weston.log" 2>&1 &
compositor_pid=$!
wait_until 20 test -S "$XDG_RUNTIME_DIR/wayland-dz" || {
    echo "weston did not start:" >&2
    tail -n 20 "$tmp/weston.log" >&2
    exit 2
}
# Only the Wayland display exists: a program that fell back to X11 could not start at all.
unset DISPLAY
export WAYLAND_DISPLAY=wayland-dz QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
cd "$tmp" || exit 2

native_wayland() {
    local dir pid name
    dir=$(new_folder wayland)
    start_program "$dir"
    pid=$started
    atspi "$pid" wait-name "$TITLE" frame || fail "no window titled \"$TITLE\" on the accessibility bus" || return 1
    grep -q 'qwayland' "/proc/$pid/maps" || fail "the Wayland platform plugin is not loaded" || return 1

    # What this compositor does not offer is said: always on top is unavailable ...
    atspi "$pid" enabled "$(caption mnuAlwaysOnTop)" "menu item" &&
        fail "always on top is offered although the compositor cannot keep a window on top" && return 1
    # ... and the settings window says that the hotkey cannot work here.
    atspi "$pid" press-item "$(caption mnuSettings)" || fail "no Settings command" || return 1
    atspi "$pid" wait-name "$(lang_string 301)" label ||
        fail "the settings window does not say that the desktop gives no global keys" || return 1
    atspi "$pid" press "$(lang_string 9)" "push button" || fail "no Cancel button in the settings window" || return 1

    # A task added through the task editor.
    name="Written under Wayland"
    atspi "$pid" press-item "$(caption mnuAddTask)" || fail "no Add task command" || return 1
    atspi "$pid" type "$name" "$(lang_string 15)" || fail "the task editor's text box did not take the text" || return 1
    atspi "$pid" press "OK" "push button" || fail "no OK button in the task editor" || return 1
    wait_line "$dir/database/list1" "$name"$'\r' 10 || fail "the task did not reach database/list1" || return 1

    # The orderly exit.
    atspi "$pid" press-item "$(caption mnuExit)" || fail "no Exit command" || return 1
    wait_exit "$pid" 15 || fail "the program did not end after File, Exit" || return 1
    [ "$status" -eq 0 ] || fail "the program ended with status $status" || return 1
    ini_is "$dir/settings.ini" General SortDescending 0 || fail "the exit did not save the settings" || return 1
}

run "native Wayland client: start, add a task, exit" native_wayland wayland
finish
