#include "sync/CalendarText.h"
#include "sync/IcalHandles.h"
#include <QHash>
#include <QList>

namespace {
// The content lines of iCalendar text, unfolded; CR LF or LF alike.
QList<QByteArray> Unfolded(const QByteArray& text) {
    QList<QByteArray> lines;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!lines.isEmpty() && (line.startsWith(' ') || line.startsWith('\t')))
            lines.back() += line.mid(1);
        else if (!line.isEmpty())
            lines.push_back(line);
    }
    return lines;
}

// A content line folded at 75 octets, never inside a UTF-8 character.
QByteArray Folded(const QByteArray& line) {
    QByteArray out;
    qsizetype start = 0;
    qsizetype room = 75;
    while (line.size() - start > room) {
        qsizetype cut = start + room;
        while (cut > start + 1 && (quint8(line[cut]) & 0xC0) == 0x80)
            --cut;
        out += line.mid(start, cut - start) + "\r\n ";
        start = cut;
        room = 74; // the leading space counts
    }
    return out + line.mid(start) + "\r\n";
}

QByteArray NameAfter(const QByteArray& line, const char* prefix) {
    return line.startsWith(prefix) ? line.mid(qsizetype(qstrlen(prefix))).trimmed().toUpper() : QByteArray();
}

// A category as a value of a list: its commas escaped. libical holds one category a property and
// writes its commas as they are, which would make two categories of it once in a list.
QByteArray ListValue(const QByteArray& category) {
    QByteArray out;
    bool escaped = false;
    for (char c : category) {
        if (c == ',' && !escaped)
            out += '\\';
        out += c;
        escaped = c == '\\' && !escaped;
    }
    return out;
}

bool KnownToLibical(const QByteArray& name) {
    const icalcomponent_kind kind = icalcomponent_string_to_kind(name.constData());
    return kind != ICAL_NO_COMPONENT && kind != ICAL_X_COMPONENT;
}

// Where a component lies in the text: the names of the components around it and itself, each with
// its place among the known components of its name under the same parent.
struct Path {
    QList<QByteArray> names;
    QList<QHash<QByteArray, int>> seen{{}};
    QByteArray key;
    void enter(const QByteArray& name) {
        const int n = seen.back()[name]++;
        names.push_back(name + '#' + QByteArray::number(n));
        seen.push_back({});
        key = names.join('/');
    }
    void leave() {
        if (names.isEmpty())
            return;
        names.pop_back();
        seen.pop_back();
        key = names.join('/');
    }
};

// The components of `original` libical does not know, by the place of the component that held them.
QHash<QByteArray, QList<QByteArray>> UnknownComponents(const QByteArray& original) {
    QHash<QByteArray, QList<QByteArray>> found;
    Path path;
    QByteArray unknown; // the one being gathered, while depth says how deep inside it a line is
    int depth = 0;
    for (const QByteArray& line : Unfolded(original)) {
        const QByteArray begins = NameAfter(line, "BEGIN:");
        const QByteArray ends = NameAfter(line, "END:");
        if (depth > 0) {
            unknown += Folded(line);
            depth += !begins.isEmpty() ? 1 : !ends.isEmpty() ? -1 : 0;
            if (depth == 0)
                found[path.key].push_back(std::exchange(unknown, {}));
        } else if (!begins.isEmpty() && !KnownToLibical(begins)) {
            unknown = Folded(line);
            depth = 1;
        } else if (!begins.isEmpty()) {
            path.enter(begins);
        } else if (!ends.isEmpty()) {
            path.leave();
        }
    }
    return found;
}
} // namespace

QByteArray CalendarText(icalcomponent* root, const QByteArray& original) {
    const QHash<QByteArray, QList<QByteArray>> unknown = UnknownComponents(original);
    QList<QByteArray> lines = Unfolded(IcalTextOf(root));
    // One CATEGORIES property a component: values joined in the order libical wrote them.
    QList<qsizetype> firstCategories{-1};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (line.startsWith("BEGIN:")) {
            firstCategories.push_back(-1);
        } else if (line.startsWith("END:")) {
            if (firstCategories.size() > 1)
                firstCategories.pop_back();
        } else if (line.startsWith("CATEGORIES:")) {
            const QByteArray value = ListValue(line.mid(11));
            if (firstCategories.back() < 0) {
                firstCategories.back() = i;
                lines[i] = "CATEGORIES:" + value;
            } else {
                lines[firstCategories.back()] += ',' + value;
                lines.remove(i--);
            }
        }
    }
    QByteArray out;
    Path path;
    for (const QByteArray& line : lines) {
        const QByteArray begins = NameAfter(line, "BEGIN:");
        if (!begins.isEmpty())
            path.enter(begins);
        if (!NameAfter(line, "END:").isEmpty()) {
            for (const QByteArray& block : unknown.value(path.key))
                out += block;
            path.leave();
        }
        out += Folded(line);
    }
    return out;
}
