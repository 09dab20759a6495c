# End-to-end scenarios of find, export and quick print, sourced by run_e2e.sh (the helpers of lib.sh
# and its X server). Each step waits a bounded time; Chromium and pdftotext read back what the program
# wrote.

# The list the scenarios share: a name and tasks with markup characters, accents and other scripts.
readonly FX_LIST='Home <&> Café'
readonly FX_TASKS=("Tom & Jerry's <b>" 'Crème brûlée für Zoë' 'Ελληνικά и русский')
fx_folder() {
    local dir
    dir=$(new_folder "$1")
    mkdir -p "$dir/database"
    crlf_lines "$FX_LIST" 1 list1 none Work 1 list2 none >"$dir/database/tree.txt"
    {
        task_block "${FX_TASKS[0]}" 'Fun & games' 3 0 1 2031 12 20 0 'call Bob' 'then <Ann>'
        task_block "${FX_TASKS[1]}" Kitchen 5 1 0 0
        task_block "${FX_TASKS[2]}" '' 1 0 0 0
    } >"$dir/database/list1"
    task_block 'Report for Tom' '' 3 0 0 0 >"$dir/database/list2"
    # Sorted by task text, undone tasks first.
    printf '[General]\r\nDisplayedTaskList=1\r\nSort=1\r\nSortDescending=0\r\nUnfinnishedAlwaysFirst=1\r\n%s' \
        "${2:-}" >"$dir/settings.ini"
    echo "$dir"
}

# The program started on a shared-list folder named $1 (with settings lines $2), its main window up:
# the folder lands in $dir, the process in $pid, the window in $main. Dates and the CSV separator are
# written as the C locale writes them, whatever the machine's language.
fx_open() {
    dir=$(fx_folder "$1" "${2:-}")
    LC_ALL=C.UTF-8 start_program "$dir"
    pid=$started
    wait_window "$pid" 10 || fail "no visible window within 10 s" || return 1
    main=$window
    sleep 0.3
}

# Find by text: the window grows when something is found, a click on a result shows that task's
# list, a search by date that finds nothing shrinks it again, and a count opens its preset search.
find_tasks() {
    local dir pid main
    fx_open find || return 1
    ctrl_key "$main" f
    wait_dialog "$pid" "$(lang_string 55)" 5 || fail "Ctrl+F opened no find window" || return 1
    local find=$dialog
    geometry "$find" || fail "no geometry for the find window" || return 1
    local compact=$gh
    type_enter "$find" "TOM"
    sleep 0.5
    geometry "$find"
    [ "$gh" -gt "$compact" ] || fail "the find window did not open its results ($gh, compact $compact)" || return 1
    # Results in list order: the task of list 1 first, then "Report for Tom" of list 2.
    timeout 5 xdotool mousemove $((gx + 60)) $((gy + 190 + 38)) click 1 >/dev/null 2>&1
    wait_until 5 ini_is "$dir/settings.ini" General DisplayedTaskList 2 ||
        fail "a click on the second result shows list \"$(ini_value "$dir/settings.ini" General DisplayedTaskList)\", expected 2" ||
        return 1
    timeout 5 xdotool search --onlyvisible --pid "$pid" --name "^$(lang_string 55)\$" >/dev/null 2>&1 ||
        fail "the find window closed on a result click" || return 1
    # With a due date on today's date nothing is found: the window is compact again.
    timeout 5 xdotool windowfocus --sync "$find" key alt+w >/dev/null 2>&1
    timeout 5 xdotool key alt+f >/dev/null 2>&1
    sleep 0.5
    geometry "$find"
    [ "$gh" -eq "$compact" ] || fail "a search by date that finds nothing left the window $gh high" || return 1
    timeout 5 xdotool key Escape >/dev/null 2>&1
    wait_until 5 grep -q "^FindDialogWidth=[0-9]" "$dir/settings.ini" ||
        fail "closing the find window wrote no FindDialogWidth" || return 1

    # The "to do today" count near the bottom of the information panel opens a preset search.
    geometry "$main"
    timeout 5 xdotool mousemove $((gx + 50)) $((gy + gh - 80)) click 1 >/dev/null 2>&1
    wait_dialog "$pid" "$(lang_string 55)" 5 || fail "a click on the today count opened no find window" || return 1
    stop_program "$pid"
}

# Export to HTML: the page, opened in Chromium, shows the list's texts as the task view does, and its
# markup is the program's alone.
export_html() {
    local dir pid main
    fx_open export-html || return 1
    ctrl_key "$main" o
    wait_dialog "$pid" "Save As" 10 || fail "Ctrl+O opened no save dialog" || return 1
    type_enter "$dialog" "$tmp/out/list"
    wait_dialog "$pid" "$TITLE" 5 "$main" || fail "no question to open the file" || return 1
    timeout 5 xdotool windowfocus --sync "$dialog" key Escape >/dev/null 2>&1
    local page="$tmp/out/list.html"
    [ -f "$page" ] || fail "no $page written" || return 1
    # The program remembers the file once the question is answered: give it the moment it needs.
    wait_until 5 ini_is "$dir/settings.ini" Export LastFile list || fail "[Export] LastFile is not \"list\"" ||
        return 1
    local profile="$tmp/chromium" pdf="$tmp/out/chromium.pdf"
    timeout 90 chromium --headless --no-sandbox --disable-gpu --user-data-dir="$profile" --no-pdf-header-footer \
        --print-to-pdf="$pdf" "file://$page" >"$tmp/chromium.log" 2>&1
    [ -s "$pdf" ] || fail "Chromium printed no PDF of the page: $(tail -n 2 "$tmp/chromium.log")" || return 1
    local text
    text=$(pdftotext -layout "$pdf" - 2>/dev/null)
    local expected
    for expected in "$FX_LIST" "${FX_TASKS[@]}" 'Fun & games' 'then <Ann>' 'n/a' 'Due date'; do
        [[ "$text" == *"$expected"* ]] || fail "Chromium does not show \"$expected\"; it shows: $text" || return 1
    done
    # No element came from the texts: the only bold is the heading, the only table the program's.
    local dom
    dom=$(timeout 90 chromium --headless --no-sandbox --disable-gpu --user-data-dir="$profile" --dump-dom \
        "file://$page" 2>/dev/null)
    [[ "$dom" != *"<b>"* ]] || fail "the page's DOM holds a <b> element from a task's text" || return 1
    [ "$(grep -o '<table' <<<"$dom" | wc -l)" -eq 1 ] || fail "the DOM holds more than one table" || return 1
    stop_program "$pid"
}

# Export to CSV when CSV was chosen last time: the file, byte for byte.
export_csv() {
    local dir pid main
    fx_open export-csv $'[Export]\r\nFormat=CSV\r\n' || return 1
    ctrl_key "$main" o
    wait_dialog "$pid" "Save As" 10 || fail "Ctrl+O opened no save dialog" || return 1
    type_enter "$dialog" "$tmp/out/list.txt"
    wait_dialog "$pid" "$TITLE" 5 "$main" || fail "no question to open the file" || return 1
    timeout 5 xdotool windowfocus --sync "$dialog" key Escape >/dev/null 2>&1
    # The view's order: undone tasks first, each group by text.
    printf '%s\r\n' '"---","Task","Priority","Type","Due date",' \
        "\"[ ]\",\"Tom & Jerry's <b>\",\"Medium\",\"Fun & games\",\"20 Dec 2031\"," \
        '"[ ]","Ελληνικά и русский","Lowest","","n/a",' \
        '"[x]","Crème brûlée für Zoë","Highest","Kitchen","n/a",' >"$tmp/csv.expected"
    cmp -s "$tmp/csv.expected" "$tmp/out/list.txt.csv" ||
        fail "list.txt.csv is $(describe "$tmp/out/list.txt.csv")" || return 1
    stop_program "$pid"
}

# Quick print through the print dialog to a PDF file, read back.
quick_print() {
    local dir pid main
    fx_open print || return 1
    ctrl_key "$main" p
    wait_dialog "$pid" "Print" 10 || fail "Ctrl+P opened no print dialog" || return 1
    local pdf="$tmp/out/printed.pdf"
    timeout 5 xdotool windowfocus --sync "$dialog" key alt+f key ctrl+a >/dev/null 2>&1
    type_enter "$dialog" "$pdf"
    local deadline=$((SECONDS + 15))
    while [ ! -s "$pdf" ] && [ "$SECONDS" -le "$deadline" ]; do sleep 0.2; done
    [ -s "$pdf" ] || fail "no PDF printed to $pdf" || return 1
    sleep 0.5
    local text expected
    text=$(pdftotext "$pdf" - 2>/dev/null)
    for expected in "$FX_LIST" "${FX_TASKS[@]}" 'call Bob'; do
        [[ "$text" == *"$expected"* ]] || fail "the printed PDF lacks \"$expected\"; it holds: $text" || return 1
    done
    [ -f "$dir/_\$printexport.html" ] || fail "no page beside the program" || return 1
    stop_program "$pid"
}

mkdir -p "$tmp/out"
run "find by text and by date, a result click, a count's preset search" find_tasks find
run "export to HTML shows the list's texts in Chromium, markup intact" export_html export-html
run "export to CSV after CSV was chosen: quoted fields, .csv appended" export_csv export-csv
run "quick print to a PDF file holds the list's texts" quick_print print
