// The interface font and script values, the character sets of the scripts and of the user's locale.
#include "TestRegistry.h"
#include "platform/CodePage.h"
#include "settings/FontScript.h"
#include <QTest>

class TestFontScript : public QObject {
    Q_OBJECT
private slots:
    // "default" and an empty value both give the fallback font, Trebuchet MS. The match is
    // case-sensitive, so "Default" is kept as a font name of its own.
    void fontSetting_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("font");
        QTest::newRow("default") << "default"
                                 << "Trebuchet MS";
        QTest::newRow("empty") << ""
                               << "Trebuchet MS";
        QTest::newRow("named") << "DejaVu Serif"
                               << "DejaVu Serif";
        QTest::newRow("case matters") << "Default"
                                      << "Default";
    }
    void fontSetting() {
        QFETCH(QString, stored);
        QFETCH(QString, font);
        QCOMPARE(InterfaceFontFromSetting(stored), font);
    }

    // Each row gives a stored Charset value, the script it reads as, and the charset for that
    // script. Only 1 to 6 keep their number. A value is rounded before the range check, so "4.6"
    // becomes 5 (charset 162) and "0.4" becomes 0. Out-of-range values and text both read as 0.
    void scriptSettingAndCharset_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("script");
        QTest::addColumn<int>("charset"); // with a system character set of 204
        QTest::newRow("central european") << "1" << 1 << 238;
        QTest::newRow("western") << "2" << 2 << 0;
        QTest::newRow("baltic") << "3" << 3 << 186;
        QTest::newRow("greek") << "4" << 4 << 161;
        QTest::newRow("turkish") << "5" << 5 << 162;
        // Script 6 has no charset of its own: it returns the system charset passed as the second
        // argument, here 204.
        QTest::newRow("system") << "6" << 6 << 204;
        QTest::newRow("zero") << "0" << 0 << 0;
        QTest::newRow("seven") << "7" << 0 << 0;
        QTest::newRow("nine") << "9" << 0 << 0;
        QTest::newRow("negative") << "-2" << 0 << 0;
        QTest::newRow("rounded") << "4.6" << 5 << 162;
        QTest::newRow("rounds to nothing") << "0.4" << 0 << 0;
        QTest::newRow("text") << "Greek" << 0 << 0;
    }
    void scriptSettingAndCharset() {
        QFETCH(QString, stored);
        QFETCH(int, script);
        QFETCH(int, charset);
        QCOMPARE(FontScriptFromSetting(stored), script);
        // The charset is taken from the parsed script, so an invalid setting reaches
        // CharsetForScript as 0 and yields 0, the same as western.
        QCOMPARE(CharsetForScript(FontScriptFromSetting(stored), 204), charset);
    }

    // The locale decides the code page, the code page the character set, and that the fonts preferred.
    void localeCharset_data() {
        // Each row traces one locale through three steps: locale to ANSI code page, code page to
        // charset, and charset to the QFontDatabase writing system.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("codePage");
        QTest::addColumn<int>("charset");
        QTest::addColumn<int>("writingSystem");
        QTest::newRow("english") << "en_US" << 1252 << 0 << int(QFontDatabase::Latin);
        QTest::newRow("german") << "de_DE" << 1252 << 0 << int(QFontDatabase::Latin);
        QTest::newRow("polish") << "pl_PL" << 1250 << 238 << int(QFontDatabase::Latin);
        QTest::newRow("russian") << "ru_RU" << 1251 << 204 << int(QFontDatabase::Cyrillic);
        QTest::newRow("serbian") << "sr_RS" << 1251 << 204 << int(QFontDatabase::Cyrillic);
        // The script tag takes precedence over the language. Serbian in Latin script gets 1250 and
        // charset 238, as Polish does, not Serbian's Cyrillic 1251.
        QTest::newRow("serbian latin") << "sr_Latn_RS" << 1250 << 238 << int(QFontDatabase::Latin);
        QTest::newRow("greek") << "el_GR" << 1253 << 161 << int(QFontDatabase::Greek);
        // Turkish, like Lithuanian, has a charset of its own but maps to the Latin writing system.
        QTest::newRow("turkish") << "tr_TR" << 1254 << 162 << int(QFontDatabase::Latin);
        QTest::newRow("lithuanian") << "lt_LT" << 1257 << 186 << int(QFontDatabase::Latin);
        QTest::newRow("hebrew") << "he_IL" << 1255 << 177 << int(QFontDatabase::Hebrew);
        QTest::newRow("japanese") << "ja_JP" << 932 << 128 << int(QFontDatabase::Japanese);
        QTest::newRow("chinese") << "zh_CN" << 936 << 134 << int(QFontDatabase::SimplifiedChinese);
        QTest::newRow("taiwanese") << "zh_TW" << 950 << 136 << int(QFontDatabase::TraditionalChinese);
        // A locale without an ANSI code page gives 0. The 0 then passes through as charset 0 and
        // Latin, the same result as English.
        QTest::newRow("hindi, unicode only") << "hi_IN" << 0 << 0 << int(QFontDatabase::Latin);
    }
    void localeCharset() {
        QFETCH(QString, locale);
        QFETCH(int, codePage);
        QFETCH(int, charset);
        QFETCH(int, writingSystem);
        QCOMPARE(AnsiCodePageForLocale(QLocale(locale)), codePage);
        QCOMPARE(CharsetFromCodePage(codePage), charset);
        QCOMPARE(int(WritingSystemForCharset(charset)), writingSystem);
    }

#ifndef Q_OS_WIN
    // The locale variables as the C library reads them: LC_ALL first, then LC_CTYPE, then LANG.
    void systemCharsetFromEnvironment_data() {
        // An empty column means the variable is absent for that row. The @latin modifier on LANG
        // is expected to give 238, the same as sr_Latn_RS above.
        QTest::addColumn<QByteArray>("lcAll");
        QTest::addColumn<QByteArray>("lcCtype");
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<int>("charset");
        QTest::newRow("lang") << QByteArray() << QByteArray() << QByteArray("pl_PL.UTF-8") << 238;
        QTest::newRow("ctype over lang")
            << QByteArray() << QByteArray("ru_RU.UTF-8") << QByteArray("pl_PL") << 204;
        QTest::newRow("all over ctype")
            << QByteArray("el_GR.UTF-8") << QByteArray("ru_RU") << QByteArray() << 161;
        QTest::newRow("latin modifier")
            << QByteArray() << QByteArray() << QByteArray("sr_RS.UTF-8@latin") << 238;
        QTest::newRow("C locale") << QByteArray("C") << QByteArray() << QByteArray() << 0;
        QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << 0;
    }
    void systemCharsetFromEnvironment() {
        QFETCH(QByteArray, lcAll);
        QFETCH(QByteArray, lcCtype);
        QFETCH(QByteArray, lang);
        QFETCH(int, charset);
        const char* names[3] = {"LC_ALL", "LC_CTYPE", "LANG"};
        const QByteArray values[3] = {lcAll, lcCtype, lang};
        QByteArray saved[3];
        for (int i = 0; i < 3; ++i) {
            saved[i] = qgetenv(names[i]);
            // An empty value removes the variable instead of setting it to an empty string, so the
            // row really has that variable unset.
            values[i].isEmpty() ? qunsetenv(names[i]) : qputenv(names[i], values[i]);
        }
        const int result = SystemCharset();
        // The environment is restored before QCOMPARE because a failed QCOMPARE returns from the
        // function. A restore placed after it would be skipped, and the changed variables would
        // leak into later tests.
        for (int i = 0; i < 3; ++i)
            saved[i].isEmpty() ? qunsetenv(names[i]) : qputenv(names[i], saved[i]);
        QCOMPARE(result, charset);
    }
#endif
};
DZ_TEST(TestFontScript)
#include "tst_fontscript.moc"
