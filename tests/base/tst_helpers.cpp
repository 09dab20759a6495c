// The shared helpers: numbers, texts, paths and the error message.
#include "Fixtures.h"
#include "TestRegistry.h"
#include "base/TextFile.h"
#include "base/modFunctions.h"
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

    void replaceAll_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("result");
        QTest::newRow("move mark") << "list7*"
                                   << "*"
                                   << ""
                                   << "list7";
        QTest::newRow("doubling ends after one pass") << "banana"
                                                      << "a"
                                                      << "aa"
                                                      << "baanaanaa";
        QTest::newRow("case-sensitive") << "Aa"
                                        << "a"
                                        << "b"
                                        << "Ab";
        QTest::newRow("no match") << "abc"
                                  << "x"
                                  << "y"
                                  << "abc";
    }
    void replaceAll() {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QTEST(ReplaceAll(text, find, replacement), "result");
    }

    void sortIndexesDescending() {
        QVector<qint16> a{2, 5, 1, 5, 3};
        SortIndexesDescending(a);
        QCOMPARE(a, QVector<qint16>({5, 5, 3, 2, 1}));
    }

    void twips() {
        QCOMPARE(PixelsToTwipsX(10), 150);
        QCOMPARE(PixelsToTwipsY(3, 12.5), 38); // 37.5 to even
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
        QVERIFY(DirExists(p.AppDir + "database")); // a file counts: no folder is made over it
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
};

DZ_TEST(HelpersTest)
#include "tst_helpers.moc"
