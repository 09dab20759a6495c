#include "model/modTaskLists.h"
#include "model/modFailSafe.h"

const QString NotesEndLine = QStringLiteral("345~\\|**[NotesEnd]* .*|/22`");

namespace {
// Reads the lines of one list file in sequence; every read past the end is a failure.
class LineReader {
public:
    explicit LineReader(const QStringList& lines) : m_lines(lines) {}
    bool atEnd() const { return m_pos >= m_lines.size(); }
    std::optional<QString> next() {
        if (atEnd())
            return std::nullopt;
        return m_lines[m_pos++];
    }
    qsizetype lineNumber() const { return m_pos; }

private:
    const QStringList& m_lines;
    qsizetype m_pos = 0;
};

Failure pastEnd(const LineReader& r) {
    return {ErrorCode::InputPastEnd,
            QStringLiteral("Input past end of file (a task is cut short after line %1)").arg(r.lineNumber())};
}

Failure overflow(const LineReader& r) {
    return {ErrorCode::Overflow,
            QStringLiteral("Overflow (a number too large at line %1)").arg(r.lineNumber())};
}

// Reads one numeric line into a field of the given width.
template <typename T, typename Conv> MaybeFailure readNumber(LineReader& r, T& field, Conv convert) {
    auto line = r.next();
    if (!line)
        return pastEnd(r);
    auto v = convert(NumericValue(*line));
    if (!v)
        return overflow(r);
    field = *v;
    return std::nullopt;
}

MaybeFailure readText(LineReader& r, QString& field) {
    auto line = r.next();
    if (!line)
        return pastEnd(r);
    field = *line;
    return std::nullopt;
}

MaybeFailure readTask(LineReader& r, Task& t) {
    MaybeFailure f;
    const auto i16 = [](double v) { return ToInt16(v); };
    if ((f = readText(r, t.Text)) || (f = readText(r, t.TaskType)))
        return f;
    auto line = r.next();
    if (!line)
        return pastEnd(r);
    const double priority = NumericValue(*line);
    t.Priority = (priority > 5 || priority < 1) ? 3 : qint32(RoundHalfEven(priority));
    if (!(line = r.next()))
        return pastEnd(r);
    t.Done = NumericValue(*line) == 1.0;
    if ((f = readText(r, t.Reserved4)) || (f = readText(r, t.Reserved3)) || (f = readText(r, t.Reserved1)) ||
        (f = readText(r, t.Reserved2)))
        return f;
    if (!(line = r.next()))
        return pastEnd(r);
    if (NumericValue(*line) == 1.0) {
        t.HasDueDate = true;
        if ((f = readNumber(r, t.DueYear, i16)) || (f = readNumber(r, t.DueMonth, i16)) ||
            (f = readNumber(r, t.DueDay, i16)))
            return f;
    }
    if (!(line = r.next()))
        return pastEnd(r);
    const double modeValue = NumericValue(*line);
    if (modeValue != 0.0) {
        auto mode = ToInt32(modeValue);
        if (!mode)
            return overflow(r);
        if ((f = readNumber(r, t.ReminderHour, i16)) || (f = readNumber(r, t.ReminderMinute, i16)) ||
            (f = readNumber(r, t.ReminderSecond, i16)))
            return f;
        if (*mode == int(ReminderKind::Once) || *mode == int(ReminderKind::Daily))
            t.ReminderType = ReminderKind(*mode);
        switch (*mode) {
        case 1:
            if ((f = readNumber(r, t.ReminderYear, i16)) || (f = readNumber(r, t.ReminderMonth, i16)) ||
                (f = readNumber(r, t.ReminderDay, i16)))
                return f;
            break;
        case 2:
            if ((f = readNumber(r, t.LastReminderDay, i16)))
                return f;
            break;
        case 3:
            if ((f = readNumber(r, t.ReminderDay, i16)) || (f = readNumber(r, t.LastReminderDay, i16)))
                return f;
            break;
        case 4: {
            QString pattern;
            if ((f = readText(r, pattern)))
                return f;
            t.ReminderPattern = pattern.left(7).leftJustified(7, QLatin1Char(' '));
            if ((f = readNumber(r, t.LastReminderDay, i16)))
                return f;
            break;
        }
        default:
            break;
        }
    }
    // Notes run to the end line; an empty first line cannot be told from "no notes yet". Appended
    // in place, so that notes of many lines are read in time linear in their size.
    for (;;) {
        if (!(line = r.next()))
            return pastEnd(r);
        if (*line == NotesEndLine)
            break;
        if (!t.Notes.isEmpty())
            t.Notes += QStringLiteral("\r\n");
        t.Notes += *line;
    }
    return std::nullopt;
}
} // namespace

MaybeFailure ParseTaskList(const QStringList& lines, TaskList& tasks) {
    LineReader r(lines);
    while (!r.atEnd()) {
        Task t;
        if (auto f = readTask(r, t))
            return f;
        tasks.push_back(std::move(t));
    }
    return std::nullopt;
}

QStringList SerializeTaskList(const TaskList& tasks) {
    QStringList out;
    const auto num = [](qint64 v) { return QString::number(v); };
    for (const Task& t : tasks) {
        out << OneLine(t.Text) << OneLine(t.TaskType) << num(t.Priority) << QString(t.Done ? "1" : "0")
            << OneLine(t.Reserved4) << OneLine(t.Reserved3) << OneLine(t.Reserved1) << OneLine(t.Reserved2);
        if (t.HasDueDate)
            out << "1" << num(t.DueYear) << num(t.DueMonth) << num(t.DueDay);
        else
            out << "0";
        switch (t.ReminderType) {
        case ReminderKind::Once:
            out << "1" << num(t.ReminderHour) << num(t.ReminderMinute) << num(t.ReminderSecond)
                << num(t.ReminderYear) << num(t.ReminderMonth) << num(t.ReminderDay);
            break;
        case ReminderKind::Daily:
            out << "2" << num(t.ReminderHour) << num(t.ReminderMinute) << num(t.ReminderSecond)
                << num(t.LastReminderDay);
            break;
        default:
            out << "0";
            break;
        }
        if (!t.Notes.isEmpty()) {
            // A notes line equal to the end line would end the notes early on reading; a trailing
            // blank keeps the file readable.
            for (const QString& line : SplitLines(t.Notes))
                out << (line == NotesEndLine ? line + QLatin1Char(' ') : line);
            if (t.Notes.endsWith(QLatin1Char('\n')) || t.Notes.endsWith(QLatin1Char('\r')))
                out << QString(); // SplitLines drops the break at the very end; the notes keep it
        }
        out << NotesEndLine;
    }
    return out;
}

bool HasUnfinishedOrEmpty(const TaskList& tasks) {
    return tasks.empty() || std::any_of(tasks.begin(), tasks.end(), [](const Task& t) { return !t.Done; });
}

MaybeFailure LoadTaskList(Database& db, const QString& key, int n, bool& anyUndoneOrEmpty) {
    QStringList lines;
    if (auto f = ReadTextLines(db.paths.DatabaseDir + key, lines))
        return f;
    TaskList tasks;
    if (auto f = ParseTaskList(lines, tasks)) {
        f->Description += QStringLiteral(" in ") + key;
        return f;
    }
    anyUndoneOrEmpty = HasUnfinishedOrEmpty(tasks);
    for (Task& t : tasks)
        db.assignUid(t);
    db.list(n) = std::move(tasks);
    return std::nullopt;
}

MaybeFailure LoadAllTaskLists(Database& db) {
    for (const QString& key : db.Tree.preorder()) {
        const int n = ListNumberFromKey(key);
        db.list(n).clear();
        // A list without a file has no task and shows grey; an empty file made by hand does not.
        bool anyUndone = false;
        if (FileExists(db.paths.DatabaseDir + key)) {
            if (auto f = LoadTaskList(db, key, n, anyUndone))
                return f;
        }
        db.Tree.find(key)->Grey = db.GrayDoneListsOn && !anyUndone;
    }
    return std::nullopt;
}

void UpdateListGrey(Database& db, int n) {
    if (ListNode* node = db.Tree.find(ListKey(n))) {
        const TaskList& tasks = db.list(n);
        node->Grey = db.GrayDoneListsOn &&
                     (tasks.empty() ||
                      std::none_of(tasks.begin(), tasks.end(), [](const Task& t) { return !t.Done; }));
    }
}

MaybeFailure SaveTaskList(Database& db, int n) {
    MaybeFailure failure;
    if (db.list(n).empty())
        // An emptied list's file that stays would bring its tasks back at the next start.
        failure = DeleteListFile(db, n);
    else
        failure = SaveDatabaseFile(db, ListKey(n), SerializeTaskList(db.list(n)));
    UpdateListGrey(db, n);
    return failure;
}

MaybeFailure DeleteListFile(Database& db, int n) {
    return DeleteDatabaseFile(db, ListKey(n));
}
