// The task types manager on the offscreen platform, on a real tasktypes.txt in a temporary folder.
#include "Controls.h"
#include "TestRegistry.h"
#include "WindowFixtures.h"
#include "localisation/LangIds.h"
#include "localisation/modLanguage.h"
#include "model/AppState.h"
#include "model/modTaskLists.h"
#include "model/modTaskTypes.h"
#include "ui/dialogs/frmAddEditTask.h"
#include "ui/dialogs/frmManageType.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
struct Fixture : TempState {
    // The default contents give three types, each ending in CR LF; the byte comparisons below
    // count on those exact line endings.
    explicit Fixture(const QByteArray& types = "Call\r\nMail\r\nMeeting\r\n")
        : TempState(QDateTime(QDate(2026, 3, 10), QTime(9, 0))) {
        // The file is written before the load, so the dialog starts from what is on disk and not
        // from any earlier state.
        WriteFile(app.paths.DatabaseDir + "tasktypes.txt", types);
        // A truthy result from the load is treated as failure, which stops the whole run at once
        // instead of letting every test fail on an empty type list.
        if (LoadTaskTypes(app.db, app.lang))
            qFatal("task types not loaded");
    }
    // The file is read fresh from disk on each call, so a test sees exactly the bytes the dialog
    // last wrote.
    QByteArray file() const { return ReadFile(app.paths.DatabaseDir + "tasktypes.txt"); }
};

// Returns the item texts in row order, so they can be compared with a whole QStringList in one
// check.
QStringList lines(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Returns -1 when nothing is selected, otherwise the row of the first selected item; the list
// allows one selection, so that is the selected row.
int selectedRow(QListWidget* list) {
    const auto items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.first());
}
} // namespace

class TypeManagerTest : public QObject {
    Q_OBJECT
private slots:
    // Every caption must come from the language pack under the same id as the title or button it
    // belongs to; the list opens with all loaded types and row 0 selected, so Change and Remove
    // start enabled.
    void opensWithItsTextsAndTheFirstTypeSelected() {
        Fixture f;
        frmManageType d(f.app, f.windows.Font, f.messages);
        QCOMPARE(d.objectName(), QString("frmManageType"));
        QCOMPARE(d.windowTitle(), f.app.lang(Str::TaskTypesTitle));
        QCOMPARE(Child<QLabel>(d, "lblTitle")->text(), f.app.lang(Str::TaskTypesTitle));
        QCOMPARE(Child<QLabel>(d, "lblTitleShadow")->text(), f.app.lang(Str::TaskTypesTitle));
        QCOMPARE(Child<QPushButton>(d, "cmdAddType")->text(), f.app.lang(Str::AddTypeButton));
        QCOMPARE(Child<QPushButton>(d, "cmdRemoveType")->text(), f.app.lang(Str::RemoveTypeButton));
        QCOMPARE(Child<QPushButton>(d, "cmdChangeType")->text(), f.app.lang(Str::ChangeTypeButton));
        QCOMPARE(Child<QPushButton>(d, "cmdClose")->text(), f.app.lang(Str::CloseButton));
        // Add being the default button is what lets Return in the text box add a type, as
        // enterAddsExactlyWhatWasTyped checks.
        QVERIFY(Child<QPushButton>(d, "cmdAddType")->isDefault());
        auto* list = Child<QListWidget>(d, "lstTypes");
        QCOMPARE(lines(list), QStringList({"Call", "Mail", "Meeting"}));
        QCOMPARE(selectedRow(list), 0);
        QVERIFY(Child<QPushButton>(d, "cmdChangeType")->isEnabled());
        QVERIFY(Child<QPushButton>(d, "cmdRemoveType")->isEnabled());
    }

    // Each removal rewrites the file at once, and the selection stays on the same row index, or on
    // the new last row when the last row went.
    void removalsKeepTheSelectionInPlace() {
        Fixture f;
        frmManageType d(f.app, f.windows.Font, f.messages);
        auto* list = Child<QListWidget>(d, "lstTypes");
        auto* remove = Child<QPushButton>(d, "cmdRemoveType");
        // Removing row 0 ("Call") leaves "Mail" at row 0, so the selection stays on row 0 and now
        // shows "Mail".
        remove->click();
        QCOMPARE(lines(list), QStringList({"Mail", "Meeting"}));
        QCOMPARE(selectedRow(list), 0);
        QCOMPARE(f.file(), QByteArray("Mail\r\nMeeting\r\n"));
        // The last line removed: the new last line is selected.
        list->setCurrentRow(1);
        remove->click();
        QCOMPARE(lines(list), QStringList({"Mail"}));
        QCOMPARE(selectedRow(list), 0);
        // Removing the only remaining type leaves nothing to select, so the row is -1 and both
        // buttons are disabled.
        remove->click();
        QCOMPARE(list->count(), 0);
        QCOMPARE(selectedRow(list), -1);
        QVERIFY(!remove->isEnabled());
        QVERIFY(!Child<QPushButton>(d, "cmdChangeType")->isEnabled());
        // No type left: one empty line, which the next start reads as one empty type.
        QCOMPARE(f.file(), QByteArray("\r\n"));
        // Memory holds no types even though the file keeps one empty line.
        QVERIFY(f.app.db.TaskTypes.isEmpty());
    }

    // Change and Remove are enabled only while a row is selected.
    void buttonsFollowTheSelection() {
        Fixture f;
        frmManageType d(f.app, f.windows.Font, f.messages);
        auto* list = Child<QListWidget>(d, "lstTypes");
        list->clearSelection();
        QVERIFY(!Child<QPushButton>(d, "cmdChangeType")->isEnabled());
        QVERIFY(!Child<QPushButton>(d, "cmdRemoveType")->isEnabled());
        // The click goes through the viewport at the centre of row 2, so the view's own mouse
        // handling does the selecting, not a direct setCurrentRow.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
        QVERIFY(Child<QPushButton>(d, "cmdChangeType")->isEnabled());
        QCOMPARE(selectedRow(list), 2);
        // Nothing selected: Change and Remove do nothing even when called.
        list->clearSelection();
        // Text is put in the box so that Change would have something to apply; an unchanged type
        // list then shows that neither button acted.
        Child<QLineEdit>(d, "txtType")->setText("X");
        Child<QPushButton>(d, "cmdChangeType")->click();
        Child<QPushButton>(d, "cmdRemoveType")->click();
        QCOMPARE(f.app.db.TaskTypes, QStringList({"Call", "Mail", "Meeting"}));
    }

    // Each row pairs the text put in the box with the whole file expected afterwards: the text is
    // never trimmed and repeats are kept. For "pasted lines", CR and LF each become one space, so
    // "Phone\r\ncall" is stored as "Phone  call" with two spaces.
    void enterAddsExactlyWhatWasTyped_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("empty") << "" << QByteArray("Call\r\nMail\r\nMeeting\r\n\r\n");
        QTest::newRow("blanks kept") << " Home " << QByteArray("Call\r\nMail\r\nMeeting\r\n Home \r\n");
        QTest::newRow("a repeat") << "Mail" << QByteArray("Call\r\nMail\r\nMeeting\r\nMail\r\n");
        QTest::newRow("pasted lines")
            << "Phone\r\ncall" << QByteArray("Call\r\nMail\r\nMeeting\r\nPhone  call\r\n");
    }
    void enterAddsExactlyWhatWasTyped() {
        QFETCH(QString, text);
        QFETCH(QByteArray, file);
        Fixture f;
        frmManageType d(f.app, f.windows.Font, f.messages);
        // The dialog is shown and exposed so that focus and the Return key really reach the text
        // box.
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto* box = Child<QLineEdit>(d, "txtType");
        box->setFocus();
        box->selectAll();
        box->insert(text); // as typed or pasted
        // Return reaches the default Add button.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(f.file(), file);
        // The expected last type is built by replacing every CR and every LF with a space, just as
        // the file row expects.
        QCOMPARE(f.app.db.TaskTypes.last(), QString(text).replace("\r", " ").replace("\n", " "));
        // The box is emptied after the add and keeps the focus, ready for the next entry.
        QCOMPARE(box->text(), QString());
        QVERIFY(box->hasFocus());
        QCOMPARE(lines(Child<QListWidget>(d, "lstTypes")), f.app.db.TaskTypes);
        // The dialog stays open: Return adds a type here and does not close the window.
        QVERIFY(d.isVisible());
    }

    // Renaming or removing a type changes only the type list, never a task that already uses the
    // type.
    void changingATypeLeavesTasksAlone() {
        Fixture f;
        // One list, saved under the key "list1", gives the task a file on disk whose bytes can be
        // compared before and after.
        f.app.db.Tree.append("list1", "L", 1);
        f.app.db.HighestListNumber = 1;
        EnsureListSlots(f.app.db);
        Task t;
        t.Text = "ring";
        t.TaskType = "Call";
        f.app.db.list(1).push_back(t);
        // A false result from the save means success, the same convention the fixture's load check
        // uses.
        QVERIFY(!SaveTaskList(f.app.db, 1));
        QFile listFile(f.app.paths.DatabaseDir + "list1");
        QVERIFY(listFile.open(QIODevice::ReadOnly));
        // The list file's bytes before the dialog opens, for the comparison at the end.
        const QByteArray before = listFile.readAll();
        listFile.close();

        frmManageType d(f.app, f.windows.Font, f.messages);
        auto* list = Child<QListWidget>(d, "lstTypes");
        list->setCurrentRow(0);
        Child<QLineEdit>(d, "txtType")->setText("Phone");
        // Change replaces the selected row's text in place, so "Call" becomes "Phone" at row 0,
        // the row stays selected, the box is cleared and the file is rewritten.
        Child<QPushButton>(d, "cmdChangeType")->click();
        QCOMPARE(lines(list), QStringList({"Phone", "Mail", "Meeting"}));
        QCOMPARE(selectedRow(list), 0);
        QCOMPARE(Child<QLineEdit>(d, "txtType")->text(), QString());
        QCOMPARE(f.file(), QByteArray("Phone\r\nMail\r\nMeeting\r\n"));
        list->setCurrentRow(0);
        // Removing the renamed type as well, so both kinds of change come before the task is
        // checked.
        Child<QPushButton>(d, "cmdRemoveType")->click();
        // The task still names "Call" in memory, and the unchanged file below shows its list was
        // never rewritten.
        QCOMPARE(f.app.db.list(1)[0].TaskType, QString("Call"));
        QVERIFY(listFile.open(QIODevice::ReadOnly));
        QCOMPARE(listFile.readAll(), before);
    }

    // ShowModal returns whether the types changed while the dialog was open, whichever way it was
    // closed.
    void closeAndEscReportWhetherTypesChanged() {
        Fixture f;
        frmManageType untouched(f.app, f.windows.Font, f.messages);
        // A zero-delay timer fires only once ShowModal's event loop is running, so the Escape key
        // reaches the open dialog.
        QTimer::singleShot(0, &untouched, [&] { QTest::keyClick(&untouched, Qt::Key_Escape); });
        QVERIFY(!untouched.ShowModal());
        frmManageType changed(f.app, f.windows.Font, f.messages);
        // One removal counts as a change, so closing afterwards with Close makes ShowModal return
        // true.
        QTimer::singleShot(0, &changed, [&] {
            Child<QPushButton>(changed, "cmdRemoveType")->click();
            Child<QPushButton>(changed, "cmdClose")->click();
        });
        QVERIFY(changed.ShowModal());
    }

    // The task editor's "..." button opens the manager as a modal child of the editor; after it
    // closes, the editor's type box is filled again from the new list.
    void theTaskEditorsTypeBoxIsRefilledAfterwards() {
        Fixture f;
        f.app.db.Tree.append("list1", "L", 1);
        f.app.db.HighestListNumber = 1;
        EnsureListSlots(f.app.db);
        // Making list 1 current gives the editor a list to add a task to.
        f.app.db.CurrentList = 1;
        frmAddEditTask editor(f.app, f.windows.Font, f.windows.Editors, f.messages, f.clock);
        QVERIFY(editor.LoadForAdd());
        auto* dots = Child<QPushButton>(editor, "cmdManageTaskTypes");
        QVERIFY(!dots->isHidden());
        QCOMPARE(dots->text(), QString("..."));
        bool overEditor = false;
        // The timer runs inside the manager's modal loop, which dots->click() enters and does not
        // leave until the manager closes.
        QTimer::singleShot(0, &editor, [&] {
            auto* manager = qobject_cast<frmManageType*>(QApplication::activeModalWidget());
            QVERIFY(manager);
            // Recorded here and checked after the click returns, because the manager must have the
            // editor as its parent.
            overEditor = manager->parentWidget() == &editor;
            Child<QLineEdit>(*manager, "txtType")->setText("Errand");
            Child<QPushButton>(*manager, "cmdAddType")->click();
            Child<QPushButton>(*manager, "cmdClose")->click();
        });
        dots->click();
        QVERIFY(overEditor);
        auto* type = Child<QComboBox>(editor, "cmbType");
        // The new type is added after the three loaded ones, at index 3, while the editor's choice
        // stays on the first type, "Call".
        QCOMPARE(type->count(), 4);
        QCOMPARE(type->itemText(3), QString("Errand"));
        QCOMPARE(type->currentText(), QString("Call"));
    }
};

DZ_TEST(TypeManagerTest)
#include "tst_typemanager.moc"
