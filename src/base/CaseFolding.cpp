/*
 * Folds case while keeping pure ASCII away from Qt's tables: one scan finds the first capital, and
 * any non-ASCII character hands the whole text to toCaseFolded instead.
 */
#include "base/CaseFolding.h"

QString CaseFolded(const QString& text) {
    const QChar* const begin = text.constData();
    const qsizetype n = text.size();
    qsizetype firstUpper = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = begin[i].unicode();
        if (c >= 0x80)
            return text.toCaseFolded();
        // Unsigned wraparound lets one compare test A to Z: 'a' gives 32, and '0' wraps to a huge
        // value.
        if (firstUpper < 0 && char16_t(c - u'A') < 26)
            firstUpper = i;
    }
    if (firstUpper < 0)
        return text; // shared, not copied
    // Unicode folds nothing in ASCII but the capitals A to Z.
    QString folded = text;
    char16_t* out = reinterpret_cast<char16_t*>(folded.data());
    for (qsizetype i = firstUpper; i < n; ++i)
        if (char16_t(out[i] - u'A') < 26)
            out[i] = char16_t(out[i] + (u'a' - u'A'));
    return folded;
}
