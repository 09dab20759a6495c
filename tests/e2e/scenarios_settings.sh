# Scenarios of the settings window, read by run_e2e.sh after its own: the window opened with Ctrl+S,
# Esc leaving settings.ini untouched, and OK writing the changed switch.

# The visible window of process $1 titled exactly $2, if there is one; its id lands in $found.
found=""
find_titled() {
    local w
    found=""
    for w in $(timeout 5 xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        [ "$(timeout 5 xdotool getwindowname "$w" 2>/dev/null)" = "$2" ] && found=$w && return 0
    done
    return 1
}

# The same, waited for up to $3 seconds.
wait_titled() {
    local deadline=$((SECONDS + $3))
    while [ "$SECONDS" -le "$deadline" ]; do
        find_titled "$1" "$2" && return 0
        sleep 0.1
    done
    return 1
}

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

settings_escape_then_ok() {
    local dir pid caption
    dir=$(new_folder settings)
    start_program "$dir"
    pid=$started
    wait_window "$pid" 10 || fail "no visible main window within 10 s" || return 1
    caption=$(lang_string 69)
    [ -n "$caption" ] || fail "text 69 not found in lang/englishlite.lng" || return 1
    [ "$(ini_value "$dir/settings.ini" General HotkeyUsed)" = 1 ] ||
        fail "the first start did not write HotkeyUsed=1" || return 1
    cp "$dir/settings.ini" "$tmp/settings.before"

    # Esc: the hotkey box changed, then nothing written.
    keys_to "$window" ctrl+s
    wait_titled "$pid" "$caption" 5 || fail "Ctrl+S opened no window titled \"$caption\"" || return 1
    keys_to "$found" alt+h
    keys_to "$found" Escape
    local deadline=$((SECONDS + 5))
    while find_titled "$pid" "$caption"; do
        [ "$SECONDS" -gt "$deadline" ] && { fail "Esc did not close the settings window"; return 1; }
        sleep 0.1
    done
    cmp -s "$tmp/settings.before" "$dir/settings.ini" || fail "Esc changed settings.ini" || return 1

    # OK (Enter): the switched hotkey box is written.
    keys_to "$window" ctrl+s
    wait_titled "$pid" "$caption" 5 || fail "Ctrl+S did not open the window again" || return 1
    keys_to "$found" alt+h
    keys_to "$found" Return
    deadline=$((SECONDS + 5))
    until [ "$(ini_value "$dir/settings.ini" General HotkeyUsed)" = 0 ]; do
        [ "$SECONDS" -gt "$deadline" ] && { fail "OK did not write HotkeyUsed=0"; return 1; }
        sleep 0.1
    done
    [ "$(ini_value "$dir/settings.ini" General Font)" = "Trebuchet MS" ] ||
        fail "OK did not write the default font's name" || return 1
    kill -0 "$pid" 2>/dev/null || fail "the program ended" || return 1
    stop_program "$pid"
}

run "the settings window: Esc writes nothing, OK writes the changed switch" settings_escape_then_ok settings
