// The notification-area icon's tooltip, clicks and menu items.
#include "TestRegistry.h"
#include "localisation/LangIds.h"
#include "model/TrayRules.h"
#include <QTest>

// Registers the enums so QTest data columns, QFETCH and QTEST can carry TrayClick and TrayAction
// values.
Q_DECLARE_METATYPE(TrayClick)
Q_DECLARE_METATYPE(TrayAction)

class TrayRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The tooltip is "Devuzud Irir (" (14 units), then the count, a space, the text and ")". For
    // example, 14 + "7 " + 47 + ")" = 64, which fits whole. With "12 " the prefix is 17 units, so
    // 47 letters reach 64 and the closing bracket is cut.
    void tooltip_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("ordinary") << 2 << "to do today"
                                  << "Devuzud Irir (2 to do today)";
        QTest::newRow("none") << 0 << "to do today"
                              << "Devuzud Irir (0 to do today)";
        QTest::newRow("exactly 64") << 7 << QString(47, 'x') << "Devuzud Irir (7 " + QString(47, 'x') + ")";
        QTest::newRow("cut at 64") << 12 << QString(80, 'y') << "Devuzud Irir (12 " + QString(47, 'y');
        // A character outside the basic plane is two units: it is dropped whole, not split.
        const QString emoji = QString::fromUtf8("\xF0\x9F\x93\x8C");
        // 17 + 46 = 63, and the two-unit character would make 65, so the cut falls before it.
        QTest::newRow("no half character") << 12 << QString(46, 'z') + emoji + "tail"
                                           << "Devuzud Irir (12 " + QString(46, 'z');
        const QString accented = QString("e") + QChar(0x301);
        // A bare e would fit at 64, but it is dropped together with its combining accent U+0301.
        QTest::newRow("no letter without its accent") << 12 << QString(46, 'z') + accented + "tail"
                                                      << "Devuzud Irir (12 " + QString(46, 'z');
        QTest::newRow("empty text") << 3 << ""
                                    << "Devuzud Irir (3 )";
    }
    void tooltip() {
        QFETCH(int, count);
        QFETCH(QString, text);
        LangStrings lang;
        lang.set(Str::TasksDueToday, text);
        const QString tip = TrayTooltip(count, lang);
        // The length limit is checked on every row, not only the rows that are cut.
        QVERIFY(tip.size() <= TrayTooltipLength);
        QTEST(tip, "tooltip");
    }

    void clicks_data() {
        QTest::addColumn<TrayClick>("click");
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<TrayAction>("action");
        QTest::newRow("left") << TrayClick::Left << 0 << TrayAction::Show;
        QTest::newRow("left, dialog open") << TrayClick::Left << 1 << TrayAction::Show;
        QTest::newRow("right") << TrayClick::Right << 0 << TrayAction::OpenMenu;
        // A right click opens the menu only when no dialog is open; with one or more it beeps and
        // raises instead, while a left click always shows.
        QTest::newRow("right, dialog open") << TrayClick::Right << 1 << TrayAction::BeepAndRaise;
        QTest::newRow("right, two dialogs") << TrayClick::Right << 2 << TrayAction::BeepAndRaise;
        QTest::newRow("other") << TrayClick::Other << 0 << TrayAction::None;
    }
    void clicks() {
        QFETCH(TrayClick, click);
        QFETCH(int, dialogs);
        QTEST(TrayClickAction(click, dialogs), "action");
    }

    // The "-" entries are separators.
    void menuItems() {
        QCOMPARE(TrayMenuItems(), QStringList({"mnuShow", "-", "mnuAddTask", "mnuSettings", "-", "mnuHelp",
                                               "mnuAbout", "-", "mnuExit"}));
        // The two flags decide each item separately: Add task needs the first flag, Settings is
        // off with only the first set, About and Exit stay on with the first off, and an unknown
        // name is off even with both set.
        QVERIFY(!TrayItemEnabled("mnuAddTask", false, true));
        QVERIFY(TrayItemEnabled("mnuAddTask", true, false));
        QVERIFY(!TrayItemEnabled("mnuSettings", true, false));
        QVERIFY(TrayItemEnabled("mnuAbout", false, true));
        QVERIFY(TrayItemEnabled("mnuExit", false, false));
        QVERIFY(!TrayItemEnabled("mnuUnknown", true, true));
    }
};

DZ_TEST(TrayRulesTest)
#include "tst_trayrules.moc"
