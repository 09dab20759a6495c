#pragma once
// The three counts of the information panel and their captions.
#include "localisation/LangStrings.h"
#include "model/Database.h"
#include <QDate>

struct TaskCounts {
    int Today = 0; // undone and due today, or a daily reminder that has not fallen due today
    int Total = 0; // undone
    int Done = 0;

    bool operator==(const TaskCounts&) const = default;
};

struct CountCaptions {
    QString Today, Total, Done;
};

// Walks every task of every list of the tree.
TaskCounts CountTasks(const Database& db, const QDate& today);
// Each count, a blank and its text (Str::TasksDueToday, TasksToDo, TasksDone), the whole caption in lower
// case.
CountCaptions CountCaptionTexts(const TaskCounts& counts, const LangStrings& lang);
