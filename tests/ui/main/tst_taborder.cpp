// The Tab key walks the controls of a window in the order the eye reads them: rows top to bottom, in
// a row left to right (a control beside a taller one comes after it). Checked on the main window, the
// task editor and the find window as they open, on the offscreen platform.
#include "Builders.h"
#include "StartedProgram.h"
#include "TestRegistry.h"
#include "ui/dialogs/frmAddEditTask.h"
#include "ui/dialogs/frmFindTask.h"
#include "ui/main/frmMain.h"
#include <QApplication>
#include <QCheckBox>
#include <QTabWidget>
#include <QTest>

namespace {
// The controls that Tab reaches from the window, in order: shown, enabled, taking the focus by Tab.
QList<QWidget*> tabChain(QWidget* window) {
    QList<QWidget*> out;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (w->window() == window && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy() && !out.contains(w))
            out << w;
    return out;
}

QRect placeIn(QWidget* window, QWidget* w) {
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

QString describe(QWidget* window, const QList<QWidget*>& chain) {
    QStringList names;
    for (QWidget* w : chain) {
        const QRect r = placeIn(window, w);
        names << QStringLiteral("%1 %2 (%3,%4 %5x%6)")
                     .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width())
                     .arg(r.height());
    }
    return names.join(QStringLiteral("\n  "));
}

// The first step of the chain that goes back: to a control wholly above the one before, or in the
// same band of rows wholly to its left. Empty when the chain reads in order.
QString stepBack(QWidget* window) {
    const QList<QWidget*> chain = tabChain(window);
    if (chain.size() < 3)
        return QStringLiteral("Tab reaches only %1 controls").arg(chain.size());
    for (qsizetype i = 1; i < chain.size(); ++i) {
        const QRect a = placeIn(window, chain[i - 1]), b = placeIn(window, chain[i]);
        const bool above = b.bottom() < a.top();
        const bool sameRows = b.top() <= a.bottom() && a.top() <= b.bottom();
        if (above || (sameRows && b.right() < a.left()))
            return QStringLiteral("step %1 goes back; the chain:\n  %2").arg(i).arg(describe(window, chain));
    }
    return {};
}
} // namespace

class TabOrderTest : public QObject {
    Q_OBJECT
private slots:
    void mainWindow() {
        StartedProgram p;
        p.write("database/tree.txt", crlf({"Work", "1", "list1", "none"}));
        p.write("database/list1", TaskBlock("Call the bank") + TaskBlock("Pay the rent"));
        p.start();
        QVERIFY(p.program && p.program->window);
        QVERIFY(QTest::qWaitForWindowExposed(&p.w()));
        const QString back = stepBack(&p.w());
        QVERIFY2(back.isEmpty(), qPrintable(back));
    }

    void taskEditor() {
        StartedProgram p;
        p.write("database/tree.txt", crlf({"Work", "1", "list1", "none"}));
        p.start();
        QVERIFY(p.program && p.program->window);
        frmAddEditTask editor(p.app(), p.windows().Font, p.windows().Editors, p.messages, p.clock, &p.w());
        QVERIFY(editor.LoadForAdd());
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // Every page, with the boxes that its check boxes enable.
        auto* pages = editor.findChild<QTabWidget*>();
        QVERIFY(pages && pages->count() > 1);
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            for (QCheckBox* box : pages->currentWidget()->findChildren<QCheckBox*>())
                box->setChecked(true);
            const QString back = stepBack(&editor);
            QVERIFY2(back.isEmpty(), qPrintable(pages->tabText(i) + ": " + back));
        }
    }

    void findWindow() {
        StartedProgram p;
        p.write("database/tree.txt", crlf({"Work", "1", "list1", "none"}));
        p.write("database/list1", TaskBlock("Call the bank"));
        p.start();
        QVERIFY(p.program && p.program->window);
        frmFindTask find(p.app(), p.windows().Font, p.clock, &p.w());
        find.LoadWindow();
        find.show();
        find.cmdFind_Click();                                           // the results open below
        find.findChild<QCheckBox*>("chkWithDueDate")->setChecked(true); // enables the date boxes
        QVERIFY(QTest::qWaitForWindowExposed(&find));
        const QString back = stepBack(&find);
        QVERIFY2(back.isEmpty(), qPrintable(back));
    }
};

DZ_TEST(TabOrderTest)
#include "tst_taborder.moc"
