#!/usr/bin/python3
"""Drives and inspects a running program through the accessibility bus (AT-SPI), as a screen reader
does: it needs no X server and no key injection, so it works the same under X11 and Wayland.

  atspi.py PID wait-name NAME [ROLE]         waits until a showing control NAME (of ROLE) exists
  atspi.py PID press NAME [ROLE]             does the first action of that control (a click)
  atspi.py PID press-item NAME               triggers the menu item NAME, its menu open or not
  atspi.py PID enabled NAME [ROLE]           status 0 when the control NAME (shown or not) is enabled
  atspi.py PID type TEXT NAME                sets the text of the editable text control NAME
  atspi.py PID unnamed                       prints every showing control without a name; status 1 if any
  atspi.py PID tree                          prints the showing controls, role and name, indented

Each command waits up to $ATSPI_TIMEOUT seconds (default 15) for what it needs, then fails with 1.
"""
import os
import sys
import threading
import time

import pyatspi

TIMEOUT = float(os.environ.get("ATSPI_TIMEOUT", "15"))

# Roles that carry no meaning of their own: containers a screen reader passes through silently.
SILENT_ROLES = {
    "application", "filler", "panel", "scroll pane", "viewport", "layered pane", "split pane",
    "scroll bar", "separator", "tool bar", "menu bar", "page tab list", "frame", "dialog", "window",
    "redundant object", "section", "unknown", "table", "tree table", "tree", "list", "list box",
    "table column header", "table row header", "header", "grouping",
}


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:  # an application that went away while we looked
            continue
    return None


def showing(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def walk(acc, depth=0, hidden=False):
    """The showing controls under acc (every control with hidden), depth first, with their depth."""
    try:
        count = acc.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = acc.getChildAtIndex(i)
        except Exception:
            continue
        if child is None or not (hidden or showing(child)):
            continue
        yield child, depth
        yield from walk(child, depth + 1, hidden)


def role(acc):
    try:
        return acc.getRoleName()
    except Exception:
        return ""


def find(app, name, wanted_role=None, hidden=False):
    for acc, _ in walk(app, hidden=hidden):
        if acc.name == name and (wanted_role is None or role(acc) == wanted_role):
            return acc
    return None


def editable(app, name):
    for acc, _ in walk(app):
        try:
            if acc.name == name and acc.getState().contains(pyatspi.STATE_EDITABLE):
                return acc
        except Exception:
            continue
    return None


def press(acc):
    """The control's press (or click) action, else its first. A command that opens a modal window
    answers only once that window closes: the answer is not waited for beyond a moment."""
    action = acc.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    index = next((names.index(w) for w in ("press", "click") if w in names), 0)

    def do():
        try:
            action.doAction(index)
        except Exception:  # no answer while the modal window is open
            pass

    worker = threading.Thread(target=do, daemon=True)
    worker.start()
    worker.join(2)


def until(what):
    deadline = time.monotonic() + TIMEOUT
    while True:
        result = what()
        if result:
            return result
        if time.monotonic() > deadline:
            return None
        time.sleep(0.1)


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    pid, command, args = int(argv[1]), argv[2], argv[3:]
    app = until(lambda: application(pid))
    if app is None:
        print(f"process {pid} is not on the accessibility bus", file=sys.stderr)
        return 1
    if command == "wait-name":
        return 0 if until(lambda: find(app, *args)) else 1
    # Each command: how its control is found, and what is done with it.
    found = {
        "press": lambda: find(app, *args),
        "press-item": lambda: find(app, args[0], "menu item", hidden=True),
        "enabled": lambda: find(app, args[0], *args[1:2], hidden=True),
        "type": lambda: editable(app, args[1]),
    }
    if command in found:
        acc = until(found[command])
        if acc is None:
            print(f"{command}: no control named {args[-1] if command == 'type' else args[0]!r}", file=sys.stderr)
            return 1
        if command == "enabled":
            return 0 if acc.getState().contains(pyatspi.STATE_ENABLED) else 1
        if command == "type":
            acc.queryEditableText().setTextContents(args[0])
        else:
            press(acc)
        return 0
    if command == "tree":
        for acc, depth in walk(app):
            print("  " * depth + f"{role(acc)}: {acc.name!r} / {acc.description!r}")
        return 0
    if command == "unnamed":
        missing = [(role(acc), depth) for acc, depth in walk(app)
                   if role(acc) not in SILENT_ROLES and not acc.name.strip()]
        for r, depth in missing:
            print(f"{r} at depth {depth} has no name")
        return 1 if missing else 0
    print(f"unknown command {command}", file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.stdout.flush()
    code = main(sys.argv)
    sys.stdout.flush()
    # A press still waiting for its answer must not keep the helper alive.
    os._exit(code)
