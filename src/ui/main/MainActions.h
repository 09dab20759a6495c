#pragma once
// The main window's commands, one member each, so that the code reaches them by a name the compiler
// checks. The language pack and the tray still find them by their object names (menuItem).
class QAction;

struct MainActions {
    // File
    QAction* ExportCurrent = nullptr;
    QAction* ImportICalendar = nullptr;
    QAction* Sync = nullptr;
    QAction* SyncNow = nullptr;
    QAction* Print = nullptr;
    QAction* Settings = nullptr;
    QAction* HideToTray = nullptr;
    QAction* Exit = nullptr;
    // View
    QAction* ViewToolbar = nullptr;
    QAction* ViewInfoPanel = nullptr;
    QAction* ViewNotesPanel = nullptr;
    QAction* AlwaysOnTop = nullptr;
    // Lists
    QAction* AddRootList = nullptr;
    QAction* AddChildList = nullptr;
    QAction* EditList = nullptr;
    QAction* RemoveList = nullptr;
    QAction* MoveUp = nullptr;
    QAction* MoveDown = nullptr;
    QAction* Collapse = nullptr;
    QAction* Expand = nullptr;
    // Tasks
    QAction* AddTask = nullptr;
    QAction* EditTask = nullptr;
    QAction* RemoveTask = nullptr;
    QAction* MarkDone = nullptr;
    QAction* MarkUndone = nullptr;
    QAction* BatchSet = nullptr; // the submenu's own item
    QAction* Priority[5] = {};   // by priority 1 (lowest) .. 5 (highest), at [priority - 1]
    QAction* DueDate = nullptr;
    QAction* TaskType = nullptr;
    QAction* RemoveFinished = nullptr;
    QAction* ManageTaskTypes = nullptr;
    QAction* FindTask = nullptr;
    // Help
    QAction* Help = nullptr;
    QAction* Wizard = nullptr;
    QAction* EmailSupport = nullptr;
    QAction* Website = nullptr;
    QAction* About = nullptr;
};
