#pragma once
// What an operation on tasks changed, as plain data. Every core operation that changes tasks returns
// one; whoever shows the lists applies it in one place: repaint the lists, refill the shown one when it
// is among them, recount, then tell the failures once. Nothing here knows about windows, so a change
// that comes from outside any window is described the same way.
#include "base/Failure.h"
#include "model/TaskRows.h"
#include <QString>
#include <optional>
#include <vector>

struct Database;

struct ListChange {
    // The lists whose tasks changed, each once, in the order their files were saved (or tried).
    std::vector<int> Lists;
    // The saves that failed, in the order they were tried.
    std::vector<Failure> Failures;
    // How the shown list is refilled when it is among Lists; none when its rows already show the change.
    std::optional<SelectionMode> Refill = SelectionMode::ByPosition;
    // The task of the shown list that is selected alone after the refill (0: none), such as a new task.
    int SelectOnly = 0;
    // The counts of the information panel may have changed.
    bool CountsChanged = false;
    // Told to the user after the failures (how many tasks a clean-up removed); none: nothing to tell.
    std::optional<QString> Notice;

    bool touches(int list) const;
    // Nothing changed: nothing to show.
    bool empty() const { return Lists.empty() && Failures.empty() && !Notice; }
    // Records that list `list` changed and how its save went.
    void saved(int list, const MaybeFailure& failure);
};

// Saves list `list` after its tasks were changed in memory by the caller (a done mark ticked, notes
// typed). Nothing for a number that names no list.
ListChange SaveEditedList(Database& db, int list);
