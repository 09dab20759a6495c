#pragma once
// The main window as the windows it opens see it, faked: records what they ask of it.
#include "ui/MainWindowHost.h"
#include <QStringList>

class RecordingHost : public MainWindowHost {
public:
    QStringList calls;
    QWidget* window = nullptr; // what the windows take as the main window; none by default

    void ShowTaskList(int n, SelectionMode mode) override {
        const char* m = mode == SelectionMode::FirstRow ? "FirstRow"
                        : mode == SelectionMode::ByTask ? "ByTask"
                                                        : "ByPosition";
        calls << QStringLiteral("ShowTaskList %1 %2").arg(n).arg(QLatin1String(m));
    }
    void ShowOnlyTask(int taskNumber) override { calls << QStringLiteral("ShowOnlyTask %1").arg(taskNumber); }
    void RefreshCounts() override { calls << QStringLiteral("RefreshCounts"); }
    void FixTaskButtons() override { calls << QStringLiteral("FixTaskButtons"); }
    QWidget* hostWindow() override { return window; }
};
