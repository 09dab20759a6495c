/*
 * Tests the language-pack reader. ParseLanguagePack turns raw bytes into a LanguagePack holding
 * captions, tooltips, numbered strings, a Loaded flag and paired Errors and Failures lists;
 * LoadLanguagePack gets the same from a file. A pack must open with an exact "$$ MAIN $$" line,
 * and its stretches follow the "[Captions]", "[TooltipText]", "[End]" and "$$ STRINGS $$" markers
 * in turn; other lines between them are ignored, and damage costs one stretch's rest. Further
 * slots check the shipped English pack against the numbers the program uses, the names in
 * LangIds.h, menu access keys, the DataText defaults and Qt's own translations.
 */
#include "TestRegistry.h"
#include "localisation/QtTranslations.h"
#include "localisation/modLanguage.h"
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Each line is written as UTF-8 followed by the line end, CR LF unless another is given, the last
// line included.
QByteArray lines(const QStringList& list, const char* eol = "\r\n") {
    QByteArray out;
    for (const QString& l : list)
        out += l.toUtf8() + eol;
    return out;
}

// A pack whose every stretch holds something, so that a rejected first line visibly loads nothing.
QByteArray packAfterFirstLine() {
    // Holds one valid caption, tooltip and string, so a rejected first line shows up as all three
    // missing.
    return lines({"[Captions]", "mnuExit=E&xit", "[TooltipText]", "(1)icmdToolbar=Edit", "[End]",
                  "$$ STRINGS $$", "1=Close"});
}

// Entries print as Name|Index|Text, so a caption without an index shows 0.
QStringList entries(const QVector<ControlEntry>& list) {
    QStringList out;
    for (const ControlEntry& e : list)
        out << QStringLiteral("%1|%2|%3").arg(e.Name).arg(e.Index).arg(e.Text);
    return out;
}

QStringList setStrings(const LangStrings& strings) {
    QStringList out;
    // Walks numbers 1 to Count in order and lists only non-empty texts. A number set to an empty
    // text therefore looks the same as one never set, and results come out sorted by number.
    for (int n = 1; n <= LangStrings::Count; ++n) {
        if (!strings(n).isEmpty())
            out << QStringLiteral("%1=%2").arg(n).arg(strings(n));
    }
    return out;
}

// Messages are compared as plain strings against the module's two fixed texts.
const QString kRejected = QString::fromLatin1(LanguagePackMessage::Rejected);
const QString kDamaged = QString::fromLatin1(LanguagePackMessage::Damaged);

// Every number that has a role in the program.
QList<int> roleNumbers() {
    // The ranges are only ever searched or iterated, so their order, such as 350 to 357 coming
    // before 330 to 334, does not matter.
    QList<int> n;
    auto range = [&n](int from, int to) {
        for (int i = from; i <= to; ++i)
            n << i;
    };
    range(1, 17);
    range(21, 25);
    range(31, 37);
    n << 39 << 40 << 41 << 44 << 45 << 46 << 47 << 48 << 49 << 50 << 52 << 53 << 54;
    range(55, 84);
    n << 96;
    range(116, 120);
    n << 130;
    range(132, 186);
    n << 189 << 208 << 209;
    range(210, 214);
    n << 216 << 218 << 221 << 222 << 223 << 224;
    range(301, 309);
    range(350, 357);
    range(330, 334);
    n << 340;
    range(360, 394);
    return n;
}
} // namespace

class TestLanguagePack : public QObject {
    Q_OBJECT
private slots:
    void rejectedFirstLine_data();
    void rejectedFirstLine();
    void parse_data();
    void parse();
    void lineEndsAndEncodings_data();
    void lineEndsAndEncodings();
    void loadFromFile();
    void unreadableFile_data();
    void unreadableFile();
    void shippedPack();
    void shippedPackAccessKeys();
    void namedTextsHaveARole();
    void dataTexts_data();
    void dataTexts();
    void qtTranslationsFollowThePack_data();
    void qtTranslationsFollowThePack();
};

// Qt's own buttons take the pack's language where Qt has a translation; English needs none.
void TestLanguagePack::qtTranslationsFollowThePack_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("German") << "de"
                            << "Abbrechen";
    QTest::newRow("French") << "fr"
                            << "Annuler";
    QTest::newRow("Brazilian Portuguese") << "pt_BR"
                                          << "Cancelar";
    QTest::newRow("German of Austria falls back to German") << "de_AT"
                                                            << "Abbrechen";
    QTest::newRow("English") << "en"
                             << "";
    QTest::newRow("none given") << ""
                                << "";
    QTest::newRow("no translation") << "xx"
                                    << "";
}

void TestLanguagePack::qtTranslationsFollowThePack() {
    QFETCH(QString, language);
    QFETCH(QString, cancel);
    const std::unique_ptr<QTranslator> qt = QtTranslationsFor(language);
    // A translator must exist exactly when a Cancel text is expected.
    QCOMPARE(bool(qt), !cancel.isEmpty());
    if (qt)
        QCOMPARE(qt->translate("QPlatformTheme", "Cancel"), cancel);
}

// The first line must be "$$ MAIN $$" exactly: no spaces around it, no other case, nothing after
// it, no blank line before it. An empty file is rejected the same way.
void TestLanguagePack::rejectedFirstLine_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("trailing space") << QByteArray("$$ MAIN $$ \r\n") + packAfterFirstLine();
    QTest::newRow("leading space") << QByteArray(" $$ MAIN $$\r\n") + packAfterFirstLine();
    QTest::newRow("lower case") << QByteArray("$$ main $$\r\n") + packAfterFirstLine();
    QTest::newRow("text after marker") << QByteArray("$$ MAIN $$x\r\n") + packAfterFirstLine();
    QTest::newRow("blank line first") << QByteArray("\r\n$$ MAIN $$\r\n") + packAfterFirstLine();
    QTest::newRow("starts with captions") << packAfterFirstLine();
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("only a line break") << QByteArray("\r\n");
}

void TestLanguagePack::rejectedFirstLine() {
    QFETCH(QByteArray, bytes);
    const LanguagePack pack = ParseLanguagePack(bytes);
    // One Rejected message and one failure, not Loaded, and nothing is read even though the later
    // lines are valid.
    QCOMPARE(pack.Errors, QStringList{kRejected});
    QCOMPARE(pack.Failures.size(), 1);
    QVERIFY(!pack.Loaded);
    QVERIFY(pack.Captions.isEmpty());
    QVERIFY(pack.Tooltips.isEmpty());
    QCOMPARE(setStrings(pack.Strings), QStringList());
}

void TestLanguagePack::parse_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("tooltips");
    QTest::addColumn<QStringList>("strings");
    QTest::addColumn<int>("damaged"); // how many times the damaged-pack message is reported

    const QStringList none;
    // Markers alone make a valid empty pack with no messages.
    QTest::newRow("markers only") << lines({"$$ MAIN $$", "[Captions]", "[TooltipText]", "[End]",
                                            "$$ STRINGS $$"})
                                  << none << none << none << 0;

    // Markers are sought only in turn, and anything before the next awaited marker is ignored. The
    // early "$$ STRINGS $$" and "2=too early" count for nothing, as do the second "[Captions]" and
    // "[TooltipText]" after [End].
    QTest::newRow("ignored stretches hold anything")
        << lines({"$$ MAIN $$", "mnuExit=before captions", "(1)a=b", "[End]", "$$ STRINGS $$", "2=too early",
                  "[Captions]", "mmnuFile=&File", "[TooltipText]", "[End]", "mnuExit=after end",
                  "1=too early", "[Captions]", "[TooltipText]", "$$ STRINGS $$", "3=done"})
        << QStringList{"mmnuFile|0|&File"} << none << QStringList{"3=done"} << 0;

    // Lines starting with # are skipped, including "# [TooltipText]", which is therefore no
    // marker. Empty lines and lines of blanks are skipped too.
    QTest::newRow("comments and blank lines skipped")
        << lines({"$$ MAIN $$", "[Captions]", "#mnuExit=comment", "", "   ", "mnuExit=E&xit",
                  "# [TooltipText]", "[TooltipText]", "", "#(1)icmdToolbar=comment", "  ",
                  "(1)icmdToolbar=Edit", "[End]", "$$ STRINGS $$", "#1=comment", "", "    ", "1=Close",
                  "# 2=comment"})
        << QStringList{"mnuExit|0|E&xit"} << QStringList{"icmdToolbar|1|Edit"} << QStringList{"1=Close"} << 0;

    // Names and texts are split at the first "=" and never trimmed. An empty name or an empty text
    // is still an entry: "(2) icmdToolbar =a=b" gives name " icmdToolbar ", index 2 and text
    // "a=b".
    QTest::newRow("names and texts not trimmed")
        << lines({"$$ MAIN $$", "[Captions]", "mnuExit=E&xit = now ", " lblDone =  done", "=no name",
                  "mnuView=", "[TooltipText]", "(2) icmdToolbar =a=b", "[End]", "$$ STRINGS $$"})
        << QStringList{"mnuExit|0|E&xit = now ", " lblDone |0|  done", "|0|no name", "mnuView|0|"}
        << QStringList{" icmdToolbar |2|a=b"} << none << 0;

    // The index between the parentheses may have spaces around it. Halves round to even (2.5 gives
    // 2, 3.5 gives 4), and a non-number or empty index gives 0 while a negative one is kept. The
    // name starts after ")", so "(5=x)after=paren" gives index 5 and name "after".
    QTest::newRow("index forms")
        << lines({"$$ MAIN $$", "[Captions]", "[TooltipText]", "(5)icmdToolbar=Five", "(0)x=", "( 7 )y=z",
                  "(2.5)even=down", "(3.5)even=up", "(abc)word=zero", "()empty=zero", "(-1)negative=n",
                  "(5=x)after=paren", "(12)=no name", "[End]", "$$ STRINGS $$"})
        << none
        << QStringList{"icmdToolbar|5|Five", "x|0|",         "y|7|z",         "even|2|down",   "even|4|up",
                       "word|0|zero",        "empty|0|zero", "negative|-1|n", "after|5|paren", "|12|no name"}
        << none << 0;

    // Blanks or a tab may stand around the number. Halves round to even (5.5 gives 6, 4.5 gives
    // 4), and a repeated number keeps its last text. "1=" sets an empty text that setStrings does
    // not list, and texts keep their spaces.
    QTest::newRow("string entries") << lines({"$$ MAIN $$", "[Captions]", "[TooltipText]", "[End]",
                                              "$$ STRINGS $$", "  7=Seven", "12=a = b ", "3=first",
                                              "3=second", "\t9=tab", " 8 =eight", "5.5=rounds to six",
                                              "4.5=rounds to four", "1=", "223=last", "13=  spaced  "})
                                    << none << none
                                    << QStringList{"3=second",  "4=rounds to four", "6=rounds to six",
                                                   "7=Seven",   "8=eight",          "9=tab",
                                                   "12=a = b ", "13=  spaced  ",    "223=last"}
                                    << 0;

    // Numbers that are 0, negative, too large or not numbers, and lines with no "=", are passed
    // over silently with no damage message. Numbers that round to 0 or past 400 are passed over
    // too, as are stray markers after the strings begin.
    QTest::newRow("string numbers outside the table skipped")
        << lines({"$$ MAIN $$", "[Captions]", "[TooltipText]", "[End]", "$$ STRINGS $$", "0=zero",
                  "401=past the end", "-1=negative", "999999999999=huge", "no equals sign", "x=word",
                  "0.4=rounds to zero", "400.6=rounds past the end", "2=kept", "[End]", "$$ MAIN $$"})
        << none << none << QStringList{"2=kept"} << 0;

    // Two damaged messages in all; "(2)icmdToolbar=Remove" is lost, while the strings after it are
    // read as usual.
    QTest::newRow("caption without =")
        << lines({"$$ MAIN $$", "[Captions]", "mmnuFile=&File", "broken", "mnuExit=E&xit",
                  "(1)icmdToolbar=Edit", "[TooltipText]", "(2)icmdToolbar=Remove", "[End]", "$$ STRINGS $$",
                  "1=Close"})
        // The tooltip stretch starts on the line after the damaged one, so it meets the caption and
        // tooltip entries that follow it, up to "[TooltipText]", which it cannot read either.
        << QStringList{"mmnuFile|0|&File"} << QStringList{"mnuExit|0|E&xit", "icmdToolbar|1|Edit"}
        << QStringList{"1=Close"} << 2;

    // "broken" ends the captions. The tooltip stretch then fails at "[TooltipText]", so the valid
    // tooltip after it is lost, while the strings still load.
    QTest::newRow("damaged caption right before its marker")
        << lines({"$$ MAIN $$", "[Captions]", "broken", "[TooltipText]", "(1)icmdToolbar=Edit", "[End]",
                  "$$ STRINGS $$", "1=Close"})
        << none << none << QStringList{"1=Close"} << 2;

    // "(2icmdToolbar=Remove" lacks ")" and ends the tooltips with one message.
    // "(3)icmdToolbar=Find" is lost, and what came before is kept.
    QTest::newRow("( without ) in tooltips")
        << lines({"$$ MAIN $$", "[Captions]", "mnuExit=E&xit", "[TooltipText]", "(1)icmdToolbar=Edit",
                  "(2icmdToolbar=Remove", "(3)icmdToolbar=Find", "[End]", "$$ STRINGS $$", "1=Close"})
        << QStringList{"mnuExit|0|E&xit"} << QStringList{"icmdToolbar|1|Edit"} << QStringList{"1=Close"} << 1;

    // The tooltip lacks "=". No "[End]" follows, yet the strings are still read, with one message.
    QTest::newRow("damaged tooltip right before the strings")
        << lines({"$$ MAIN $$", "[Captions]", "[TooltipText]", "(4)icmdToolbar", "$$ STRINGS $$", "2=Found"})
        << none << none << QStringList{"2=Found"} << 1;

    // An index too large to hold is damage. It costs the valid "(6)" entry after it, and the
    // strings still load.
    QTest::newRow("index too large") << lines({"$$ MAIN $$", "[Captions]", "[TooltipText]",
                                               "(99999999999)icmdToolbar=Huge", "(6)icmdToolbar=Settings",
                                               "[End]", "$$ STRINGS $$", "1=Close"})
                                     << none << none << QStringList{"1=Close"} << 1;

    // "[tooltiptext]" in lower case is read as a damaged caption. "[End] " and "$$ STRINGS $$ "
    // with trailing spaces are no markers, so "1=skipped" falls before the real strings marker.
    QTest::newRow("markers must match exactly")
        << lines({"$$ MAIN $$", "[Captions]", "mnuExit=E&xit", "[tooltiptext]", "[TooltipText]", "[End] ",
                  "(1)icmdToolbar=Edit", "[End]", "$$ STRINGS $$ ", "1=skipped", "$$ STRINGS $$", "2=kept"})
        << QStringList{"mnuExit|0|E&xit"} << none << QStringList{"2=kept"} << 2;

    // The earlier the file stops, the more damaged messages: 1 without "$$ STRINGS $$", 2 without
    // "[End]", 3 without "[TooltipText]" or "[Captions]". Entries read before the stop are kept.
    QTest::newRow("end of file before [Captions]")
        << lines({"$$ MAIN $$", "mnuExit=E&xit"}) << none << none << none << 3;
    QTest::newRow("end of file before [TooltipText]")
        << lines({"$$ MAIN $$", "[Captions]", "mnuExit=E&xit", "", "#"}) << QStringList{"mnuExit|0|E&xit"}
        << none << none << 3;
    QTest::newRow("end of file before [End]")
        << lines({"$$ MAIN $$", "[Captions]", "mnuExit=E&xit", "[TooltipText]", "(1)icmdToolbar=Edit"})
        << QStringList{"mnuExit|0|E&xit"} << QStringList{"icmdToolbar|1|Edit"} << none << 2;
    QTest::newRow("end of file before $$ STRINGS $$")
        << lines({"$$ MAIN $$", "[Captions]", "[TooltipText]", "[End]", "1=not a string yet"}) << none << none
        << none << 1;
    QTest::newRow("only the first line") << QByteArray("$$ MAIN $$") << none << none << none << 3;
}

void TestLanguagePack::parse() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, tooltips);
    QFETCH(QStringList, strings);
    QFETCH(int, damaged);

    const LanguagePack pack = ParseLanguagePack(bytes);
    // Damage never clears Loaded; only a rejected first line does.
    QVERIFY(pack.Loaded);
    QCOMPARE(entries(pack.Captions), captions);
    QCOMPARE(entries(pack.Tooltips), tooltips);
    QCOMPARE(setStrings(pack.Strings), strings);
    // QStringList(n, value) builds n copies of the damaged message, so both the count and the text
    // are checked.
    QCOMPARE(pack.Errors, QStringList(qsizetype(damaged), kDamaged));
    QCOMPARE(pack.Failures.size(), pack.Errors.size());
    // Each message has a matching failure carrying a nonzero code and a description.
    for (const Failure& f : pack.Failures)
        QVERIFY(f.Code != 0 && !f.Description.isEmpty());
}

// CR LF, LF and a lone CR all end lines, and a missing final break is fine. A UTF-8 signature is
// dropped. Bytes that are not valid UTF-8 are read as Windows-1252, as the expected caption and
// string show.
void TestLanguagePack::lineEndsAndEncodings_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");

    const QStringList utf8 = {"$$ MAIN $$", "[Captions]",    "lblDone=Erledigt", "[TooltipText]",
                              "[End]",      "$$ STRINGS $$", "1=Schließen"};
    QTest::newRow("CR LF") << lines(utf8) << "lblDone|0|Erledigt" << QStringLiteral("Schließen");
    QTest::newRow("LF") << lines(utf8, "\n") << "lblDone|0|Erledigt" << QStringLiteral("Schließen");
    QTest::newRow("CR") << lines(utf8, "\r") << "lblDone|0|Erledigt" << QStringLiteral("Schließen");
    // chopped(2) removes the final CR LF.
    QTest::newRow("no line break at the end")
        << lines(utf8).chopped(2) << "lblDone|0|Erledigt" << QStringLiteral("Schließen");
    QTest::newRow("UTF-8 signature") << QByteArray("\xEF\xBB\xBF") + lines(utf8) << "lblDone|0|Erledigt"
                                     << QStringLiteral("Schließen");
    QTest::newRow("Windows-1252")
        << QByteArray("$$ MAIN $$\r\n[Captions]\r\nlblDone=Termin\xE9\r\n[TooltipText]\r\n[End]\r\n"
                      "$$ STRINGS $$\r\n1=Caf\xE9 \x80 5\r\n")
        << QStringLiteral("lblDone|0|Terminé") << QStringLiteral("Café € 5");
}

void TestLanguagePack::lineEndsAndEncodings() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    const LanguagePack pack = ParseLanguagePack(bytes);
    QVERIFY(pack.Loaded);
    QCOMPARE(pack.Errors, QStringList());
    QCOMPARE(entries(pack.Captions), QStringList{caption});
    QCOMPARE(pack.Strings(1), text);
}

void TestLanguagePack::loadFromFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("pack.lng");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // "broken", a caption without "=", damages the captions while the strings still load from the
    // file.
    f.write("$$ MAIN $$\r\n[Captions]\r\nmnuExit=E&xit\r\nbroken\r\n[TooltipText]\r\n[End]\r\n"
            "$$ STRINGS $$\r\n14=My list\r\n");
    f.close();

    const LanguagePack pack = LoadLanguagePack(path);
    QVERIFY(pack.Loaded);
    QCOMPARE(entries(pack.Captions), QStringList{"mnuExit|0|E&xit"});
    QCOMPARE(pack.Strings(14), QStringLiteral("My list"));
    // "broken" ends the captions; the tooltip stretch then reads "[TooltipText]" as a damaged entry.
    QCOMPARE(pack.Errors, QStringList(2, kDamaged));
}

void TestLanguagePack::unreadableFile_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << "missing.lng";
    QTest::newRow("directory") << "folder";
}

void TestLanguagePack::unreadableFile() {
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder is made for every row so that the "directory" row has a folder to try to open.
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    const LanguagePack pack = LoadLanguagePack(dir.filePath(name));
    QVERIFY(!pack.Loaded);
    // An unreadable path is reported like a rejected first line: one Rejected message, one failure
    // with a nonzero code, not Loaded, no strings.
    QCOMPARE(pack.Errors, QStringList{kRejected});
    QCOMPARE(pack.Failures.size(), 1);
    QVERIFY(pack.Failures.first().Code != 0);
    QCOMPARE(setStrings(pack.Strings), QStringList());
}

void TestLanguagePack::shippedPack() {
    const QString path = QStringLiteral(DZ_SOURCE_DIR "/lang/englishlite.lng");
    QFile f(path);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray bytes = f.readAll();

    // Strict UTF-8, so that it never falls back to the single-byte reading.
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)utf8.decode(bytes);
    // The decoded text is thrown away; only the decoder's error flag matters.
    QVERIFY(!utf8.hasError());
    // Every line, the last one included, ends in CR LF, and no CR or LF stands alone.
    QVERIFY(bytes.endsWith("\r\n"));
    // Each CR must be followed by LF and each LF preceded by CR, and a failure prints the
    // offending byte's offset.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r')
            QVERIFY2(i + 1 < bytes.size() && bytes[i + 1] == '\n', qPrintable(QString::number(i)));
        if (bytes[i] == '\n')
            QVERIFY2(i > 0 && bytes[i - 1] == '\r', qPrintable(QString::number(i)));
    }

    const LanguagePack pack = LoadLanguagePack(path);
    QVERIFY(pack.Loaded);
    QCOMPARE(pack.Errors, QStringList());

    // Each number with a role must have text that is not just blanks.
    for (int n : roleNumbers())
        QVERIFY2(!pack.Strings(n).trimmed().isEmpty(), qPrintable(QStringLiteral("text %1 is empty").arg(n)));

    // A lost pack changes no default written to the data files.
    for (int n : {14, 65, 66, 67})
        QCOMPARE(DataText(LangStrings(), n), pack.Strings(n));

    // Texts the program joins with a number or a name carry no spaces of their own at the seams.
    for (int n : {3, 4, 5, 39, 40, 44, 47, 48, 156, 158, 160})
        QCOMPARE(pack.Strings(n), pack.Strings(n).trimmed());

    // Every menu of the main window and every toolbar button has its entry, each once.
    const QStringList menus = {"mmnuFile",
                               "mnuExportCurrent",
                               "mnuSync",
                               "mnuSyncNow",
                               "mnuPrintCurrentToDoList",
                               "mnuSettings",
                               "mnuHideToSystray",
                               "mnuExit",
                               "mnuView",
                               "mnuViewToolbar",
                               "mnuViewInfoPanel",
                               "mnuViewNotesPanel",
                               "mnuAlwaysOnTop",
                               "mmnuLists",
                               "mnuAddRootList",
                               "mnuAddChildList",
                               "mnuEditList",
                               "mnuRemoveList",
                               "mnuMoveUp",
                               "mnuMoveDown",
                               "mnuCollapse",
                               "mnuExpand",
                               "mmnuTasks",
                               "mnuAddTask",
                               "mnuEditTask",
                               "mnuRemoveTask",
                               "mnuMarkDone",
                               "mnuMarkUndone",
                               "mnuBatchSet",
                               "mnuPriority",
                               "mnuDueDate",
                               "mnuTaskType",
                               "mnuRemoveFinished",
                               "mnuManageTaskTypes",
                               "mnuFindTask",
                               "mmnuHelp",
                               "mnuHelp",
                               "mnuWizard",
                               "mnuSendEmailToSupport",
                               "mnuWebsite",
                               "mnuAbout",
                               "lblSelectedTaskNotes"};
    // Counts captions per name, so a menu missing or listed twice fails the check below.
    QMap<QString, int> captionCount;
    for (const ControlEntry& e : pack.Captions) {
        // Only another window's entries pick an element (the columns of its list).
        QCOMPARE(e.Index != 0, NamesOtherWindow(e));
        // Empty caption texts are not allowed, and a failure prints the caption's name.
        QVERIFY2(!e.Text.isEmpty(), qPrintable(e.Name));
        ++captionCount[e.Name];
    }
    for (const QString& name : menus)
        QVERIFY2(captionCount.value(name) == 1, qPrintable(name));

    QMap<int, int> tooltipCount;
    for (const ControlEntry& e : pack.Tooltips) {
        QCOMPARE(e.Name, QStringLiteral("icmdToolbar"));
        QVERIFY(!e.Text.isEmpty());
        ++tooltipCount[e.Index];
    }
    // Sixteen distinct indexes, each of 0 to 15 present once, means the toolbar indexes are
    // exactly 0 to 15.
    QCOMPARE(tooltipCount.size(), 16);
    for (int i = 0; i < 16; ++i)
        QCOMPARE(tooltipCount.value(i), 1);
}

// Items of one menu need distinct access keys, or the key stops at the first of them.
void TestLanguagePack::shippedPackAccessKeys() {
    const LanguagePack pack = LoadLanguagePack(QStringLiteral(DZ_SOURCE_DIR "/lang/englishlite.lng"));
    QVERIFY(pack.Loaded);
    QMap<QString, QString> caption;
    // A name listed twice keeps its last text here.
    for (const ControlEntry& e : pack.Captions)
        caption[e.Name] = e.Text;

    // Each inner list is one menu. An item starting with # names a string number rather than a
    // caption, so "#68" is string 68.
    const QList<QStringList> menus = {
        {"mmnuFile", "mnuView", "mmnuLists", "mmnuTasks", "mmnuHelp"},
        {"mnuExportCurrent", "mnuImportICalendar", "mnuSync", "mnuSyncNow", "mnuPrintCurrentToDoList",
         "mnuSettings", "mnuHideToSystray", "mnuExit"},
        {"mnuViewToolbar", "mnuViewInfoPanel", "mnuViewNotesPanel", "mnuAlwaysOnTop"},
        {"mnuAddRootList", "mnuAddChildList", "mnuEditList", "mnuRemoveList", "mnuMoveUp", "mnuMoveDown",
         "mnuCollapse", "mnuExpand"},
        {"mnuAddTask", "mnuEditTask", "mnuRemoveTask", "mnuMarkDone", "mnuMarkUndone", "mnuBatchSet",
         "mnuRemoveFinished", "mnuManageTaskTypes", "mnuFindTask"},
        {"mnuPriority", "mnuDueDate", "mnuTaskType"},
        {"mnuHelp", "mnuWizard", "mnuSendEmailToSupport", "mnuWebsite", "mnuAbout"},
        // The tray menu borrows five captions of the main menu and adds its Show item.
        {"#68", "mnuAddTask", "mnuSettings", "mnuHelp", "mnuAbout", "mnuExit"},
    };
    for (const QStringList& menu : menus) {
        QSet<QChar> keys;
        for (const QString& item : menu) {
            const QString text =
                item.startsWith(QLatin1Char('#')) ? pack.Strings(item.mid(1).toInt()) : caption.value(item);
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            // The text needs exactly one & and a character after it. That character, in lower
            // case, is the access key, so F and f clash.
            QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(item));
            QVERIFY2(text.indexOf(QLatin1Char('&'), amp + 1) < 0, qPrintable(item));
            const QChar key = text[amp + 1].toLower();
            QVERIFY2(!keys.contains(key), qPrintable(item + QStringLiteral(": ") + key));
            keys.insert(key);
        }
    }
}

// Every name the code gives a text (localisation/LangIds.h) stands for a number with a role, whose text
// the shipped pack has: a mistyped number would leave a caption empty.
void TestLanguagePack::namedTextsHaveARole() {
    QFile ids(QStringLiteral(DZ_SOURCE_DIR "/src/localisation/LangIds.h"));
    QVERIFY(ids.open(QIODevice::ReadOnly));
    const QString header = QString::fromUtf8(ids.readAll());
    const LanguagePack pack = LoadLanguagePack(QStringLiteral(DZ_SOURCE_DIR "/lang/englishlite.lng"));
    const QList<int> roles = roleNumbers();
    // Counts only lines of the form "Name = 123," at a line's start, with one space on each side
    // of "=".
    const QRegularExpression entry(QStringLiteral("^\\s*(\\w+) = (\\d+),"),
                                   QRegularExpression::MultilineOption);
    int named = 0;
    for (auto it = entry.globalMatch(header); it.hasNext(); ++named) {
        const QRegularExpressionMatch m = it.next();
        const int n = m.captured(2).toInt();
        QVERIFY2(roles.contains(n) && !pack.Strings(n).trimmed().isEmpty(), qPrintable(m.captured(1)));
    }
    // Requiring more than 100 matches makes the test fail if the header's layout stops matching
    // the pattern, instead of passing on nothing.
    QVERIFY(named > 100);
}

// The defaults written to the data files are never empty: without a pack (or with a blank entry) the
// built-in English text stands in; a pack's own text always wins.
void TestLanguagePack::dataTexts_data() {
    // The strings column becomes a single line after "$$ STRINGS $$"; an empty one gives an empty
    // line, which is skipped.
    QTest::addColumn<QByteArray>("strings");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("no pack, list name") << QByteArray() << 14 << "My to-do list";
    QTest::newRow("no pack, first type") << QByteArray() << 65 << "Personal";
    QTest::newRow("no pack, last type") << QByteArray() << 67 << "Shopping";
    QTest::newRow("blank entry") << QByteArray("66=  ") << 66 << "Work";
    QTest::newRow("pack's own text") << QByteArray("14=Meine Liste") << 14 << "Meine Liste";
    // Number 3 has no built-in data default, so without a pack its text stays empty.
    QTest::newRow("no data default") << QByteArray() << 3 << "";
}

void TestLanguagePack::dataTexts() {
    QFETCH(QByteArray, strings);
    QFETCH(int, number);
    const LanguagePack pack = ParseLanguagePack(lines(
        {"$$ MAIN $$", "[Captions]", "[TooltipText]", "[End]", "$$ STRINGS $$", QString::fromUtf8(strings)}));
    // QTEST compares against the row's "text" column without a separate QFETCH.
    QTEST(DataText(pack.Strings, number), "text");
}

DZ_TEST(TestLanguagePack)
#include "tst_language.moc"
