/*
 * Builds the summary, body and buttons of a desktop notification from the task snapshot taken when
 * the reminder fired. The list name comes from where the task is found by its identity now, or
 * from the list it fired in when it is gone. The list name and the due date are escaped because
 * the body is markup.
 */
#include "reminders/ReminderNotice.h"
#include "localisation/LangIds.h"
#include "model/TaskRows.h"
#include "reminders/ReminderAnswers.h"
#include <QDate>
#include <QStringList>

ReminderNotice NoticeOf(const Database& db, const FiredReminder& fired, const LangStrings& lang,
                        const QLocale& locale) {
    const Task& t = fired.Snapshot;
    const auto where = FindTaskByUid(db, fired.Uid);
    ReminderNotice n;
    n.Summary = t.Text;
    QStringList lines{GetListName(db, where ? where->first : fired.ListNumber).toHtmlEscaped()};
    if (t.HasDueDate)
        lines << lang(Str::ColumnDueDate).toHtmlEscaped() + QStringLiteral(": ") +
                     ShortDateText(QDate(t.DueYear, t.DueMonth, t.DueDay), locale).toHtmlEscaped();
    n.Body = lines.join(QLatin1Char('\n'));
    n.Actions = {{NoticeAction::Done, lang(Str::NoticeDone)},
                 {NoticeAction::RemindIn15, lang(Str::NoticeRemindIn15)}};
    return n;
}
