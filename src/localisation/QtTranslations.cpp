/*
 * Loads Qt's installed qtbase translation for the pack's language, returning null when none is
 * needed or none loads, so the caller installs only what it gets.
 */
#include "localisation/QtTranslations.h"
#include <QLibraryInfo>

std::unique_ptr<QTranslator> QtTranslationsFor(const QString& language) {
    const QString code = language.trimmed();
    // Any code beginning with "en", in any case, needs no translator.
    if (code.isEmpty() || code.startsWith(QLatin1String("en"), Qt::CaseInsensitive))
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    // "qtbase_pt_BR", then "qtbase_pt": QTranslator drops the country part itself.
    if (!translator->load(QStringLiteral("qtbase_") + code,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return translator;
}
