#!/usr/bin/env bash
# Two machines (two data folders, two copies of the program) syncing one list through a real CalDAV
# server (Radicale on 127.0.0.1) under a virtual X server. No secret store runs here, so each copy asks
# for the password once at its start. The tasks of one machine reach the other at its start; a task
# added in the task editor goes to the server with Sync now (F5) and reaches the first machine at its
# next start. The password lands in no file of either data folder.
#
#   tests/e2e/sync_e2e.sh <path of the built devuzud-irir>
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib.sh
. "$here/lib.sh"
take_program_argument "${1:-}"
need_tools Xvfb xdotool radicale curl python3 timeout
start_session dz-sync

password='e2e-Pw!7q'
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
server="http://127.0.0.1:$port/"
collection="${server}ann/shared/"
mkdir "$tmp/radicale"
echo "ann:$password" >"$tmp/radicale/users"
printf '%s\n' "[auth]" "type = htpasswd" "htpasswd_filename = $tmp/radicale/users" "htpasswd_encryption = plain" \
    "delay = 0" "[rights]" "type = owner_only" "[storage]" "filesystem_folder = $tmp/radicale/collections" \
    "[logging]" "level = warning" >"$tmp/radicale/config"
setsid radicale --config "$tmp/radicale/config" --server-hosts "127.0.0.1:$port" >"$tmp/radicale.log" 2>&1 &
pids+=("$!")
wait_until 20 curl -s -o /dev/null "$server" || {
    echo "radicale did not start:" >&2
    cat "$tmp/radicale.log" >&2
    exit 2
}
# The user's home exists once the user has asked for it; the shared collection is made there.
curl -s -o /dev/null -u "ann:$password" -X PROPFIND -H "Depth: 0" "${server}ann/"
curl -s -o /dev/null -u "ann:$password" -X MKCALENDAR "$collection" --data-binary \
    '<?xml version="1.0"?><C:mkcalendar xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav"><D:set><D:prop><D:displayname>Shared</D:displayname><C:supported-calendar-component-set><C:comp name="VTODO"/></C:supported-calendar-component-set></D:prop></D:set></C:mkcalendar>'

# A machine: list "Home" tied to the shared collection, the account in settings.ini, no password.
machine() {
    local dir
    dir=$(new_folder "$1")
    mkdir -p "$dir/database" "$dir/sync"
    crlf_lines Home 1 list1 none >"$dir/database/tree.txt"
    : >"$dir/database/list1"
    printf '[Sync]\r\nServer=%s\r\nUser=ann\r\nEveryMinutes=0\r\n' "$server" >"$dir/settings.ini"
    printf '{"collection":"%s","syncToken":"","items":[]}' "$collection" >"$dir/sync/list1.state"
    : >"$dir/sync/list1.uids"
    echo "$dir"
}

# Starts the copy of folder $1 and answers its password question; its pid lands in $pid.
pid=""
start_and_answer() {
    start_program "$1"
    pid=$started
    wait_window "$pid" 20 || fail "no visible window within 20 s" || return 1
    wait_dialog "$pid" "$(lang_string 360)" 20 "$window" || fail "no password question at start" || return 1
    type_enter "$dialog" "$password"
}

holds_password() {
    grep -rqF -- "$password" "$1"
}

two_machines() {
    local a b
    a=$(machine sync-a)
    b=$(machine sync-b)
    task_block "Call Bob" "" 3 0 0 0 >"$a/database/list1"
    task_block "Pay rent" "" 5 0 0 0 >>"$a/database/list1"

    start_and_answer "$a" || return 1
    wait_until 30 grep -q '"href"' "$a/sync/list1.state" || fail "machine A did not sync at start" || return 1
    stop_program "$pid"

    start_and_answer "$b" || return 1
    wait_line "$b/database/list1" $'Pay rent\r' 30 || fail "machine B did not receive A's tasks" || return 1
    grep -qxF $'Call Bob\r' "$b/database/list1" || fail "machine B lacks \"Call Bob\"" || return 1

    # A task added on B in the task editor goes to the server with Sync now.
    ctrl_key "$window" t
    wait_dialog "$pid" "$(lang_string 21)" 10 "$window" || fail "Ctrl+T opened no task editor" || return 1
    type_enter "$dialog" "Water the plants"
    wait_line "$b/database/list1" $'Water the plants\r' 10 || fail "the task editor added nothing" || return 1
    keys_to "$window" F5
    wait_until 30 grep -rqF 'SUMMARY:Water the plants' "$tmp/radicale/collections" ||
        fail "Sync now did not put the new task on the server" || return 1
    stop_program "$pid"

    start_and_answer "$a" || return 1
    wait_line "$a/database/list1" $'Water the plants\r' 30 || fail "machine A did not receive B's task" || return 1
    stop_program "$pid"
    [ "$(grep -cxF $'Call Bob\r' "$a/database/list1")" = 1 ] || fail "\"Call Bob\" is on machine A more than once" ||
        return 1
    ! holds_password "$a" || fail "the password is in a file of machine A" || return 1
    ! holds_password "$b" || fail "the password is in a file of machine B" || return 1
}

run "two machines sync one list through a CalDAV server" two_machines sync-b
finish
