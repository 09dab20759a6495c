#!/usr/bin/env bash
# Screen readers: the real program on a virtual X server, walked through the accessibility bus
# (AT-SPI) of a private session bus as a screen reader walks it. Every control shown in the main
# window, a reminder window, the task editor, the list editor, the settings window and the find
# window must have a name; the run fails on the first window with a control that has none and names it.
#
#   tests/e2e/accessibility_e2e.sh <path of the built devuzud-irir>
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib.sh
. "$here/lib.sh"
take_program_argument "${1:-}"
need_tools Xvfb dbus-run-session timeout
if [ -z "${DZ_PRIVATE_BUS:-}" ]; then
    DZ_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
bus=$DBUS_SESSION_BUS_ADDRESS
start_session dz-a11y
# The session keeps nothing of the caller's desktop; the private bus is ours.
export DBUS_SESSION_BUS_ADDRESS=$bus QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The accessibility bus that the session bus starts puts its socket under the run's folder, not one
# under the home folder that a run beside this one would share.
dbus-update-activation-environment XDG_RUNTIME_DIR

# Fails with the controls that have no name, the window named $2 of process $1 being open.
all_named() {
    local out
    out=$(atspi "$1" unnamed 2>&1) || fail "in $2: $(echo "$out" | tr '\n' ';')"
}

every_control_named() {
    local dir pid title
    dir=$(new_folder a11y)
    mkdir -p "$dir/database"
    crlf_lines "Work" 1 list1 none >"$dir/database/tree.txt"
    {
        task_block "Call the bank" "" 4 0 1 2026 1 5 0
        task_block "Done already" "" 3 1 0 0
        # A one-time reminder in the past: its window opens at the first tick.
        task_block "Pay the rent" "" 3 0 0 1 9 0 0 2020 1 1
    } >"$dir/database/list1"
    start_program "$dir"
    pid=$started
    atspi "$pid" wait-name "$TITLE" frame || fail "no window titled \"$TITLE\" on the accessibility bus" || return 1
    title="$(lang_string 53) (Work)"
    atspi "$pid" wait-name "$title" || fail "no reminder window \"$title\" on the accessibility bus" || return 1
    all_named "$pid" "the main window and the reminder window" || return 1

    # Each dialog: opened by its menu command, checked, closed with its Cancel (or Close) button.
    local item close
    for item in mnuAddTask:9 mnuAddRootList:9 mnuSettings:9 mnuFindTask:1; do
        close=$(lang_string "${item#*:}")
        close=${close//&/}
        item=${item%%:*}
        title=$(caption "$item")
        atspi "$pid" press-item "$title" || fail "no menu command \"$title\"" || return 1
        atspi "$pid" wait-name "$close" "push button" || fail "\"$title\" opened no window" || return 1
        all_named "$pid" "the window of \"$title\"" || return 1
        atspi "$pid" press "$close" "push button" || fail "the window of \"$title\" did not close" || return 1
    done
}

run "every control shown has a name for screen readers" every_control_named a11y
finish
