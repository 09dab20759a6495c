#include "platform/CodePage.h"
#include <QByteArray>
#include <QString>

namespace {
// The locale that governs characters: LC_ALL, then LC_CTYPE, then LANG, as the C library takes them.
QString CharacterLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty())
            return QString::fromLocal8Bit(value);
    }
    return {};
}
} // namespace

int DefaultAnsiCodePage() {
    // "sr_RS.UTF-8@latin": language and territory, the character set dropped, the one modifier that
    // names a script kept as a script.
    QString name = CharacterLocaleName();
    QString modifier;
    if (const qsizetype at = name.indexOf(QLatin1Char('@')); at >= 0) {
        modifier = name.mid(at + 1);
        name.truncate(at);
    }
    if (const qsizetype dot = name.indexOf(QLatin1Char('.')); dot >= 0)
        name.truncate(dot);
    if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX"))
        return 1252;
    QLocale locale(name);
    if (modifier.compare(QLatin1String("latin"), Qt::CaseInsensitive) == 0)
        locale = QLocale(locale.language(), QLocale::LatinScript, locale.territory());
    else if (modifier.compare(QLatin1String("cyrillic"), Qt::CaseInsensitive) == 0)
        locale = QLocale(locale.language(), QLocale::CyrillicScript, locale.territory());
    return AnsiCodePageForLocale(locale);
}
