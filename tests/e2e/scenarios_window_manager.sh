# Scenarios under a window manager that draws frames (openbox), read by run_e2e.sh after its own: the
# main window's size comes back as it was left, absurd stored places and sizes are brought onto the
# screen, and a window holding a very long user text is never wider than the screen.

wm_pid=""
start_wm() {
    openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
    wm_pid=$!
    # The window manager owns the screen once it has set its check window on the root.
    wait_until 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
}

stop_wm() {
    [ -n "$wm_pid" ] || return 0
    kill -TERM "$wm_pid" 2>/dev/null
    wait "$wm_pid" 2>/dev/null
    wm_pid=""
}

# with_wm scenario: runs the scenario with the window manager running, and stops it whatever happens.
with_wm() {
    local rc
    local tool
    for tool in openbox xprop xwininfo; do
        command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/deps.sh installs it)" || return
    done
    start_wm || fail "openbox did not take the screen: $(tail -n 3 "$tmp/openbox.log")" || {
        stop_wm
        return 1
    }
    "$@"
    rc=$?
    stop_wm
    return "$rc"
}

# Window $1's outer box, the frame the window manager draws included: $ox $oy $ow $oh. (xdotool counts
# the frame twice in a window's position, so the client's place comes from xwininfo.)
ox=""
oy=""
ow=""
oh=""
outer_box() {
    local info left right top bottom
    info=$(timeout 5 xwininfo -id "$1" 2>/dev/null) || return 1
    ox=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    oy=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    ow=$(sed -n 's/.*Width: *//p' <<<"$info")
    oh=$(sed -n 's/.*Height: *//p' <<<"$info")
    read -r left right top bottom < <(timeout 5 xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null |
        sed -n 's/.*= *//p' | tr -d ',')
    ox=$((ox - ${left:-0}))
    oy=$((oy - ${top:-0}))
    ow=$((ow + ${left:-0} + ${right:-0}))
    oh=$((oh + ${top:-0} + ${bottom:-0}))
}

# True when window $1, frame included, lies within the 1280 x 1024 screen.
on_screen() {
    outer_box "$1" && [ "$ox" -ge 0 ] && [ "$oy" -ge 0 ] && [ $((ox + ow)) -le 1280 ] && [ $((oy + oh)) -le 1024 ]
}

# True when window $1's inner size is $2 x $3.
inner_size_is() {
    geometry "$1" && [ "$gw" = "$2" ] && [ "$gh" = "$3" ]
}

# A window resized to 800 x 600 opens at 800 x 600 again, and minimizing and restoring it without a
# notification area changes nothing: the size stored is the size restored, frame or no frame.
size_comes_back() {
    local dir pid
    dir=$(new_folder wm-size)
    start_program "$dir"
    pid=$started
    wait_window "$pid" 10 || fail "no visible window within 10 s" || return 1
    timeout 5 xdotool windowsize --sync "$window" 800 600 >/dev/null 2>&1
    wait_until 5 inner_size_is "$window" 800 600 || fail "the window could not be made 800 x 600" || return 1
    timeout 5 xdotool windowminimize --sync "$window" >/dev/null 2>&1
    sleep 0.5
    timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1
    wait_until 5 inner_size_is "$window" 800 600 ||
        fail "after minimize and restore the window is $gw x $gh" || return 1
    wait_until 5 ini_is "$dir/settings.ini" WindowSize frmMainWidth 800 ||
        fail "frmMainWidth is $(ini_value "$dir/settings.ini" WindowSize frmMainWidth), not 800" || return 1
    ini_is "$dir/settings.ini" WindowSize frmMainHeight 600 ||
        fail "frmMainHeight is $(ini_value "$dir/settings.ini" WindowSize frmMainHeight), not 600" || return 1
    stop_program "$pid"

    local size=""
    for _ in 1 2; do
        start_program "$dir"
        pid=$started
        wait_window "$pid" 10 || fail "no visible window at the next start" || return 1
        sleep 1
        geometry "$window"
        size="$size ${gw}x$gh"
        stop_program "$pid"
    done
    [ "$size" = " 800x600 800x600" ] || fail "the next two starts opened at$size" || return 1
}

# A hand-edited frmMainWidth=5000, frmMainHeight=3000 and frmMainY=99999999: the window opens on the
# screen, whole.
absurd_placement() {
    local dir pid
    dir=$(new_folder wm-absurd)
    crlf_lines "[WindowPos]" "Format=1" "frmMainX=20" "frmMainY=99999999" "[WindowSize]" "frmMainWidth=5000" \
        "frmMainHeight=3000" >"$dir/settings.ini"
    start_program "$dir"
    pid=$started
    wait_window "$pid" 10 || fail "no visible window within 10 s" || return 1
    wait_until 5 on_screen "$window" ||
        fail "the window, frame included, lies at $ox,$oy, $ow x $oh on a 1280 x 1024 screen" || return 1
}

# A task type of 400 characters: the task editor (Ctrl+T) stays within the screen, OK included, and
# over the main window. Opened a few times: the window manager's first answers to a new window may still
# hold its place from before it was placed, and a fitter that took them for its place pushed the editor
# into a corner, at some openings only.
long_type_fits() {
    local dir pid title main_box round cx cy
    dir=$(new_folder wm-long-type)
    mkdir -p "$dir/database"
    printf '%s\r\n' "$(printf 'W%.0s' $(seq 400))" Call >"$dir/database/tasktypes.txt"
    start_program "$dir"
    pid=$started
    wait_window "$pid" 10 || fail "no visible window within 10 s" || return 1
    outer_box "$window" || fail "the main window has no place" || return 1
    main_box="$ox $oy $ow $oh"
    title=$(lang_string 21)
    for round in 1 2 3 4; do
        ctrl_key "$window" t
        wait_dialog "$pid" "$title" 5 "$window" || fail "Ctrl+T opened no window titled \"$title\"" || return 1
        wait_until 5 on_screen "$dialog" ||
            fail "the task editor, frame included, lies at $ox,$oy, $ow x $oh on a 1280 x 1024 screen" || return 1
        sleep 0.5 # what the window manager and the fitter still do with it
        outer_box "$dialog" || fail "the task editor has no place" || return 1
        cx=$((ox + ow / 2))
        cy=$((oy + oh / 2))
        read -r ox oy ow oh <<<"$main_box"
        [ "$cx" -ge "$ox" ] && [ "$cx" -le $((ox + ow)) ] && [ "$cy" -ge "$oy" ] && [ "$cy" -le $((oy + oh)) ] ||
            fail "at opening $round the task editor's middle $cx,$cy lies outside the main window" \
                "($ox,$oy, $ow x $oh)" || return 1
        keys_to "$dialog" Escape
        wait_until 5 sh -c "! xwininfo -id $dialog 2>/dev/null | grep -q IsViewable" ||
            fail "Esc did not close the task editor" || return 1
    done
}

# A window manager that answers late (stopped for 2.5 s): a window that placed itself in the corner before
# it had a frame still ends up on the screen, frame included, once the window manager frames it.
late_frame_fits() {
    [ -n "${DZ_LATE_FRAME_PROBE:-}" ] || skip "DZ_LATE_FRAME_PROBE names no probe (ctest sets it)" || return
    local probe rc=0
    kill -STOP "$wm_pid"
    "$DZ_LATE_FRAME_PROBE" >"$tmp/late-frame.out" 2>"$tmp/late-frame.log" &
    probe=$!
    wait_until 10 grep -q shown "$tmp/late-frame.out" || fail "the probe showed no window" || rc=1
    sleep 2.5
    kill -CONT "$wm_pid"
    if [ "$rc" -eq 0 ]; then
        wait_dialog "$probe" "late frame" 10 || fail "the probe's window never became visible" || rc=1
    fi
    if [ "$rc" -eq 0 ]; then
        wait_until 5 on_screen "$dialog" ||
            fail "the window, frame included, lies at $ox,$oy, $ow x $oh on a 1280 x 1024 screen" || rc=1
    fi
    kill "$probe" 2>/dev/null
    wait "$probe" 2>/dev/null
    return "$rc"
}

wm_size_comes_back() { with_wm size_comes_back; }
wm_absurd_placement() { with_wm absurd_placement; }
wm_long_type_fits() { with_wm long_type_fits; }
wm_late_frame_fits() { with_wm late_frame_fits; }

run "under a window manager the main window keeps its size across starts and minimizing" wm_size_comes_back wm-size
run "under a window manager an absurd stored size and place open on the screen" wm_absurd_placement wm-absurd
run "under a window manager a 400-character task type keeps the task editor on the screen, over the main window" \
    wm_long_type_fits wm-long-type
run "under a window manager that answers late a window placed before its frame ends up on the screen" \
    wm_late_frame_fits wm-late-frame
