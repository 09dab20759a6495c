#include "model/TaskSearch.h"
#include "base/TextFile.h"
#include "model/TaskDates.h"
#include <algorithm>
#include <tuple>

namespace {
// Year, then month, then day, as the fields hold them: a date damaged by hand still compares.
bool DatePasses(std::tuple<int, int, int> date, const QDate& chosen, DateCondition condition) {
    const std::tuple<int, int, int> other(chosen.year(), chosen.month(), chosen.day());
    switch (condition) {
    case DateCondition::On:
        return date == other;
    case DateCondition::After:
        return date > other;
    case DateCondition::Before:
        return date < other;
    }
    return false;
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// The text test without regard to case. Most task texts are ASCII, and an ASCII text searched for is
// then looked for in their bytes, without decoding each of them. Any other text takes Unicode's case
// folding, under which a Kelvin sign or a long s in a task matches an ASCII "k" or "s".
class TextTest {
public:
    explicit TextTest(const QString& text)
        : m_text(text),
          m_ascii(std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })),
          m_lowerAscii(m_ascii ? text.toLatin1().toLower() : QByteArray()) {}
    bool passes(const TaskText& task) const {
        if (m_text.isEmpty())
            return true;
        const QByteArrayView bytes = task.utf8();
        if (m_ascii && IsAscii(bytes))
            return containsAscii(bytes);
        return task.toString().contains(m_text, Qt::CaseInsensitive);
    }

private:
    bool containsAscii(QByteArrayView bytes) const {
        const qsizetype n = m_lowerAscii.size();
        for (qsizetype at = 0; at + n <= bytes.size(); ++at) {
            qsizetype i = 0;
            while (i < n && AsciiLower(bytes[at + i]) == m_lowerAscii[i])
                ++i;
            if (i == n)
                return true;
        }
        return false;
    }
    QString m_text;
    bool m_ascii;
    QByteArray m_lowerAscii; // the text in lower case, when it is ASCII
};

bool Matches(const Task& t, const TextTest& text, const FindCriteria& criteria, const QDate& today) {
    if (!text.passes(t.Text))
        return false;
    if ((criteria.OnlyUndone && t.Done) || (criteria.OnlyDone && !t.Done))
        return false;
    if (!criteria.WithDueDate)
        return true;
    if (t.HasDueDate)
        return DatePasses({t.DueYear, t.DueMonth, t.DueDay}, criteria.Date, criteria.Condition);
    if (t.ReminderType >= ReminderKind::Daily) {
        // Only a daily reminder has a next date; any other kind has none and so no date to judge.
        const QDate next = NextReminderDate(t, today);
        return next.isValid() &&
               DatePasses({next.year(), next.month(), next.day()}, criteria.Date, criteria.Condition);
    }
    return false;
}
} // namespace

bool TaskMatches(const Task& t, const FindCriteria& criteria, const QDate& today) {
    return Matches(t, TextTest(criteria.Text), criteria, today);
}

std::vector<FoundTask> FindTasks(const Database& db, const FindCriteria& criteria, const QDate& today) {
    std::vector<FoundTask> found;
    const TextTest text(criteria.Text);
    for (size_t n = 1; n < db.Lists.size(); ++n) {
        const TaskList& tasks = db.Lists[n];
        if (tasks.empty() || !ListExists(db, int(n)))
            continue;
        for (size_t i = 0; i < tasks.size(); ++i)
            if (Matches(tasks[i], text, criteria, today))
                found.push_back({int(n), int(i) + 1});
    }
    return found;
}

FindCriteria PresetCriteria(FindPreset preset, const QDate& today) {
    FindCriteria c;
    c.OnlyUndone = preset != FindPreset::Done;
    c.OnlyDone = preset == FindPreset::Done;
    c.WithDueDate = preset == FindPreset::Today;
    c.Condition = DateCondition::On;
    c.Date = today;
    return c;
}
