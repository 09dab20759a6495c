#!/usr/bin/env bash
# Reminders as desktop notifications: the real program on a virtual X server with a real notification
# daemon (dunst) on a private session bus. A reminder that falls due shows as a notification with the
# task, its list and its due date; the daemon's own actions (chosen through its menu, as a user picks
# them) answer it, and the list file shows the answer. Answering in the reminder window takes the
# notification away; the setting turns them off; without a daemon the reminder window alone opens.
#
#   tests/e2e/notifications_e2e.sh <path of the built devuzud-irir>
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib.sh
. "$here/lib.sh"
take_program_argument "${1:-}"
need_tools Xvfb dbus-run-session dunst dunstctl xdotool timeout
if [ -z "${DZ_PRIVATE_BUS:-}" ]; then
    DZ_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
bus=$DBUS_SESSION_BUS_ADDRESS
start_session dz-notify
export DBUS_SESSION_BUS_ADDRESS=$bus

# The daemon logs every notification it shows (summary and body, one record a line, the body's line
# breaks as "|") and takes its menu choice from the file pick: the line of the action whose text it holds.
cat >"$tmp/log.sh" <<EOF
#!/bin/sh
printf '%s|%s\n' "\$2" "\$3" | tr '\n' '|' >>"$tmp/shown"
echo >>"$tmp/shown"
EOF
cat >"$tmp/menu.sh" <<EOF
#!/bin/sh
grep -m 1 -F "#\$(cat "$tmp/pick") (" 
EOF
chmod +x "$tmp/log.sh" "$tmp/menu.sh"
cat >"$tmp/dunstrc" <<EOF
[global]
dmenu = $tmp/menu.sh
[everything]
summary = "*"
script = $tmp/log.sh
EOF
: >"$tmp/shown"

dunst_pid=""
notification_service_up() {
    dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications 2>/dev/null | grep -q true
}
start_dunst() {
    dunst -conf "$tmp/dunstrc" >"$tmp/dunst.log" 2>&1 &
    dunst_pid=$!
    # Asked of the bus, not of dunst: a call to the name would start another dunst on demand.
    wait_until 5 notification_service_up
}
stop_dunst() {
    [ -n "$dunst_pid" ] || return 0
    kill -TERM "$dunst_pid" 2>/dev/null
    wait "$dunst_pid" 2>/dev/null
    dunst_pid=""
}
trap 'stop_dunst; [ -n "$bare_bus_pid" ] && kill "$bare_bus_pid" 2>/dev/null; cleanup' EXIT

readonly SUMMARY="Call the bank"
caption="$(lang_string 53) (Work)"

# A fresh folder whose list "Work" holds one task due on 5 January 2030, with a one-time reminder in
# the past (it falls due at the first tick) or a daily one at 00:00:00 (due whenever the test runs);
# then the program, started there. Extra arguments: lines of settings.ini.
reminder_pid=""
reminder_dir=""
start_with_reminder() {
    local name=$1 kind=$2
    shift 2
    dunstctl close-all >/dev/null 2>&1
    : >"$tmp/shown"
    reminder_dir=$(new_folder "$name")
    mkdir -p "$reminder_dir/database"
    crlf_lines "Work" 1 list1 none >"$reminder_dir/database/tree.txt"
    if [ "$kind" = daily ]; then
        task_block "$SUMMARY" "" 3 0 1 2030 1 5 2 0 0 0 0 >"$reminder_dir/database/list1"
    else
        task_block "$SUMMARY" "" 3 0 1 2030 1 5 1 9 0 0 2020 1 1 >"$reminder_dir/database/list1"
    fi
    [ $# -gt 0 ] && crlf_lines "$@" >"$reminder_dir/settings.ini"
    start_program "$reminder_dir"
    reminder_pid=$started
}

# Line $1 of the list file's only task: 1 text, 2 type, 3 priority, 4 done, 5-8 reserved, 9-12 due
# date (1, year, month, day), 13 reminder mode, 14-16 its time; once: 17-19 its date; daily: 17 the day
# it last fell due.
task_line() {
    sed -n "${1}p" "$reminder_dir/database/list1" | tr -d '\r'
}
task_done() {
    [ "$(task_line 4)" = 1 ]
}
reminder_mode() {
    [ "$(task_line 13)" = "$1" ]
}
last_day() {
    [ "$(task_line 17)" = "$1" ]
}
displayed() {
    [ "$(dunstctl count displayed 2>/dev/null)" = "$1" ]
}

# The notification of the reminder, as the daemon shows it.
notification_shown() {
    wait_until 5 grep -qF "$SUMMARY|" "$tmp/shown" || fail "no notification shown" || return 1
    local said
    said=$(cat "$tmp/shown")
    [[ "$said" == "$SUMMARY|Work|$(lang_string 84): "*2030"|" ]] || fail "the notification says: $said" || return 1
}

# Chooses the action with text number $1 on the notification shown, through the daemon's menu.
choose_action() {
    lang_string "$1" >"$tmp/pick"
    dunstctl action 0 || fail "dunstctl action failed" || return 1
}

reminder_window_gone() {
    ! find_dialog "$reminder_pid" "$caption"
}

done_from_notification() {
    start_with_reminder notify-done once
    wait_dialog "$reminder_pid" "$caption" 5 || fail "no reminder window" || return 1
    notification_shown || return 1
    choose_action 350 || return 1
    wait_until 5 task_done || fail "the task is not done in the file: $(describe "$reminder_dir/database/list1")" || return 1
    [ "$(task_line 13)" = 0 ] || fail "the used-up reminder came back: $(task_line 13)" || return 1
    wait_until 5 reminder_window_gone || fail "the reminder window is still open" || return 1
    wait_until 5 displayed 0 || fail "the notification stayed after its action" || return 1
    kill -0 "$reminder_pid" 2>/dev/null || fail "the program ended" || return 1
}

later_from_notification() {
    start_with_reminder notify-later once
    wait_dialog "$reminder_pid" "$caption" 5 || fail "no reminder window" || return 1
    notification_shown || return 1
    local before after at
    before=$(date +%s)
    choose_action 351 || return 1
    wait_until 5 reminder_mode 1 || fail "no new one-time reminder in the file" || return 1
    after=$(date +%s)
    # 15 minutes from the moment of the answer.
    at=$(date -d "$(task_line 17)-$(task_line 18)-$(task_line 19) $(task_line 14):$(task_line 15):$(task_line 16)" +%s)
    [ "$at" -ge $((before + 900 - 1)) ] && [ "$at" -le $((after + 900 + 1)) ] ||
        fail "the reminder is at $(date -d "@$at"), answered between $(date -d "@$before") and $(date -d "@$after")" ||
        return 1
    task_done && fail "the task was marked done" && return 1
    wait_until 5 reminder_window_gone || fail "the reminder window is still open" || return 1
}

# A daily reminder stays daily: its window goes to wait 15 minutes, the file keeps the reminder.
daily_later_from_notification() {
    start_with_reminder notify-daily daily
    wait_dialog "$reminder_pid" "$caption" 5 || fail "no reminder window" || return 1
    notification_shown || return 1
    wait_until 5 last_day "$(date +%-d)" || fail "the firing was not saved" || return 1
    local before
    before=$(cat "$reminder_dir/database/list1")
    choose_action 351 || return 1
    wait_until 5 reminder_window_gone || fail "the reminder window is still shown" || return 1
    [ "$(cat "$reminder_dir/database/list1")" = "$before" ] || fail "the daily reminder changed in the file" || return 1
}

answered_in_window() {
    start_with_reminder notify-window once
    wait_dialog "$reminder_pid" "$caption" 5 || fail "no reminder window" || return 1
    notification_shown || return 1
    wait_until 5 displayed 1 || fail "the daemon shows no notification" || return 1
    # Entry 1 of the window: mark the task as done.
    keys_to "$dialog" Down Return
    wait_until 5 task_done || fail "the window's answer did not mark the task done" || return 1
    wait_until 5 displayed 0 || fail "the notification stayed after the window was answered" || return 1
}

setting_off() {
    start_with_reminder notify-off once "[Reminder]" "DesktopNotifications=0"
    wait_dialog "$reminder_pid" "$caption" 5 || fail "no reminder window" || return 1
    sleep 1
    [ ! -s "$tmp/shown" ] || fail "a notification was shown: $(cat "$tmp/shown")" || return 1
    displayed 0 || fail "the daemon shows a notification" || return 1
}

# A session bus of our own where nothing owns the notifications' name and no service can be started
# for it (the shared one starts dunst on demand).
bare_bus_pid=""
start_bare_bus() {
    cat >"$tmp/bare-bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
    dbus-daemon --config-file="$tmp/bare-bus.conf" --nofork --print-address=1 >"$tmp/bare-bus" 2>/dev/null &
    bare_bus_pid=$!
    wait_until 5 test -s "$tmp/bare-bus"
}

# Without a notification service ($1 bare) or without any session bus ($1 none).
no_daemon() {
    local address=""
    if [ "$1" = bare ]; then
        start_bare_bus || fail "no bus of our own" || return 1
        address=$(head -n 1 "$tmp/bare-bus")
    fi
    DBUS_SESSION_BUS_ADDRESS=$address start_with_reminder "notify-$1" once
    wait_dialog "$reminder_pid" "$caption" 5 || fail "no reminder window without a notification service" || return 1
    keys_to "$dialog" Down Return
    wait_until 5 task_done || fail "the window's answer did not mark the task done" || return 1
}

start_dunst || {
    echo "dunst did not start:" >&2
    cat "$tmp/dunst.log" >&2
    exit 2
}
run "the notification's Done marks the task done in its file and closes the window" done_from_notification notify-done
run "the notification's 15 minutes set the reminder again in the file" later_from_notification notify-later
run "a daily reminder's 15 minutes keep it daily" daily_later_from_notification notify-daily
run "answering in the reminder window takes the notification away" answered_in_window notify-window
run "with the setting off no notification is shown" setting_off notify-off
no_service() { no_daemon bare; }
no_bus() { no_daemon none; }
run "without a notification service the reminder window opens and answers" no_service notify-bare
run "without a session bus the reminder window opens and answers" no_bus notify-none
finish
