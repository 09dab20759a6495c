#!/usr/bin/env bash
# Checks the include lines of src/ against the layers: a folder includes only itself and folders below
# it, never a folder of its own height, and the core never includes a widget or print header. Inside
# ui/ the same holds for its subfolders: the shared window helpers (ui/ itself) below the dialogs, the
# desktop, the information windows and the reminder windows, and those below the main window.
# Usage: scripts/check-layers.sh SRC_DIR [QT_MODULE_HEADER_DIR...]
set -euo pipefail
src="$1"
declare -A rank=([base]=0 [platform]=0 [settings]=1 [localisation]=1 [model]=2 [reminders]=3 [export]=3 [sync]=3
                 [ui]=4 [app]=5)
core_max=3
declare -A ui_rank=([ui]=0 [ui/dialogs]=1 [ui/desktop]=1 [ui/info]=1 [ui/reminders]=1 [ui/main]=2)
# The ui subfolder of a path below src/ ("ui/main/frmMain.h" -> ui/main, "ui/Icons.h" -> ui).
ui_part() {
    local rest="${1#ui/}"
    if [[ "$rest" == */* ]]; then echo "ui/${rest%%/*}"; else echo "ui"; fi
}
# The folders of the Qt modules that the core must not use (QtWidgets, QtPrintSupport): any header
# found there is a window header.
shift || true
banned_dirs=("$@")
is_banned() {
    [[ "$1" =~ ^Qt(Widgets|PrintSupport)/ ]] && return 0
    local d
    for d in "${banned_dirs[@]}"; do
        [ -e "$d/$1" ] && return 0
    done
    return 1
}
status=0
while IFS= read -r -d '' file; do
    rel="${file#"$src"/}"
    folder="${rel%%/*}"
    [ -n "${rank[$folder]+x}" ] || { echo "$rel: folder '$folder' has no layer"; status=1; continue; }
    mine=${rank[$folder]}
    [ "$folder" = ui ] && my_part=$(ui_part "$rel")
    if [ "$folder" = ui ] && [ -z "${ui_rank[$my_part]+x}" ]; then
        echo "$rel: ui subfolder '$my_part' has no layer"; status=1; continue
    fi
    while IFS=: read -r line text; do
        if [[ "$text" =~ \#include[[:space:]]+\"(([^/\"]+)/[^\"]*)\" ]]; then
            path="${BASH_REMATCH[1]}"
            other="${BASH_REMATCH[2]}"
            if [ -z "${rank[$other]+x}" ]; then
                echo "$rel:$line: includes unknown folder '$other'"; status=1
            elif [ "$other" != "$folder" ] && [ "${rank[$other]}" -ge "$mine" ]; then
                echo "$rel:$line: $folder may not include $other"; status=1
            elif [ "$folder" = ui ] && [ "$other" = ui ]; then
                part=$(ui_part "$path")
                if [ -z "${ui_rank[$part]+x}" ]; then
                    echo "$rel:$line: includes unknown ui subfolder '$part'"; status=1
                elif [ "$part" != "$my_part" ] && [ "${ui_rank[$part]}" -ge "${ui_rank[$my_part]}" ]; then
                    echo "$rel:$line: $my_part may not include $part"; status=1
                fi
            fi
        elif [[ "$text" =~ \#include[[:space:]]+\<([^\>]+)\> ]] && [ "$mine" -le "$core_max" ]; then
            header="${BASH_REMATCH[1]}"
            if is_banned "$header"; then
                echo "$rel:$line: the core includes the window header <$header>"; status=1
            fi
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
[ "$status" -eq 0 ] && echo "layers: every include runs downwards"

exit "$status"
