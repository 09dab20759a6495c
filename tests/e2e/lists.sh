# End-to-end scenarios of the list editor, sourced by run_e2e.sh (the helpers of lib.sh and its X
# server).

# Ctrl+R opens the list editor with "New List" proposed; a name typed over it, the fifth picture
# chosen with the arrow keys and Enter add the list as the last root with number 2.
add_list_with_keys() {
    local dir pid
    dir=$(new_folder add-list)
    mkdir -p "$dir/database"
    crlf_lines Alpha 1 list1 none >"$dir/database/tree.txt"
    crlf_lines Alpha 1 list1 none Groceries 5 list2 none >"$tmp/tree.expected"
    local title
    title=$(lang_string 6)
    [ -n "$title" ] || fail "text 6 not found in lang/englishlite.lng" || return 1

    start_program "$dir"
    pid=$started
    wait_window "$pid" 10 || fail "no visible window within 10 s" || return 1
    local attempt
    # Without a window manager a click makes a window the active one: here on the empty end of the
    # menu bar, which does nothing else. Keys then go the way a user's do.
    for attempt in 1 2 3; do
        timeout 5 xdotool mousemove --window "$window" 600 10 click 1 >/dev/null 2>&1
        sleep 0.2
        timeout 5 xdotool key ctrl+r >/dev/null 2>&1
        wait_dialog "$pid" "$title" 3 && break
    done
    [ -n "$dialog" ] || fail "no visible window titled \"$title\" after Ctrl+R" || return 1
    # The same for the editor: a click on its title band leaves the keyboard focus in the name box.
    timeout 5 xdotool mousemove --window "$dialog" 200 20 click 1 >/dev/null 2>&1
    sleep 0.2
    timeout 5 xdotool key ctrl+a >/dev/null 2>&1
    timeout 5 xdotool type --delay 30 Groceries >/dev/null 2>&1
    timeout 5 xdotool key Tab Right Right Right Right Return >/dev/null 2>&1
    wait_same "$dir/database/tree.txt" "$tmp/tree.expected" 5 ||
        fail "tree.txt is $(describe "$dir/database/tree.txt"), expected Alpha then Groceries with picture 5 as list2" ||
        return 1
    [ ! -e "$dir/database/list2" ] || fail "a list file was written for the empty new list" || return 1
    kill -0 "$pid" 2>/dev/null || fail "the program ended" || return 1
    stop_program "$pid"
}

run "Ctrl+R, a typed name, a picture chosen by keys and Enter add a list on disk" add_list_with_keys add-list
