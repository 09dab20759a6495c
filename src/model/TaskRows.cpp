#include "model/TaskRows.h"
#include "base/CaseFolding.h"
#include "base/Numbers.h"
#include "localisation/LangIds.h"
#include "model/TaskDates.h"
#include <QCollator>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <numeric>
#include <optional>
#include <tuple>

namespace {

// A date as its three numbers, so that hand-edited dates that are no calendar date still compare.
using DateNumbers = std::tuple<int, int, int>;

DateNumbers numbersOf(const QDate& d) {
    return {d.year(), d.month(), d.day()};
}

QString twoDigits(int v) {
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// The due-date sort key: the year in decimal followed by month and day with at least two digits each.
QString dateKey(int year, int month, int day) {
    return QString::number(year) + twoDigits(month) + twoDigits(day);
}

// A date that is no calendar date (month 13 in a hand-edited file) written through the same pattern,
// number by number, since the locale cannot format it.
QString numbersThroughFormat(int year, int month, int day, const QString& format) {
    QString out;
    const qsizetype n = format.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) {
            // Quoted literal; '' inside stands for one quote.
            ++i;
            while (i < n) {
                if (format[i] == QLatin1Char('\'')) {
                    if (i + 1 < n && format[i + 1] == QLatin1Char('\'')) {
                        out += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += format[i++];
            }
            continue;
        }
        qsizetype run = 1;
        while (i + run < n && format[i + run] == c)
            ++run;
        if (c == QLatin1Char('d'))
            out += run >= 2 ? twoDigits(day) : QString::number(day);
        else if (c == QLatin1Char('M'))
            out += run >= 2 ? twoDigits(month) : QString::number(month);
        else if (c == QLatin1Char('y'))
            out += QString::number(year);
        else
            out += QString(run, c);
        i += run;
    }
    return out;
}

// What every row of one fill shares, worked out once.
struct RowContext {
    const RowOptions& options;
    const LangStrings& lang;
    QString dateFormat;
    DateNumbers today;
    DateNumbers weekAhead;

    RowContext(const RowOptions& o, const LangStrings& l)
        : options(o), lang(l), dateFormat(ShortDateFormat(o.Locale)), today(numbersOf(o.Today)),
          weekAhead(numbersOf(o.Today.addDays(7))) {}

    // A list holds few distinct types, most of them shared by many tasks: each is decoded once.
    mutable TaskText lastType;
    mutable QString lastTypeText;
    QString typeText(const TaskText& type) const {
        if (!(type == lastType)) {
            lastType = type;
            lastTypeText = type.toString();
        }
        return lastTypeText;
    }

    // Formatting through the locale is the dearest step of a row, and a list holds few distinct dates.
    mutable QHash<qint64, QString> dateTexts;

    QString dateText(int year, int month, int day) const {
        const QDate d(year, month, day);
        if (!d.isValid())
            return numbersThroughFormat(year, month, day, dateFormat);
        auto it = dateTexts.constFind(d.toJulianDay());
        if (it == dateTexts.constEnd())
            it = dateTexts.insert(d.toJulianDay(), options.Locale.toString(d, dateFormat));
        return *it;
    }

    CellStyle dueStyle(const Task& t) const {
        CellStyle s;
        if (t.ReminderType == ReminderKind::Daily || !t.HasDueDate) {
            if (t.ReminderType != ReminderKind::Daily)
                s.Role = RowColorRole::Grey;
            return s;
        }
        if (t.Done)
            return s;
        const DateNumbers due{t.DueYear, t.DueMonth, t.DueDay};
        const ColorSettings& c = options.Colors;
        if (c.ColorExpiredOn && due < today) {
            s.Role = RowColorRole::Expired;
            s.Color = c.Colors.ExpiredColor;
        }
        if (c.ColorTodayOn && due == today) {
            s.Role = RowColorRole::Today;
            s.Color = c.Colors.TodayColor;
        }
        // Near dates stand out whatever the colour switches; past dates count as near.
        s.Bold = due <= weekAhead;
        return s;
    }

    CellStyle firstStyle(const Task& t) const {
        CellStyle s;
        if (t.Done) {
            s.Role = RowColorRole::Grey;
            return s;
        }
        s.Bold = true;
        // A priority outside 1..5 (hand-edited file) has no colour of its own: plain text.
        if (options.Colors.ColorPrioritiesOn && t.Priority >= 1 && t.Priority <= 5) {
            s.Role = RowColorRole::Priority;
            s.Color = options.Colors.Colors.PriorityColor[static_cast<size_t>(t.Priority - 1)];
        }
        return s;
    }

    // The row's texts are those of the task, decoded once.
    QString sortKey(const Task& t, const TaskRow& r) const {
        QString key;
        switch (options.SortColumn) {
        case 1:
            key = r.Texts[0];
            break;
        case 2:
            if (t.Priority >= 1 && t.Priority <= 5)
                key = QChar(QLatin1Char(char('a' + 5 - t.Priority)));
            break;
        case 3:
            key = r.Texts[2];
            break;
        case 4:
            if (t.ReminderType == ReminderKind::Daily) {
                const QDate next = NextReminderDate(t, options.Today);
                key = dateKey(next.year(), next.month(), next.day());
            } else if (t.HasDueDate) {
                key = dateKey(t.DueYear, t.DueMonth, t.DueDay);
            } else {
                key = QStringLiteral("z");
            }
            break;
        default:
            break;
        }
        if (options.UnfinishedFirst) {
            // Undone tasks come first in either direction.
            const bool zero = t.Done != options.SortAscending;
            key.prepend(zero ? QLatin1Char('0') : QLatin1Char('1'));
        }
        return key;
    }

    TaskRow row(const Task& t, int taskNumber) const {
        TaskRow r;
        r.Key = RowKey(taskNumber);
        r.TaskNumber = taskNumber;
        r.Texts[0] = t.Text;
        r.Texts[1] = PriorityName(t.Priority, lang);
        r.Texts[2] = typeText(t.TaskType);
        if (t.ReminderType == ReminderKind::Daily) {
            const QDate next = NextReminderDate(t, options.Today);
            r.Texts[3] = dateText(next.year(), next.month(), next.day());
        } else if (t.HasDueDate) {
            r.Texts[3] = dateText(t.DueYear, t.DueMonth, t.DueDay);
        } else {
            r.Texts[3] = lang(Str::NoDueDate);
        }
        r.DueDate = dueStyle(t);
        r.Checked = t.Done;
        r.FirstColumn = firstStyle(t);
        r.SortKey = sortKey(t, r);
        return r;
    }
};

} // namespace

QString ShownCellText(const QString& text) {
    if (text.size() <= ShownCellCharacters)
        return text;
    qsizetype cut = ShownCellCharacters;
    if (text[cut - 1].isHighSurrogate())
        --cut; // never half a character
    return text.left(cut) + QChar(0x2026);
}

QString PriorityName(int priority, const LangStrings& lang) {
    if (priority < 1 || priority > 5)
        return {};
    return lang(Str::PriorityLowest - 1 + priority);
}

QString RowKey(int taskNumber) {
    return QLatin1Char('k') + QString::number(taskNumber);
}

int TaskIndexFromRowKey(const QString& key) {
    return ToInt32(NumericValue(key.mid(1))).value_or(0);
}

QString ShortDateFormat(const QLocale& locale) {
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    QString out;
    out.reserve(format.size() + 2);
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            out += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        if (!quoted && c == QLatin1Char('y') && run == 2)
            out += QStringLiteral("yyyy");
        else
            out += QString(run, c);
        i += run;
    }
    return out;
}

QString ShortDateText(const QDate& date, const QLocale& locale) {
    return locale.toString(date, ShortDateFormat(locale));
}

TaskRow AddTaskRow(const Task& t, int taskNumber, const RowOptions& options, const LangStrings& lang) {
    return RowContext(options, lang).row(t, taskNumber);
}

std::vector<TaskRow> BuildRows(const TaskList& tasks, const RowOptions& options, const LangStrings& lang) {
    const RowContext context(options, lang);
    std::vector<TaskRow> rows;
    rows.reserve(tasks.size());
    for (size_t i = 0; i < tasks.size(); ++i)
        rows.push_back(context.row(tasks[i], static_cast<int>(i + 1)));
    return rows;
}

namespace {
// The order of the view: the sort keys in the options' direction, the free-text keys of the task and
// type columns without regard to case and by the locale's rules; equal keys in task-number order.
class RowOrder {
public:
    explicit RowOrder(const RowOptions& options) : m_ascending(options.SortAscending) {
        if (options.SortColumn == 1 || options.SortColumn == 3) {
            m_collator.emplace(options.Locale);
            m_collator->setCaseSensitivity(Qt::CaseInsensitive);
            m_collator->setNumericMode(false);
        }
    }
    // Priority letters, dates, "z" and the undone-first digit need no collator: it would order them
    // the same way, only slower.
    bool byCollator() const { return m_collator.has_value(); }
    // Folding the case first keeps the sort case-insensitive where the collator cannot be (the plain C
    // locale has no case-insensitive collation).
    QCollatorSortKey textKey(const TaskRow& r) const { return m_collator->sortKey(CaseFolded(r.SortKey)); }
    // Whether a row with key comparison `c` against another goes before it.
    bool before(int c, const TaskRow& a, const TaskRow& b) const {
        if (c != 0)
            return m_ascending ? c < 0 : c > 0;
        return a.TaskNumber < b.TaskNumber;
    }
    bool before(const TaskRow& a, const TaskRow& b) const {
        const int c = byCollator() ? textKey(a).compare(textKey(b)) : QString::compare(a.SortKey, b.SortKey);
        return before(c, a, b);
    }

private:
    bool m_ascending;
    std::optional<QCollator> m_collator;
};
} // namespace

void SortTaskView(std::vector<TaskRow>& rows, const RowOptions& options) {
    const size_t n = rows.size();
    if (n < 2)
        return;
    const RowOrder rowOrder(options);
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    if (!rowOrder.byCollator()) {
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return rowOrder.before(QString::compare(rows[a].SortKey, rows[b].SortKey), rows[a], rows[b]);
        });
    } else {
        // One collation key a row, so that the comparisons during the sort are byte comparisons.
        std::vector<QCollatorSortKey> keys;
        keys.reserve(n);
        for (const TaskRow& r : rows)
            keys.push_back(rowOrder.textKey(r));
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return rowOrder.before(keys[a].compare(keys[b]), rows[a], rows[b]);
        });
    }
    // Put row order[i] at position i, cycle by cycle, without a second copy of the rows.
    for (size_t i = 0; i < n; ++i) {
        if (order[i] == i)
            continue;
        TaskRow held = std::move(rows[i]);
        size_t j = i;
        while (order[j] != i) {
            const size_t from = order[j];
            rows[j] = std::move(rows[from]);
            order[j] = j;
            j = from;
        }
        rows[j] = std::move(held);
        order[j] = j;
    }
}

size_t SortedPlace(const std::vector<TaskRow>& rows, size_t moving, const TaskRow& row,
                   const RowOptions& options) {
    const RowOrder order(options);
    // A binary search over the rows as they are without the one at `moving`.
    size_t low = 0, high = rows.size() - (moving < rows.size() ? 1 : 0);
    while (low < high) {
        const size_t mid = low + (high - low) / 2;
        if (order.before(rows[mid < moving ? mid : mid + 1], row))
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

std::vector<TaskRow> BuildSortedRows(const TaskList& tasks, const RowOptions& options,
                                     const LangStrings& lang) {
    std::vector<TaskRow> rows = BuildRows(tasks, options, lang);
    SortTaskView(rows, options);
    return rows;
}

std::vector<bool> RestoreSelection(const std::vector<TaskRow>& oldRows, const std::vector<bool>& oldSelected,
                                   const std::vector<TaskRow>& newRows, SelectionMode mode) {
    std::vector<bool> selected(newRows.size(), false);
    if (newRows.empty())
        return selected;
    switch (mode) {
    case SelectionMode::FirstRow:
        selected[0] = true;
        break;
    case SelectionMode::ByTask: {
        QSet<int> tasks;
        const size_t n = std::min(oldRows.size(), oldSelected.size());
        for (size_t i = 0; i < n; ++i)
            if (oldSelected[i])
                tasks.insert(oldRows[i].TaskNumber);
        for (size_t i = 0; i < newRows.size(); ++i)
            selected[i] = tasks.contains(newRows[i].TaskNumber);
        break;
    }
    case SelectionMode::ByPosition:
        for (size_t i = 0; i < newRows.size() && i < oldSelected.size(); ++i)
            selected[i] = oldSelected[i];
        break;
    }
    return selected;
}
