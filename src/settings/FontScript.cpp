/*
 * Maps the [General] Font and Charset settings to an interface font, a script number and a
 * character set, and maps a character set to the writing system that Qt uses to pick fallback
 * fonts. SystemCharset reads the default code page and runs it through CharsetFromCodePage, and
 * CharsetForScript returns that result for script 6.
 */
#include "settings/FontScript.h"
#include "base/Numbers.h"
#include "platform/CodePage.h"

QString InterfaceFontFromSetting(const QString& value) {
    return (value.isEmpty() || value == QLatin1String("default")) ? DefaultInterfaceFont : value;
}

int FontScriptFromSetting(const QString& value) {
    const double v = NumericValue(value);
    // The negated test also turns away NaN; a value that passes can still round out of range: 0.5
    // rounds to 0 and 6.6 to 7, and the check below turns both into 0, while 2.5 rounds to 2.
    if (!(v > 0 && v < 7))
        return 0;
    const int script = int(RoundHalfEven(v));
    return (script >= 1 && script <= 6) ? script : 0;
}

int CharsetForScript(int fontScript, int systemCharset) {
    // Script 2 has no case, so it gives 0, the same as an unknown script.
    switch (fontScript) {
    case 1:
        return 238;
    case 3:
        return 186;
    case 4:
        return 161;
    case 5:
        return 162;
    case 6:
        return systemCharset;
    default:
        return 0;
    }
}

int CharsetFromCodePage(int codePage) {
    switch (codePage) {
    case 874:
        return 222; // Thai
    case 932:
        return 128; // Japanese
    case 936:
        return 134; // Simplified Chinese
    case 949:
        return 129; // Korean
    case 950:
        return 136; // Traditional Chinese
    case 1250:
        return 238;
    case 1251:
        return 204;
    case 1253:
        return 161;
    case 1254:
        return 162;
    case 1255:
        return 177;
    case 1256:
        return 178;
    case 1257:
        return 186;
    case 1258:
        return 163;
    case 1361:
        return 130; // Korean (Johab)
    default:
        return 0; // 1252 and whatever cannot be translated
    }
}

int SystemCharset() {
    const int codePage = DefaultAnsiCodePage();
    // A code page of 0 or below gives 0 without a lookup in the table.
    return codePage > 0 ? CharsetFromCodePage(codePage) : 0;
}

QFontDatabase::WritingSystem WritingSystemForCharset(int charset) {
    // 238, 186 and 162, which scripts 1, 3 and 5 give, have no case here and fall to Latin
    // together with 0.
    switch (charset) {
    case 161:
        return QFontDatabase::Greek;
    case 204:
        return QFontDatabase::Cyrillic;
    case 177:
        return QFontDatabase::Hebrew;
    case 178:
        return QFontDatabase::Arabic;
    case 163:
        return QFontDatabase::Vietnamese;
    case 222:
        return QFontDatabase::Thai;
    case 128:
        return QFontDatabase::Japanese;
    case 134:
        return QFontDatabase::SimplifiedChinese;
    case 136:
        return QFontDatabase::TraditionalChinese;
    case 129:
    case 130:
        return QFontDatabase::Korean;
    default:
        return QFontDatabase::Latin; // Western, Central European, Baltic, Turkish
    }
}
