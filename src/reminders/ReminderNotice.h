#pragma once
// What the desktop notification of a reminder that fell due says: the task's text as its summary, the
// list and the due date in its body, and the two answers it offers.
#include "localisation/LangStrings.h"
#include "model/Database.h"
#include "reminders/ReminderScan.h"
#include <QLocale>
#include <QString>
#include <utility>
#include <vector>

struct ReminderNotice {
    QString Summary;
    QString Body; // markup: the task's texts are escaped
    // Action key (NoticeAction) and the text of its button, in the order they are offered.
    std::vector<std::pair<QString, QString>> Actions;
};

// The notice of a reminder that fell due; the list is where the task is now (where it fell due when
// it is gone), the due date in the task view's short format.
ReminderNotice NoticeOf(const Database& db, const FiredReminder& fired, const LangStrings& lang,
                        const QLocale& locale);
