#include "model/modTaskLists.h"
#include "base/FileChecks.h"
#include "base/Numbers.h"
#include "model/TaskIdentities.h"
#include "model/modFailSafe.h"
#include "platform/FreshMemory.h"
#include <QDir>
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>
#include <type_traits>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
// The end line is ASCII: its bytes are the same in every encoding we read.
constexpr char NotesEndAscii[] = "345~\\|**[NotesEnd]* .*|/22`";
constexpr QByteArrayView notesEndBytes() {
    return QByteArrayView(NotesEndAscii, qsizetype(sizeof NotesEndAscii) - 1);
}
} // namespace

const QString NotesEndLine = QLatin1StringView(notesEndBytes());

namespace {
// Reminder modes a list file may hold besides one-time (1) and daily (2): read, so that the lines after
// them stay in step, but not kept as reminders.
constexpr int MonthlyReminderMode = 3;  // a day of the month, then the day it last fell due
constexpr int WeekdaysReminderMode = 4; // a pattern of seven weekdays, then the day it last fell due

// The lines of a list, in sequence; every read past the end is a failure. Lines already split.
class ListLines {
public:
    using Line = QStringView;
    explicit ListLines(const QStringList& lines) : m_lines(lines) {}
    bool atEnd() const { return m_pos >= m_lines.size(); }
    std::optional<Line> next() {
        if (atEnd())
            return std::nullopt;
        return QStringView(m_lines[m_pos++]);
    }
    qsizetype lineNumber() const { return m_pos; }
    QString text(Line line) const { return line.toString(); }
    TaskText compact(Line line) const { return line.toString(); }
    TaskText keep(const QString& text) const { return text; }

private:
    const QStringList& m_lines;
    qsizetype m_pos = 0;
};

// Where the line from `i` on ends: at the first CR or LF, or at `n`. Sixteen bytes are looked at at once,
// as a large list file holds millions of lines.
qsizetype lineEnd(const char* data, qsizetype i, qsizetype n) {
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; n - i >= 16; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const int breaks =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
        if (breaks != 0)
            return i + std::countr_zero(unsigned(breaks));
    }
#endif
    while (i < n && data[i] != '\n' && data[i] != '\r')
        ++i;
    return i;
}

// The same over a file's bytes, split as SplitLines splits the decoded text. A large list file has
// millions of lines, most of them numbers and end lines: only the text fields are decoded. The tasks'
// texts share the pieces of one arena.
class FileLines {
public:
    using Line = QByteArrayView;
    FileLines(QByteArrayView bytes, TaskTextArena& texts) : m_bytes(bytes), m_texts(texts) {}
    bool atEnd() const { return m_pos >= m_bytes.size(); }
    std::optional<Line> next() {
        if (atEnd())
            return std::nullopt;
        const char* data = m_bytes.data();
        const qsizetype n = m_bytes.size();
        const qsizetype start = m_pos;
        const qsizetype i = lineEnd(data, start, n);
        m_pos = (i + 1 < n && data[i] == '\r' && data[i + 1] == '\n') ? i + 2 : i + 1;
        ++m_line;
        return m_bytes.sliced(start, i - start);
    }
    qsizetype lineNumber() const { return m_line; }
    // A line of the file, decoded. Only the file's first line may begin with a signature; it is a
    // task's text, decoded right after it is read.
    QString text(Line line) const {
        return line.isEmpty() ? QString() : DecodeLine(line, line.data() == m_bytes.data());
    }
    // ASCII lines, nearly all of them, are kept as they are, without decoding.
    TaskText compact(Line line) const {
        if (IsAscii(line))
            return keepUtf8(line);
        return keep(text(line));
    }
    TaskText keep(const QString& text) const { return m_texts.fromUtf8(text.toUtf8()); }
    TaskText keepUtf8(QByteArrayView utf8) const { return m_texts.fromUtf8(utf8); }

private:
    QByteArrayView m_bytes;
    TaskTextArena& m_texts;
    qsizetype m_pos = 0;
    qsizetype m_line = 0;
};

bool isNotesEnd(QStringView line) {
    return line == NotesEndLine;
}

bool isNotesEnd(QByteArrayView line) {
    constexpr QByteArrayView end = notesEndBytes();
    return line.size() == end.size() && std::memcmp(line.data(), end.data(), size_t(end.size())) == 0;
}

// How often the end line's bytes stand in `bytes`. Its last character, a backquote, is rare in
// tasks and stands nowhere else in it: the search looks for that one byte, which goes many times
// faster than matching the whole line at every place.
size_t countNotesEnds(QByteArrayView bytes) {
    const QByteArrayView end = notesEndBytes();
    const char* const begin = bytes.data();
    const char* const stop = begin + bytes.size();
    size_t count = 0;
    for (const char* p = begin + end.size() - 1; p < stop;) {
        const auto* quote = static_cast<const char*>(std::memchr(p, end.back(), size_t(stop - p)));
        if (!quote)
            break;
        if (isNotesEnd(QByteArrayView(quote + 1 - end.size(), end.size())))
            ++count;
        p = quote + 1;
    }
    return count;
}

// Task types repeat on almost every task: equal types share one string.
template <typename Lines> class SharedTexts {
public:
    TaskText get(const Lines& r, typename Lines::Line line) {
        for (const auto& [raw, text] : m_known)
            if (raw.size() == line.size() && std::equal(raw.begin(), raw.end(), line.begin()))
                return text;
        TaskText fresh = r.compact(line);
        if (m_known.size() < 16)
            m_known.emplace_back(line, fresh);
        return fresh;
    }

private:
    std::vector<std::pair<typename Lines::Line, TaskText>> m_known;
};

// The notes lines joined by CR LF, in one piece of memory of its own size (a hundred thousand tasks
// would keep the room that growing by appends leaves). Lines of a file that stand one after the other
// with CR LF between them, all ASCII, are the notes as they are.
template <typename Lines> TaskText joinNotes(const Lines& r, const std::vector<typename Lines::Line>& lines) {
    if (lines.empty())
        return {};
    if constexpr (std::is_same_v<typename Lines::Line, QByteArrayView>) {
        const char* begin = lines.front().data();
        const char* end = lines.back().data() + lines.back().size();
        bool asIs = IsAscii(QByteArrayView(begin, end - begin));
        for (size_t i = 0; asIs && i + 1 < lines.size(); ++i) {
            const char* after = lines[i].data() + lines[i].size();
            asIs = after + 2 == lines[i + 1].data() && after[0] == '\r' && after[1] == '\n';
        }
        if (asIs)
            return r.keepUtf8(QByteArrayView(begin, end - begin));
    }
    qsizetype size = 0;
    for (const auto& line : lines)
        size += line.size() + 2;
    QString out;
    out.reserve(size);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += QStringLiteral("\r\n");
        out += r.text(lines[i]);
    }
    return r.keep(out);
}

template <typename Lines> Failure pastEnd(const Lines& r) {
    return {ErrorCode::InputPastEnd,
            QStringLiteral("Input past end of file (a task is cut short after line %1)").arg(r.lineNumber())};
}

template <typename Lines> Failure overflow(const Lines& r) {
    return {ErrorCode::Overflow,
            QStringLiteral("Overflow (a number too large at line %1)").arg(r.lineNumber())};
}

// Reads one numeric line into a field of the given width.
template <typename Lines, typename T, typename Conv>
MaybeFailure readNumber(Lines& r, T& field, Conv convert) {
    auto line = r.next();
    if (!line)
        return pastEnd(r);
    auto v = convert(NumericValue(*line));
    if (!v)
        return overflow(r);
    field = *v;
    return std::nullopt;
}

// A task's own texts are kept compactly; the texts kept only for the file are plain strings.
template <typename Lines, typename Field> MaybeFailure readText(Lines& r, Field& field) {
    auto line = r.next();
    if (!line)
        return pastEnd(r);
    if constexpr (std::is_same_v<Field, TaskText>)
        field = r.compact(*line);
    else
        field = r.text(*line);
    return std::nullopt;
}

template <typename Lines>
MaybeFailure readTask(Lines& r, SharedTexts<Lines>& types, std::vector<typename Lines::Line>& notes,
                      Task& t) {
    MaybeFailure f;
    const auto i16 = [](double v) { return ToInt16(v); };
    if ((f = readText(r, t.Text)))
        return f;
    auto line = r.next();
    if (!line)
        return pastEnd(r);
    t.TaskType = types.get(r, *line);
    if (!(line = r.next()))
        return pastEnd(r);
    const double priority = NumericValue(*line);
    t.Priority = (priority > 5 || priority < 1) ? 3 : qint32(RoundHalfEven(priority));
    if (!(line = r.next()))
        return pastEnd(r);
    t.Done = NumericValue(*line) == 1.0;
    // The four reserved lines, nearly always empty, are decoded only when they are not.
    typename Lines::Line reserved[4]; // as the file orders them: 4, 3, 1, 2
    for (auto& field : reserved) {
        if (!(line = r.next()))
            return pastEnd(r);
        field = *line;
    }
    if (std::any_of(std::begin(reserved), std::end(reserved), [](const auto& l) { return !l.isEmpty(); })) {
        TaskKeptTexts::Texts& kept = t.Kept.edit();
        kept.Reserved4 = r.text(reserved[0]);
        kept.Reserved3 = r.text(reserved[1]);
        kept.Reserved1 = r.text(reserved[2]);
        kept.Reserved2 = r.text(reserved[3]);
    }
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
        case int(ReminderKind::Once):
            if ((f = readNumber(r, t.ReminderYear, i16)) || (f = readNumber(r, t.ReminderMonth, i16)) ||
                (f = readNumber(r, t.ReminderDay, i16)))
                return f;
            break;
        case int(ReminderKind::Daily):
            if ((f = readNumber(r, t.LastReminderDay, i16)))
                return f;
            break;
        case MonthlyReminderMode:
            if ((f = readNumber(r, t.ReminderDay, i16)) || (f = readNumber(r, t.LastReminderDay, i16)))
                return f;
            break;
        case WeekdaysReminderMode: {
            QString pattern;
            if ((f = readText(r, pattern)))
                return f;
            t.Kept.edit().ReminderPattern = pattern.left(7).leftJustified(7, QLatin1Char(' '));
            if ((f = readNumber(r, t.LastReminderDay, i16)))
                return f;
            break;
        }
        default:
            break;
        }
    }
    // Notes run to the end line; empty first lines cannot be told from "no notes yet".
    notes.clear();
    for (;;) {
        if (!(line = r.next()))
            return pastEnd(r);
        if (isNotesEnd(*line))
            break;
        if (!notes.empty() || !line->isEmpty())
            notes.push_back(*line);
    }
    t.Notes = joinNotes(r, notes);
    return std::nullopt;
}

template <typename Lines> MaybeFailure parseTasks(Lines& r, TaskList& tasks) {
    SharedTexts<Lines> types;
    std::vector<typename Lines::Line> notes;
    while (!r.atEnd()) {
        // Read in place: moving a hundred thousand tasks costs as much as reading them.
        if (auto f = readTask(r, types, notes, tasks.emplace_back())) {
            tasks.pop_back();
            return f;
        }
    }
    return std::nullopt;
}
} // namespace

MaybeFailure ParseTaskList(const QStringList& lines, TaskList& tasks) {
    ListLines r(lines);
    return parseTasks(r, tasks);
}

MaybeFailure ParseListFile(QByteArrayView bytes, TaskList& tasks) {
    // Every block ends with the end line: counting them first gives the tasks their room at once. A
    // growing list would touch twice the memory, and fresh memory is what a large load spends most of
    // its time on.
    const size_t blocks = countNotesEnds(bytes);
    tasks.reserve(tasks.size() + blocks);
    PrepareForWriting(tasks.data() + tasks.size(), (tasks.capacity() - tasks.size()) * sizeof(Task));
    // A task holds at most three texts of its own, each no longer than its lines in the file.
    TaskTextArena texts(bytes.size() + qsizetype(blocks) * 3 * TaskTextArena::room(1));
    FileLines r(bytes, texts);
    return parseTasks(r, tasks);
}

namespace {
// The task blocks line by line, to a list of lines or straight to the file's bytes.
template <typename Out> void writeTasks(const TaskList& tasks, Out& out) {
    for (const Task& t : tasks) {
        out.oneText(t.Text);
        out.oneText(t.TaskType);
        out.number(t.Priority);
        out.number(t.Done ? 1 : 0);
        const TaskKeptTexts::Texts& kept = t.Kept.get();
        for (const QString* field : {&kept.Reserved4, &kept.Reserved3, &kept.Reserved1, &kept.Reserved2})
            out.oneLine(*field);
        if (t.HasDueDate) {
            for (const qint64 v : {1, int(t.DueYear), int(t.DueMonth), int(t.DueDay)})
                out.number(v);
        } else {
            out.number(0);
        }
        switch (t.ReminderType) {
        case ReminderKind::Once:
            for (const qint64 v : {1, int(t.ReminderHour), int(t.ReminderMinute), int(t.ReminderSecond),
                                   int(t.ReminderYear), int(t.ReminderMonth), int(t.ReminderDay)})
                out.number(v);
            break;
        case ReminderKind::Daily:
            for (const qint64 v : {2, int(t.ReminderHour), int(t.ReminderMinute), int(t.ReminderSecond),
                                   int(t.LastReminderDay)})
                out.number(v);
            break;
        default:
            out.number(0);
            break;
        }
        if (!t.Notes.isEmpty()) {
            // A notes line equal to the end line would end the notes early on reading; a trailing
            // blank keeps the file readable.
            const QByteArrayView notes = t.Notes.utf8();
            ForEachUtf8Line(notes, [&out](QByteArrayView line) {
                if (line == notesEndBytes())
                    out.line(NotesEndLine + QLatin1Char(' '));
                else
                    out.lineUtf8(line);
            });
            if (notes.endsWith('\n') || notes.endsWith('\r'))
                out.line(QString()); // the lines drop the break at the very end; the notes keep it
        }
        out.line(NotesEndLine);
    }
}

struct LinesOut {
    QStringList lines;
    void line(QStringView text) { lines.append(text.toString()); }
    void lineUtf8(QByteArrayView text) { lines.append(QString::fromUtf8(text)); }
    void oneLine(const QString& text) { lines.append(OneLine(text)); }
    void oneText(const TaskText& text) { oneLine(text); }
    void number(qint64 value) { lines.append(QString::number(value)); }
};

// The file's bytes; task texts are UTF-8 already and go in as they are.
struct BytesOut : TextFileWriter {
    void oneText(const TaskText& text) { oneLineUtf8(text.utf8()); }
};
} // namespace

QStringList SerializeTaskList(const TaskList& tasks) {
    LinesOut out;
    writeTasks(tasks, out);
    return out.lines;
}

QByteArray ListFileBytes(const TaskList& tasks) {
    BytesOut out;
    writeTasks(tasks, out);
    return out.take();
}

bool HasUnfinishedOrEmpty(const TaskList& tasks) {
    return tasks.empty() || std::any_of(tasks.begin(), tasks.end(), [](const Task& t) { return !t.Done; });
}

namespace {
// One list's file as read and parsed, before it joins the database.
struct ParsedList {
    bool exists = false;
    MaybeFailure failure;
    TaskList tasks;
};

// Reads and parses list files, taking the next one not yet taken until none is left; any number of
// threads can share the work. `onRead` is told the size of each file read.
class ListReader {
public:
    ListReader(const QString& folder, const QStringList& keys)
        : m_folder(folder), m_keys(keys), m_parsed(size_t(keys.size())) {}

    template <typename OnRead> void readAll(OnRead onRead) {
        QByteArray buffer; // one for every file this thread reads
        for (qsizetype i; (i = m_next.fetch_add(1)) < m_keys.size();) {
            ParsedList& p = m_parsed[size_t(i)];
            const QString path = m_folder + m_keys[i];
            // Anything else than a regular file at the name (a FIFO, a folder) is reported as damaged.
            p.exists = EntryExists(path);
            if (!p.exists)
                continue;
            if ((p.failure = ReadBytes(path, buffer)))
                continue;
            onRead(buffer.size());
            if ((p.failure = ParseListFile(buffer, p.tasks)))
                p.failure->Description += QStringLiteral(" in ") + m_keys[i];
        }
    }
    qsizetype count() const { return m_keys.size(); }
    // How many lists have been taken so far, to be read or not (no file).
    qsizetype taken() const { return std::min(m_next.load(), m_keys.size()); }
    ParsedList& parsed(qsizetype i) { return m_parsed[size_t(i)]; }

private:
    const QString& m_folder;
    const QStringList& m_keys;
    std::vector<ParsedList> m_parsed;
    std::atomic<qsizetype> m_next{0};
};

// Reads every list, with a helper thread once the lists read so far, at their average size, leave
// `helperFromBytes` or more to read. What the helper throws (memory running out) is thrown here, as
// if this thread had read that list.
void readLists(ListReader& reader, qint64 helperFromBytes) {
    const qsizetype lists = reader.count();
    std::thread helper;
    std::exception_ptr helperFailure;
    qint64 read = 0;
    try {
        reader.readAll([&](qint64 bytes) {
            read += bytes;
            const qsizetype taken = reader.taken();
            if (helper.joinable() || taken >= lists || read * (lists - taken) / taken < helperFromBytes)
                return;
            try {
                helper = std::thread([&reader, &helperFailure] {
                    try {
                        reader.readAll([](qint64) {});
                    } catch (...) {
                        helperFailure = std::current_exception();
                    }
                });
            } catch (const std::system_error&) {
                // No thread to be had (a limit on processes): this thread reads the rest alone.
            }
        });
    } catch (...) {
        if (helper.joinable())
            helper.join(); // the helper uses this frame
        throw;
    }
    if (helper.joinable())
        helper.join();
    if (helperFailure)
        std::rethrow_exception(helperFailure);
}
} // namespace

MaybeFailure LoadAllTaskLists(Database& db) {
    const QStringList keys = db.Tree.preorder();
    ListReader reader(db.paths.DatabaseDir, keys);
    readLists(reader, db.SecondReaderFromBytes);
    // The lists join the database in the tree's order, as if read one by one: the same task numbers,
    // and a damaged list stops the load with the lists before it loaded.
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const int n = ListNumberFromKey(keys[i]);
        db.list(n).clear();
        ParsedList& p = reader.parsed(i);
        // A list without a file has no task and shows grey; an empty file made by hand does not.
        bool anyUndone = false;
        if (p.exists) {
            if (p.failure)
                return p.failure;
            anyUndone = HasUnfinishedOrEmpty(p.tasks);
            for (Task& t : p.tasks)
                db.assignUid(t);
            AttachTaskIdentities(db.paths, n, p.tasks);
            db.list(n) = std::move(p.tasks);
        }
        db.Tree.find(keys[i])->Grey = db.GrayDoneListsOn && !anyUndone;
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
        failure = SaveDatabaseFile(db, ListKey(n), ListFileBytes(db.list(n)));
    if (ChangeSaved(failure))
        KeepListIdentities(db, n);
    UpdateListGrey(db, n);
    return failure;
}

void KeepListIdentities(Database& db, int n) {
    // A failure costs no task: the sync finds the task's identity again by its content.
    KeepTaskIdentities(db.paths, n, db.list(n));
}

MaybeFailure DeleteListFile(Database& db, int n) {
    return DeleteDatabaseFile(db, ListKey(n));
}

void RemoveStrayListFiles(Database& db) {
    const QStringList names = QDir(db.paths.DatabaseDir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const int n = ListNumberFromKey(name);
        if (n > 0 && ListKey(n) == name && !db.Tree.contains(name))
            RemoveFile(db.paths.DatabaseDir + name); // one that stays is tried again at the next start
    }
}
