#include "settings/SettingsFile.h"
#include "base/FileChecks.h"
#include "base/TextFile.h"
#include "platform/FileStamp.h"
#include "platform/FolderSync.h"
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QVector>

// The file is kept as a list of lines, each with the line end it had, so that a write touches only
// the line it changes and every other byte comes back as it was (a file with LF-only lines keeps
// them). Lines we add end with CR LF.
//
// Reading follows the Windows profile routines:
// - blanks (spaces and tabs) at the start of a line are skipped;
// - a line whose first character is "[" and that holds a "]" starts a section; its name is the
//   text between "[" and the first "]", without surrounding blanks;
// - a line holding "=" that is not a comment (";") is a key: the text before the first "=" is the
//   name, the rest the value, both without surrounding blanks; a value enclosed in a matching pair
//   of double or single quotes loses them;
// - any other line (a comment, a blank line, text before the first section) is kept and ignored;
// - names match without regard to case; with duplicate sections or keys the first one counts.
//
// Writing: a changed key keeps its line up to and including the "=" (so its spelling stays) and
// gets the new value; a removed key loses its whole line; a new key goes after the last line of its
// section that is neither blank nor a comment (trailing comments usually describe the next
// section); a new section is appended at the end of the file as "[Section]" CR LF "key=value" CR LF,
// without a blank line before it, as the Windows routines do. A write that would change nothing (the
// same value again, removing an absent key) leaves the file alone, so removing a key from a missing
// file does not create it. Names and values the format cannot hold (a line break anywhere, "]" in
// a section name, "=" in a key, a key starting like a header or a comment) are refused rather than
// written into lines that would read back as something else.
//
// Encoding: the file is decoded as UTF-8, or as Windows-1252 when it is not valid UTF-8, and written
// back as UTF-8. A valid UTF-8 file (with or without a signature) is therefore kept byte for byte,
// while a legacy Windows-1252 file is converted to UTF-8 the first time a value is written.

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

struct Line {
    QString text;
    QString end; // "\r\n", "\n", "\r", or "" for a last line without a line end
};

struct Document {
    bool bom = false;
    QVector<Line> lines;
};

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QStringView trimBlanks(QStringView s) {
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool hasLineBreak(QStringView s) {
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n'));
}

// Names the file cannot hold (they would read back as something else, or break the file) are
// never found and never written.
bool validSection(QStringView name) {
    return !name.isEmpty() && !hasLineBreak(name) && !name.contains(QLatin1Char(']'));
}

bool validKey(QStringView name) {
    return !name.isEmpty() && !hasLineBreak(name) && !name.contains(QLatin1Char('=')) &&
           !name.startsWith(QLatin1Char('[')) && !name.startsWith(QLatin1Char(';'));
}

// The section name when the line is a section header.
std::optional<QStringView> sectionName(QStringView line) {
    const QStringView t = trimBlanks(line);
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return trimBlanks(t.mid(1, close - 1));
}

// The position of the "=" when the line is a key (and not a section header).
qsizetype keyEquals(QStringView line) {
    const QStringView t = trimBlanks(line);
    if (t.startsWith(QLatin1Char(';')) || sectionName(line))
        return -1;
    return line.indexOf(QLatin1Char('='));
}

bool isKeyNamed(QStringView line, QStringView key) {
    const qsizetype eq = keyEquals(line);
    return eq >= 0 && sameName(trimBlanks(line.left(eq)), key);
}

QString valueOf(QStringView line) {
    QStringView v = trimBlanks(line.mid(keyEquals(line) + 1));
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) &&
        v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v.toString();
}

bool isBlankOrComment(QStringView line) {
    const QStringView t = trimBlanks(line);
    return t.isEmpty() || t.startsWith(QLatin1Char(';'));
}

Document parse(const QByteArray& bytes) {
    Document doc;
    const QString text = DecodeText(bytes);
    // DecodeText drops the signature of a UTF-8 file, which we put back on writing. A Windows-1252
    // file that merely starts with the same three bytes keeps them as characters: its text has
    // one character a byte, while the UTF-8 text is shorter by at least the signature.
    doc.bom = bytes.startsWith(kUtf8Bom) && text.size() < bytes.size();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        qsizetype endLen = 1;
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            endLen = 2;
        doc.lines.append({text.mid(start, i - start), text.mid(i, endLen)});
        i += endLen - 1;
        start = i + 1;
    }
    if (start < n)
        doc.lines.append({text.mid(start), QString()});
    return doc;
}

QByteArray serialize(const Document& doc) {
    QString text;
    for (const Line& line : doc.lines) {
        text += line.text;
        text += line.end;
    }
    QByteArray bytes = EncodeText(text);
    if (doc.bom)
        bytes.prepend(kUtf8Bom);
    return bytes;
}

// Index of the first header of the section, or -1.
qsizetype findSection(const Document& doc, QStringView section) {
    for (qsizetype i = 0; i < doc.lines.size(); ++i) {
        const auto name = sectionName(doc.lines[i].text);
        if (name && sameName(*name, section))
            return i;
    }
    return -1;
}

// One past the last line of the section whose header is at `header`.
qsizetype sectionEnd(const Document& doc, qsizetype header) {
    qsizetype i = header + 1;
    while (i < doc.lines.size() && !sectionName(doc.lines[i].text))
        ++i;
    return i;
}

const QString kCrLf = QStringLiteral("\r\n");

// Inserts a line after `after`, giving that line a line end if it was the unterminated last line.
void insertLineAfter(Document& doc, qsizetype after, const QString& text) {
    if (after >= 0 && doc.lines[after].end.isEmpty())
        doc.lines[after].end = kCrLf;
    doc.lines.insert(after + 1, {text, kCrLf});
}

enum class Load { Ok, Missing, Failed };

Load loadFile(const QString& path, QByteArray& bytes) {
    // Never blocks: a FIFO in the file's place is a file that cannot be read.
    if (!ReadBytes(path, bytes))
        return Load::Ok;
    return EntryExists(path) ? Load::Failed : Load::Missing;
}

MaybeFailure saveFile(const QString& path, const QByteArray& bytes) {
    // Never written in place: a write cut short by a full disk would leave a shorter file.
    if (auto failure = WriteFileAtomically(path, bytes))
        return failure;
    QString reason;
    if (!SyncFolder(QFileInfo(path).absolutePath(), &reason))
        return Failure{ErrorCode::DeviceIO, reason + QStringLiteral(": ") + QFileInfo(path).absolutePath()};
    return std::nullopt;
}

QString indexKey(QStringView section, QStringView key) {
    return section.toString().toLower() + QLatin1Char('\n') + key.toString().toLower();
}
} // namespace

struct SettingsFile::Cache {
    FileStamp stamp;
    Document doc;
    // The value of every key, by section and key in lower case; the first of duplicates counts.
    QHash<QString, QString> values;
    bool indexed = false;

    void index() {
        values.clear();
        QString section;
        bool inSection = false;
        QSet<QString> seen;
        for (const Line& line : doc.lines) {
            if (const auto name = sectionName(line.text)) {
                section = name->toString().toLower();
                // Only the first header of a section counts, as findSection has it.
                inSection = !seen.contains(section);
                seen.insert(section);
                continue;
            }
            const qsizetype eq = inSection ? keyEquals(line.text) : -1;
            if (eq < 0)
                continue;
            const QString k = section + QLatin1Char('\n') +
                              trimBlanks(QStringView(line.text).left(eq)).toString().toLower();
            if (!values.contains(k))
                values.insert(k, valueOf(line.text));
        }
        indexed = true;
    }
};

QString SettingsFile::ReadSetting(const QString& section, const QString& key) const {
    const QStringView s = trimBlanks(section), k = trimBlanks(key);
    if (!validSection(s) || !validKey(k))
        return QString();
    const FileStamp now = StampOf(m_path);
    if (!now.exists)
        return QString();
    if (!m_cache || !(m_cache->stamp == now)) {
        QByteArray bytes;
        if (loadFile(m_path, bytes) != Load::Ok)
            return QString();
        auto cache = std::make_shared<Cache>();
        cache->stamp = now;
        cache->doc = parse(bytes);
        m_cache = std::move(cache);
    }
    if (!m_cache->indexed)
        m_cache->index();
    return m_cache->values.value(indexKey(s, k));
}

namespace {
// Sets (or, with no value, removes) one key in the document; false when that changes nothing.
bool applyKey(Document& doc, const QString& s, const QString& k, const std::optional<QString>& value) {
    const qsizetype header = findSection(doc, s);
    if (header < 0) {
        if (!value)
            return false; // nothing to remove
        insertLineAfter(doc, doc.lines.size() - 1, QLatin1Char('[') + s + QLatin1Char(']'));
        insertLineAfter(doc, doc.lines.size() - 1, k + QLatin1Char('=') + *value);
        return true;
    }
    const qsizetype end = sectionEnd(doc, header);
    qsizetype found = -1, lastContent = header;
    for (qsizetype i = header + 1; i < end; ++i) {
        const QString& text = doc.lines[i].text;
        if (found < 0 && isKeyNamed(text, k))
            found = i;
        if (!isBlankOrComment(text))
            lastContent = i;
    }
    if (found >= 0 && !value) {
        doc.lines.remove(found);
    } else if (found >= 0) {
        QString& text = doc.lines[found].text;
        const QString replaced = text.left(keyEquals(text) + 1) + *value;
        if (replaced == text)
            return false; // already on disk as it is
        text = replaced;
    } else if (value) {
        insertLineAfter(doc, lastContent, k + QLatin1Char('=') + *value);
    } else {
        return false; // nothing to remove
    }
    return true;
}
} // namespace

MaybeFailure SettingsFile::Write(const QString& section, const QString& key,
                                 const std::optional<QString>& value) {
    return WriteKeys(section, {{key, value}});
}

MaybeFailure SettingsFile::WriteKeys(const QString& section, const QList<KeyValue>& values) {
    QList<SectionKeyValue> all;
    for (const auto& [key, value] : values)
        all.append({section, key, value});
    return WriteAll(all);
}

MaybeFailure SettingsFile::WriteAll(const QList<SectionKeyValue>& values) {
    QList<SectionKeyValue> trimmed;
    for (const SectionKeyValue& v : values) {
        const QString s = trimBlanks(v.Section).toString();
        const QString k = trimBlanks(v.Key).toString();
        if (!validSection(s) || !validKey(k) || (v.Value && hasLineBreak(*v.Value)))
            return Failure{ErrorCode::BadData,
                           QStringLiteral("A setting that the settings file cannot hold: [") + s +
                               QStringLiteral("] ") + k};
        trimmed.append({s, k, v.Value});
    }
    // The file as it stands now, parsed again only when it changed since it was last read.
    const FileStamp before = StampOf(m_path);
    Document doc;
    if (m_cache && before.exists && m_cache->stamp == before) {
        doc = m_cache->doc;
    } else {
        QByteArray bytes;
        // A file that exists but cannot be read is never replaced by one that holds only these keys.
        if (loadFile(m_path, bytes) == Load::Failed)
            return Failure{ErrorCode::PathAccess, QStringLiteral("Path/File access error: ") + m_path};
        doc = parse(bytes);
    }
    bool changed = false;
    for (const SectionKeyValue& v : trimmed)
        changed = applyKey(doc, v.Section, v.Key, v.Value) || changed;
    if (!changed)
        return std::nullopt;
    m_cache.reset();
    if (auto failure = saveFile(m_path, serialize(doc)))
        return failure;
    auto cache = std::make_shared<Cache>();
    cache->stamp = StampOf(m_path);
    cache->doc = std::move(doc);
    m_cache = std::move(cache);
    return std::nullopt;
}
