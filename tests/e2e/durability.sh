# Durability under real faults, sourced by run_e2e.sh (its helpers and its X server):
#
#   tests/e2e/run_e2e.sh <path of the built devuzud-irir> tests/e2e/durability.sh
#
# - kill -9 at random moments after a task is dropped onto a large list: after the next start the task
#   stands in exactly one list, never in none and never in both;
# - kill -9 at random moments after a list with a sub-list is removed: no list comes back emptied;
# - kill -9 at random moments after the settings window's OK: every key of the window keeps its old
#   value, or every one has its new value;
# - a start as an unprivileged user from a read-only application folder: the language pack is still
#   read beside the program while the data go to the user's data location;
# - a lock file that the user cannot open for writing (left by a run as root): a second start still
#   hands over and ends; a lock file the user cannot open at all stops the start with a message.
# The last two need root (to switch to the user "nobody" with setpriv) and are skipped without it.
# KILL_RUNS sets the number of kills of each kind (30 by default).

readonly MOVED_TASK="Apple moved task"

# A list file of $1 tasks "Big task 00001" onwards, written in one pass.
big_list() {
    awk -v n="$1" -v end="$END_LINE" 'BEGIN {
        for (i = 1; i <= n; i++)
            printf "Big task %05d\r\n\r\n3\r\n0\r\n\r\n\r\n\r\n\r\n0\r\n0\r\n%s\r\n", i, end
    }'
}

# How many times the moved task's text line stands in file $1 (0 for a missing file).
copies_in() {
    [ -f "$1" ] || {
        echo 0
        return
    }
    grep -c -x -F "$MOVED_TASK"$'\r' "$1"
}

# mouse_drag with shorter pauses, so that fifty drags fit in the time of a few scenarios.
quick_drag() {
    local x0=$1 y0=$2 x1=$3 y1=$4 i
    timeout 5 xdotool mousemove "$x0" "$y0" mousedown 1 >/dev/null 2>&1
    sleep 0.05
    for i in 1 2 3 4 5 6; do
        timeout 5 xdotool mousemove $((x0 + (x1 - x0) * i / 6)) $((y0 + (y1 - y0) * i / 6)) >/dev/null 2>&1
        sleep 0.05
    done
    timeout 5 xdotool mousemove $((x1 + 2)) "$y1" >/dev/null 2>&1
    sleep 0.05
    timeout 5 xdotool mousemove "$x1" "$y1" >/dev/null 2>&1
    sleep 0.05
    timeout 5 xdotool mouseup 1 >/dev/null 2>&1
}

# Kills process $1 after a random pause of 0 to $2 ms (kept in $delay) and lets go of the input.
delay=0
kill_after_random() {
    delay=$((RANDOM % ($2 + 1)))
    sleep "0.$(printf '%03d' "$delay")"
    kill -KILL "$1" 2>/dev/null
    stop_program "$1"
    release_input
}

# The task is dragged from a 3-task list onto a 5,000-task list and the program is killed 0-100 ms
# after the drop, again and again on the same X server. Each kill lands before the first save, between
# the two saves, or after both. The next start (without a question) must leave the task in exactly one
# file, and both files whole.
move_survives_kills() {
    local dir runs=${KILL_RUNS:-30}
    dir=$(new_folder kill-move)
    mkdir -p "$dir/database" "$dir/failsafe"
    crlf_lines Small 1 list1 none Big 1 list2 none >"$tmp/kill-tree"
    # Rows are sorted by text with undone tasks first: the moved task is the first row.
    { task_block "$MOVED_TASK" Errand 5 0 0 0 "its note"
      task_block "Banana task" "" 3 0 0 0
      task_block "Cherry task" "" 3 0 0 0; } >"$tmp/kill-list1"
    big_list 5000 >"$tmp/kill-list2"
    printf '[General]\r\nDisplayedTaskList=1\r\n' >"$tmp/kill-settings"

    local run_no pid src dst both=0 moved=0 stayed=0 lost=0 odd=0 drops=0 details="" names
    for run_no in $(seq 1 "$runs"); do
        cp "$tmp/kill-tree" "$dir/database/tree.txt"
        cp "$tmp/kill-list1" "$dir/database/list1"
        cp "$tmp/kill-list2" "$dir/database/list2"
        cp "$tmp/kill-settings" "$dir/settings.ini"
        rm -f "$dir/failsafe/"* "$dir/database/"*.?????? "$dir/$MARKER"
        start_program "$dir"
        pid=$started
        wait_window "$pid" 15 || fail "run $run_no: no visible window within 15 s" || return 1
        geometry "$window" || fail "run $run_no: no geometry for window $window" || return 1
        sleep 0.3 # the list is shown just after the window
        # The same offsets as the single drag scenario: the first task row, then the second root list.
        quick_drag $((gx + 320)) $((gy + 92)) $((gx + 60)) $((gy + 124))
        kill_after_random "$pid" 100
        [ "$(copies_in "$dir/database/list1")$(copies_in "$dir/database/list2")" = 11 ] && both=$((both + 1))
        # The next start finishes what the kill cut short, before its window shows, and asks nothing.
        start_program "$dir"
        pid=$started
        wait_window "$pid" 15 || fail "run $run_no: no visible window at the start after the kill" || return 1
        sleep 0.3
        names=$(window_names "$pid")
        stop_program "$pid"
        [ "$names" = "$TITLE" ] ||
            fail "run $run_no: the start after the kill showed \"$(tr '\n' '|' <<<"$names")\"" || return 1
        src=$(copies_in "$dir/database/list1")
        dst=$(copies_in "$dir/database/list2")
        case "$src$dst" in
        10) stayed=$((stayed + 1)) ;;
        01) moved=$((moved + 1)) ;;
        00)
            lost=$((lost + 1))
            details+=" run $run_no (${delay} ms): in neither file;"
            ;;
        *)
            odd=$((odd + 1))
            details+=" run $run_no (${delay} ms): $src copies in list1, $dst in list2;"
            ;;
        esac
        # Whole files: the 5,000 tasks (and the moved one, when it is there) and nothing torn.
        if [ "$(grep -c -x -F "$END_LINE"$'\r' "$dir/database/list2")" != $((5000 + dst)) ]; then
            odd=$((odd + 1))
            details+=" run $run_no: list2 does not hold $((5000 + dst)) whole tasks;"
        fi
    done
    drops=$((moved + both))
    echo "  ($runs kills: $both left the task in both files, which the next start put back; after the" \
        "next start $stayed stayed, $moved moved, $lost lost, $odd in both or torn)"
    [ "$lost" -eq 0 ] && [ "$odd" -eq 0 ] || fail "$lost lost, $odd damaged:$details" || return 1
    [ "$drops" -gt 0 ] || fail "no drop took effect in $runs runs: the drag never reached the tree" || return 1
}

# Whether the lists that tree file $1 names all have their whole file; the mismatches land in $details.
lists_whole() {
    local tree=$1 key ok=0
    for key in list2 list3; do
        grep -qxF "$key"$'\r' "$tree" || continue
        cmp -s "$dir/database/$key" "$tmp/kill-$key" || {
            details+=" $key named by $(basename "$(dirname "$tree")")/tree.txt but its file is $(describe "$dir/database/$key");"
            ok=1
        }
    done
    return "$ok"
}

# Waits up to 15 s for the main window of process $1, answering with key $2 the question that a start
# may ask first (a window of the same title, but message-box sized).
answer_then_wait_main() {
    local pid=$1 deadline=$((SECONDS + 15)) w
    while [ "$SECONDS" -le "$deadline" ]; do
        for w in $(timeout 5 xdotool search --onlyvisible --pid "$pid" --name "^$TITLE\$" 2>/dev/null); do
            geometry "$w" || continue
            if [ "$gw" -ge 600 ]; then
                window=$w
                return 0
            fi
            keys_to "$w" "$2"
        done
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.2
    done
    return 1
}

# A list with a sub-list, both with tasks, is removed (Delete in the tree, Yes) and the program killed
# 0-300 ms after the answer. Whatever tree the next start may show (tree.txt, or its safety copy when
# the mark offers it) names no list whose tasks are gone; files of removed lists are gone after it.
removal_survives_kills() {
    local dir runs=${KILL_RUNS:-30}
    dir=$(new_folder kill-remove)
    mkdir -p "$dir/database" "$dir/failsafe"
    crlf_lines Work 1 list1 none Home 1 list2 none Garden 1 list3 list2 >"$tmp/kill-remove-tree"
    task_block "Work task" "" 3 0 0 0 >"$tmp/kill-list1"
    local i
    for i in $(seq 1 300); do task_block "Home task $i" "" 3 0 0 0; done >"$tmp/kill-list2"
    for i in $(seq 1 300); do task_block "Garden task $i" "" 3 0 0 0; done >"$tmp/kill-list3"
    printf '[General]\r\nDisplayedTaskList=1\r\n' >"$tmp/kill-remove-settings"
    local question run_no pid kept=0 removed=0 bad=0 details=""
    question=$(lang_string 11)
    for run_no in $(seq 1 "$runs"); do
        cp "$tmp/kill-remove-tree" "$dir/database/tree.txt"
        for i in 1 2 3; do cp "$tmp/kill-list$i" "$dir/database/list$i"; done
        cp "$tmp/kill-remove-settings" "$dir/settings.ini"
        rm -f "$dir/failsafe/"* "$dir/database/"*.?????? "$dir/$MARKER"
        start_program "$dir"
        pid=$started
        wait_window "$pid" 15 || fail "run $run_no: no visible window within 15 s" || return 1
        geometry "$window" || fail "run $run_no: no geometry for window $window" || return 1
        sleep 0.3
        click_at $((gx + 60)) $((gy + 124)) 1 # the second root list, Home
        timeout 5 xdotool key Delete >/dev/null 2>&1
        wait_dialog "$pid" "$question" 5 || fail "run $run_no: Delete asked no question titled \"$question\"" ||
            return 1
        keys_to "$dialog" y
        kill_after_random "$pid" 300
        lists_whole "$dir/database/tree.txt" || bad=$((bad + 1))
        if ini_is "$dir/settings.ini" FailSafe Failed 1 && [ -f "$dir/failsafe/tree.txt" ]; then
            lists_whole "$dir/failsafe/tree.txt" || bad=$((bad + 1))
        fi
        # The next start (its question, if any, answered No) leaves no file of a list it does not show.
        start_program "$dir"
        pid=$started
        answer_then_wait_main "$pid" n || fail "run $run_no: no main window at the start after the kill" ||
            return 1
        stop_program "$pid"
        if grep -qxF list2$'\r' "$dir/database/tree.txt"; then
            kept=$((kept + 1))
            lists_whole "$dir/database/tree.txt" || bad=$((bad + 1))
        else
            removed=$((removed + 1))
            [ ! -e "$dir/database/list2" ] && [ ! -e "$dir/database/list3" ] || {
                bad=$((bad + 1))
                details+=" run $run_no: a removed list's file outlived the next start;"
            }
        fi
    done
    echo "  ($runs kills: $kept kept the list, $removed removed it, $bad left a list without its tasks)"
    [ "$bad" -eq 0 ] || fail "$bad half-done removals:$details" || return 1
    [ "$removed" -gt 0 ] || fail "no removal took effect in $runs runs" || return 1
}

# The settings window's OK is killed 0-150 ms after Enter. Every switch of the file is stored as "01"
# (read as on), which OK writes back as "1": after the kill they are all "01" or all "1", never mixed.
readonly SETTINGS_KEYS="General:ExpandTree General:ColorPriorities General:ForceWhiteBackground
General:ColorExpiredDueDates General:ColorTodayDueDates General:ColorDoneTasklistsGray General:AutoCollapse
General:HotkeyUsed General:Charset General:HotkeyMod Reminder:ReminderSound
Reminder:SetRepeatedlyRemindedTasksUndone"
settings_ok_survives_kills() {
    local dir runs=${KILL_RUNS:-30}
    dir=$(new_folder kill-ok)
    {
        printf '[General]\r\nDisplayedTaskList=1\r\nRunOnStartup=0\r\nHotkeyKey=83\r\nFont=default\r\n'
        printf 'UnfinnishedAlwaysFirst=1\r\nCharset=06\r\nHotkeyMod=03\r\n'
        local key
        for key in ExpandTree ColorPriorities ForceWhiteBackground ColorExpiredDueDates ColorTodayDueDates \
            ColorDoneTasklistsGray AutoCollapse HotkeyUsed; do
            printf '%s=01\r\n' "$key"
        done
        printf '[Reminder]\r\nReminderSound=01\r\nSetRepeatedlyRemindedTasksUndone=01\r\n'
    } >"$tmp/kill-settings-ini"
    local caption run_no pid old new mixed=0 before=0 after=0 details="" entry value
    caption=$(lang_string 69)
    for run_no in $(seq 1 "$runs"); do
        cp "$tmp/kill-settings-ini" "$dir/settings.ini"
        start_program "$dir"
        pid=$started
        wait_window "$pid" 15 || fail "run $run_no: no visible window within 15 s" || return 1
        keys_to "$window" ctrl+s
        wait_dialog "$pid" "$caption" 5 || fail "run $run_no: Ctrl+S opened no settings window" || return 1
        keys_to "$dialog" Return
        kill_after_random "$pid" 150
        old=0 new=0
        for entry in $SETTINGS_KEYS; do
            value=$(ini_value "$dir/settings.ini" "${entry%%:*}" "${entry#*:}")
            case $value in
            0?) old=$((old + 1)) ;;
            *) new=$((new + 1)) ;;
            esac
        done
        if [ "$new" -eq 0 ]; then
            before=$((before + 1))
        elif [ "$old" -eq 0 ]; then
            after=$((after + 1))
        else
            mixed=$((mixed + 1))
            details+=" run $run_no (${delay} ms): $new keys new, $old old;"
        fi
    done
    echo "  ($runs kills: $before before the write, $after after it, $mixed half-written)"
    [ "$mixed" -eq 0 ] || fail "settings.ini half-written:$details" || return 1
    [ "$after" -gt 0 ] || fail "OK took effect in none of $runs runs" || return 1
}

# Whether this machine lets us run the program as the user "nobody"; otherwise why not, in $reason.
can_switch_user() {
    [ "$(id -u)" -eq 0 ] || skip "not running as root, so the program cannot be started as another user" ||
        return
    command -v setpriv >/dev/null 2>&1 || skip "setpriv is missing (package util-linux)" || return
    id nobody >/dev/null 2>&1 && getent group nogroup >/dev/null 2>&1 ||
        skip "no user nobody or group nogroup on this machine" || return
    setpriv --reuid=nobody --regid=nogroup --clear-groups true 2>/dev/null ||
        skip "setpriv cannot switch to nobody here (a container without that right?)" || return
    # The user must reach the folders below the scenario folder, and nothing more.
    chmod o+x "$tmp"
}

# A home of nobody's own under the scenario folder; prints its path.
nobody_home() {
    local home="$tmp/$1"
    mkdir -p "$home/runtime"
    chmod 700 "$home/runtime"
    chown -R nobody:nogroup "$home"
    echo "$home"
}

# Starts program $1 as nobody with home $2 (XDG folders inside it), like start_program.
start_as_nobody() {
    local exe=$1 home=$2
    shift 2
    setsid setpriv --reuid=nobody --regid=nogroup --clear-groups \
        env HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
        XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" "$exe" "$@" >>"$home.log" 2>&1 &
    started=$!
    pids+=("$started")
}

# An installed copy: the program and its pack in a folder the user cannot write. The pack's list name
# is changed, so the name on disk shows where the texts came from.
readonly_install() {
    can_switch_user || return
    local app="$tmp/ro-install" home pid
    mkdir -p "$app/lang"
    copy_program "$app"
    sed 's/^14=.*\r$/14=Installed pack list\r/' "$langdir/englishlite.lng" >"$app/lang/englishlite.lng"
    chmod -R a-w "$app"
    home=$(nobody_home ro-home)
    start_as_nobody "$app/devuzud-irir" "$home"
    pid=$started
    wait_window "$pid" 15 || fail "no visible main window within 15 s: $(window_names "$pid" | tr '\n' '|')" ||
        return 1
    sleep 0.5
    local names
    names=$(window_names "$pid")
    [ "$names" = "$TITLE" ] || fail "visible windows: $(tr '\n' '|' <<<"$names") (a message at start-up?)" ||
        return 1
    local data="$home/data/devuzud-irir"
    [ "$(head -n 1 "$data/database/tree.txt" 2>/dev/null)" = $'Installed pack list\r' ] ||
        fail "tree.txt in the data location is $(describe "$data/database/tree.txt"), expected the pack's list name" ||
        return 1
    crlf_lines "$(lang_string 65)" "$(lang_string 66)" "$(lang_string 67)" >"$tmp/ro-types.expected"
    cmp -s "$tmp/ro-types.expected" "$data/database/tasktypes.txt" ||
        fail "tasktypes.txt is $(describe "$data/database/tasktypes.txt"), expected the pack's three types" ||
        return 1
    [ -f "$data/settings.ini" ] || fail "no settings.ini in the data location" || return 1
}

# A lock file of root's, as a run under sudo leaves it, in a data folder of nobody's: readable (644),
# the second start hands over and ends; unreadable (600), the start says why and writes nothing.
foreign_lock_file() {
    can_switch_user || return
    local mode dir home first second
    for mode in 644 600; do
        dir=$(new_folder "lock-$mode")
        chown -R nobody:nogroup "$dir"
        : >"$dir/.devuzud-irir.lock"
        chmod "$mode" "$dir/.devuzud-irir.lock"
        home=$(nobody_home "lock-home-$mode")
        start_as_nobody "$dir/devuzud-irir" "$home"
        first=$started
        if [ "$mode" = 600 ]; then
            local deadline=$((SECONDS + 15)) names=""
            while [ "$SECONDS" -le "$deadline" ]; do
                names=$(window_names "$first")
                [ -n "$names" ] && break
                kill -0 "$first" 2>/dev/null || break
                sleep 0.2
            done
            [ "$names" = "Error - $TITLE" ] ||
                fail "with an unreadable lock file the visible windows are \"$(tr '\n' '|' <<<"$names")\", expected one error message" ||
                return 1
            [ ! -e "$dir/database" ] && [ ! -e "$dir/settings.ini" ] ||
                fail "without a lock the program wrote its files" || return 1
            stop_program "$first"
            continue
        fi
        wait_window "$first" 15 || fail "the first copy shows no window within 15 s" || return 1
        start_as_nobody "$dir/devuzud-irir" "$home"
        second=$started
        wait_exit "$second" 10 || fail "the second copy was still running after 10 s" || return 1
        [ "$status" -eq 0 ] || fail "the second copy ended with exit code $status" || return 1
        # The first copy takes the hand-over: it removes the marker within about a second.
        local waited
        for waited in $(seq 30); do
            [ -e "$dir/$MARKER" ] || break
            sleep 0.1
        done
        [ ! -e "$dir/$MARKER" ] || fail "the first copy did not pick up the marker" || return 1
        kill -0 "$first" 2>/dev/null || fail "the first copy ended" || return 1
        stop_program "$first"
    done
}

run "a task dragged onto a 5,000-task list stands in exactly one list after a kill at any moment" \
    move_survives_kills kill-move
run "a list removal killed at any moment leaves no list without its tasks" removal_survives_kills kill-remove
run "the settings window's OK killed at any moment leaves all its keys old or all new" \
    settings_ok_survives_kills kill-ok
run "an unprivileged start from a read-only application folder has its texts and saves real names" \
    readonly_install ro-home
run "a lock file the user cannot write still keeps one instance; one it cannot open stops the start" \
    foreign_lock_file lock-644
