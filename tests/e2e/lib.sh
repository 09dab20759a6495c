# Helpers of the end-to-end scripts (run_e2e.sh, desktop_e2e.sh and the scenario files they read): the
# virtual X server, the program's folders and processes, its windows, the keys and clicks sent to them,
# the files it writes, and the running of scenarios.
#
# The sourcing script sets $here (this folder) first, then calls take_program_argument with its first
# argument (which sets $exe, the built program as an absolute path) and start_session once.

readonly TITLE="Devuzud Irir"
readonly MARKER='LACrestoreAR$'

langdir=$(cd "$here/../../lang" 2>/dev/null && pwd) || {
    echo "no lang/ folder beside tests/ (looked in $here/../../lang)" >&2
    exit 2
}

# Sets $exe to the built program named by $1, as an absolute path; ends the script with its usage when
# $1 names no executable.
take_program_argument() {
    exe=${1:-}
    if [ -z "$exe" ] || [ ! -x "$exe" ]; then
        echo "usage: $0 <path of the built devuzud-irir>" >&2
        exit 2
    fi
    exe=$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")
}

# Stops the run unless every tool named is on the PATH.
need_tools() {
    local tool
    for tool; do
        command -v "$tool" >/dev/null 2>&1 || {
            echo "$tool is missing (scripts/deps.sh installs it)" >&2
            exit 2
        }
    done
}

tmp=""
xvfb_pid=""
tray_pid=""
pids=()   # every program process started here, ended on the way out
mounts=() # file systems mounted by scenarios, unmounted on the way out

cleanup() {
    local p
    for p in "${pids[@]}"; do
        end_group "$p"
    done
    stop_tray
    if [ -n "$xvfb_pid" ]; then
        kill -TERM "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    for p in "${mounts[@]}"; do
        umount -l "$p" 2>/dev/null
    done
    [ -n "$tmp" ] && rm -rf "$tmp"
}

# A scratch folder ($tmp, named after $1), a virtual X server and the environment every program of the
# run sees; all of it goes away on the way out.
start_session() {
    tmp=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
    trap cleanup EXIT
    trap 'exit 130' INT TERM
    # Xvfb picks a free display itself and writes its number once it accepts clients. Without -noreset
    # the server resets whenever its last client leaves, and a program connecting just then is dropped.
    Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local display="" _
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
    # Every start writes its log-on entry: into the run's folder, never the user's own or /etc.
    export XDG_CONFIG_HOME="$tmp/xdg-home" XDG_CONFIG_DIRS="$tmp/xdg-system"
    # Nothing reaches the desktop session of whoever runs the tests.
    unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
    # The programs run with a working directory other than their own folder.
    cd "$tmp" || exit 2
}

# --- scenarios --------------------------------------------------------------------------------------

reason=""
fail() {
    reason=$*
    return 1
}

# A scenario that this machine cannot run (`skip "why" || return`) is reported as skipped, not passed.
readonly SKIPPED=77
skip() {
    reason=$*
    return "$SKIPPED"
}

log_tail() {
    [ -s "$1" ] && tail -n 5 "$1" | sed 's/^/  | /'
}

# The server keeps its state between scenarios (-noreset), so keys and buttons that a scenario may
# leave pressed are let go: xdotool stops half-way through alt+F4 when the window goes away with the
# keys still down, and a held key repeats into the next program.
release_input() {
    timeout 5 xdotool keyup ctrl alt shift super F4 s >/dev/null 2>&1
    timeout 5 xdotool mouseup 1 >/dev/null 2>&1
}

# run "what it shows" function folder: runs one scenario and reports it; the log of the program
# started in folder $tmp/<folder> is shown when it fails. Every program it started is ended after it.
passed=0
failed=0
run() {
    local name=$1 rc
    reason=""
    "$2"
    rc=$?
    if [ "$rc" -eq "$SKIPPED" ]; then
        echo "SKIP $name: $reason"
    elif [ "$rc" -eq 0 ] && [ -z "$reason" ]; then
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

# The last line of a run; the status is non-zero when anything failed.
finish() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}

# --- the program's folders and processes ------------------------------------------------------------

# The module the program loads when it first syncs, reads or writes a calendar or prints, beside it.
on_demand_module() {
    echo "$(dirname "$exe")/devuzud-irir-ondemand.so"
}

# The program and the module it loads on first use, into folder $1.
copy_program() {
    cp "$exe" "$1/devuzud-irir" && cp "$(on_demand_module)" "$1/"
}

# A fresh folder with the program and its language pack; prints its path.
new_folder() {
    local dir="$tmp/$1"
    mkdir -p "$dir"
    copy_program "$dir"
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

# A notification area (trayer) at the bottom of the screen, waited for until it shows.
start_tray() {
    trayer --edge bottom --align center --widthtype pixel --width 120 --height 32 --SetDockType false \
        >"$tmp/trayer.log" 2>&1 &
    tray_pid=$!
    local _
    for _ in $(seq 100); do
        [ -n "$(timeout 5 xdotool search --onlyvisible --class trayer 2>/dev/null)" ] && return 0
        sleep 0.1
    done
    return 1
}

stop_tray() {
    [ -n "$tray_pid" ] || return 0
    kill -TERM "$tray_pid" 2>/dev/null
    wait "$tray_pid" 2>/dev/null
    tray_pid=""
}

# --- windows ----------------------------------------------------------------------------------------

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

# The visible window of process $1 titled exactly $2, other than window $3; its id lands in $dialog
# (the last one when there are several).
dialog=""
find_dialog() {
    local w
    dialog=""
    for w in $(timeout 5 xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        [ "$w" != "${3:-}" ] && [ "$(timeout 5 xdotool getwindowname "$w" 2>/dev/null)" = "$2" ] && dialog=$w
    done
    [ -n "$dialog" ]
}

# The same, waited for up to $3 seconds while the process lives; other than window $4.
wait_dialog() {
    local deadline=$((SECONDS + $3))
    while [ "$SECONDS" -le "$deadline" ]; do
        find_dialog "$1" "$2" "${4:-}" && return 0
        kill -0 "$1" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# The names of the visible windows of process $1, one a line.
window_names() {
    local w
    for w in $(timeout 5 xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        timeout 5 xdotool getwindowname "$w" 2>/dev/null
    done
}

# Window $1's left, top, width and height in $gx $gy $gw $gh (client area: no window manager draws
# frames here); fails when the window has none.
gx=""
gy=""
gw=""
gh=""
geometry() {
    local key value
    gx="" gy="" gw="" gh=""
    while IFS='=' read -r key value; do
        case $key in
        X) gx=$value ;;
        Y) gy=$value ;;
        WIDTH) gw=$value ;;
        HEIGHT) gh=$value ;;
        esac
    done < <(timeout 5 xdotool getwindowgeometry --shell "$1" 2>/dev/null)
    [[ "$gx" =~ ^-?[0-9]+$ && "$gy" =~ ^-?[0-9]+$ && "$gh" =~ ^[0-9]+$ ]]
}

# --- keys and the mouse -----------------------------------------------------------------------------

# Sends keys $2... to window $1 after giving it the focus.
keys_to() {
    local w=$1
    shift
    timeout 5 xdotool windowfocus --sync "$w" >/dev/null 2>&1
    # Modifiers of the keys before are let go first: xdotool's --clearmodifiers puts back whatever
    # it finds still down, which turned a following Escape into Alt+Escape.
    timeout 5 xdotool keyup alt ctrl shift super >/dev/null 2>&1
    timeout 5 xdotool key "$@" >/dev/null 2>&1
}

# Ctrl+key $2 to window $1, pressed and let go one by one, so that no key stays down while the
# modal window it opens takes over (a held key would repeat into that window).
ctrl_key() {
    timeout 5 xdotool windowfocus --sync "$1" >/dev/null 2>&1
    timeout 5 xdotool keydown ctrl keydown "$2" >/dev/null 2>&1
    timeout 5 xdotool keyup "$2" keyup ctrl >/dev/null 2>&1
}

# Focuses window $1 and types $2 into whatever has the focus there, then Return.
type_enter() {
    timeout 5 xdotool windowfocus --sync "$1" >/dev/null 2>&1
    [ -n "$2" ] && timeout 10 xdotool type --delay 15 "$2" >/dev/null 2>&1
    timeout 5 xdotool key Return >/dev/null 2>&1
}

# A click of button $3 at $1,$2 made the way a hand makes it: the pointer comes to rest first.
click_at() {
    timeout 5 xdotool mousemove "$1" "$2" >/dev/null 2>&1
    sleep 0.3
    timeout 5 xdotool click "$3" >/dev/null 2>&1
}

# --- files ------------------------------------------------------------------------------------------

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

# The caption of control $1 of the main window in the language pack, as a screen reader says it
# (without the & of its access key).
caption() {
    awk -v name="$1" '
        { sub(/\r$/, "") }
        $0 == "[Captions]" { inside = 1; next }
        $0 == "[TooltipText]" { exit }
        inside && index($0, name "=") == 1 { t = substr($0, length(name) + 2); gsub(/&/, "", t); print t; exit }' \
        "$langdir/englishlite.lng"
}

# The program of process $1 driven or read through the accessibility bus: atspi.py's commands.
atspi() {
    /usr/bin/python3 "$here/atspi.py" "$@"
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

# True when key $3 of section $2 in settings file $1 reads $4.
ini_is() {
    [ "$(ini_value "$1" "$2" "$3")" = "$4" ]
}

# Runs command $2... every tenth of a second until it succeeds, for up to $1 seconds.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    while [ "$SECONDS" -le "$deadline" ]; do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Waits up to $3 seconds until file $1 holds exactly the bytes of file $2.
wait_same() {
    wait_until "$3" cmp -s "$1" "$2"
}

# Waits up to $3 seconds for file $1 to hold the line $2.
wait_line() {
    wait_until "$3" grep -qxF -- "$2" "$1" 2>/dev/null
}

describe() {
    if [ -f "$1" ]; then
        od -c "$1" | head -n 4 | tr -s ' \n' ' '
    else
        echo "missing"
    fi
}
