// List files: the byte layout of task blocks, lenient reading, damaged files, grey lists.
#include "Fixtures.h"
#include "TestRegistry.h"
#include "model/modDatabase.h"
#include "model/modTaskLists.h"
#include "model/modTree.h"
#include <QTest>

namespace {
// Builds the first eight lines of a task block: text, type "Work", priority 3, done 0, then the
// reserved fields in the order Reserved4, Reserved3, Reserved1, Reserved2. The tail supplies the
// due-date flag, the reminder group, the note lines and the end line.
QStringList block(const QString& text, const QStringList& tail) {
    return QStringList{text, "Work", "3", "0", "r4", "r3", "r1", "r2"} + tail;
}
} // namespace

// Tests how task lists are written to and read from list files. It covers the exact line layout,
// the lenient reading of numbers, damaged files, two byte-level paths that must match the
// line-level ones, and the file and grey state of empty or all-done lists.
class ListFilesTest : public QObject {
    Q_OBJECT
private slots:
    // Every block ends with this exact 27-character marker line. Changing it changes the file
    // format checked byte for byte below.
    void endLineIsTheFixedText() {
        QCOMPARE(NotesEndLine.size(), 27);
        QCOMPARE(NotesEndLine, QStringLiteral("345~\\|**[NotesEnd]* .*|/22`"));
    }

    void writesBlocksLineByLine() {
        TempApp app;
        // The tree entry's key "list3" is the name of the file read back below.
        app.db.Tree.append("list3", "L", 1);
        // Four slots make index 3 valid for list(3).
        app.db.Lists.resize(4);
        Task plain;
        plain.Text = "Plain";
        plain.Priority = 2;
        Task full;
        full.Text = "Full";
        full.TaskType = "Call";
        full.Priority = 5;
        full.Done = true;
        // Each reserved field gets a different letter, so the expected lines below show the order
        // they are written in: d, c, a, b.
        full.Kept.edit().Reserved1 = "a";
        full.Kept.edit().Reserved2 = "b";
        full.Kept.edit().Reserved3 = "c";
        full.Kept.edit().Reserved4 = "d";
        full.HasDueDate = true;
        full.DueYear = 2026;
        full.DueMonth = 12;
        full.DueDay = 24;
        full.ReminderType = ReminderKind::Once;
        full.ReminderYear = 2026;
        full.ReminderMonth = 12;
        full.ReminderDay = 20;
        full.ReminderHour = 9;
        full.ReminderMinute = 30;
        full.ReminderSecond = 5;
        // Notes are stored with CR LF inside and written as one file line per note line.
        full.Notes = "first\r\nsecond";
        Task daily;
        daily.Text = "Daily";
        daily.Priority = 3;
        daily.ReminderType = ReminderKind::Daily;
        daily.ReminderHour = 7;
        daily.LastReminderDay = 11;
        app.db.list(3) = {plain, full, daily};
        // Both saving and parsing report success as an empty result, hence the negation.
        QVERIFY(!SaveTaskList(app.db, 3));
        // Block layout: text, type, priority, done, the four reserved fields, then the due flag. A
        // due flag of 1 is followed by year, month and day. Next comes the reminder mode: 0 adds
        // nothing, 1 adds hour, minute, second, year, month and day, and 2 adds hour, minute,
        // second and the last day. The note lines and the end line close the block.
        const QStringList expected = {
            // eleven lines: no due date, no reminder, no notes
            "Plain", "", "2", "0", "", "", "", "", "0", "0", NotesEndLine,
            // twenty-two lines: due date, one-time reminder, two lines of notes
            "Full", "Call", "5", "1", "d", "c", "a", "b", "1", "2026", "12", "24", "1", "9", "30", "5",
            "2026", "12", "20", "first", "second", NotesEndLine,
            // daily reminder: mode, time and the last day
            "Daily", "", "3", "0", "", "", "", "", "0", "2", "7", "0", "0", "11", NotesEndLine};
        QCOMPARE(app.readDb("list3"), crlf(expected));

        TaskList back;
        // Reading the saved bytes back must reproduce every task exactly, including fields left at
        // their defaults.
        QVERIFY(!ParseTaskList(SplitLines(QString::fromUtf8(app.readDb("list3"))), back));
        QCOMPARE(back.size(), size_t(3));
        QVERIFY(back[0] == plain);
        QVERIFY(back[1] == full);
        QVERIFY(back[2] == daily);
    }

    // Priority is read as a number rounded half to even, taking a leading number and ignoring the
    // rest. A value outside 1 to 5 or with no number gives 3. Done is true only when the field
    // reads as the number 1, so "01", " 1" and "1.0" count but "2" and "yes" do not.
    void readsLenientNumbers_data() {
        QTest::addColumn<QString>("priority");
        QTest::addColumn<QString>("done");
        QTest::addColumn<int>("expectedPriority");
        QTest::addColumn<bool>("expectedDone");
        QTest::newRow("zero") << "0"
                              << "0" << 3 << false;
        QTest::newRow("nine") << "9"
                              << "1" << 3 << true;
        QTest::newRow("word") << "high"
                              << "yes" << 3 << false;
        QTest::newRow("half down to even") << "2.5"
                                           << "01" << 2 << true;
        QTest::newRow("rounds up") << "4.6"
                                   << " 1" << 5 << true;
        QTest::newRow("leading number") << "4 stars"
                                        << "1.0" << 4 << true;
        QTest::newRow("negative") << "-2"
                                  << "2" << 3 << false;
    }
    void readsLenientNumbers() {
        QFETCH(QString, priority);
        QFETCH(QString, done);
        // In a block, index 2 is the priority and index 3 is done. The tail "0", "0" means no due
        // date and no reminder.
        QStringList lines = block("T", {"0", "0", NotesEndLine});
        lines[2] = priority;
        lines[3] = done;
        TaskList tasks;
        QVERIFY(!ParseTaskList(lines, tasks));
        QTEST(int(tasks.at(0).Priority), "expectedPriority");
        QTEST(tasks.at(0).Done, "expectedDone");
    }

    // Each group is mode, hour, minute and second, then the mode's own fields. Modes 3 and 4 are
    // read as type 0 while their fields are kept. Mode 4's pattern is padded or cut to seven
    // characters. Mode 7 reads no further fields, and a mode of 2.4 rounds to daily.
    void readsReminderModes_data() {
        QTest::addColumn<QStringList>("group");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("reminderDay");
        QTest::addColumn<int>("lastDay");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("mode 3") << QStringList{"3", "8", "0", "0", "15", "4"} << 0 << 15 << 4 << "";
        QTest::newRow("mode 4") << QStringList{"4", "8", "0", "0", "MTW", "6"} << 0 << 0 << 6 << "MTW    ";
        QTest::newRow("mode 4 long") << QStringList{"4", "8", "0", "0", "MTWTFSSX", "6"} << 0 << 0 << 6
                                     << "MTWTFSS";
        QTest::newRow("unknown mode 7") << QStringList{"7", "8", "0", "0"} << 0 << 0 << 0 << "";
        QTest::newRow("mode 2.4 rounds to 2") << QStringList{"2.4", "8", "0", "0", "9"} << 2 << 0 << 9 << "";
    }
    void readsReminderModes() {
        QFETCH(QStringList, group);
        TaskList tasks;
        QVERIFY(
            !ParseTaskList(block("T", QStringList{"0"} + group + QStringList{"note", NotesEndLine}), tasks));
        QCOMPARE(tasks.size(), size_t(1));
        const Task& t = tasks[0];
        QTEST(int(t.ReminderType), "type");
        QTEST(int(t.ReminderDay), "reminderDay");
        QTEST(int(t.LastReminderDay), "lastDay");
        QTEST(t.Kept.get().ReminderPattern, "pattern");
        // The hour is read in every mode, including the unknown one.
        QCOMPARE(t.ReminderHour, qint16(8));
        QCOMPARE(t.Notes, QString("note"));
        // Modes 3 and 4 are never written back.
        QCOMPARE(SerializeTaskList(tasks).at(9), QString(t.ReminderType == ReminderKind::Daily ? "2" : "0"));
    }

    // Note lines are joined with CR LF. An empty first line is dropped, while empty inner and
    // trailing lines are kept, so the trailing empty line becomes a final CR LF.
    void notesKeepTheirLines_data() {
        QTest::addColumn<QStringList>("fileLines");
        QTest::addColumn<QString>("notes");
        QTest::newRow("leading empty line is lost") << QStringList{"", "b"} << "b";
        QTest::newRow("inner and trailing empty lines stay")
            << QStringList{"a", "", "b", ""} << "a\r\n\r\nb\r\n";
        QTest::newRow("none") << QStringList{} << "";
    }
    void notesKeepTheirLines() {
        QFETCH(QStringList, fileLines);
        QFETCH(QString, notes);
        const QStringList lines = block("T", QStringList{"0", "0"} + fileLines + QStringList{NotesEndLine});
        TaskList tasks;
        QVERIFY(!ParseTaskList(lines, tasks));
        QCOMPARE(tasks.at(0).Notes, notes);
        // Writing back can only match the file when no leading empty line was dropped, so the
        // comparison is skipped in that case and when there are no notes.
        if (!fileLines.isEmpty() && !fileLines.first().isEmpty())
            QCOMPARE(SerializeTaskList(tasks), lines);
    }

    // A note line equal to the end line is written with a trailing space, so it does not end the
    // block early and the second task still reads. The space remains in the notes read back.
    void notesLineEqualToEndLineStaysReadable() {
        TaskList tasks(2);
        tasks[0].Text = "one";
        tasks[0].Notes = "before\r\n" + NotesEndLine + "\r\nafter";
        tasks[1].Text = "two";
        TaskList back;
        QVERIFY(!ParseTaskList(SerializeTaskList(tasks), back));
        QCOMPARE(back.size(), size_t(2));
        QCOMPARE(back[0].Notes, "before\r\n" + NotesEndLine + " \r\nafter");
        QCOMPARE(back[1].Text, QString("two"));
    }

    // Each CR or LF in a one-line field is written as a space, so "\r\n" becomes two spaces. A
    // block therefore keeps its fixed line count and the fields after it stay in place.
    void lineBreaksInOneLineFieldsCannotShiftTheFile() {
        TaskList tasks(1);
        tasks[0].Text = "pasted\r\ntext";
        tasks[0].TaskType = "a\nb";
        TaskList back;
        QVERIFY(!ParseTaskList(SerializeTaskList(tasks), back));
        QCOMPARE(back.size(), size_t(1));
        QCOMPARE(back[0].Text, QString("pasted  text"));
        QCOMPARE(back[0].TaskType, QString("a b"));
    }

    // Any block cut short of its end line fails with code 62. A number too large for its field
    // fails with code 6.
    void damagedFilesFail_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("code");
        const QByteArray good = crlf(block("T", {"0", "0", NotesEndLine}));
        // The first block is whole; the second has notes but no end line.
        QTest::newRow("last block without end line") << good + crlf(block("U", {"0", "0", "notes"})) << 62;
        QTest::newRow("cut inside the fields") << crlf({"T", "Work", "3"}) << 62;
        QTest::newRow("cut inside the due date") << crlf(block("T", {"1", "2026"})) << 62;
        QTest::newRow("cut inside the reminder") << crlf(block("T", {"0", "1", "9", "30"})) << 62;
        // The year field holds a qint16, and 70000 does not fit.
        QTest::newRow("16-bit field too large")
            << crlf(block("T", {"1", "70000", "1", "1", "0", NotesEndLine})) << 6;
        // The mode value is too large even for a 32-bit int.
        QTest::newRow("mode too large")
            << crlf(block("T", {"0", "99999999999", "1", "1", "1", NotesEndLine})) << 6;
    }
    void damagedFilesFail() {
        QFETCH(QByteArray, bytes);
        TaskList tasks;
        // This is the line-level path: decode the whole file, split it into lines, then parse.
        const auto failure = ParseTaskList(SplitLines(DecodeText(bytes)), tasks);
        QVERIFY(failure.has_value());
        QTEST(failure->Code, "code");
    }

    // The loader reads list files straight from their bytes; it must give what decoding the whole
    // text and splitting it into lines gives, failures included.
    void fileBytesReadAsDecodedLines_data() {
        QTest::addColumn<QByteArray>("bytes");
        // Two blocks to compare: one minimal, and one with lenient due-date numbers (a leading
        // space, a plus sign, a fraction), a daily reminder and notes with an empty middle line.
        const QByteArray one = crlf(block("T", {"0", "0", NotesEndLine}));
        const QByteArray two = crlf(block(
            "U", {"1", " 2026", "+7", "3.6", "2", "8", "0", "0", "12", "first", "", "third", NotesEndLine}));
        QTest::newRow("CR LF") << one + two;
        // LF line ends, with a lone CR before the second block.
        QTest::newRow("LF and lone CR") << QByteArray(one + two).replace("\r\n", "\n").replace("\nU", "\rU");
        // The final CR LF is removed, so the last line has no break.
        QTest::newRow("no break at the end") << QByteArray(one + two).chopped(2);
        // A UTF-8 signature at the very start.
        QTest::newRow("signature") << "\xEF\xBB\xBF" + one + two;
        // Lines looked at sixteen bytes at a time: breaks at, before and after each step's end.
        const QByteArray longLines =
            crlf(block(QString(15, 'a'), {"0", "0", QString(16, 'b'), QString(14, 'c'), QString(31, 'd'),
                                          QString(33, 'e'), NotesEndLine}));
        QTest::newRow("long lines, CR LF") << longLines + one;
        QTest::newRow("long lines, LF") << QByteArray(longLines + one).replace("\r\n", "\n");
        QTest::newRow("long lines, lone CR") << QByteArray(longLines + one).replace("\r\n", "\r");
        // Signature bytes not at the start of the file are part of the line's text.
        QTest::newRow("signature on a later line") << one + "\xEF\xBB\xBF" + two;
        // One block's text is UTF-8 and the other's is Windows-1252, in the same file.
        QTest::newRow("UTF-8 and Windows-1252 lines") << "Caf\xC3\xA9" + one + "Caf\xE9 \x80" + two;
        // Signature bytes followed by a byte that is not valid UTF-8.
        QTest::newRow("Windows-1252 first line with signature bytes") << "\xEF\xBB\xBF\xE9" + one;
        QTest::newRow("notes with blank lines")
            << crlf(block("T", {"0", "0", "", "", "x", "", NotesEndLine}));
        // The first line is notes, the second ends the block.
        QTest::newRow("end line with a blank after it is notes")
            << crlf(block("T", {"0", "0", NotesEndLine + " ", NotesEndLine}));
        // Three blocks whose types repeat and differ: Work, Work and Home.
        QTest::newRow("types shared and distinct")
            << one + crlf({"V", "Work", "1", "1", "", "", "", "", "0", "0", NotesEndLine}) +
                   crlf({"W", "Home", "5", "0", "", "", "", "", "0", "0", NotesEndLine});
        // Mode 4 with its pattern and last day, as it appears in a file.
        QTest::newRow("mode 4 pattern")
            << crlf(block("T", {"0", "4", "1", "2", "3", "Mo", "5", NotesEndLine}));
        // Each text then takes more room than its line: the texts run past the room set aside for them.
        const QByteArray legacy = QByteArray(300, '\xE9');
        // Each 0xE9 byte takes two bytes in UTF-8, so both 300-byte fields double in length once
        // decoded.
        QTest::newRow("Windows-1252 texts longer in UTF-8")
            << one +
                   crlf(block("U", {"0", "0", "x", NotesEndLine})).replace("U", legacy).replace("x", legacy) +
                   two;
        // The failure cases must also match: a cut-short block, an overflowing number, and an
        // empty file.
        QTest::newRow("cut short") << one + crlf(block("U", {"0", "0", "notes"}));
        QTest::newRow("overflow") << crlf(block("T", {"1", "70000", "1", "1", "0", NotesEndLine}));
        QTest::newRow("empty") << QByteArray();
    }
    // Reading the bytes directly must match the line-level path: same failure or none, same code
    // and description, same number of tasks, and equal tasks in order.
    void fileBytesReadAsDecodedLines() {
        QFETCH(QByteArray, bytes);
        TaskList fromLines, fromFile;
        const auto lineFailure = ParseTaskList(SplitLines(DecodeText(bytes)), fromLines);
        const auto fileFailure = ParseListFile(bytes, fromFile);
        QCOMPARE(fileFailure.has_value(), lineFailure.has_value());
        if (lineFailure) {
            QCOMPARE(fileFailure->Code, lineFailure->Code);
            QCOMPARE(fileFailure->Description, lineFailure->Description);
        }
        QCOMPARE(fromFile.size(), fromLines.size());
        for (size_t i = 0; i < fromFile.size(); ++i)
            QVERIFY2(fromFile[i] == fromLines[i], qPrintable(fromFile[i].Text));
    }

    // Saving writes the bytes straight from the tasks; they must be the lines, each in UTF-8 with CR LF.
    void fileBytesAreTheLinesInUtf8_data() {
        // The prefix is the bytes expected before the serialized lines; only the signature case
        // has any.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QByteArray>("prefix");
        QTest::newRow("plain") << "Call Bob"
                               << "" << QByteArray();
        QTest::newRow("breaks in the text") << "a\r\nb\nc\rd"
                                            << "x" << QByteArray();
        QTest::newRow("non-ASCII") << QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\x85")
                                   << QString::fromUtf8("\xC3\xBC\r\n\xC3\xB6") << QByteArray();
        // Lone surrogates sit next to line ends, so both paths must encode them the same way.
        QTest::newRow("lone surrogate at a line end")
            << QString(QChar(0xD800)) << QString(QChar(0xDC00)) + "\n" + QChar(0xD83D) << QByteArray();
        // When the first text begins with U+FEFF, the expected bytes carry one extra signature
        // ahead of the lines.
        QTest::newRow("text that begins with a signature") << QString(QChar(0xFEFF)) + "x"
                                                           << "" << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("notes: end line, blank lines, break at the end")
            << "t"
            << "\r\n" + NotesEndLine + "\r\n\r\nlast\n"
            << QByteArray();
    }
    // The same text goes into a one-line field, the type and a reserved field. A due year of -1
    // checks that negative numbers are written. Two copies make two blocks.
    void fileBytesAreTheLinesInUtf8() {
        QFETCH(QString, text);
        QFETCH(QString, notes);
        Task t;
        t.Text = text;
        t.TaskType = text;
        t.Kept.edit().Reserved2 = text;
        t.Notes = notes;
        t.Priority = 4;
        t.HasDueDate = true;
        t.DueYear = -1;
        const TaskList tasks{t, t};
        QFETCH(QByteArray, prefix);
        QCOMPARE(ListFileBytes(tasks), prefix + crlf(SerializeTaskList(tasks)));
    }

    // The first byte "x" is replaced with Windows-1252 bytes, where 0xE9 is é and 0x80 is €.
    void legacyWindows1252FileReads() {
        QByteArray bytes = crlf(block("x", {"0", "0", NotesEndLine}));
        bytes.replace(0, 1, "Caf\xe9 \x80 5");
        TaskList tasks;
        QVERIFY(!ParseTaskList(SplitLines(DecodeText(bytes)), tasks));
        QCOMPARE(tasks.at(0).Text, QString::fromUtf8("Café € 5"));
        // Written back as UTF-8.
        QVERIFY(crlf(SerializeTaskList(tasks)).startsWith("Caf\xc3\xa9 \xe2\x82\xac 5\r\n"));
    }

    // With grey lists on, a list whose tasks are all done turns grey. A list with no tasks is
    // saved by deleting its file.
    void emptyListHasNoFileAndGreyState() {
        TempApp app;
        app.db.GrayDoneListsOn = true;
        app.db.Tree.append("list1", "L", 1);
        app.db.Tree.append("list2", "M", 1);
        app.db.Lists.resize(3);
        app.db.list(1).resize(1);
        app.db.list(1)[0].Text = "only";
        QVERIFY(!SaveTaskList(app.db, 1));
        QVERIFY(app.existsDb("list1"));
        QVERIFY(!app.db.Tree.find("list1")->Grey);
        app.db.list(1)[0].Done = true;
        QVERIFY(!SaveTaskList(app.db, 1));
        QVERIFY(app.db.Tree.find("list1")->Grey);
        // The list's only task, number 1, is removed, leaving it empty.
        RemoveTask(app.db, 1, 1);
        QVERIFY(!SaveTaskList(app.db, 1));
        QVERIFY(!app.existsDb("list1"));

        // At the next start: no file means grey, a zero-byte file made by hand does not.
        app.writeDb("list2", QByteArray());
        // A new Database on the same paths reads the files as they are at the next start.
        Database again(app.paths, app.settings);
        again.GrayDoneListsOn = true;
        // The tree file names both lists, so loading finds list1 with no file and list2 with a
        // zero-byte file.
        app.writeDb("tree.txt", crlf({"L", "1", "list1", "none", "M", "1", "list2", "none"}));
        QVERIFY(!LoadTree(again, "x"));
        QVERIFY(!LoadAllTaskLists(again));
        // No file means grey; the zero-byte list2 is not grey and loads with no tasks.
        QVERIFY(again.Tree.find("list1")->Grey);
        QVERIFY(!again.Tree.find("list2")->Grey);
        QVERIFY(again.list(2).empty());
    }

    // Task numbers are 1-based. Removing 4 and then 2 from tasks 1 to 5 leaves 1, 3 and 5, so
    // later tasks move up to fill each gap. With CurrentList at 1, both calls take from list 1.
    void removeTaskClosesTheGap() {
        TempApp app;
        app.db.Lists.resize(2);
        for (int i = 1; i <= 5; ++i) {
            Task t;
            t.Text = QString::number(i);
            app.db.list(1).push_back(t);
        }
        app.db.CurrentList = 1;
        RemoveTask(app.db, 4, 0);
        RemoveTask(app.db, 2, 1);
        QStringList texts;
        for (const Task& t : app.db.list(1))
            texts << t.Text;
        QCOMPARE(texts, QStringList({"1", "3", "5"}));
    }
};

DZ_TEST(ListFilesTest)
#include "tst_listfiles.moc"
