#!/usr/bin/env bash
# Runs every benchmark and writes the table of figures and targets into README.md (between the
# bench-table marks). Run it on a quiet machine: the figures are wall-clock times.
# Usage: bench/run-all.sh [BUILD_DIR]
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
src="$(cd "$(dirname "$0")/.." && pwd)"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Median of three repetitions, in milliseconds, of benchmark $2 of program $1: its wall-clock time, or
# with a third argument "cpu" the CPU time of its thread.
figure() {
    "$build/bench/$1" --benchmark_filter="^$2\$" --benchmark_repetitions=3 --benchmark_format=csv \
        2>/dev/null | awk -F, -v name="\"$2_median\"" -v col="$([ "${3:-}" = cpu ] && echo 4 || echo 3)" '
        $1 == name { t = $col; u = $5; gsub(/"/, "", u)
                     if (u == "us") t /= 1000; else if (u == "ns") t /= 1e6; else if (u == "s") t *= 1000
                     printf "%.2f", t }'
}

bench/startup.sh "$build" 9 >"$out/startup" 2>/dev/null
start() { awk -v t="$1" -v f="$2" '$0 ~ "start-up, " t ":" { gsub(/[,:]/, ""); print $(f) }' "$out/startup"; }
ratio() { awk -v what="$1" '$0 ~ "^" what { print $NF }' "$out/startup"; }

row() { printf '| %s | %s | %s |\n' "$1" "$2" "$3"; }
{
    echo "| what | target | measured |"
    echo "|---|---|---|"
    row "start-up of a bare Qt window (one QMainWindow), the floor" "(reference)" "$(start "bare window" 4) ms"
    row "start-up of that window with one line of text, the floor of a window that shows text" "(reference)" \
        "$(start "window with a line of text" 8) ms, $(ratio "ratio of the window with a line of text") times the bare window"
    row "start-up to the shown window, empty database, against the bare window" "at most 1.3 times" \
        "$(ratio "ratio of the empty start to the bare") times ($(start "0 tasks" 4) ms)"
    row "the same against the window with one line of text" "(reading the row above)" \
        "$(ratio "ratio of the empty start to the window") times"
    row "start-up, 10,000 tasks in 100 lists, against the empty start" "at most 1.25 times" \
        "$(ratio "ratio of the 10000-task") times"
    row "start-up, 100,000 tasks in 100 lists, against the empty start" "at most 2 times" \
        "$(ratio "ratio of the 100000-task") times ($(start "100000 tasks" 4) ms)"
    row "resident memory, 100,000 tasks" "under 60 MB" "$(start "100000 tasks" 6) MB"
    row "start-up, 300,000 tasks in 100 lists" "(linear in the size)" "$(start "300000 tasks" 4) ms"
    row "resident memory, 300,000 tasks" "under 100 MB" "$(start "300000 tasks" 6) MB"
    row "refill of the task view, 5,000 rows" "under 10 ms" "$(figure bench_ui_refill BM_RefillTaskView/5000) ms"
    row "tick of a task in a 5,000-task list, saved in a memory file system (no flush costs)" "under 16 ms" \
        "$(figure bench_ui_tick BM_TickTask/tasks:5000/disk:0) ms"
    row "tick of a task in a 5,000-task list, saved on disk" "(16 ms plus the flushes)" \
        "$(figure bench_ui_tick BM_TickTask/tasks:5000/disk:1) ms"
    row "reminder scan, 100,000 tasks" "under 1 ms" \
        "$(figure bench_reminders BM_CheckRemindersNothingDue/100000) ms"
    row "save of a 1,000-task list with safety copy and mark" "under 20 ms" \
        "$(figure bench_database BM_SaveTaskList/1000) ms"
    row "load of 100,000 tasks (files only), in a fresh process as at start-up" "(linear in the size)" \
        "$(figure bench_database BM_LoadDatabaseFreshProcess/100000/manual_time) ms"
    row "load of 100,000 tasks (files only), repeated in one process" "(linear in the size)" \
        "$(figure bench_database BM_LoadDatabase/100000) ms"
    row "find over 100,000 tasks, a hundred found: Enter to the painted results" "under 20 ms" \
        "$(figure bench_ui_find BM_FindHundred/100000) ms"
    row "find over 100,000 tasks, every one found: Enter to the painted results" "under 200 ms" \
        "$(figure bench_ui_find BM_FindAll/100000) ms"
    row "sorting those 100,000 results by a column" "under 200 ms" \
        "$(figure bench_ui_find BM_SortFound/100000) ms"
    row "HTML export of a 10,000-task list" "under 45 ms" "$(figure bench_export BM_ExportHtml/10000) ms"
    row "first sync of a 1,000-task list up to a local Radicale" "(the server's pace)" \
        "$(figure bench_sync BM_FirstSyncUp/1000/iterations:1/real_time) ms"
    row "first sync of a 10,000-task collection of a local Radicale into an empty list" "(the server's pace)" \
        "$(figure bench_sync BM_FirstSyncDown/10000/iterations:1/real_time) ms"
    row "sync with nothing to do, 1,000 tasks (one request with the sync token)" "under 200 ms" \
        "$(figure bench_sync BM_NothingToDoSync/1000/real_time) ms"
    row "sync with nothing to do, 10,000 tasks" "(linear in the size)" \
        "$(figure bench_sync BM_NothingToDoSync/10000/real_time) ms"
    row "syncs with nothing to do of 100 lists of 100 tasks, one after another" "(the server's pace)" \
        "$(figure bench_sync BM_NothingToDoHundredLists/100/real_time) ms"
    row "the window thread's share of those 100 syncs" "under 1 s in all" \
        "$(figure bench_sync BM_NothingToDoHundredLists/100/real_time cpu) ms"
    row "the decisions of a sync with nothing to do, 100 tasks (a hundred collections: a hundred times)" \
        "under 0.16 ms" "$(figure bench_sync BM_PlanNothingToDo/100) ms"
} >"$out/table"

awk -v table="$out/table" '
    /<!-- bench-table -->/ { print; while ((getline line < table) > 0) print line; skip = 1; next }
    /<!-- \/bench-table -->/ { skip = 0 }
    !skip' "$src/README.md" >"$out/README.md"
cp "$out/README.md" "$src/README.md"
cat "$out/table"
