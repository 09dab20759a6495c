#pragma once
// The search of the find window: which tasks of all lists pass its text, done-state and date tests.
#include "model/Database.h"
#include <QDate>
#include <vector>

// How a task's date must stand to the chosen date (the entries of the condition list, in order).
enum class DateCondition { On = 0, After = 1, Before = 2 };

struct FindCriteria {
    QString Text; // empty: every text passes
    bool OnlyUndone = false;
    bool OnlyDone = false;
    bool WithDueDate = false; // the date test below applies only when this is set
    DateCondition Condition = DateCondition::On;
    QDate Date;
};

struct FoundTask {
    int ListNumber = 0;
    int TaskNumber = 0; // from 1

    bool operator==(const FoundTask&) const = default;
};

// The searches that the three counts of the information panel open: undone and due today (or with a
// daily reminder still to come today), undone, done.
enum class FindPreset { Today, Total, Done };
FindCriteria PresetCriteria(FindPreset preset, const QDate& today);

// Every task that passes all tests, list by list in list-number order (slots that no list of the tree
// uses are skipped), within a list in task-number order. `today` settles when a daily reminder falls
// due next.
std::vector<FoundTask> FindTasks(const Database& db, const FindCriteria& criteria, const QDate& today);
// One task against the criteria.
bool TaskMatches(const Task& t, const FindCriteria& criteria, const QDate& today);
