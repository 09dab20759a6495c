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
    TaskCounts& operator+=(const TaskCounts& other) {
        Today += other.Today;
        Total += other.Total;
        Done += other.Done;
        return *this;
    }
};

struct CountCaptions {
    QString Today, Total, Done;
};

// Walks every task of every list of the tree.
TaskCounts CountTasks(const Database& db, const QDate& today);
// The counts of one list (0 for a slot whose list is not in the tree).
TaskCounts CountList(const Database& db, int n, const QDate& today);

// The counts kept list by list, so that a change to one list recounts that list alone.
class CountsByList {
public:
    // Counts every list.
    TaskCounts recountAll(const Database& db, const QDate& today);
    // Counts list n again, the others as they were counted; every list when the day or the number of
    // lists changed since.
    TaskCounts recountList(const Database& db, int n, const QDate& today);

private:
    TaskCounts sum() const;
    std::vector<TaskCounts> m_lists;
    QDate m_day;
};
// Each count, a blank and its text (LangStrings 3, 4, 5), the whole caption in lower case.
CountCaptions CountCaptionTexts(const TaskCounts& counts, const LangStrings& lang);
