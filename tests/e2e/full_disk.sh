# Scenarios with real faults, sourced by run_e2e.sh (which provides the helpers and the X server).

# The program's folder on a small file system of its own, filled to the last byte with dd: the start
# leaves every file as it was (a stale temporary file of ours is removed), and ticking a task shows an
# error box while the list file, its safety copy and the mark stay whole.
full_disk() {
    local mnt="$tmp/small-disk"
    mkdir -p "$mnt"
    if ! mount -t tmpfs -o size=$((($(stat -c %s "$exe") + $(stat -c %s "$(on_demand_module)")) / 1024 + 4096))k tmpfs "$mnt" 2>"$tmp/mount.err"; then
        echo "  (skipped: mounting a tmpfs was refused: $(cat "$tmp/mount.err"); the test needs root)"
        return 0
    fi
    mounts+=("$mnt")
    local dir
    dir=$(new_folder small-disk/app)
    mkdir -p "$dir/database" "$dir/failsafe"
    crlf_lines Alpha 1 list1 none >"$dir/database/tree.txt"
    crlf_lines Errand Call >"$dir/database/tasktypes.txt"
    local i
    for i in $(seq 1 200); do
        task_block "Task $i of a list that must not shrink" "" 3 0 0 0
    done >"$dir/database/list1"
    printf '[General]\r\nDisplayedTaskList=1\r\nSort=1\r\n[View]\r\nToolbar=0\r\n' >"$dir/settings.ini"
    : >"$dir/database/list1.QwErTy" # empty, so that removing it frees no room
    local f
    for f in settings.ini database/tree.txt database/list1 database/tasktypes.txt; do
        cp "$dir/$f" "$tmp/full-disk.$(basename "$f")"
    done
    dd if=/dev/zero of="$mnt/filler" bs=4k >/dev/null 2>&1
    [ "$(df --output=avail "$mnt" | tail -n 1 | tr -d ' ')" = 0 ] || fail "the file system is not full" || return 1

    start_program "$dir"
    local pid=$started
    wait_window "$pid" 10 || fail "no visible window within 10 s on a full disk" || return 1
    [ ! -e "$dir/database/list1.QwErTy" ] || fail "the stale temporary file was not removed" || return 1

    # Ticking the first task saves its list: the save fails, and says so.
    geometry "$window"
    sleep 0.3
    timeout 5 xdotool mousemove $((gx + 320)) $((gy + 92)) click 1 >/dev/null 2>&1
    timeout 5 xdotool windowfocus --sync "$window" >/dev/null 2>&1
    timeout 5 xdotool key --window "$window" space >/dev/null 2>&1
    local deadline=$((SECONDS + 5)) box=""
    while [ "$SECONDS" -le "$deadline" ] && [ -z "$box" ]; do
        box=$(timeout 5 xdotool search --onlyvisible --pid "$pid" --name "^Error - $TITLE\$" 2>/dev/null | head -n 1)
        sleep 0.1
    done
    [ -n "$box" ] || fail "no error box after ticking a task on a full disk" || return 1
    for f in database/tree.txt database/list1 database/tasktypes.txt; do
        cmp -s "$dir/$f" "$tmp/full-disk.$(basename "$f")" || fail "$f changed on a full disk: $(describe "$dir/$f")" ||
            return 1
    done
    # settings.ini keeps every line it had (a write that found room may only have added some).
    local line
    while IFS= read -r line; do
        grep -qxF -- "$line" "$dir/settings.ini" || fail "settings.ini lost the line \"$line\"" || return 1
    done <"$tmp/full-disk.settings.ini"
    stop_program "$pid"
}
