// The shared helpers: numbers, texts, paths and the error message.
#include "EnvGuard.h"
#include "Fixtures.h"
#include "TestRegistry.h"
#include "base/AppDir.h"
#include "base/CaseFolding.h"
#include "base/Failure.h"
#include "base/FileChecks.h"
#include "base/Numbers.h"
#include "base/TextFile.h"
#include "base/TextLimits.h"
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>
#include <sys/stat.h>

class HelpersTest : public QObject {
    Q_OBJECT
private slots:
    void numericValue_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "42" << 42.0;
        QTest::newRow("nine digits") << "123456789" << 123456789.0;
        QTest::newRow("ten digits") << "1234567890" << 1234567890.0;
        QTest::newRow("digits then a blank") << "12 " << 12.0;
        QTest::newRow("blanks first") << "  7" << 7.0;
        QTest::newRow("leading number") << "12abc" << 12.0;
        QTest::newRow("decimal") << "2.5" << 2.5;
        QTest::newRow("sign") << "-3" << -3.0;
        QTest::newRow("plus and zeros") << "+007" << 7.0;
        QTest::newRow("fifteen digits") << "123456789012345" << 123456789012345.0;
        QTest::newRow("more digits than fifteen") << "12345678901234567" << 12345678901234567.0;
        QTest::newRow("digits then point") << "123456789012345.5" << 123456789012345.5;
        QTest::newRow("point first") << ".25" << 0.25;
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("word") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("sign alone") << "-" << 0.0;
        QTest::newRow("huge") << "1" + QString(400, '0') << std::numeric_limits<double>::infinity();
    }
    void numericValue() {
        QFETCH(QString, text);
        QTEST(NumericValue(text), "value");
        // The same rule over a file line's bytes.
        QTEST(NumericValue(QByteArrayView(text.toLatin1())), "value");
    }

    void roundingHalvesToEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        QTest::newRow("0.5") << 0.5 << 0;
        QTest::newRow("1.5") << 1.5 << 2;
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("3.5") << 3.5 << 4;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("4.6") << 4.6 << 5;
    }
    void roundingHalvesToEven() {
        QFETCH(double, value);
        QTEST(int(*ToInt32(value)), "rounded");
    }

    void widthsOverflow() {
        QCOMPARE(ToInt16(32767.4).value(), qint16(32767));
        QVERIFY(!ToInt16(32767.6));
        QVERIFY(!ToInt16(-32769));
        QCOMPARE(ToInt16(32767).value(), qint16(32767));
        QCOMPARE(ToInt16(-32768).value(), qint16(-32768));
        QCOMPARE(ToInt16(-32768.5).value(), qint16(-32768)); // the even neighbour
        QVERIFY(!ToInt16(-32768.6));
        QVERIFY(!ToInt16(std::numeric_limits<double>::quiet_NaN()));
        QCOMPARE(ToInt16(-0.0).value(), qint16(0));
        QVERIFY(!ToInt32(std::numeric_limits<double>::infinity()));
        QVERIFY(!StrictNumber("3x"));
        QVERIFY(!StrictNumber(""));
        QCOMPARE(StrictNumber(" 3 ").value(), 3.0);
    }

    // Every place a byte above ASCII can stand in a text of a few words, and none.
    void asciiBytes() {
        QVERIFY(IsAscii(QByteArrayView()));
        const QByteArray ascii(21, 'a');
        QVERIFY(IsAscii(ascii));
        for (qsizetype at = 0; at < ascii.size(); ++at) {
            QByteArray text = ascii;
            text[at] = '\x80';
            QVERIFY2(!IsAscii(text), qPrintable(QString::number(at)));
            text[at] = '\xFF';
            QVERIFY2(!IsAscii(text), qPrintable(QString::number(at)));
        }
    }

    // Folded as Qt folds it, whether the text is ASCII or not; ASCII without capitals is not copied.
    void caseFolding_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("lower") << QString("buy milk, 2 l");
        QTest::newRow("capitals at both ends") << QString("Zurich trip @ AZ");
        QTest::newRow("around the capitals") << QString("@[`{ AZaz");
        QTest::newRow("every ASCII character") << [] {
            QString all;
            for (char16_t c = 0; c < 0x80; ++c)
                all += QChar(c);
            return all;
        }();
        QTest::newRow("German sharp s") << QString("Straße STRASSE");
        QTest::newRow("Greek final sigma") << QString("ΟΔΟΣ οδος");
        QTest::newRow("capital I with dot") << QString("İstanbul");
        QTest::newRow("Kelvin sign") << QString("\u212A K");
        QTest::newRow("pair of UTF-16 units") << QString("Deseret \U00010400");
        QTest::newRow("last character not ASCII") << QString("ABC\u00C9");
    }
    void caseFolding() {
        QFETCH(QString, text);
        const QString folded = CaseFolded(text);
        QCOMPARE(folded, text.toCaseFolded());
        if (text == text.toCaseFolded() && !text.isEmpty())
            QVERIFY(folded.isSharedWith(text));
    }

    void twips() {
        QCOMPARE(PixelsToTwipsX(10), 150);
        QCOMPARE(PixelsToTwipsX(3, 12.5), 38); // 37.5 to even
    }

    void pathsExistence() {
        QTemporaryDir dir;
        const Paths p = Paths::fromAppDir(dir.path());
        QVERIFY(p.AppDir.endsWith('/') && !p.AppDir.endsWith("//"));
        QCOMPARE(Paths::fromAppDir("/").AppDir, QString("/"));
        QCOMPARE(p.DatabaseDir, p.AppDir + "database/");
        QCOMPARE(p.RestoreMarkerFile, p.AppDir + "LACrestoreAR$");
        QFile f(p.AppDir + "database");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(FileExists(p.AppDir + "database"));
        QVERIFY(!FileExists(dir.path())); // a folder is not a file
        QVERIFY(!FileExists(p.AppDir + "nothing"));
    }

    // A copy in a folder of its own keeps its data beside itself; an installed copy (the marker beside the
    // executable) uses the user's data location even when its folder can be written (root).
    void dataDirectoryOfACopy() {
        QTemporaryDir dir;
        EnvGuard env;
        env.set("XDG_DATA_HOME", dir.filePath("data").toUtf8());
        const QString program = dir.filePath("program");
        QVERIFY(QDir().mkpath(program));
        QCOMPARE(ChooseAppDir(program), program);
        WriteFile(QDir(program).filePath(InstalledCopyMarker), "installed\n");
        const QString user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QVERIFY(user.startsWith(dir.filePath("data")));
        QCOMPARE(ChooseAppDir(program), user);
        QVERIFY(QFileInfo(user).isDir());
    }

    // Limits count what a reader sees as one character: a pair of UTF-16 units, a letter with its
    // accent, emoji joined into one.
    void wholeCharacters_data() {
        const QString pin = QString::fromUtf8("\xF0\x9F\x93\x8C");
        const QString accented = QString("e") + QChar(0x301);
        const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA7");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("firstTwo");
        QTest::addColumn<QString>("fourUnits");
        QTest::newRow("empty") << "" << 0 << ""
                               << "";
        QTest::newRow("plain") << "abcdef" << 6 << "ab"
                               << "abcd";
        QTest::newRow("pairs") << "a" + pin + pin + pin << 4 << "a" + pin << "a" + pin;
        QTest::newRow("accents") << accented.repeated(3) << 3 << accented.repeated(2) << accented.repeated(2);
        QTest::newRow("joined") << family + "x" << 2 << family + "x"
                                << "";
    }
    void wholeCharacters() {
        QFETCH(QString, text);
        QTEST(CharacterCount(text), "count");
        QTEST(FirstCharacters(text, 2), "firstTwo");
        QTEST(FirstUnitsWhole(text, 4), "fourUnits");
        QCOMPARE(FirstCharacters(text, 0), QString());
    }

    // What goes beyond a limit is taken from just before the cursor, whole characters at a time.
    void removingBeforeTheCursor() {
        const QString pin = QString::fromUtf8("\xF0\x9F\x93\x8C");
        const QString text = "ab" + pin + pin + "cd"; // units: a b [pin] [pin] c d
        int pos = 6;                                  // after the second pin
        QCOMPARE(RemoveCharactersBefore(text, pos, 1), "ab" + pin + "cd");
        QCOMPARE(pos, 4);
        pos = 5; // inside the second pin: counts from its start
        QCOMPARE(RemoveCharactersBefore(text, pos, 1), "ab" + pin + "cd");
        QCOMPARE(pos, 2);
        pos = 2;
        QCOMPARE(RemoveCharactersBefore(text, pos, 9), pin + pin + "cd");
        QCOMPARE(pos, 0);
    }

    void textFiles() {
        QCOMPARE(SplitLines("a\r\nb\nc\rd\r\n"), QStringList({"a", "b", "c", "d"}));
        QCOMPARE(SplitLines("a\r\n\r\n"), QStringList({"a", ""}));
        QCOMPARE(SplitLines(""), QStringList());
        QCOMPARE(DecodeText("\xef\xbb\xbf"
                            "abc"),
                 QString("abc"));
        QCOMPARE(DecodeText("\x93quoted\x94"), QString::fromUtf8("“quoted”"));
        QTemporaryDir dir;
        const QString path = dir.filePath("f.txt");
        QVERIFY(!WriteTextLines(path, {QString::fromUtf8("é"), ""}));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("\xc3\xa9\r\n\r\n"));
        QStringList lines;
        QCOMPARE(ReadTextLines(dir.filePath("missing"), lines)->Code, 53);
        // A line that begins with U+FEFF survives a round trip (found by fuzzing).
        const QStringList zeroWidth = {QString(QChar(0xFEFF)) + "x", "y"};
        QVERIFY(!WriteTextLines(path, zeroWidth));
        QVERIFY(!ReadTextLines(path, lines));
        QCOMPARE(lines, zeroWidth);
    }

    // Each line is UTF-8 when it is valid UTF-8, Windows-1252 otherwise; line ends are kept as they are.
    void decodingPerLine_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("legacy line between UTF-8 lines")
            << QByteArray("Zo\xc3\xab\r\nCaf\xe9\r\n\xe2\x82\xac 5\n")
            << QString::fromUtf8("Zoë\r\nCafé\r\n€ 5\n");
        QTest::newRow("signature dropped before a legacy line")
            << QByteArray("\xef\xbb\xbfok\r\n\x80") << QString::fromUtf8("ok\r\n€");
        QTest::newRow("U+FEFF inside a mixed file is text")
            << QByteArray("\xe9\r\n\xef\xbb\xbfx") << QString::fromUtf8("é\r\n\uFEFFx");
        QTest::newRow("cut UTF-8 sequence at a line end")
            << QByteArray("\xc3\r\n\xc3\xa9") << QString::fromUtf8("Ã\r\né");
        QTest::newRow("empty lines and a lone CR")
            << QByteArray("\xe9\r\r\n\n") << QString::fromUtf8("é\r\r\n\n");
    }
    void decodingPerLine() {
        QFETCH(QByteArray, bytes);
        QTEST(DecodeText(bytes), "text");
    }

    // Every name a writer of ours makes (and Qt's save file made before): the target, a dot and six
    // ASCII letters in any mix of cases; nothing else.
    void temporaryFileNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target");
        QTest::newRow("mixed") << "list12.AbCdEf"
                               << "list12";
        QTest::newRow("dotted target") << "settings.ini.xYzwQv"
                                       << "settings.ini";
        QTest::newRow("all capitals") << "settings.ini.TFKZCW"
                                      << "settings.ini";
        QTest::newRow("all small") << "tree.txt.abcdef"
                                   << "tree.txt";
        QTest::newRow("one capital first") << "list1.Backup"
                                           << "list1";
        QTest::newRow("capitals after a small one") << "list1.bACKUP"
                                                    << "list1";
        QTest::newRow("digits") << "list1.Ab12cD" << QString();
        QTest::newRow("five letters") << "list1.AbCdE" << QString();
        QTest::newRow("seven letters") << "list1.AbCdEfG" << QString();
        QTest::newRow("a letter beyond ASCII") << QString::fromUtf8("list1.AbCdEé") << QString();
        QTest::newRow("no target") << ".AbCdEf" << QString();
    }
    void temporaryFileNames() {
        QFETCH(QString, name);
        QTEST(TargetOfTemporaryFile(name), "target");
    }

    // A symbolic link that someone planted at the name of a file we write is replaced, never written
    // through: the file it points to (outside the folder) keeps its bytes, and no file is made where a
    // dangling link points.
    void plantedLinksAreNotFollowed_data() {
        QTest::addColumn<QString>("writer");
        QTest::newRow("replacing write") << "write";
        QTest::newRow("copy") << "copy";
        QTest::newRow("new file") << "create";
    }
    void plantedLinksAreNotFollowed() {
        QFETCH(QString, writer);
        QTemporaryDir outside, dir;
        const QString victim = outside.filePath("victim.sh"), nowhere = outside.filePath("nowhere");
        WriteFile(victim, "echo precious\n");
        WriteFile(dir.filePath("source"), "list content\r\n");
        const QString linked = dir.filePath("linked"), dangling = dir.filePath("dangling");
        QVERIFY(QFile::link(victim, linked));
        QVERIFY(QFile::link(nowhere, dangling));
        for (const QString& at : {linked, dangling}) {
            MaybeFailure failure;
            if (writer == "write")
                failure = WriteFileAtomically(at, "list content\r\n");
            else if (writer == "copy")
                failure = CopyFileDurably(dir.filePath("source"), at);
            else
                failure = CreateNewFile(at, "LACrestoreAR$\r\n");
            if (writer == "create") {
                QVERIFY2(failure, qPrintable(at)); // a name that is taken, even by a link, is left alone
                QVERIFY(QFileInfo(at).isSymLink());
            } else {
                QVERIFY2(!failure, qPrintable(failure->Description));
                QVERIFY(!QFileInfo(at).isSymLink());
                QCOMPARE(ReadFile(at), QByteArray("list content\r\n"));
            }
        }
        QCOMPARE(ReadFile(victim), QByteArray("echo precious\n"));
        QVERIFY(!QFileInfo::exists(nowhere));
        QVERIFY(!CreateNewFile(dir.filePath("fresh"), "x"));
        QCOMPARE(ReadFile(dir.filePath("fresh")), QByteArray("x"));
    }

    // A copy is never readable by more people than the file it copies; a replaced file keeps its mode.
    void copiesKeepTheModeOfTheirFile() {
        QTemporaryDir dir;
        const QString list = dir.filePath("list1"), copy = dir.filePath("copy");
        WriteFile(list, "private\r\n");
        QVERIFY(QFile::setPermissions(list, QFile::ReadOwner | QFile::WriteOwner));
        WriteFile(copy, "older copy\r\n"); // an older, wider copy is replaced by a private one
        QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        QVERIFY(!CopyFileDurably(list, copy));
        QCOMPARE(int(QFileInfo(copy).permissions() & 0x0777), int(QFile::ReadUser | QFile::WriteUser));
        QVERIFY(!WriteFileAtomically(list, "rewritten\r\n"));
        QCOMPARE(int(QFileInfo(list).permissions() & 0x0777), int(QFile::ReadUser | QFile::WriteUser));
        QCOMPARE(ReadFile(copy), QByteArray("private\r\n"));
    }

    // A FIFO (or anything else than a regular file) is never opened to be tested or read: that would
    // block for ever. It does not exist as a file, and reading it fails at once.
    void fifosNeverBlock() {
        QTemporaryDir dir;
        const QString fifo = dir.filePath("list1");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
        QVERIFY(!FileExists(fifo));
        QVERIFY(EntryExists(fifo));
        QByteArray bytes;
        const MaybeFailure failure = ReadBytes(fifo, bytes);
        QVERIFY(failure);
        QVERIFY2(failure->Description.contains("not a regular file"), qPrintable(failure->Description));
        QVERIFY(CopyFileDurably(fifo, dir.filePath("copy")));
        QVERIFY(!EntryExists(dir.filePath("copy")));
    }

    // A write that cannot happen says so, with the real reason, and leaves the old file alone.
    void failedWritesTellWhy() {
        QTemporaryDir dir;
        const QString blocker = dir.filePath("folder");
        QVERIFY(!WriteTextLines(blocker, {"a file where a folder is expected"}));
        const auto failure = WriteTextLines(blocker + "/list1", {"x"});
        QVERIFY(failure);
        QCOMPARE(failure->Code, 76);
        QVERIFY2(failure->Description.startsWith("Path not found while writing " + blocker + "/list1 ("),
                 qPrintable(failure->Description));
        QVERIFY(!CopyFileDurably(blocker, dir.filePath("copy")));
        QCOMPARE(CopyFileDurably(dir.filePath("missing"), dir.filePath("copy"))->Code, 53);

        QVERIFY(!RemoveFile(dir.filePath("missing"))); // nothing to delete is no failure
        QVERIFY(QDir(dir.path()).mkpath("sub/inner"));
        const auto notAFile = RemoveFile(dir.filePath("sub"));
        QVERIFY(notAFile);
        QVERIFY2(notAFile->Description.contains("while deleting " + dir.filePath("sub")),
                 qPrintable(notAFile->Description));
        QVERIFY(!CreateFolder(dir.filePath("new/deeper")));
        QVERIFY(QFileInfo(dir.filePath("new/deeper")).isDir());
        QCOMPARE(CreateFolder(blocker + "/sub")->Code, 76);
    }
};

DZ_TEST(HelpersTest)
#include "tst_helpers.moc"
