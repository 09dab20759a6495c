#pragma once
// What the dialogs and reminder windows call back on the main window after they changed tasks.
#include "model/TaskRows.h"
#include "model/modTaskLists.h"

class QWidget;

class MainWindowHost {
public:
    virtual ~MainWindowHost() = default;
    // Refills the task view of list n (only when it is the current list, for n other than 0).
    virtual void ShowTaskList(int n, SelectionMode mode) = 0;
    // Refills the current list's view with only the given task selected.
    virtual void ShowOnlyTask(int taskNumber) = 0;
    virtual void RefreshCounts() = 0;
    virtual void FixTaskButtons() = 0;
    virtual QWidget* hostWindow() = 0;
    // Told after a window saved list n's file (or tried to): the main window shows the list's node in
    // the colour the save settled (grey when every task is done).
    virtual void ListSaved(int /*n*/) {}
};
