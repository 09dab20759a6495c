#include "localisation/modLanguage.h"
#include "base/Numbers.h"
#include "base/TextFile.h"
#include "localisation/LangIds.h"

namespace {
constexpr QLatin1String kMainMarker("$$ MAIN $$");
constexpr QLatin1String kCaptionsMarker("[Captions]");
constexpr QLatin1String kTooltipsMarker("[TooltipText]");
constexpr QLatin1String kEndMarker("[End]");
constexpr QLatin1String kStringsMarker("$$ STRINGS $$");

// Walks the lines of the pack from top to bottom; each stretch goes on where the previous one stopped.
class LineReader {
public:
    explicit LineReader(const QStringList& lines) : m_lines(lines) {}
    bool atEnd() const { return m_next >= m_lines.size(); }
    // The number, counted from 1, of the line that take() returns next.
    qsizetype nextLineNumber() const { return m_next + 1; }
    const QString& take() { return m_lines[m_next++]; }

private:
    const QStringList& m_lines;
    qsizetype m_next = 0;
};

void report(LanguagePack& pack, const char* prompt, int code, const QString& description) {
    pack.Errors.append(QString::fromLatin1(prompt));
    pack.Failures.append(Failure{code, description});
}

void reportDamage(LanguagePack& pack, int code, const QString& description) {
    report(pack, LanguagePackMessage::Damaged, code, description);
}

QString missingMarker(QLatin1String marker) {
    return QStringLiteral("Input past end of file: the line \"%1\" is missing.").arg(marker);
}

// Comment lines and lines of nothing but spaces carry no entry.
bool isSkipped(const QString& line) {
    if (line.startsWith(QLatin1Char('#')))
        return true;
    for (QChar c : line) {
        if (c != QLatin1Char(' '))
            return false;
    }
    return true;
}

// "name=text" or "(index)name=text"; on failure, why says what is wrong with the line.
bool parseControlEntry(const QString& line, ControlEntry& entry, QString& why) {
    qsizetype start = 0;
    entry.Index = 0;
    if (line.startsWith(QLatin1Char('('))) {
        const qsizetype close = line.indexOf(QLatin1Char(')'));
        if (close < 0) {
            why = QStringLiteral("\"(\" without \")\"");
            return false;
        }
        const std::optional<qint32> index = ToInt32(NumericValue(line.mid(1, close - 1)));
        if (!index) {
            why = QStringLiteral("the index is too large");
            return false;
        }
        entry.Index = *index;
        start = close + 1;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='), start);
    if (eq < 0) {
        why = QStringLiteral("a control entry without \"=\"");
        return false;
    }
    entry.Name = line.mid(start, eq - start);
    entry.Text = line.mid(eq + 1);
    return true;
}

// Lines up to and including the marker are passed over; false when the file ends first.
bool skipTo(LineReader& reader, QLatin1String marker) {
    while (!reader.atEnd()) {
        if (reader.take() == marker)
            return true;
    }
    return false;
}

// Control entries up to the marker. A damaged line or the end of the file ends the stretch with one
// report; the entries read before it are kept and the next stretch begins after the line read last.
void readControlEntries(LineReader& reader, QLatin1String marker, QVector<ControlEntry>& entries,
                        LanguagePack& pack) {
    for (;;) {
        if (reader.atEnd()) {
            reportDamage(pack, ErrorCode::InputPastEnd, missingMarker(marker));
            return;
        }
        const qsizetype lineNumber = reader.nextLineNumber();
        const QString& line = reader.take();
        if (line == marker)
            return;
        if (isSkipped(line))
            continue;
        ControlEntry entry;
        QString why;
        if (!parseControlEntry(line, entry, why)) {
            reportDamage(pack, ErrorCode::BadData, QStringLiteral("Line %1: %2.").arg(lineNumber).arg(why));
            return;
        }
        entries.append(std::move(entry));
    }
}

// "number=text" to the end of the file; numbers outside the table are passed over, and so is a line
// without "=", whose number counts as 0.
void readStrings(LineReader& reader, LangStrings& strings) {
    while (!reader.atEnd()) {
        const QString& line = reader.take();
        if (isSkipped(line))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const std::optional<qint32> number = ToInt32(NumericValue(line.left(eq)));
        if (!number || *number < 1 || *number > LangStrings::Count)
            continue;
        strings.set(*number, line.mid(eq + 1));
    }
}

LanguagePack parseLines(const QStringList& lines) {
    LanguagePack pack;
    if (lines.isEmpty() || lines.first() != kMainMarker) {
        report(pack, LanguagePackMessage::Rejected, ErrorCode::BadData,
               lines.isEmpty() ? QStringLiteral("The language pack is empty.")
                               : QStringLiteral("The first line is not \"%1\".").arg(kMainMarker));
        return pack;
    }
    pack.Loaded = true;
    LineReader reader(lines);
    reader.take();
    skipTo(reader, kCaptionsMarker);
    readControlEntries(reader, kTooltipsMarker, pack.Captions, pack);
    readControlEntries(reader, kEndMarker, pack.Tooltips, pack);
    if (!skipTo(reader, kStringsMarker)) {
        reportDamage(pack, ErrorCode::InputPastEnd, missingMarker(kStringsMarker));
        return pack;
    }
    readStrings(reader, pack.Strings);
    return pack;
}
} // namespace

LanguagePack ParseLanguagePack(const QByteArray& bytes) {
    return parseLines(SplitLines(DecodeText(bytes)));
}

LanguagePack LoadLanguagePack(const QString& path) {
    QStringList lines;
    if (const MaybeFailure failure = ReadTextLines(path, lines)) {
        LanguagePack pack;
        report(pack, LanguagePackMessage::Rejected, failure->Code, failure->Description);
        return pack;
    }
    return parseLines(lines);
}

QString DataText(const LangStrings& lang, int n) {
    QString text = lang(n);
    if (!text.trimmed().isEmpty())
        return text;
    switch (n) {
    case Str::DefaultListName:
        return QStringLiteral("My to-do list");
    case Str::DefaultTaskType1:
        return QStringLiteral("Personal");
    case Str::DefaultTaskType2:
        return QStringLiteral("Work");
    case Str::DefaultTaskType3:
        return QStringLiteral("Shopping");
    default:
        return text;
    }
}

bool NamesOtherWindow(const ControlEntry& entry) {
    return entry.Name.contains(QLatin1Char('.'));
}

QString OtherWindowCaption(const LanguagePack& pack, const QString& window, const QString& control,
                           int index) {
    const QString name = window + QLatin1Char('.') + control;
    for (const ControlEntry& e : pack.Captions)
        if (e.Name == name && e.Index == index)
            return e.Text;
    return {};
}
