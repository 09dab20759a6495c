#include "base/TextLimits.h"
#include <QTextBoundaryFinder>
#include <algorithm>

namespace {
// The UTF-16 index where the character after the first `count` ones begins (the text's size when it
// has no more).
qsizetype BoundaryAfter(const QString& text, int count) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype at = 0;
    for (int i = 0; i < count && at < text.size(); ++i) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            return text.size();
        at = next;
    }
    return at;
}
} // namespace

int CharacterCount(const QString& text) {
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString FirstCharacters(const QString& text, int count) {
    if (count <= 0)
        return QString();
    // Every character takes at least one UTF-16 unit: a text no longer than the count is whole.
    if (text.size() <= count)
        return text;
    return text.left(BoundaryAfter(text, count));
}

QString FirstUnitsWhole(const QString& text, int units) {
    if (text.size() <= units)
        return text;
    if (units <= 0)
        return QString();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(units);
    if (!finder.isAtBoundary())
        finder.toPreviousBoundary();
    return text.left(std::max<qsizetype>(finder.position(), 0));
}

QString RemoveCharactersBefore(const QString& text, int& position, int count) {
    position = std::clamp(position, 0, int(text.size()));
    if (count <= 0)
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(position);
    // A position inside a character counts from the start of that character.
    if (!finder.isAtBoundary())
        finder.toPreviousBoundary();
    const qsizetype end = finder.position() >= 0 ? finder.position() : position;
    qsizetype start = end;
    for (int i = 0; i < count && start > 0; ++i) {
        const qsizetype previous = finder.toPreviousBoundary();
        if (previous < 0)
            break;
        start = previous;
    }
    QString out = text;
    out.remove(start, end - start);
    position = int(start);
    return out;
}
