// How settings values are decoded, the file of a first start, and the colour settings.
#include "Fixtures.h"
#include "TestRegistry.h"
#include "settings/modSettings.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestModSettings : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Every test function shares one temporary folder, and this file name inside it.
    QString iniPath() const { return m_dir.filePath(QStringLiteral("settings.ini")); }

    // Raw bytes are written, so each row controls the exact section case, key case, spacing and
    // CRLF line ends.
    void put(const QByteArray& bytes) { WriteFile(iniPath(), bytes); }

private slots:
    // Qt runs init before every test function and every data row, so each case starts with no
    // settings file.
    void init() {
        QVERIFY(m_dir.isValid());
        QFile::remove(iniPath());
    }

    // IsSwitchOn is true only when the text reads as exactly 1. IsViewShown is true when it reads
    // as exactly zero or holds no number at all. WholeNumber rounds half to even and gives 0
    // outside the int range.
    void decoding_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("switchOn");
        QTest::addColumn<bool>("viewShown");
        QTest::addColumn<int>("whole");

        QTest::newRow("1") << "1" << true << false << 1;
        QTest::newRow("01") << "01" << true << false << 1;
        QTest::newRow("1.0") << "1.0" << true << false << 1;
        QTest::newRow("+1") << "+1" << true << false << 1;
        // Leading blanks and tabs are skipped, and text after the number is ignored, so "1abc"
        // reads as 1.
        QTest::newRow("blank 1") << " 1" << true << false << 1;
        QTest::newRow("tab 1") << "\t1" << true << false << 1;
        QTest::newRow("1abc") << "1abc" << true << false << 1;
        QTest::newRow("1.5") << "1.5" << false << false << 2;
        QTest::newRow("2") << "2" << false << false << 2;
        QTest::newRow("0") << "0" << false << true << 0;
        QTest::newRow("0.0") << "0.0" << false << true << 0;
        QTest::newRow("-0") << "-0" << false << true << 0;
        QTest::newRow("-1") << "-1" << false << false << -1;
        // 0.4 rounds to 0 for WholeNumber, yet IsViewShown is false: it looks at the number as
        // read, not at the rounded one.
        QTest::newRow("0.4") << "0.4" << false << false << 0;
        QTest::newRow("empty") << "" << false << true << 0;
        QTest::newRow("yes") << "yes" << false << true << 0;
        QTest::newRow("on") << "on" << false << true << 0;
        QTest::newRow("sign only") << "-" << false << true << 0;
        QTest::newRow("point only") << "." << false << true << 0;
        // Half to even: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2.
        QTest::newRow("2.5 to even") << "2.5" << false << false << 2;
        QTest::newRow("3.5 to even") << "3.5" << false << false << 4;
        QTest::newRow("-2.5 to even") << "-2.5" << false << false << -2;
        QTest::newRow("number then text") << "  7 px" << false << false << 7;
        // Only digits, sign and point are read, so "1e999" stops at the "e" and is 1, not an
        // overflow.
        QTest::newRow("exponent not read") << "1e999" << true << false << 1;
        QTest::newRow("largest") << "2147483647" << false << false << 2147483647;
        QTest::newRow("smallest") << "-2147483648" << false << false << int(-2147483648LL);
        // One past 2147483647 gives a whole number of 0. The text still read as a nonzero number,
        // though, so the view switch is false.
        QTest::newRow("one too large") << "2147483648" << false << false << 0;
        QTest::newRow("huge") << "99999999999999" << false << false << 0;
        QTest::newRow("400 digits") << QString(400, QLatin1Char('9')) << false << false << 0;
        // "inf" and "nan" are not read as numbers, so they act like any other text.
        QTest::newRow("inf") << "inf" << false << true << 0;
        QTest::newRow("nan") << "nan" << false << true << 0;
    }

    void decoding() {
        QFETCH(QString, value);
        QFETCH(bool, switchOn);
        QFETCH(bool, viewShown);
        QFETCH(int, whole);
        QCOMPARE(IsSwitchOn(value), switchOn);
        QCOMPARE(IsViewShown(value), viewShown);
        QCOMPARE(WholeNumber(value), whole);
    }

    // An empty MaybeFailure means the write succeeded. The file is compared byte for byte,
    // including key order and CRLF line ends.
    void createDefaultSettings() {
        SettingsFile settings(iniPath());
        QVERIFY(!CreateDefaultSettings(settings));
        QFile f(iniPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("[Export]\r\n"
                                         "Format=HTML\r\n"
                                         "LaunchAfter=1\r\n"
                                         "MaxWidth=1\r\n"
                                         "[General]\r\n"
                                         "AutoCollapse=0\r\n"
                                         "Charset=6\r\n"
                                         "Font=default\r\n"
                                         "RunOnStartup=1\r\n"
                                         "HotkeyUsed=1\r\n"
                                         "HotkeyMod=3\r\n"
                                         "HotkeyKey=83\r\n"
                                         "ExpandTree=0\r\n"
                                         "ColorExpiredDueDates=1\r\n"
                                         "ColorPriorities=0\r\n"
                                         "ForceWhiteBackground=0\r\n"
                                         "ColorDoneTasklistsGray=1\r\n"
                                         "UnfinnishedAlwaysFirst=1\r\n"
                                         "ColorTodayDueDates=1\r\n"
                                         "[View]\r\n"
                                         "Toolbar=0\r\n"
                                         "NotesPanel=0\r\n"
                                         "InfoPanel=0\r\n"
                                         "[Reminder]\r\n"
                                         "SetRepeatedlyRemindedTasksUndone=1\r\n"
                                         "ReminderSound=1\r\n"
                                         "[WindowPos]\r\n"
                                         "Format=1\r\n"));

        // What a first start then decodes from it.
        const ColorSettings c = LoadColorSettings(settings);
        // ColorPriorities=0 reads as off and the other three switches read as on. The file has no
        // [Color] section, so every colour keeps its default. Toolbar=0 counts as shown.
        QVERIFY(!c.ColorPrioritiesOn);
        QVERIFY(c.ColorExpiredOn);
        QVERIFY(c.ColorTodayOn);
        QVERIFY(c.GrayDoneListsOn);
        // PriorityColor is indexed from 0, while DefaultColor takes 1 to 5 for the priorities, 6
        // for expired and 7 for today.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(c.Colors.PriorityColor[i], DefaultColor(i + 1));
        QCOMPARE(c.Colors.ExpiredColor, QColor(255, 0, 0));
        QCOMPARE(c.Colors.TodayColor, QColor(0, 0, 255));
        QVERIFY(IsViewShown(settings.ReadSetting("View", "Toolbar")));
    }

    void createDefaultSettingsFails() {
        // The folder in this path does not exist, so the write must fail with a nonzero code and
        // leave no file behind.
        SettingsFile settings(m_dir.filePath(QStringLiteral("absent/settings.ini")));
        const MaybeFailure failure = CreateDefaultSettings(settings);
        QVERIFY(failure.has_value());
        QVERIFY(failure->Code != 0);
        QVERIFY(!QFile::exists(settings.path()));
        // The start-up shows it under this prompt.
        QVERIFY(CreateSettingsFailedPrompt.startsWith("Error while creating settings file!"));
    }

    // A colour value of exactly zero, or one that is not a number, keeps the default. Any other
    // number is red plus green times 256 plus blue times 65536.
    void colors_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QColor>("priority3");
        QTest::addColumn<QColor>("today");

        const QColor medium = DefaultColor(3), blue = DefaultColor(7);
        QTest::newRow("absent") << QByteArray("[General]\r\n") << medium << blue;
        QTest::newRow("zero") << QByteArray("[Color]\r\nPriority3=0\r\nTodayDueDate=0.0\r\n") << medium
                              << blue;
        // Section and key names match whatever their case, and the spaces around the value are
        // skipped. 65280 is 255 times 256, which is pure green.
        QTest::newRow("set values win") << QByteArray("[color]\r\npriority3=255\r\ntodayduedate= 65280 \r\n")
                                        << QColor(255, 0, 0) << QColor(0, 255, 0);
        // 16711680 is 0xFF0000, which is blue. 1193046 is 0x123456, which gives red 0x56, green
        // 0x34 and blue 0x12.
        QTest::newRow("blue and mixed")
            << QByteArray("[Color]\r\nPriority3=16711680\r\nTodayDueDate=1193046\r\n") << QColor(0, 0, 255)
            << QColor(0x56, 0x34, 0x12);
        // 254.5 rounds to even, giving 254. 0.4 is not zero as read, so it replaces the default,
        // then rounds to 0, which is black.
        QTest::newRow("rounded") << QByteArray("[Color]\r\nPriority3=254.5\r\nTodayDueDate=0.4\r\n")
                                 << QColor(254, 0, 0) << QColor(0, 0, 0);
        QTest::newRow("nonsense") << QByteArray("[Color]\r\nPriority3=red\r\nTodayDueDate=#0000ff\r\n")
                                  << medium << blue;
        // Bits above 24 are dropped. 16777216 is nonzero but leaves 0, which is black. 16777471 is
        // 0x10000FF, which leaves red.
        QTest::newRow("above 24 bits")
            << QByteArray("[Color]\r\nPriority3=16777216\r\nTodayDueDate=16777471\r\n") << QColor(0, 0, 0)
            << QColor(255, 0, 0);
        // -1 has every low bit set, so it gives white.
        QTest::newRow("negative") << QByteArray("[Color]\r\nPriority3=-1\r\n") << QColor(255, 255, 255)
                                  << blue;
        // Values outside the int range give a whole number of 0, which counts as zero, so the
        // defaults stay.
        QTest::newRow("too large for a number")
            << QByteArray("[Color]\r\nPriority3=99999999999999999999\r\nTodayDueDate=" +
                          QByteArray(500, '7') + "\r\n")
            << medium << blue;
    }

    void colors() {
        QFETCH(QByteArray, file);
        QFETCH(QColor, priority3);
        QFETCH(QColor, today);
        put(file);
        const ColorSettings c = LoadColorSettings(SettingsFile(iniPath()));
        QCOMPARE(c.Colors.PriorityColor[2], priority3);
        QCOMPARE(c.Colors.TodayColor, today);
        // The keys not in the file always keep their defaults.
        QCOMPARE(c.Colors.PriorityColor[0], DefaultColor(1));
        QCOMPARE(c.Colors.ExpiredColor, DefaultColor(6));
    }

    void colorSwitches() {
        // A switch is on only at exactly 1: "yes" and "2" are off and "1.0" is on.
        put("[General]\r\nColorPriorities=1\r\nColorExpiredDueDates=yes\r\nColorTodayDueDates=2\r\n"
            "ColorDoneTasklistsGray=1.0\r\n");
        const ColorSettings c = LoadColorSettings(SettingsFile(iniPath()));
        QVERIFY(c.ColorPrioritiesOn);
        QVERIFY(!c.ColorExpiredOn);
        QVERIFY(!c.ColorTodayOn);
        QVERIFY(c.GrayDoneListsOn);

        QFile::remove(iniPath());
        // Without a file every switch is off, unlike the first-start file where three of them are
        // on.
        const ColorSettings none = LoadColorSettings(SettingsFile(iniPath()));
        QVERIFY(!none.ColorPrioritiesOn && !none.ColorExpiredOn && !none.ColorTodayOn &&
                !none.GrayDoneListsOn);
        QCOMPARE(none.Colors.PriorityColor[4], DefaultColor(5));
    }

    // 1 to 5 are the priority colours, 6 expired and 7 today. Any other index gives black.
    void defaultColors() {
        QCOMPARE(DefaultColor(1), QColor(0, 251, 88));
        QCOMPARE(DefaultColor(2), QColor(117, 202, 2));
        QCOMPARE(DefaultColor(3), QColor(243, 196, 5));
        QCOMPARE(DefaultColor(4), QColor(254, 117, 71));
        QCOMPARE(DefaultColor(5), QColor(255, 0, 0));
        QCOMPARE(DefaultColor(6), QColor(255, 0, 0));
        QCOMPARE(DefaultColor(7), QColor(0, 0, 255));
        QCOMPARE(DefaultColor(0), QColor(0, 0, 0));
        QCOMPARE(DefaultColor(8), QColor(0, 0, 0));
        QCOMPARE(DefaultColor(-1), QColor(0, 0, 0));
    }

    void colorNumbers() {
        // The number packs red into the low byte, then green and blue: 1 + 2*256 + 3*65536 =
        // 197121.
        QCOMPARE(NumberFromColor(QColor(1, 2, 3)), qint64(1 + 2 * 256 + 3 * 65536));
        QCOMPARE(NumberFromColor(QColor(255, 255, 255)), qint64(0xFFFFFF));
        for (qint64 n : {qint64(0), qint64(1), qint64(0x123456), qint64(0xFFFFFF)})
            QCOMPARE(NumberFromColor(ColorFromNumber(n)), n);
        // Bits above 24 are ignored, so even the smallest qint64, whose low 24 bits are zero,
        // gives black, and every negative gives a valid colour.
        QCOMPARE(ColorFromNumber(0x1000000 + 0x0000FF), QColor(255, 0, 0));
        QCOMPARE(ColorFromNumber(std::numeric_limits<qint64>::min()), QColor(0, 0, 0));
        QVERIFY(ColorFromNumber(-123456789).isValid());
    }
};

DZ_TEST(TestModSettings)
#include "tst_modsettings.moc"
