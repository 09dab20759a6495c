#!/usr/bin/env bash
# End-to-end scenarios: the real program on a virtual X server, each scenario in a fresh data folder
# (the program keeps its data beside its executable). Prints "PASS name" or "FAIL name: why" for each
# and ends with "N passed, M failed"; the exit status is non-zero when anything failed.
#
#   tests/e2e/run_e2e.sh <path of the built devuzud-irir>
#
# Needs Xvfb and xdotool (scripts/deps.sh installs them). No window manager runs, so the keyboard
# focus is given to a window directly before keys are sent to it.
set -u

exe=${1:-}
if [ -z "$exe" ] || [ ! -x "$exe" ]; then
    echo "usage: $0 <path of the built devuzud-irir>" >&2
    exit 2
fi
exe=$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
langdir=$(cd "$here/../../lang" 2>/dev/null && pwd) || {
    echo "no lang/ folder beside tests/ (looked in $here/../../lang)" >&2
    exit 2
}
for tool in Xvfb xdotool timeout chromium pdftotext; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is missing (scripts/deps.sh installs it)" >&2
        exit 2
    fi
done

readonly TITLE="Devuzud Irir"
readonly MARKER='LACrestoreAR$'

tmp=$(mktemp -d "${TMPDIR:-/tmp}/dz-e2e.XXXXXX")
xvfb_pid=""
pids=() # every program process started here, ended on the way out

cleanup() {
    local p
    for p in "${pids[@]}"; do
        end_group "$p"
    done
    if [ -n "$xvfb_pid" ]; then
        kill -TERM "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# --- the X server ---------------------------------------------------------------------------------

# Xvfb picks a free display itself and writes its number once it accepts clients. Without -noreset
# the server resets whenever its last client leaves, and a program connecting just then is dropped.
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
for _ in $(seq 100); do
    display=$(tr -dc '0-9' <"$tmp/display")
    [ -n "$display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$tmp/xvfb.log" >&2
    exit 2
fi
export DISPLAY=":$display"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Every start writes its log-on entry: into the scenario's folder, never the user's own.
export XDG_CONFIG_HOME="$tmp/xdg-home" XDG_CONFIG_DIRS="$tmp/xdg-system"
unset WAYLAND_DISPLAY
# The programs run with a working directory other than their own folder.
cd "$tmp" || exit 2

# --- helpers --------------------------------------------------------------------------------------

reason=""
fail() {
    reason=$*
    return 1
}

# A fresh folder with the program and its language pack; prints its path.
new_folder() {
    local dir="$tmp/$1"
    mkdir -p "$dir"
    cp "$exe" "$dir/devuzud-irir"
    cp -r "$langdir" "$dir/lang"
    echo "$dir"
}

# Starts the program of a folder in the background, in a process group of its own so that nothing it
# starts outlives the scenario; its pid (and group id) lands in $started.
started=""
start_program() {
    local dir=$1
    shift
    setsid "$dir/devuzud-irir" "$@" >>"$dir.log" 2>&1 &
    started=$!
    pids+=("$started")
}

# The visible main window of process $1, waited for up to $2 seconds; its id lands in $window.
window=""
wait_window() {
    local pid=$1 deadline=$((SECONDS + $2))
    window=""
    while [ "$SECONDS" -le "$deadline" ]; do
        window=$(timeout 5 xdotool search --onlyvisible --pid "$pid" --name "$TITLE" 2>/dev/null | head -n 1)
        [ -n "$window" ] && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# A reaped process leaves the list, so that its number, once reused, is never signalled.
forget() {
    local p kept=()
    for p in "${pids[@]}"; do
        [ "$p" = "$1" ] || kept+=("$p")
    done
    pids=("${kept[@]}")
}

# Waits up to $2 seconds for process $1 to end; its exit status lands in $status.
status=""
wait_exit() {
    local pid=$1 deadline=$((SECONDS + $2))
    while kill -0 "$pid" 2>/dev/null; do
        [ "$SECONDS" -gt "$deadline" ] && return 1
        sleep 0.05
    done
    wait "$pid" 2>/dev/null
    status=$?
    forget "$pid"
    return 0
}

end_group() {
    kill -CONT -- "-$1" "$1" 2>/dev/null
    kill -KILL -- "-$1" "$1" 2>/dev/null
}

stop_program() {
    end_group "$1"
    wait "$1" 2>/dev/null
    forget "$1"
}

# The value of a key in an ini file, sections and keys matched without regard to case, as the
# settings routines read it; empty with status 1 when the key is not there.
ini_value() {
    awk -v section="$2" -v key="$3" '
        { sub(/\r$/, "") }
        /^\[.*\]/ { inside = (tolower(substr($0, 2, index($0, "]") - 2)) == tolower(section)); next }
        inside && index($0, "=") > 0 {
            k = substr($0, 1, index($0, "=") - 1)
            if (tolower(k) == tolower(key)) { print substr($0, index($0, "=") + 1); found = 1; exit }
        }
        END { exit !found }' "$1"
}

# Text number $1 of the language pack: the "n=text" lines after the "$$ STRINGS $$" marker.
lang_string() {
    awk -v n="$1" '
        { sub(/\r$/, "") }
        $0 == "$$ STRINGS $$" { strings = 1; next }
        strings && index($0, n "=") == 1 { print substr($0, length(n) + 2); exit }' "$langdir/englishlite.lng"
}

# Lines $@, each ended with CR LF, as the data files hold them.
crlf_lines() {
    printf '%s\r\n' "$@"
}

# One task block of a list file: text, type, priority, done, the four reserved lines (empty), then
# the rest of the arguments (due-date group, reminder group, notes lines) and the end line.
readonly END_LINE='345~\|**[NotesEnd]* .*|/22`'
task_block() {
    local text=$1 type=$2 priority=$3 done=$4
    shift 4
    crlf_lines "$text" "$type" "$priority" "$done" "" "" "" "" "$@" "$END_LINE"
}

# Milliseconds since the epoch, without starting a process.
now_ms() {
    local us=${EPOCHREALTIME//[!0-9]/}
    echo $((us / 1000))
}

# Waits up to $3 seconds until file $1 holds exactly the bytes of file $2.
wait_same() {
    local deadline=$((SECONDS + $3))
    while [ "$SECONDS" -le "$deadline" ]; do
        cmp -s "$1" "$2" && return 0
        sleep 0.1
    done
    return 1
}

describe() {
    if [ -f "$1" ]; then
        od -c "$1" | head -n 4 | tr -s ' \n' ' '
    else
        echo "missing"
    fi
}

# The server keeps its state between scenarios (-noreset), so keys and buttons that a scenario may
# leave pressed are let go: xdotool stops half-way through alt+F4 when the window goes away with the
# keys still down, and a held key repeats into the next program.
release_input() {
    timeout 5 xdotool keyup alt F4 >/dev/null 2>&1
    timeout 5 xdotool mouseup 1 >/dev/null 2>&1
}

log_tail() {
    [ -s "$1" ] && tail -n 5 "$1" | sed 's/^/  | /'
}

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
    local key value wx="" wy=""
    while IFS='=' read -r key value; do
        case $key in
        X) wx=$value ;;
        Y) wy=$value ;;
        esac
    done < <(timeout 5 xdotool getwindowgeometry --shell "$window" 2>/dev/null)
    [[ "$wx" =~ ^-?[0-9]+$ && "$wy" =~ ^-?[0-9]+$ ]] || fail "no geometry for window $window" || return 1
    # Offsets measured on the window as laid out by default: the first task row sits under the task
    # view's header (menu bar, toolbar, header); "Beta" is the second root row of the tree.
    local x0=$((wx + 320)) y0=$((wy + 92)) x1=$((wx + 60)) y1=$((wy + 124))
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
    [ ! -e "$dir/failsafe/list1" ] && [ ! -e "$dir/failsafe/list2" ] ||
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

    local begin elapsed w found=""
    begin=$(now_ms)
    start_program "$dir"
    pid=$started
    while :; do
        for w in $(timeout 5 xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            [ "$(timeout 5 xdotool getwindowname "$w" 2>/dev/null)" = "$caption" ] && found=$w
        done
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

# --- run ------------------------------------------------------------------------------------------

passed=0
failed=0
run() {
    local name=$1
    reason=""
    if "$2" && [ -z "$reason" ]; then
        echo "PASS $name"
        passed=$((passed + 1))
    else
        echo "FAIL $name: ${reason:-unknown}"
        log_tail "$tmp/$3.log"
        failed=$((failed + 1))
    fi
    local p
    for p in "${pids[@]}"; do
        stop_program "$p"
    done
    release_input
}

run "first start shows the window and writes the default files" first_start first-start
run "second start hands over through the marker and ends" second_start second-start
run "Alt+F4 ends the program and writes the exit settings" alt_f4_exits alt-f4
run "a real mouse drag of a task onto another list moves it on disk" drag_task_to_list drag-task
run "a drag cancelled with Esc moves nothing; the same drag completed moves the task" cancelled_drag_then_drag drag-task
run "a one-time reminder in the past opens its window at once and is used up on disk" past_reminder past-reminder

# Find, export and quick print.
. "$here/find_export.sh"
# The list editor.
. "$here/lists.sh"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
