#!/usr/bin/env bash
# End-to-end scenarios of the desktop integration: the real program on a virtual X server with a real
# tray host (trayer), driven by xdotool. The notification-area icon and its menu, the global hotkey,
# the close button (sent as a window manager sends it), and the log-on entry in temporary XDG folders.
# Prints "PASS name" or "FAIL name: why" for each; the exit status is non-zero when anything failed.
#
#   tests/e2e/desktop_e2e.sh <path of the built devuzud-irir> <path of the built dz_close_window>
set -u

exe=${1:-}
closer=${2:-}
if [ -z "$exe" ] || [ ! -x "$exe" ] || [ -z "$closer" ] || [ ! -x "$closer" ]; then
    echo "usage: $0 <devuzud-irir> <dz_close_window>" >&2
    exit 2
fi
exe=$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib.sh
. "$here/lib.sh"
need_tools Xvfb xdotool trayer timeout
start_session dz-desktop
readonly USER_ENTRY="$XDG_CONFIG_HOME/autostart/DevuzudIrir.desktop"
readonly SYSTEM_ENTRY="$XDG_CONFIG_DIRS/autostart/DevuzudIrir.desktop"

# --- helpers --------------------------------------------------------------------------------------

# The visible main window of process $1 (empty when none).
main_window() {
    find_dialog "$1" "$TITLE" && echo "$dialog"
}

# Waits up to $2 seconds for the main window of process $1 to be shown ($3 = shown) or hidden.
wait_main() {
    local pid=$1 deadline=$((SECONDS + $2)) want=$3
    while [ "$SECONDS" -le "$deadline" ]; do
        if [ "$want" = shown ]; then
            [ -n "$(main_window "$pid")" ] && return 0
        else
            [ -z "$(main_window "$pid")" ] && return 0
        fi
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# The centre ("x y") of the visible windows of process $1 no larger than $2 pixels each way, or larger
# when $2 is negative: the tray icon is small, its menu is not.
window_centre=""
window_box=""
find_window() {
    local pid=$1 limit=$2 w
    window_centre=""
    for w in $(timeout 5 xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        [ "$(timeout 5 xdotool getwindowname "$w" 2>/dev/null)" = "$TITLE" ] && continue
        geometry "$w" || continue
        if { [ "$limit" -gt 0 ] && [ "$gw" -le "$limit" ] && [ "$gh" -le "$limit" ]; } ||
            { [ "$limit" -lt 0 ] && [ "$gh" -gt $((-limit)) ]; }; then
            window_centre="$((gx + gw / 2)) $((gy + gh / 2))"
            window_box="$gx $gy $gw $gh"
            return 0
        fi
    done
    return 1
}

# The same, waited for up to $3 seconds.
wait_sized() {
    wait_until "$3" find_window "$1" "$2"
}

# --- scenarios ------------------------------------------------------------------------------------

# Hidden start with a tray host: only the icon; the hotkey, the close button, a click on the icon and
# the menu's Exit.
tray_and_hotkey() {
    local dir pid main x y
    start_tray || fail "trayer shows no window" || return 1
    dir=$(new_folder tray)
    start_program "$dir" minimized
    pid=$started
    wait_sized "$pid" 64 20 || fail "no tray icon within 20 s" || return 1
    sleep 1
    main=$(main_window "$pid")
    [ -z "$main" ] || fail "a start with \"minimized\" showed the main window ($(timeout 5 xdotool getwindowgeometry "$main" | tr '\n' ' '))" || return 1
    wait_line "$USER_ENTRY" "Exec=\"$dir/devuzud-irir\" minimized" 5 ||
        fail "the log-on entry is $(head -c 300 "$USER_ENTRY" 2>/dev/null | tr '\n' '|')" || return 1

    timeout 5 xdotool key ctrl+alt+s >/dev/null 2>&1
    wait_main "$pid" 10 shown || fail "Ctrl+Alt+S did not show the window" || return 1
    timeout 5 xdotool key ctrl+alt+s >/dev/null 2>&1
    sleep 1
    [ -n "$(main_window "$pid")" ] || fail "Ctrl+Alt+S again hid the window" || return 1

    main=$(main_window "$pid")
    "$closer" "$main" || fail "the close message could not be sent" || return 1
    wait_main "$pid" 10 hidden || fail "the close button did not hide the window into the tray" || return 1
    find_window "$pid" 64 || fail "the tray icon went away" || return 1
    read -r x y <<<"$window_centre"
    click_at "$x" "$y" 1
    wait_main "$pid" 10 shown || fail "a click on the tray icon did not show the window" || return 1

    click_at "$x" "$y" 3
    wait_sized "$pid" -60 10 || fail "a right click opened no tray menu" || return 1
    local mx my mw mh
    read -r mx my mw mh <<<"$window_box"
    # Exit is the menu's last item.
    click_at $((mx + mw / 2)) $((my + mh - 10)) 1
    wait_exit "$pid" 10 || fail "the tray menu's Exit did not end the program within 10 s" || return 1
    [ "$status" -eq 0 ] || fail "the program ended with exit code $status" || return 1
    local ini="$dir/settings.ini" v
    v=$(ini_value "$ini" WindowPos frmMainX) || fail "the exit wrote no [WindowPos] frmMainX" || return 1
    [[ "$v" =~ ^-?[0-9]+$ ]] || fail "[WindowPos] frmMainX is \"$v\"" || return 1
    v=$(ini_value "$ini" General SortDescending) || fail "the exit wrote no [General] SortDescending" || return 1
    v=$(ini_value "$ini" General AlwaysOnTop) || fail "the exit wrote no [General] AlwaysOnTop" || return 1
    stop_tray
    return 0
}

# A shown start grabs the hotkey after the window's first frame, with the tray icon: once the icon is
# there, the hotkey brings back the window that the close button hid.
hotkey_after_shown_start() {
    local dir pid main
    start_tray || fail "trayer shows no window" || return 1
    dir=$(new_folder shown-hotkey)
    start_program "$dir"
    pid=$started
    wait_main "$pid" 20 shown || fail "no main window within 20 s" || return 1
    wait_sized "$pid" 64 20 || fail "no tray icon within 20 s" || return 1
    main=$(main_window "$pid")
    "$closer" "$main" || fail "the close message could not be sent" || return 1
    wait_main "$pid" 10 hidden || fail "the close button did not hide the window into the tray" || return 1
    timeout 5 xdotool key ctrl+alt+s >/dev/null 2>&1
    wait_main "$pid" 10 shown || fail "Ctrl+Alt+S did not show the window after a shown start" || return 1
    stop_program "$pid"
    stop_tray
}

# The number of visible windows of process $1 titled $2.
count_titled() {
    window_names "$1" | grep -cxF -- "$2"
}

# About from the tray menu twice (its item is the second from the bottom): one About window.
single_about() {
    local dir pid x y n
    start_tray || fail "trayer shows no window" || return 1
    dir=$(new_folder about)
    start_program "$dir" minimized
    pid=$started
    wait_sized "$pid" 64 20 || fail "no tray icon within 20 s" || return 1
    read -r x y <<<"$window_centre"
    for n in 1 2; do
        click_at "$x" "$y" 3
        wait_sized "$pid" -60 10 || fail "a right click opened no tray menu" || return 1
        timeout 5 xdotool key Up Up Return >/dev/null 2>&1
        wait_until 5 find_dialog "$pid" "$TITLE" || fail "About did not open from the tray menu" || return 1
        sleep 0.5
    done
    n=$(count_titled "$pid" "$TITLE")
    [ "$n" -eq 1 ] || fail "$n About windows are open after two requests" || return 1
    stop_tray
}

# True when the keyboard focus is on a window of process $1.
focus_in() {
    local focused
    focused=$(timeout 5 xdotool getwindowfocus 2>/dev/null) || return 1
    timeout 5 xdotool search --pid "$1" 2>/dev/null | grep -qx "$focused"
}

# With the modal settings window open, the icon still answers: each click (the right one beeps instead
# of opening the menu) brings the program's windows forward and gives the waiting window the focus,
# which had gone to another program (here the tray host's panel).
tray_with_modal_window() {
    local dir pid main caption x y panel button
    start_tray || fail "trayer shows no window" || return 1
    panel=$(timeout 5 xdotool search --onlyvisible --class trayer 2>/dev/null | head -n 1)
    dir=$(new_folder modal)
    start_program "$dir"
    pid=$started
    caption=$(lang_string 69)
    wait_main "$pid" 20 shown || fail "no main window within 20 s" || return 1
    wait_sized "$pid" 64 20 || fail "no tray icon within 20 s" || return 1
    read -r x y <<<"$window_centre"
    main=$(main_window "$pid")
    ctrl_key "$main" s
    wait_dialog "$pid" "$caption" 5 || fail "Ctrl+S opened no window titled \"$caption\"" || return 1
    for button in 3 1; do
        timeout 5 xdotool windowfocus --sync "$panel" >/dev/null 2>&1
        focus_in "$pid" && { fail "the focus could not be given to another program"; return 1; }
        click_at "$x" "$y" "$button"
        wait_until 5 focus_in "$pid" ||
            fail "a click of button $button on the icon with the settings window open did nothing" || return 1
        [ "$(timeout 5 xdotool getwindowfocus 2>/dev/null)" = "$dialog" ] ||
            fail "button $button brought the program forward, but not the settings window that waits" || return 1
    done
    stop_tray
}

# The entry follows the program's folder and switches scope, leaving one entry.
autostart_entry() {
    local dir moved pid
    rm -f "$USER_ENTRY" "$SYSTEM_ENTRY"
    dir=$(new_folder autostart)
    start_program "$dir"
    pid=$started
    wait_line "$USER_ENTRY" "Exec=\"$dir/devuzud-irir\" minimized" 15 ||
        fail "a first start wrote no entry for the current user" || return 1
    stop_program "$pid"

    moved="$tmp/moved folder"
    mv "$dir" "$moved"
    start_program "$moved"
    pid=$started
    wait_line "$USER_ENTRY" "Exec=\"$moved/devuzud-irir\" minimized" 15 ||
        fail "the entry did not follow the moved program: $(grep Exec= "$USER_ENTRY")" || return 1
    stop_program "$pid"

    sed -i 's/^RunOnStartup=1\r$/RunOnStartup=2\r/' "$moved/settings.ini"
    [ "$(ini_value "$moved/settings.ini" General RunOnStartup)" = 2 ] || fail "could not edit settings.ini" || return 1
    start_program "$moved"
    pid=$started
    wait_line "$SYSTEM_ENTRY" "Exec=\"$moved/devuzud-irir\" minimized" 15 ||
        fail "RunOnStartup=2 wrote no entry for every user" || return 1
    [ ! -e "$USER_ENTRY" ] || fail "the current user's entry stayed beside every user's" || return 1
    stop_program "$pid"
    return 0
}

# No tray host: the close button and a hidden start leave the window reachable.
without_tray_host() {
    local dir pid main
    stop_tray
    dir=$(new_folder no-tray)
    start_program "$dir"
    pid=$started
    wait_main "$pid" 20 shown || fail "no window within 20 s" || return 1
    main=$(main_window "$pid")
    "$closer" "$main" || fail "the close message could not be sent" || return 1
    sleep 1
    # Without a window manager a minimized window stays where it is; it must not be withdrawn.
    [ -n "$(main_window "$pid")" ] || fail "the close button hid the window with no tray icon to bring it back" ||
        return 1
    stop_program "$pid"

    dir=$(new_folder no-tray-hidden)
    start_program "$dir" minimized
    pid=$started
    wait_main "$pid" 20 shown || fail "a \"minimized\" start left no window to come back to" || return 1
    stop_program "$pid"
    return 0
}

run "hidden start, hotkey, close button, tray click and tray Exit with a tray host" tray_and_hotkey tray
run "a shown start's hotkey, with the tray icon after the first frame" hotkey_after_shown_start shown-hotkey
run "the log-on entry follows the program and switches scope" autostart_entry autostart
run "About asked for twice from the tray menu opens one window" single_about about
run "the tray icon answers while a modal window is open, and brings it forward" tray_with_modal_window modal
run "without a tray host the window stays reachable" without_tray_host no-tray

finish
