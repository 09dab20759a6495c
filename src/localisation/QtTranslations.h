#pragma once
// Qt's own texts (the buttons of message boxes, the file and print windows) in the language pack's
// language, from the translations that Qt installs (Debian: qt6-translations-l10n).
#include <QString>
#include <QTranslator>
#include <memory>

// Qt's translation for a language code ("de", "pt_BR"; a country part that Qt lacks falls back to the
// language alone); nothing for English, an empty code or a language Qt has no translation for. The
// caller installs it and keeps it while the program runs.
std::unique_ptr<QTranslator> QtTranslationsFor(const QString& language);
