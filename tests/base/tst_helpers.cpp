// The shared helpers: numbers, texts, paths and the error message.
#include "Fixtures.h"
#include "TestRegistry.h"
#include "base/TextFile.h"
#include "base/modFunctions.h"
#include <QDir>
#include <QFileInfo>
#include <QTest>

class HelpersTest : public QObject {
    Q_OBJECT
private slots:
    void numericValue_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "42" << 42.0;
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
        QVERIFY(!ToInt32(std::numeric_limits<double>::infinity()));
        QVERIFY(!StrictNumber("3x"));
        QVERIFY(!StrictNumber(""));
        QCOMPARE(StrictNumber(" 3 ").value(), 3.0);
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

    void showErrorText() {
        ScriptedMessages m;
        ShowError(m, QString(), Failure{53, "File not found"});
        QCOMPARE(m.shown.at(0).title, QString("Error - Devuzud Irir"));
        QCOMPARE(m.shown.at(0).text, QString("\r\n\r\nCode: 53\r\nDescription: File not found"));
        QCOMPARE(m.shown.at(0).icon, MsgIcon::Error);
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

    void temporaryFileNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target");
        QTest::newRow("ours") << "list12.AbCdEf"
                              << "list12";
        QTest::newRow("ours, dotted target") << "settings.ini.xYzwQv"
                                             << "settings.ini";
        QTest::newRow("a word") << "list1.backup" << QString();
        QTest::newRow("a capitalised word") << "tree.txt.Backup" << QString();
        QTest::newRow("capitals") << "tree.txt.BACKUP" << QString();
        QTest::newRow("digits") << "list1.Ab12cD" << QString();
        QTest::newRow("five letters") << "list1.AbCdE" << QString();
        QTest::newRow("no target") << ".AbCdEf" << QString();
    }
    void temporaryFileNames() {
        QFETCH(QString, name);
        QTEST(TargetOfTemporaryFile(name), "target");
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
