// The main window under a dark desktop scheme: every colour the program chooses on its own (the
// default view colours, the grey of done tasks and finished lists, the information panel's counts)
// reads at 4.5:1 or more against the background it stands on; colours the user chose stay as chosen.
#include "Builders.h"
#include "StartedProgram.h"
#include "TestRegistry.h"
#include "base/Contrast.h"
#include "model/AppState.h"
#include "ui/main/TaskTableModel.h"
#include "ui/main/frmMain.h"
#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

namespace {
// A dark scheme as desktops set it on Fusion: the tooltip colours either dark too or left light.
QPalette DarkPalette(bool lightTooltips) {
    QPalette p;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(90, 90, 90));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(90, 90, 90));
    p.setColor(QPalette::ToolTipBase, lightTooltips ? QColor(255, 255, 220) : window);
    p.setColor(QPalette::ToolTipText, lightTooltips ? QColor(230, 230, 230) : text);
    return p;
}

// The desktop's scheme for the length of a test.
struct Scheme {
    QPalette before = QApplication::palette();
    explicit Scheme(const QPalette& p) { QApplication::setPalette(p); }
    ~Scheme() { QApplication::setPalette(before); }
};

// One task of every colour: plain, done, each priority, due yesterday and due today (the clock stands
// at 12 December 2026); list 2 holds only done tasks, so its name is grey.
void ColourfulDatabase(const QString& root, const QByteArray& general, const QByteArray& colorSection) {
    WriteFile(root + "database/tree.txt", crlf({"Work", "1", "list1", "none", "Done", "2", "list2", "none"}));
    QByteArray tasks = TaskBlock("plain") + TaskBlock("finished", 3, true);
    for (int p = 1; p <= 5; ++p)
        tasks += TaskBlock(QStringLiteral("priority %1").arg(p), p);
    tasks += TaskBlock("expired", 3, false, {"1", "2026", "12", "11", "0"});
    tasks += TaskBlock("today", 3, false, {"1", "2026", "12", "12", "0"});
    WriteFile(root + "database/list1", tasks);
    WriteFile(root + "database/list2", TaskBlock("all done", 3, true));
    // The test's own lines come first: the first of two equal keys counts.
    WriteFile(root + "settings.ini",
              "[General]\r\n" + general +
                  "ColorPriorities=1\r\nColorExpiredDueDates=1\r\nColorTodayDueDates=1\r\n"
                  "ColorDoneTasklistsGray=1\r\n" +
                  colorSection);
}

struct Started : StartedProgram {
    explicit Started(const QByteArray& general = {}, const QByteArray& colorSection = {}) {
        ColourfulDatabase(root(), general, colorSection);
        start();
    }
    // The colour of a cell of the task view, as the view paints it.
    QColor cell(int row, int column) {
        const QVariant v =
            w().taskView()->model()->data(w().taskView()->model()->index(row, column), Qt::ForegroundRole);
        return v.isValid() ? v.value<QColor>() : w().taskView()->palette().color(QPalette::Text);
    }
};
} // namespace

class DarkPaletteTest : public QObject {
    Q_OBJECT
private slots:
    void everyChosenColourIsReadable_data() {
        QTest::addColumn<bool>("lightTooltips");
        QTest::addColumn<bool>("forceWhite");
        QTest::newRow("dark tooltips") << false << false;
        QTest::newRow("light tooltips left by the scheme") << true << false;
        QTest::newRow("white task view forced") << false << true;
    }
    void everyChosenColourIsReadable() {
        QFETCH(bool, lightTooltips);
        QFETCH(bool, forceWhite);
        Scheme dark(DarkPalette(lightTooltips));
        Started s(forceWhite ? "ForceWhiteBackground=1\r\nColorPriorities=0\r\n" : "");
        QVERIFY(s.program->window);
        s.w().ShowListByKey(QStringLiteral("list1"));
        const QColor viewBase = s.w().taskView()->palette().color(QPalette::Base);
        QCOMPARE(viewBase, forceWhite ? QColor(Qt::white) : QColor(35, 35, 35));
        QCOMPARE(s.rowTexts().size(), 9);
        // On a forced white view the light defaults hold as they are; the scheme's light text does not.
        const QStringList rows = forceWhite ? QStringList{"plain", "finished"} : s.rowTexts();
        for (const QString& text : rows)
            for (int c : {0, 3}) {
                const double ratio = ContrastRatio(s.cell(s.rowOf(text), c), viewBase);
                QVERIFY2(ratio >= 4.5,
                         qPrintable(QStringLiteral("%1, column %2: %3:1").arg(text).arg(c).arg(ratio)));
            }

        QTreeWidgetItem* done = s.node(QStringLiteral("list2"));
        QVERIFY(done);
        const QColor treeBase = s.w().tree()->palette().color(QPalette::Base);
        QVERIFY(ContrastRatio(done->foreground(0).color(), treeBase) >= 4.5);
        QVERIFY(done->foreground(0).color() != s.node(QStringLiteral("list1"))->foreground(0).color());

        for (int i = 0; i < 3; ++i) {
            QLabel* count = s.w().countLabel(i);
            const double ratio = ContrastRatio(count->palette().color(QPalette::WindowText),
                                               count->palette().color(QPalette::ToolTipBase));
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("count %1: %2:1").arg(i).arg(ratio)));
        }
    }

    // The user's own colours are shown as they are, and the scheme writes nothing to the file.
    void chosenColoursStayAsChosen() {
        Scheme dark(DarkPalette(false));
        Started s("", "[Color]\r\nPriority5=255\r\nTodayDueDate=16711680\r\n");
        QVERIFY(s.program->window);
        s.w().ShowListByKey(QStringLiteral("list1"));
        QCOMPARE(s.cell(s.rowOf("priority 5"), 0), QColor(255, 0, 0));
        QCOMPARE(s.cell(s.rowOf("today"), 3), QColor(0, 0, 255));
        QVERIFY(ContrastRatio(s.cell(s.rowOf("priority 4"), 0), QColor(35, 35, 35)) >= 4.5);
        const QByteArray file = s.file("settings.ini");
        QVERIFY(file.contains("Priority5=255\r\n"));
        QVERIFY(!file.contains("Priority4"));
    }

    // On a light scheme the defaults are exactly the ones the settings describe.
    void lightSchemeKeepsTheDefaults() {
        Started s;
        QVERIFY(s.program->window);
        QVERIFY(!IsDarkBackground(s.w().taskView()->palette().color(QPalette::Base)));
        s.w().ShowListByKey(QStringLiteral("list1"));
        QCOMPARE(s.cell(s.rowOf("priority 3"), 0), QColor(243, 196, 5));
        QCOMPARE(s.cell(s.rowOf("expired"), 3), QColor(255, 0, 0));
        QCOMPARE(s.cell(s.rowOf("today"), 3), QColor(0, 0, 255));
    }
};

DZ_TEST(DarkPaletteTest)
#include "tst_darkpalette.moc"
