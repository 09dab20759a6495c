/*
 * Finds a locale's ANSI code page in two steps. A non-Latin script decides it outright. A Latin or
 * unspecified script falls through to a table by language, which defaults to 1252.
 */
#include "platform/CodePage.h"

int AnsiCodePageForLocale(const QLocale& locale) {
    switch (locale.script()) {
    case QLocale::CyrillicScript:
        return 1251;
    case QLocale::GreekScript:
        return 1253;
    case QLocale::HebrewScript:
        return 1255;
    case QLocale::ArabicScript:
        return 1256;
    case QLocale::ThaiScript:
        return 874;
    case QLocale::SimplifiedHanScript:
        return 936;
    case QLocale::TraditionalHanScript:
        return 950;
    case QLocale::JapaneseScript:
        return 932;
    case QLocale::KoreanScript:
        return 949;
    case QLocale::LatinScript:
    // A locale with no script is treated as Latin, so it still gets a page from its language;
    // Polish, for example, gets 1250.
    case QLocale::AnyScript:
        break;
    default:
        return 0; // scripts that no single-byte code page covers
    }
    // Serbian and Uzbek reach this table only with a Latin script or none. Serbian in Cyrillic
    // already returned 1251 above.
    switch (locale.language()) {
    case QLocale::Albanian:
    case QLocale::Bosnian:
    case QLocale::Croatian:
    case QLocale::Czech:
    case QLocale::Hungarian:
    case QLocale::Polish:
    case QLocale::Romanian:
    case QLocale::Serbian:
    case QLocale::Slovak:
    case QLocale::Slovenian:
    case QLocale::Turkmen:
        return 1250;
    case QLocale::Azerbaijani:
    case QLocale::Turkish:
    case QLocale::Uzbek:
        return 1254;
    case QLocale::Estonian:
    case QLocale::Latvian:
    case QLocale::Lithuanian:
        return 1257;
    case QLocale::Vietnamese:
        return 1258;
    default:
        return 1252;
    }
}
