#!/usr/bin/env bash
# End-to-end scenarios: the real program on a virtual X server, each scenario in a fresh data folder
# (the program keeps its data beside its executable). Prints "PASS name" or "FAIL name: why" for each
# and ends with "N passed, M failed"; the exit status is non-zero when anything failed.
#
#   tests/e2e/run_e2e.sh <path of the built devuzud-irir> [scenario file...]
#
# Scenario files run in place of the scenarios below: each is sourced after the helpers and calls
# `run` for each of its scenarios, so that a family of scenarios can live in a file of its own.
#
# Needs Xvfb and xdotool (scripts/deps.sh installs them). No window manager runs, so the keyboard
# focus is given to a window directly before keys are sent to it.
set -u

scenario_files=()
for f in "${@:2}"; do
    [ -f "$f" ] || {
        echo "no scenario file $f" >&2
        exit 2
    }
    scenario_files+=("$(cd "$(dirname "$f")" && pwd)/$(basename "$f")")
done
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib.sh
. "$here/lib.sh"
take_program_argument "${1:-}"
need_tools Xvfb xdotool timeout chromium pdftotext
start_session dz-e2e

# --- scenarios ------------------------------------------------------------------------------------

first_start() {
    local dir pid
    dir=$(new_folder first-start)
    start_program "$dir"
    pid=$started
    wait_window "$pid" 10 || fail "no visible window titled \"$TITLE\" within 10 s" || return 1
    local f
    for f in settings.ini database/tree.txt database/tasktypes.txt; do
        [ -f "$dir/$f" ] || fail "$f was not written" || return 1
    done
    local name
    name=$(lang_string 14)
    [ -n "$name" ] || fail "text 14 not found in lang/englishlite.lng" || return 1
    printf '%s\r\n' "$name" 3 list1 none >"$tmp/tree.expected"
    cmp -s "$tmp/tree.expected" "$dir/database/tree.txt" ||
        fail "tree.txt is $(od -c "$dir/database/tree.txt" | head -n 3 | tr -s ' \n' ' '), expected \"$name\", 3, list1, none with CR LF" ||
        return 1
    kill -0 "$pid" 2>/dev/null || fail "the program ended by itself" || return 1
    stop_program "$pid"
}

second_start() {
    local dir first
    dir=$(new_folder second-start)
    start_program "$dir"
    first=$started
    wait_window "$first" 10 || fail "the first copy shows no window within 10 s" || return 1
    # The first copy stands still meanwhile, so that it cannot pick the marker up before we look.
    kill -STOP "$first"
    start_program "$dir"
    local second=$started
    if ! wait_exit "$second" 5; then
        kill -CONT "$first"
        fail "the second copy was still running after 5 s"
        return 1
    fi
    local marker_state="missing"
    if [ -f "$dir/$MARKER" ]; then
        printf '%s\r\n' "$MARKER" >"$tmp/marker.expected"
        if cmp -s "$tmp/marker.expected" "$dir/$MARKER"; then
            marker_state="ok"
        else
            marker_state="holds $(od -c "$dir/$MARKER" | head -n 2 | tr -s ' \n' ' ')"
        fi
    fi
    kill -CONT "$first"
    [ "$status" -eq 0 ] || fail "the second copy ended with exit code $status" || return 1
    [ "$marker_state" = "ok" ] || fail "the marker file $MARKER is $marker_state" || return 1
    sleep 0.3
    kill -0 "$first" 2>/dev/null || fail "the first copy ended" || return 1
    stop_program "$first"
}

# A start whose theme pictures were kept by the one before loads neither Qt's image-format plugins nor
# what the program loads on first use (syncing, calendars, the secret store, printing) with its
# libraries: each cost every start several milliseconds.
lean_start() {
    local dir pid cache="$tmp/kept-pictures-cache"
    dir=$(new_folder kept-pictures)
    XDG_CACHE_HOME="$cache" start_program "$dir"
    pid=$started
    wait_window "$pid" 10 || fail "the first start shows no window within 10 s" || return 1
    local deadline=$((SECONDS + 10))
    until [ -s "$cache/devuzud-irir/theme-pictures" ]; do
        [ "$SECONDS" -le "$deadline" ] || fail "the theme pictures were not kept within 10 s" || return 1
        sleep 0.1
    done
    stop_program "$pid"
    XDG_CACHE_HOME="$cache" start_program "$dir"
    pid=$started
    wait_window "$pid" 10 || fail "the second start shows no window within 10 s" || return 1
    sleep 0.5 # the first frame is painted
    local loaded
    loaded=$(grep -oE '[^ ]*(/imageformats/|devuzud-irir-ondemand|libQt6Network|libQt6PrintSupport|libical|keychain)[^ ]*' \
        "/proc/$pid/maps" | sort -u | tr '\n' ' ')
    stop_program "$pid"
    [ -z "$loaded" ] || fail "the start loaded $loaded" || return 1
}

alt_f4_exits() {
    local dir pid
    dir=$(new_folder alt-f4)
    start_program "$dir"
    pid=$started
    wait_window "$pid" 10 || fail "no visible window within 10 s" || return 1
    # Without a window manager activation fails; giving the focus directly is what counts.
    timeout 5 xdotool windowactivate "$window" >/dev/null 2>&1
    local deadline=$((SECONDS + 10)) ended=""
    while [ "$SECONDS" -le "$deadline" ]; do
        timeout 5 xdotool windowfocus --sync "$window" >/dev/null 2>&1
        timeout 5 xdotool key --window "$window" alt+F4 >/dev/null 2>&1
        if wait_exit "$pid" 2; then
            ended=1
            break
        fi
    done
    [ -n "$ended" ] || fail "the program was still running 10 s after Alt+F4" || return 1
    [ "$status" -eq 0 ] || fail "the program ended with exit code $status" || return 1
    local ini="$dir/settings.ini" v
    v=$(ini_value "$ini" General SortDescending) || fail "no SortDescending under [General]" || return 1
    [ "$v" = "0" ] || fail "[General] SortDescending is \"$v\", expected 0" || return 1
    for key in frmMainX frmMainY; do
        v=$(ini_value "$ini" WindowPos "$key") || fail "no $key under [WindowPos]" || return 1
        [[ "$v" =~ ^-?[0-9]+$ ]] || fail "[WindowPos] $key is \"$v\", not a number" || return 1
    done
}

# Presses at x0,y0, moves slowly to x1,y1 and releases there; with "escape", presses Esc before the
# release, which cancels the drag.
mouse_drag() {
    local x0=$1 y0=$2 x1=$3 y1=$4 i
    timeout 5 xdotool mousemove "$x0" "$y0" mousedown 1 >/dev/null 2>&1
    sleep 0.1
    # A drag starts only beyond the drag distance, and its loop must see each motion event.
    for i in $(seq 1 12); do
        timeout 5 xdotool mousemove $((x0 + (x1 - x0) * i / 12)) $((y0 + (y1 - y0) * i / 12)) >/dev/null 2>&1
        sleep 0.1
    done
    timeout 5 xdotool mousemove $((x1 + 2)) "$y1" >/dev/null 2>&1
    sleep 0.1
    timeout 5 xdotool mousemove "$x1" "$y1" >/dev/null 2>&1
    sleep 0.1
    if [ "${5:-}" = escape ]; then
        timeout 5 xdotool key Escape >/dev/null 2>&1
        sleep 0.2
    fi
    timeout 5 xdotool mouseup 1 >/dev/null 2>&1
}

# The same drag cancelled with Esc first moves nothing; done again without Esc, it moves the task.
cancelled_drag_then_drag() {
    cancel_first=1 drag_task_to_list
}

# A press on the first task row, a slow drag onto the second root list of the tree and a release:
# both list files are rewritten with the task moved, all of its fields kept.
drag_task_to_list() {
    local dir pid
    dir=$(new_folder drag-task)
    mkdir -p "$dir/database"
    crlf_lines Alpha 1 list1 none Beta 1 list2 none >"$dir/database/tree.txt"
    # The rows are sorted by text with undone tasks first, so "Apple task" is the first row.
    task_block "Apple task" Errand 5 0 1 2031 4 5 0 "bring the receipt" >"$tmp/apple"
    task_block "Banana task" "" 3 0 0 0 >"$tmp/banana"
    task_block "Cherry task" "" 1 0 0 0 >"$tmp/cherry"
    cat "$tmp/apple" "$tmp/banana" >"$tmp/list1.before"
    cp "$tmp/list1.before" "$dir/database/list1"
    cp "$tmp/cherry" "$dir/database/list2"
    printf '[General]\r\nDisplayedTaskList=1\r\n' >"$dir/settings.ini"
    cp "$tmp/banana" "$tmp/list1.expected"
    cat "$tmp/cherry" "$tmp/apple" >"$tmp/list2.expected"

    start_program "$dir"
    pid=$started
    wait_window "$pid" 10 || fail "no visible window within 10 s" || return 1
    # Without a window manager the window has no frame: its geometry is that of its client area.
    geometry "$window" || fail "no geometry for window $window" || return 1
    # Offsets measured on the window as laid out by default: the first task row sits under the task
    # view's header (menu bar, toolbar, header); "Beta" is the second root row of the tree.
    local x0=$((gx + 320)) y0=$((gy + 92)) x1=$((gx + 60)) y1=$((gy + 124))
    sleep 0.3 # the list is shown just after the window

    if [ -n "${cancel_first:-}" ]; then
        # Esc while the button is still down over Beta: the drag is cancelled and nothing moves.
        mouse_drag "$x0" "$y0" "$x1" "$y1" escape
        sleep 1.5
        cmp -s "$dir/database/list1" "$tmp/list1.before" && cmp -s "$dir/database/list2" "$tmp/cherry" ||
            fail "a cancelled drag changed the lists" || return 1
    fi

    local attempt moved=""
    for attempt in 1 2 3; do
        mouse_drag "$x0" "$y0" "$x1" "$y1"
        if wait_same "$dir/database/list2" "$tmp/list2.expected" 3; then
            moved=1
            break
        fi
        # Only a drag that did nothing at all is tried again.
        if ! cmp -s "$dir/database/list1" "$tmp/list1.before" || ! cmp -s "$dir/database/list2" "$tmp/cherry"; then
            break
        fi
        kill -0 "$pid" 2>/dev/null || break
    done
    kill -0 "$pid" 2>/dev/null || fail "the program ended during the drag" || return 1
    [ -z "$moved" ] || [ "$attempt" -eq 1 ] || echo "  (the task moved at drag attempt $attempt)"
    [ -n "$moved" ] ||
        fail "after $attempt drag(s) list2 is $(describe "$dir/database/list2"), expected Cherry then Apple" ||
        return 1
    wait_same "$dir/database/list1" "$tmp/list1.expected" 3 ||
        fail "list1 is $(describe "$dir/database/list1"), expected only the Banana task" || return 1
    # A save removes its safety copy just after its file is in place: give it that moment.
    wait_until 3 test ! -e "$dir/failsafe/list1" -a ! -e "$dir/failsafe/list2" ||
        fail "a safety copy was left in failsafe/" || return 1
    stop_program "$pid"
}

# A one-time reminder dated in the past falls due at the first tick of the reminder timer: its window
# opens about a second after start-up and the list file is saved with the reminder used up.
past_reminder() {
    local dir pid
    dir=$(new_folder past-reminder)
    mkdir -p "$dir/database"
    crlf_lines Alpha 1 list1 none >"$dir/database/tree.txt"
    # Reminder group: once, at 09:00:00 on 1 January 2020.
    task_block "Call the bank" "" 3 0 0 1 9 0 0 2020 1 1 >"$dir/database/list1"
    task_block "Call the bank" "" 3 0 0 0 >"$tmp/reminder.expected"
    local caption
    caption="$(lang_string 53) (Alpha)"
    [ "$caption" != " (Alpha)" ] || fail "text 53 not found in lang/englishlite.lng" || return 1

    local begin elapsed found=""
    begin=$(now_ms)
    start_program "$dir"
    pid=$started
    while :; do
        find_dialog "$pid" "$caption" && found=$dialog
        elapsed=$(($(now_ms) - begin))
        [ -n "$found" ] && break
        [ "$elapsed" -gt 3000 ] && break
        kill -0 "$pid" 2>/dev/null || fail "the program ended by itself" || return 1
        sleep 0.05
    done
    [ -n "$found" ] || fail "no visible window titled \"$caption\" within 3 s" || return 1
    echo "  (reminder window shown ${elapsed} ms after the start)"
    wait_window "$pid" 2 || fail "the main window is not visible beside the reminder" || return 1
    [ "$window" != "$found" ] || fail "the reminder window is the main window" || return 1
    wait_same "$dir/database/list1" "$tmp/reminder.expected" 3 ||
        fail "list1 is $(describe "$dir/database/list1"), expected the task with reminder group 0" || return 1
    kill -0 "$pid" 2>/dev/null || fail "the program ended" || return 1
    stop_program "$pid"
}

# shellcheck source=full_disk.sh
. "$here/full_disk.sh"

# --- run ------------------------------------------------------------------------------------------

if [ "${#scenario_files[@]}" -gt 0 ]; then
    for f in "${scenario_files[@]}"; do
        # shellcheck source=/dev/null
        source "$f"
    done
    finish
    exit
fi

run "first start shows the window and writes the default files" first_start first-start
run "second start hands over through the marker and ends" second_start second-start
run "a start with kept theme pictures loads no image-format plugin and nothing it loads on first use" lean_start kept-pictures
run "Alt+F4 ends the program and writes the exit settings" alt_f4_exits alt-f4
run "a real mouse drag of a task onto another list moves it on disk" drag_task_to_list drag-task
run "a drag cancelled with Esc moves nothing; the same drag completed moves the task" cancelled_drag_then_drag drag-task
run "a one-time reminder in the past opens its window at once and is used up on disk" past_reminder past-reminder
run "on a full disk the start and a failed save leave every file whole and the save says why" full_disk small-disk/app

# Find, export and quick print.
. "$here/find_export.sh"
# The list editor.
. "$here/lists.sh"

# Scenarios kept in files of their own, each calling run itself.
for scenarios in "$here"/scenarios_*.sh; do
    [ -f "$scenarios" ] && . "$scenarios"
done

finish
