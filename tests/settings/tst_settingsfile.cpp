// The settings file layer on real files: what reads back, and exactly which bytes a write changes.
#include "Fixtures.h"
#include "TestRegistry.h"
#include "settings/SettingsFile.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using OptString = std::optional<QString>;
// Registers std::optional<QString> with the meta-type system so QTest::addColumn and QFETCH can
// carry it; an empty optional in a writing row means remove the key.
Q_DECLARE_METATYPE(OptString)

class TestSettingsFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Every test works on this one name inside the temporary directory, and init deletes it first,
    // so no test sees a file left by an earlier one.
    QString iniPath() const { return m_dir.filePath(QStringLiteral("settings.ini")); }

    // The reading test then checks that the file holds exactly these bytes, so the reading rows
    // rely on this writing them unchanged.
    void put(const QByteArray& bytes) { WriteFile(iniPath(), bytes); }

    // An absent file yields a marker text rather than an empty array, so a deleted file never
    // compares equal to an expected empty file.
    QByteArray bytesOnDisk() const {
        QFile f(iniPath());
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray("<missing>");
        return f.readAll();
    }

private slots:
    // Qt Test calls this before each test function, and for data-driven functions before each row;
    // the directory lives as long as the test object.
    void init() {
        QVERIFY(m_dir.isValid());
        // Removing the file lets missingFile and the writes that create a file start from no file
        // at all.
        QFile::remove(iniPath());
    }

    void reading_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        // CR LF lines with two sections; the rows that follow reuse it to probe lookup rules.
        const QByteArray general = "[General]\r\nFont=Arial\r\nSort=2\r\n[View]\r\nToolbar=-1\r\n";
        QTest::newRow("plain") << general << "General"
                               << "Font"
                               << "Arial";
        QTest::newRow("other section") << general << "View"
                                       << "Toolbar"
                                       << "-1";
        // Section and key names are expected to match without regard to case.
        QTest::newRow("section and key ignore case") << general << "gENERAL"
                                                     << "sORT"
                                                     << "2";
        // A key is found only in its own section: Font exists, but under General.
        QTest::newRow("key of another section") << general << "View"
                                                << "Font"
                                                << "";
        QTest::newRow("absent section") << general << "Color"
                                        << "Font"
                                        << "";
        QTest::newRow("absent key") << general << "General"
                                    << "Charset"
                                    << "";
        // The caller's names are trimmed of blanks and tabs before matching.
        QTest::newRow("names given with blanks") << general << " General\t"
                                                 << " Font "
                                                 << "Arial";
        // Blanks around brackets, names, the equals sign and the value are dropped, while the
        // blank inside the value is kept.
        QTest::newRow("blanks in the file")
            << QByteArray("  [ General ]  \r\n\t Font \t=  Trebuchet MS \t\r\n") << "General"
            << "Font"
            << "Trebuchet MS";
        // Anything after the closing bracket of a header is ignored.
        QTest::newRow("text after the header") << QByteArray("[General] ; main\r\nFont=x\r\n") << "General"
                                               << "Font"
                                               << "x";
        // One pair of matching quotes is removed, and the blanks inside them survive.
        QTest::newRow("double quotes stripped") << QByteArray("[A]\r\nk=\" a b \"\r\n") << "A"
                                                << "k"
                                                << " a b ";
        QTest::newRow("single quotes stripped") << QByteArray("[A]\r\nk='x'\r\n") << "A"
                                                << "k"
                                                << "x";
        // Quotes are removed only when both ends carry the same quote character.
        QTest::newRow("unmatched quotes kept") << QByteArray("[A]\r\nk=\"x'\r\n") << "A"
                                               << "k"
                                               << "\"x'";
        // A single quote character is not a pair with itself, so it stays.
        QTest::newRow("lone quote kept") << QByteArray("[A]\r\nk=\"\r\n") << "A"
                                         << "k"
                                         << "\"";
        QTest::newRow("empty quotes") << QByteArray("[A]\r\nk=\"\"\r\n") << "A"
                                      << "k"
                                      << "";
        QTest::newRow("equals in value") << QByteArray("[A]\r\nk=a=b\r\n") << "A"
                                         << "k"
                                         << "a=b";
        QTest::newRow("empty value") << QByteArray("[A]\r\nk=\r\nm=1\r\n") << "A"
                                     << "k"
                                     << "";
        // Lines above the first header belong to no section and are never found.
        QTest::newRow("key before any section") << QByteArray("k=0\r\n[A]\r\n") << "A"
                                                << "k"
                                                << "";
        // A line is a comment when its first character after leading blanks is a semicolon.
        QTest::newRow("comment is no key") << QByteArray("[A]\r\n;k=1\r\n  ; k=2\r\nk=3\r\n") << "A"
                                           << "k"
                                           << "3";
        QTest::newRow("line without equals is no key") << QByteArray("[A]\r\nk\r\nk=3\r\n") << "A"
                                                       << "k"
                                                       << "3";
        // A line starting with a bracket but lacking the closing one does not start a section, so
        // k still belongs to A.
        QTest::newRow("bracket line without close is no header") << QByteArray("[A]\r\n[B\r\nk=1\r\n") << "A"
                                                                 << "k"
                                                                 << "1";
        // The first matching line wins, with the case of the key ignored.
        QTest::newRow("duplicate key: first wins") << QByteArray("[A]\r\nk=1\r\nK=2\r\n") << "A"
                                                   << "k"
                                                   << "1";
        // A header repeated in another case starts no merged section: only the first one is
        // searched, as the next row confirms.
        QTest::newRow("duplicate section: first wins")
            << QByteArray("[A]\r\nx=1\r\n[a]\r\nk=2\r\nx=3\r\n") << "A"
            << "x"
            << "1";
        QTest::newRow("duplicate section: second not searched")
            << QByteArray("[A]\r\nx=1\r\n[a]\r\nk=2\r\n") << "A"
            << "k"
            << "";
        // LF, lone CR and CR LF are all accepted as line ends.
        QTest::newRow("LF lines") << QByteArray("[A]\nk=1\nm=2\n") << "A"
                                  << "m"
                                  << "2";
        QTest::newRow("lone CR lines") << QByteArray("[A]\rk=1\rm=2") << "A"
                                       << "m"
                                       << "2";
        QTest::newRow("last line without line end") << QByteArray("[A]\r\nk=1") << "A"
                                                    << "k"
                                                    << "1";
        // The UTF-8 signature is skipped, so the header on the first line is still recognised.
        QTest::newRow("UTF-8 signature") << QByteArray("\xEF\xBB\xBF[A]\r\nk=1\r\n") << "A"
                                         << "k"
                                         << "1";
        QTest::newRow("UTF-8 value") << QByteArray("[A]\r\nk=Zo\xC3\xAB\r\n") << "A"
                                     << "k" << QString::fromUtf8("Zo\xC3\xAB");
        // Bytes that are not valid UTF-8 are read as Windows-1252, so they come back as the same
        // characters in a QString.
        QTest::newRow("Windows-1252 value") << QByteArray("[A]\r\nk=Caf\xE9 \x80\r\n") << "A"
                                            << "k" << QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC");
        // The key in the file ends at its first equals sign, so a name containing one can never
        // match.
        QTest::newRow("name the file cannot hold") << QByteArray("[A]\r\nk=1=2\r\n") << "A"
                                                   << "k=1"
                                                   << "";
        // An empty key name finds nothing, even though a line starting with an equals sign exists.
        QTest::newRow("empty key") << QByteArray("[A]\r\n=1\r\n") << "A"
                                   << ""
                                   << "";
        QTest::newRow("empty file") << QByteArray() << "A"
                                    << "k"
                                    << "";
        // The explicit length of 16 keeps the embedded NUL bytes; without it the array would stop
        // at the first NUL and be empty. The parser must cope and find nothing.
        QTest::newRow("binary junk") << QByteArray("\0\xFF[\0]\r=\n\x1A[A\n]=\r\n", 16) << "A"
                                     << "k"
                                     << "";
    }

    void reading() {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        put(file);
        // A missing key gives a null QString, which compares equal to the empty expected text
        // through QString equality.
        QCOMPARE(SettingsFile(iniPath()).ReadSetting(section, key), expected);
        QCOMPARE(bytesOnDisk(), file); // reading never writes
    }

    // Each write compared with the whole file it must leave behind.
    void writing_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<OptString>("value");
        QTest::addColumn<QByteArray>("after");

        // A default-constructed optional holds no value and asks for the key to be removed.
        const OptString remove;
        const OptString two = QStringLiteral("2");

        // Replacing keeps the key's spelling, its indent and the blanks before the equals sign,
        // drops those after it, and leaves every other byte alone.
        QTest::newRow("replace keeps spelling and the rest")
            << QByteArray("; mine\r\n\r\n[general]\r\n  FONT = Arial\r\nx=1\r\n\r\n[View]\r\nFont=z\r\n")
            << "General"
            << "font" << OptString("Tahoma")
            << QByteArray("; mine\r\n\r\n[general]\r\n  FONT =Tahoma\r\nx=1\r\n\r\n[View]\r\nFont=z\r\n");
        // The replaced line keeps its own line end, whether LF or a lone CR.
        QTest::newRow("replace in LF file") << QByteArray("[A]\nk=1\nm=2\n") << "A"
                                            << "k" << two << QByteArray("[A]\nk=2\nm=2\n");
        QTest::newRow("replace with lone CR") << QByteArray("[A]\rk=1\r") << "A"
                                              << "k" << two << QByteArray("[A]\rk=2\r");
        // The old quotes and trailing blanks go with the old value.
        QTest::newRow("replace quoted value") << QByteArray("[A]\r\nk = \"1\" \r\n") << "A"
                                              << "k" << two << QByteArray("[A]\r\nk =2\r\n");
        QTest::newRow("replace first duplicate") << QByteArray("[A]\r\nk=1\r\nk=3\r\n") << "A"
                                                 << "k" << two << QByteArray("[A]\r\nk=2\r\nk=3\r\n");
        QTest::newRow("replace with empty") << QByteArray("[A]\r\nk=1\r\n") << "A"
                                            << "k" << OptString("") << QByteArray("[A]\r\nk=\r\n");
        // Section a matches [A]; the new line goes after the last key line, ahead of the blank
        // lines and the comment that introduce [B].
        QTest::newRow("new key after last key, before blanks and comments")
            << QByteArray("[A]\r\nk=1\r\n; note\r\nm=1\r\n\r\n; about B\r\n\r\n[B]\r\nz=0\r\n") << "a"
            << "New" << two
            << QByteArray("[A]\r\nk=1\r\n; note\r\nm=1\r\nNew=2\r\n\r\n; about B\r\n\r\n[B]\r\nz=0\r\n");
        // An inserted line always ends in CR LF, even when the rest of the file uses LF.
        QTest::newRow("new key in LF file ends with CR LF")
            << QByteArray("[A]\nk=1\n\n[B]\n") << "A"
            << "n" << two << QByteArray("[A]\nk=1\nn=2\r\n\n[B]\n");
        QTest::newRow("new key in empty section") << QByteArray("[A]\r\n\r\n[B]\r\n") << "A"
                                                  << "n" << two << QByteArray("[A]\r\nn=2\r\n\r\n[B]\r\n");
        // A header with no line end first gets CR LF, then the new line follows.
        QTest::newRow("new key under unterminated header") << QByteArray("[A]") << "A"
                                                           << "n" << two << QByteArray("[A]\r\nn=2\r\n");
        QTest::newRow("new key after unterminated last line")
            << QByteArray("[A]\nk=1") << "A"
            << "n" << two << QByteArray("[A]\nk=1\r\nn=2\r\n");
        // With no real key line in the section, the new line goes right after the header, before
        // the comment.
        QTest::newRow("new key after a commented-out key")
            << QByteArray("[A]\r\n;k=0\r\n") << "A"
            << "k" << two << QByteArray("[A]\r\nk=2\r\n;k=0\r\n");
        // The insertion targets the first [A]; the later [a] with k=5 stays untouched and keeps
        // being hidden.
        QTest::newRow("new key goes to the first of duplicate sections")
            << QByteArray("[A]\r\nx=1\r\n[B]\r\n[a]\r\nk=5\r\n") << "A"
            << "k" << two << QByteArray("[A]\r\nx=1\r\nk=2\r\n[B]\r\n[a]\r\nk=5\r\n");
        // The key above every header is not replaced; a new k is added under [A].
        QTest::newRow("key before any section is not the key")
            << QByteArray("k=0\r\n[A]\r\n") << "A"
            << "k" << two << QByteArray("k=0\r\n[A]\r\nk=2\r\n");
        // An absent section is appended at the end of the file, with both the section and key
        // names trimmed.
        QTest::newRow("new section at the end")
            << QByteArray("[A]\r\nk=1\r\n\r\n") << " B "
            << " n " << two << QByteArray("[A]\r\nk=1\r\n\r\n[B]\r\nn=2\r\n");
        // The unterminated last line is closed with CR LF before the new header is written.
        QTest::newRow("new section after unterminated last line")
            << QByteArray("[A]\nk=1") << "B"
            << "n" << two << QByteArray("[A]\nk=1\r\n[B]\r\nn=2\r\n");
        QTest::newRow("new section in empty file") << QByteArray() << "B"
                                                   << "n" << two << QByteArray("[B]\r\nn=2\r\n");
        // Removing deletes the whole line, matched without regard to case.
        QTest::newRow("remove") << QByteArray("[A]\r\nk=1\r\nm=2\r\n") << "a"
                                << "K" << remove << QByteArray("[A]\r\nm=2\r\n");
        // Removing an unterminated last line leaves the line end of the line before it in place.
        QTest::newRow("remove unterminated last line") << QByteArray("[A]\r\nk=1\r\nm=2") << "A"
                                                       << "m" << remove << QByteArray("[A]\r\nk=1\r\n");

        // Removing what is not there still succeeds and changes no byte, since writing verifies a
        // true result.
        QTest::newRow("remove absent key") << QByteArray("[A]\r\nk=1\r\n") << "A"
                                           << "x" << remove << QByteArray("[A]\r\nk=1\r\n");
        QTest::newRow("remove from absent section") << QByteArray("[A]\r\nk=1\r\n") << "B"
                                                    << "k" << remove << QByteArray("[A]\r\nk=1\r\n");
        QTest::newRow("UTF-8 signature kept") << QByteArray("\xEF\xBB\xBF[A]\r\nk=1\r\n") << "A"
                                              << "k" << two << QByteArray("\xEF\xBB\xBF[A]\r\nk=2\r\n");
        // The signature must still be recognised when the first character after it is a non-ASCII
        // letter.
        QTest::newRow("UTF-8 signature before a non-ASCII letter")
            << QByteArray("\xEF\xBB\xBF\xC3\xAF=0\r\n[A]\r\nk=1\r\n") << "A"
            << "k" << two << QByteArray("\xEF\xBB\xBF\xC3\xAF=0\r\n[A]\r\nk=2\r\n");
        // Once the only non-UTF-8 line is replaced, the file is valid UTF-8 again and keeps its
        // signature.
        QTest::newRow("Windows-1252 line after a signature")
            << QByteArray("\xEF\xBB\xBFx\r\n[A]\r\nk=\xE9\r\n") << "A"
            << "k" << two << QByteArray("\xEF\xBB\xBFx\r\n[A]\r\nk=2\r\n");
        // The bytes after the signature are not valid UTF-8, so the whole file is taken as
        // Windows-1252: the three leading bytes become ordinary characters and are written back
        // re-encoded as UTF-8, not kept as a signature.
        QTest::newRow("Windows-1252 line starting like a signature")
            << QByteArray("\xEF\xBB\xBF\xE9\r\n[A]\r\nk=1\r\n") << "A"
            << "k" << two << QByteArray("\xC3\xAF\xC2\xBB\xC2\xBF\xC3\xA9\r\n[A]\r\nk=2\r\n");
        QTest::newRow("UTF-8 text kept") << QByteArray("[A]\r\nname=Zo\xC3\xAB\r\nk=1\r\n") << "A"
                                         << "k" << two << QByteArray("[A]\r\nname=Zo\xC3\xAB\r\nk=2\r\n");
        QTest::newRow("UTF-8 value written")
            << QByteArray("[A]\r\n") << "A"
            << "k" << OptString(QString::fromUtf8("\xE2\x82\xAC")) << QByteArray("[A]\r\nk=\xE2\x82\xAC\r\n");
        // A legacy file is rewritten as UTF-8: mixing the two would make the whole file unreadable.
        QTest::newRow("Windows-1252 file becomes UTF-8")
            << QByteArray("[A]\r\nname=Caf\xE9\r\nk=1\r\n") << "A"
            << "k" << two << QByteArray("[A]\r\nname=Caf\xC3\xA9\r\nk=2\r\n");
    }

    void writing() {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(OptString, value);
        QFETCH(QByteArray, after);
        put(before);
        SettingsFile settings(iniPath());
        // Every row, including removals that change nothing, must report success.
        QVERIFY(settings.WriteSetting(section, key, value));
        QCOMPARE(bytesOnDisk(), after);
        // Reading through the same object checks that it sees its own write; a removal is expected
        // to read back as empty.
        QCOMPARE(settings.ReadSetting(section, key), value.value_or(QString()));
    }

    // Removing the first of two equal keys lets the second one answer later reads.
    void removingDuplicateUncoversTheNext() {
        put("[A]\r\nk=1\r\nk=2\r\n");
        SettingsFile settings(iniPath());
        QVERIFY(settings.WriteSetting("A", "k", std::nullopt));
        QCOMPARE(bytesOnDisk(), QByteArray("[A]\r\nk=2\r\n"));
        QCOMPARE(settings.ReadSetting("A", "k"), QString("2"));
    }

    // With no file, reading gives empty, a removal succeeds without creating a file, and the first
    // real write creates one with CR LF lines.
    void missingFile() {
        SettingsFile settings(iniPath());
        QCOMPARE(settings.ReadSetting("General", "Font"), QString());
        QVERIFY(settings.WriteSetting("General", "Font", std::nullopt));
        QVERIFY(!QFile::exists(iniPath())); // removing from nothing creates nothing
        QVERIFY(settings.WriteSetting("General", "Font", QString("Arial")));
        QCOMPARE(bytesOnDisk(), QByteArray("[General]\r\nFont=Arial\r\n"));
    }

    // Writing through the object and then replacing the file behind its back checks that later
    // reads and writes use the new contents.
    void handEditsAreSeen() {
        SettingsFile settings(iniPath());
        QVERIFY(settings.WriteSetting("General", "Sort", QString("2")));
        put("[General]\nSort=3\n; edited by hand\n");
        QCOMPARE(settings.ReadSetting("General", "Sort"), QString("3"));
        QVERIFY(settings.WriteSetting("General", "Font", QString("x")));
        // Font is inserted after Sort and before the comment; only the inserted line uses CR LF.
        QCOMPARE(bytesOnDisk(), QByteArray("[General]\nSort=3\nFont=x\r\n; edited by hand\n"));
        QFile::remove(iniPath());
        // After the file is deleted, the old value must not be served from memory.
        QCOMPARE(settings.ReadSetting("General", "Sort"), QString());
    }

    // The file is parsed once and read again only when it changed: an edit in place that keeps its
    // size is seen too, once the file system's clock has moved on.
    void sameSizeEditInPlaceIsSeen() {
        put("[General]\r\nSort=3\r\n");
        SettingsFile settings(iniPath());
        QCOMPARE(settings.ReadSetting("General", "Sort"), QString("3"));
        // Waiting lets the rewrite get a later modification time, since its size stays the same.
        QTest::qWait(20); // a later modification time than the first write's
        QFile f(iniPath());
        QVERIFY(f.open(QIODevice::ReadWrite));
        // [General] plus CR LF is 11 bytes and Sort= is 5, so offset 16 is the digit 3,
        // overwritten with 4 in place.
        QVERIFY(f.seek(16) && f.write("4") == 1);
        f.close();
        QCOMPARE(settings.ReadSetting("General", "Sort"), QString("4"));
    }

    // Sections appear in the order they were first created, and the case-insensitive write of
    // FAILED replaces Failed while keeping its original spelling.
    void sequenceOfWrites() {
        SettingsFile settings(iniPath());
        QVERIFY(settings.WriteSetting("FailSafe", "Failed", QString("1")));
        QVERIFY(settings.WriteSetting("FailSafe", "FailedFile", QString("list3")));
        QVERIFY(settings.WriteSetting("General", "Sort", QString("4")));
        QVERIFY(settings.WriteSetting("failsafe", "FAILED", QString("0")));
        QVERIFY(settings.WriteSetting("FailSafe", "FailedFile", std::nullopt));
        QCOMPARE(bytesOnDisk(), QByteArray("[FailSafe]\r\nFailed=0\r\n[General]\r\nSort=4\r\n"));
    }

    // Several keys in one write: all or none of them reach the file.
    void severalKeysAtOnce() {
        put("[FailSafe]\r\nFailed=0\r\n[General]\r\nSort=2\r\n");
        SettingsFile settings(iniPath());
        // The byte checks show that a false result from WriteKeys goes with the batch reaching the
        // file.
        QVERIFY(
            !settings.WriteKeys("FailSafe", {{"Failed", QString("1")}, {"FailedFile", QString("list3")}}));
        QCOMPARE(bytesOnDisk(),
                 QByteArray("[FailSafe]\r\nFailed=1\r\nFailedFile=list3\r\n[General]\r\nSort=2\r\n"));
        // A key with a line break makes this batch refused, reported by a true result.
        QVERIFY(settings.WriteKeys("FailSafe", {{"Failed", QString("0")}, {"Bad\nKey", QString("x")}}));
        QVERIFY(!settings.WriteKeys("FailSafe", {{"Failed", QString("0")}, {"FailedFile", std::nullopt}}));
        // Removing FailedFile deleted its line and left the rest as it was.
        QCOMPARE(bytesOnDisk(), QByteArray("[FailSafe]\r\nFailed=0\r\n[General]\r\nSort=2\r\n"));
        // Keys of several sections, a new one among them, in one replacement.
        QVERIFY(!settings.WriteAll({{"General", "Sort", QString("3")},
                                    {"Reminder", "ReminderSound", QString("0")},
                                    {"FailSafe", "Failed", std::nullopt}}));
        // Removing the only key of FailSafe leaves its header in place, and the new Reminder
        // section is appended at the end.
        QCOMPARE(bytesOnDisk(),
                 QByteArray("[FailSafe]\r\n[General]\r\nSort=3\r\n[Reminder]\r\nReminderSound=0\r\n"));
        QCOMPARE(settings.ReadSetting("reminder", "REMINDERSOUND"), QString("0"));
    }

    void longValues() {
        SettingsFile settings(iniPath());
        // A value of 100005 characters checks that long values are neither cut short nor disturbed
        // by a later write in the same section.
        const QString path = QString(100000, QLatin1Char('p')) + QStringLiteral("/dir/");
        QVERIFY(settings.WriteSetting("Export", "LastDir", path));
        QVERIFY(settings.WriteSetting("Export", "LastFile", QString("x")));
        QCOMPARE(settings.ReadSetting("Export", "LastDir"), path);
        QCOMPARE(settings.ReadSetting("Export", "LastFile"), QString("x"));
    }

    // Names and values that would read back as something else, or break the lines around them.
    void unrepresentableWritesRefused_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // A line break in a value would inject a new header and key into the file.
        QTest::newRow("line break in value") << "Export"
                                             << "LastDir"
                                             << "/tmp/a\n[General]\nSort=9";
        QTest::newRow("CR in value") << "Export"
                                     << "LastDir"
                                     << "a\rb";
        QTest::newRow("bracket in section") << "Gen]eral"
                                            << "k"
                                            << "1";
        QTest::newRow("line break in section") << "A\nB"
                                               << "k"
                                               << "1";
        // A section name of blanks is empty once trimmed, so it cannot be written.
        QTest::newRow("empty section") << " "
                                       << "k"
                                       << "1";
        QTest::newRow("equals in key") << "A"
                                       << "k=x"
                                       << "1";
        // A key of only a tab trims to empty.
        QTest::newRow("empty key") << "A"
                                   << "\t"
                                   << "1";
        // Such a key would read back as a header.
        QTest::newRow("key like a header") << "A"
                                           << "[B]"
                                           << "1";
        // Such a key would read back as a comment.
        QTest::newRow("key like a comment") << "A"
                                            << ";k"
                                            << "1";
    }

    void unrepresentableWritesRefused() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QByteArray before("[A]\r\nk=1\r\n");
        put(before);
        // The QString value converts to an optional holding it; the refused write must return
        // false and leave the file exactly as it was.
        QVERIFY(!SettingsFile(iniPath()).WriteSetting(section, key, value));
        QCOMPARE(bytesOnDisk(), before);
    }

    void unwritableFile() {
        // A path whose directory does not exist, and one that is a directory: no file can be
        // written there, whoever runs the test.
        SettingsFile noDir(m_dir.filePath(QStringLiteral("absent/settings.ini")));
        // The parent directory is absent, so the write fails and nothing can be read back.
        QVERIFY(!noDir.WriteSetting("General", "Sort", QString("1")));
        QCOMPARE(noDir.ReadSetting("General", "Sort"), QString());

        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("isdir")));
        // This path names a directory, so neither writing nor reading can succeed.
        SettingsFile isDir(m_dir.filePath(QStringLiteral("isdir")));
        QVERIFY(!isDir.WriteSetting("General", "Sort", QString("1")));
        QCOMPARE(isDir.ReadSetting("General", "Sort"), QString());
    }
};

DZ_TEST(TestSettingsFile)
#include "tst_settingsfile.moc"
