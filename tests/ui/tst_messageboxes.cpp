// The real message boxes: each opens over the window it speaks for; the error box's text.
#include "ScriptedMessages.h"
#include "TestRegistry.h"
#include "ui/ErrorMessage.h"
#include "ui/MessageBoxes.h"
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
struct Seen {
    QWidget* owner = nullptr;
    QPoint centre;
};

// Asks a question and, while its box is open, notes where it is and answers No.
Seen askAndLook(MessageBoxes& boxes) {
    Seen seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.owner = box->parentWidget();
        seen.centre = box->frameGeometry().center();
        box->button(QMessageBox::No)->click();
    });
    boxes.ask(MsgIcon::Question, MsgButtons::YesNo, "Devuzud Irir", "Sure?");
    return seen;
}

bool near(QPoint a, QPoint b) {
    return (a - b).manhattanLength() <= 4;
}
} // namespace

class MessageBoxesTest : public QObject {
    Q_OBJECT
private slots:
    void boxesOpenOverTheirWindow() {
        MessageBoxes boxes;
        QWidget main;
        // Both well inside the screen, which a box never leaves.
        main.setGeometry(20, 30, 500, 380);
        QWidget other;
        other.setGeometry(400, 320, 360, 240);
        boxes.setMainWindow(&main);
        main.show();
        other.show();

        // The window the user works in.
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        Seen seen = askAndLook(boxes);
        QCOMPARE(seen.owner, &other);
        QVERIFY(near(seen.centre, other.frameGeometry().center()));

        // A modal dialog over it speaks first.
        QDialog dialog(&main);
        dialog.setGeometry(100, 100, 300, 200);
        QTimer::singleShot(0, [&] {
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            seen = askAndLook(boxes);
            dialog.reject();
        });
        dialog.exec();
        QCOMPARE(seen.owner, &dialog);
        QVERIFY(near(seen.centre, dialog.frameGeometry().center()));

        // Nothing of the program active: the main window, while it is shown.
        other.hide();
        main.hide();
        QVERIFY(!boxes.ownerWindow());
        main.show();
        QApplication::setActiveWindow(nullptr);
        QCOMPARE(boxes.ownerWindow(), &main);
    }

    void errorBoxText() {
        ScriptedMessages m;
        ShowError(m, QString(), Failure{53, "File not found"});
        QCOMPARE(m.shown.at(0).title, QString("Error - Devuzud Irir"));
        QCOMPARE(m.shown.at(0).text, QString("\r\n\r\nCode: 53\r\nDescription: File not found"));
        QCOMPARE(m.shown.at(0).icon, MsgIcon::Error);
    }
};

DZ_TEST(MessageBoxesTest)
#include "base/MessageSeam.h"
#include "tst_messageboxes.moc"
