# Scenarios of the settings window, read by run_e2e.sh after its own: the window opened with Ctrl+S,
# Esc leaving settings.ini untouched, and OK writing the changed switch.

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
    wait_dialog "$pid" "$caption" 5 || fail "Ctrl+S opened no window titled \"$caption\"" || return 1
    keys_to "$dialog" alt+h
    # Qt holds a button down for 100 ms when its mnemonic is used; an Esc meanwhile lets go of the
    # button (which is still clicked) instead of closing the window.
    sleep 0.2
    keys_to "$dialog" Escape
    local deadline=$((SECONDS + 5))
    while find_dialog "$pid" "$caption"; do
        [ "$SECONDS" -gt "$deadline" ] && { fail "Esc did not close the settings window"; return 1; }
        sleep 0.1
    done
    cmp -s "$tmp/settings.before" "$dir/settings.ini" || fail "Esc changed settings.ini" || return 1

    # OK (Enter): the switched hotkey box is written.
    keys_to "$window" ctrl+s
    wait_dialog "$pid" "$caption" 5 || fail "Ctrl+S did not open the window again" || return 1
    keys_to "$dialog" alt+h
    sleep 0.2
    keys_to "$dialog" Return
    wait_until 5 ini_is "$dir/settings.ini" General HotkeyUsed 0 || fail "OK did not write HotkeyUsed=0" || return 1
    ini_is "$dir/settings.ini" General Font "Trebuchet MS" || fail "OK did not write the default font's name" ||
        return 1
    kill -0 "$pid" 2>/dev/null || fail "the program ended" || return 1
    stop_program "$pid"
}

run "the settings window: Esc writes nothing, OK writes the changed switch" settings_escape_then_ok settings
