// The list editor on the offscreen platform, on a real tree file in a temporary data folder.
#include "Controls.h"
#include "TestRegistry.h"
#include "WindowFixtures.h"
#include "localisation/LangIds.h"
#include "localisation/modLanguage.h"
#include "model/AppState.h"
#include "model/modTaskLists.h"
#include "model/modTree.h"
#include "ui/ListIcons.h"
#include "ui/dialogs/ListIconPicker.h"
#include "ui/dialogs/frmAddEditList.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
// Lists 1, 2 (with a child, list 4, and a task) and 5 as tree.txt holds them; list 3 is free.
struct Fixture : TempState {
    // Each tree entry is four fields: name, picture number, list key and parent key or "none";
    // list4 is a child of list2, and list3 is unused.
    explicit Fixture(const QStringList& tree = {"One", "1", "list1", "none", "Two", "2", "list2", "none",
                                                "Child", "3", "list4", "list2", "Five", "5", "list5",
                                                "none"}) {
        write("tree.txt", crlf(tree));
        // A truthy result from LoadTree means the tree did not load, and the test stops at once.
        if (auto f = LoadTree(app.db, "unused"))
            qFatal("tree not loaded");
        windows.IsStarting = false;
    }
    // Names are relative to the data folder, so "tree.txt" is the file that LoadTree reads and the
    // editor saves.
    void write(const QString& name, const QByteArray& bytes) const {
        WriteFile(app.paths.DatabaseDir + name, bytes);
    }
    QByteArray file(const QString& name) const { return ReadFile(app.paths.DatabaseDir + name); }
    // Each call builds a new editor on the same app, font, Editors state and message sink, so
    // pictures remembered by one editor are proposed by the next.
    std::unique_ptr<frmAddEditList> editor() {
        return std::make_unique<frmAddEditList>(app, windows.Font, windows.Editors, messages);
    }
};

ListIconPicker* picker(QWidget& d) {
    return d.findChild<ListIconPicker*>();
}

// Clicks the centre of the picture at that index, which is how the picker changes its choice.
void clickPicture(QWidget& d, int index) {
    ListIconPicker* p = picker(d);
    QTest::mouseClick(p, Qt::LeftButton, {}, p->pictureRect(index).center());
}

// Names the list, picks a picture (index from 0; -1 leaves the choice) and presses OK.
void fillAndOK(frmAddEditList& d, const QString& name, int picture = -1) {
    Child<QLineEdit>(d, "txtName")->setText(name);
    if (picture >= 0)
        clickPicture(d, picture);
    Child<QPushButton>(d, "cmdOK")->click();
}
} // namespace

class ListEditorTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithItsTextsAndProposal_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("title");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("chosen");
        // Titles are string ids 6 for adding and 7 for editing; the edit row proposes index 1
        // because list2 stores picture number 2.
        QTest::newRow("root") << "root" << 6 << "New List" << 0;
        QTest::newRow("child") << "child" << 6 << "New List" << 2;
        QTest::newRow("edit") << "edit" << 7 << "Two" << 1;
    }
    void opensWithItsTextsAndProposal() {
        QFETCH(QString, mode);
        QFETCH(int, title);
        QFETCH(QString, name);
        QFETCH(int, chosen);
        Fixture f;
        auto d = f.editor();
        // A root list is added whatever the parent key; a child list is added under list2, and
        // edit opens list2 itself.
        QVERIFY(mode == "edit" ? d->LoadForEdit("list2") : d->LoadForAdd(mode == "root", "list2"));
        QCOMPARE(d->windowTitle(), f.app.lang(title));
        QCOMPARE(Child<QLabel>(*d, "lblTitle")->text(), f.app.lang(title));
        QCOMPARE(Child<QLabel>(*d, "lblTitleShadow")->text(), f.app.lang(title));
        QCOMPARE(Child<QLabel>(*d, "lblName")->text(), f.app.lang(Str::ListNameLabel) + ":");
        QCOMPARE(Child<QPushButton>(*d, "cmdCancel")->text(), f.app.lang(Str::CancelButton));
        QVERIFY(Child<QPushButton>(*d, "cmdOK")->isDefault());
        QCOMPARE(Child<QLineEdit>(*d, "txtName")->text(), name);
        QCOMPARE(picker(*d)->chosen(), chosen);
        // The picker offers 44 pictures, which the grid test lays out as four rows of eleven.
        QCOMPARE(picker(*d)->count(), 44);
    }

    void aNewListTakesTheLowestFreeNumberAndGoesLast() {
        Fixture f;
        // Leftover tasks in slot 3 must not reach the new list that takes number 3.
        f.app.db.list(3).resize(1); // left in memory by a list removed before: the new list starts empty
        auto d = f.editor();
        QVERIFY(d->LoadForAdd(true));
        fillAndOK(*d, "Three");
        QCOMPARE(d->result(), int(QDialog::Accepted));
        // Numbers 1, 2, 4 and 5 are taken, so the lowest free number is 3.
        QCOMPARE(d->addedKey(), QString("list3"));
        QVERIFY(f.app.db.list(3).empty());
        QCOMPARE(f.app.db.Tree.roots(), QStringList({"list1", "list2", "list5", "list3"}));
        // The new root is written last with picture number 1, which is the default index 0 plus
        // one.
        QCOMPARE(f.file("tree.txt"), crlf({"One",   "1",     "list1", "none",  "Two",   "2",    "list2",
                                           "none",  "Child", "3",     "list4", "list2", "Five", "5",
                                           "list5", "none",  "Three", "1",     "list3", "none"}));
        // After list3 is added, 1 to 5 are all in use, so the next free number is 6.
        QCOMPARE(f.app.db.FreeListNumber, 6);
        // No list file until the list has a task.
        QVERIFY(!QFile::exists(f.app.paths.DatabaseDir + "list3"));
    }

    void aChildListIsLastUnderItsParentWhichOpens() {
        Fixture f;
        QVERIFY(!f.app.db.Tree.find("list2")->Expanded);
        auto d = f.editor();
        QVERIFY(d->LoadForAdd(false, "list2"));
        fillAndOK(*d, "Second child");
        // The new child goes after the existing child list4, and its parent is expanded.
        QCOMPARE(f.app.db.Tree.find("list2")->Children, QStringList({"list4", "list3"}));
        QVERIFY(f.app.db.Tree.find("list2")->Expanded);
        // In the file the new child follows list4's entry and comes before Five, keeping the
        // children under their parent.
        QVERIFY(f.file("tree.txt")
                    .contains(crlf(
                        {"Child", "3", "list4", "list2", "Second child", "3", "list3", "list2", "Five"})));
    }

    void theNameIsKeptAsTypedButMustNotBeBlank_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        // Outer blanks are kept as typed; only a name made of nothing but blanks, or none at all,
        // is refused.
        QTest::newRow("outer blanks") << "  Padded  " << true;
        QTest::newRow("three spaces") << "   " << false;
        QTest::newRow("empty") << "" << false;
    }
    void theNameIsKeptAsTypedButMustNotBeBlank() {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        Fixture f;
        const QByteArray before = f.file("tree.txt");
        auto d = f.editor();
        QVERIFY(d->LoadForAdd(true));
        d->show();
        fillAndOK(*d, name);
        if (accepted) {
            QVERIFY(f.messages.shown.empty());
            QCOMPARE(f.app.db.Tree.find("list3")->Name, name);
            QVERIFY(f.file("tree.txt").contains(crlf({name, "1", "list3"})));
            return;
        }
        // A refused name gives one warning with the program's title, the window stays open, and
        // both the tree in memory and the file are unchanged.
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QCOMPARE(f.messages.shown[0].icon, MsgIcon::Warning);
        QCOMPARE(f.messages.shown[0].title, QString("Devuzud Irir"));
        QCOMPARE(f.messages.shown[0].text, f.app.lang(Str::ListNameMissing));
        QVERIFY(d->isVisible());
        QCOMPARE(f.app.db.Tree.count(), 4);
        QCOMPARE(f.file("tree.txt"), before);
        // Editing refuses the same way.
        auto e = f.editor();
        QVERIFY(e->LoadForEdit("list1"));
        fillAndOK(*e, name);
        QCOMPARE(f.app.db.Tree.find("list1")->Name, QString("One"));
        QCOMPARE(f.file("tree.txt"), before);
    }

    void eachKindOfNewListRemembersItsLastPicture() {
        Fixture f;
        const auto add = [&](bool root, int picture) {
            auto d = f.editor();
            QVERIFY(d->LoadForAdd(root, "list1"));
            fillAndOK(*d, "x", picture);
        };
        const auto proposed = [&](bool root) {
            auto d = f.editor();
            d->LoadForAdd(root, "list1");
            return picker(*d)->chosen();
        };
        // Picture index 4 is stored as number 5; the root proposal becomes 4 while the child
        // proposal keeps its 2.
        add(true, 4);
        QCOMPARE(f.app.db.Tree.find("list3")->Icon, 5);
        QCOMPARE(proposed(true), 4);
        QCOMPARE(proposed(false), 2);
        add(false, 40);
        QCOMPARE(proposed(false), 40);
        QCOMPARE(proposed(true), 4);
        // Editing remembers nothing.
        auto e = f.editor();
        QVERIFY(e->LoadForEdit("list1"));
        fillAndOK(*e, "One", 9);
        QCOMPARE(proposed(true), 4);
        QCOMPARE(proposed(false), 40);
    }

    void editingChangesOnlyNameAndPicture() {
        Fixture f;
        Task t;
        t.Text = "kept";
        t.Priority = 2;
        f.app.db.list(2).push_back(t);
        // A falsy result from SaveTaskList means the list file was written; its bytes are kept to
        // prove that the edit does not touch the file.
        QVERIFY(!SaveTaskList(f.app.db, 2));
        const QByteArray listFile = f.file("list2");
        auto d = f.editor();
        QVERIFY(d->LoadForEdit("list2"));
        fillAndOK(*d, "Renamed", 20);
        const ListNode* n = f.app.db.Tree.find("list2");
        QCOMPARE(n->Name, QString("Renamed"));
        // Picture index 20 is stored as number 21; parent, children and root order stay as they
        // were.
        QCOMPARE(n->Icon, 21);
        QCOMPARE(n->Parent, QString());
        QCOMPARE(n->Children, QStringList({"list4"}));
        QCOMPARE(f.app.db.Tree.roots(), QStringList({"list1", "list2", "list5"}));
        QCOMPARE(f.app.db.list(2).size(), size_t(1));
        QCOMPARE(f.app.db.list(2)[0].Text, QString("kept"));
        QCOMPARE(f.file("list2"), listFile);
        QCOMPARE(f.file("tree.txt"), crlf({"One", "1", "list1", "none", "Renamed", "21", "list2", "none",
                                           "Child", "3", "list4", "list2", "Five", "5", "list5", "none"}));
    }

    // A name longer than the box allows (renamed in place, or from an old tree file) survives a change
    // of picture; typing still cannot make it longer.
    void aLongNameIsKeptWhenOnlyThePictureChanges() {
        // A name of 45 characters, longer than the box's limit of 30.
        const QString longName = QString(45, 'L');
        Fixture f({longName, "1", "list1", "none"});
        auto d = f.editor();
        QVERIFY(d->LoadForEdit("list1"));
        d->show();
        auto* box = Child<QLineEdit>(*d, "txtName");
        QCOMPARE(box->text(), longName);
        box->end(false);
        // Typed characters are dropped at the end of a name already over the limit.
        QTest::keyClicks(box, "xyz");
        QCOMPARE(box->text(), longName);
        clickPicture(*d, 6);
        Child<QPushButton>(*d, "cmdOK")->click();
        QCOMPARE(f.app.db.Tree.find("list1")->Name, longName);
        // The changed picture, index 6, is saved as 7 next to the unchanged long name.
        QVERIFY(f.file("tree.txt").startsWith(crlf({longName, "7", "list1"})));
    }

    // The limit of 30 counts whole characters: what a paste adds beyond it is dropped character by
    // character, never half of one; line breaks in it become blanks, as the tree file stores them.
    void typingIsLimitedByWholeCharacters_data() {
        const QString pin = QString::fromUtf8("\xF0\x9F\x93\x8C"); // two UTF-16 units
        const QString family =
            QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA7"); // a joined pair
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("name");
        QTest::newRow("emoji") << "a" + pin.repeated(15) << "a" + pin.repeated(15);
        // One "a" and 40 of the pasted character are cut to one plus 29, which makes 30 whole
        // characters.
        QTest::newRow("emoji beyond 30") << "a" + pin.repeated(40) << "a" + pin.repeated(29);
        // Each joined pair counts as one character, so 31 pairs are cut to 30.
        QTest::newRow("joined emoji") << family.repeated(31) << family.repeated(30);
        // An "e" with a combining accent counts as one character; 31 of them are cut to 30.
        QTest::newRow("accents") << (QString("e") + QChar(0x301)).repeated(31)
                                 << (QString("e") + QChar(0x301)).repeated(30);
        // "\r\n" becomes two blanks and "\n" one, which gives "two  lines here".
        QTest::newRow("line breaks") << "two\r\nlines\nhere"
                                     << "two  lines here";
    }
    void typingIsLimitedByWholeCharacters() {
        QFETCH(QString, pasted);
        QFETCH(QString, name);
        Fixture f;
        auto d = f.editor();
        QVERIFY(d->LoadForAdd(true));
        d->show();
        auto* box = Child<QLineEdit>(*d, "txtName");
        box->selectAll();
        // With all text selected, insert replaces it as a paste would, so the limit and the
        // line-break rule apply to the pasted text.
        box->insert(pasted); // what a paste does
        QCOMPARE(box->text(), name);
        Child<QPushButton>(*d, "cmdOK")->click();
        QCOMPARE(f.app.db.Tree.find("list3")->Name, name);
    }

    void aNumberWithoutAPictureIsKeptUnlessAnotherIsPicked() {
        // The number 99 has no picture of its own, and 0 is below the first picture number, which
        // is 1.
        Fixture f({"Odd", "99", "list1", "none", "Zero", "0", "list2", "none"});
        auto d = f.editor();
        QVERIFY(d->LoadForEdit("list1"));
        // The picker shows the first picture, but saving without a click keeps 99 in the file.
        QCOMPARE(picker(*d)->chosen(), 0); // the first picture, as the tree shows it
        fillAndOK(*d, "Odd name");
        QVERIFY(f.file("tree.txt").startsWith(crlf({"Odd name", "99", "list1"})));
        auto e = f.editor();
        QVERIFY(e->LoadForEdit("list2"));
        // Clicking index 0 explicitly saves number 1 in place of the stored 0.
        fillAndOK(*e, "Zero", 0);
        QVERIFY(f.file("tree.txt").contains(crlf({"Zero", "1", "list2"})));
    }

    void cancelAndEscChangeNothing_data() {
        QTest::addColumn<bool>("esc");
        QTest::newRow("cancel") << false;
        QTest::newRow("esc") << true;
    }
    void cancelAndEscChangeNothing() {
        QFETCH(bool, esc);
        Fixture f;
        const QByteArray before = f.file("tree.txt");
        // Round 0 adds a root list, round 1 edits list1, each closed with Cancel or Escape after
        // changing the name and the picture.
        for (int edit = 0; edit < 2; ++edit) {
            auto d = f.editor();
            // Queued before ShowAdd or ShowEdit, because they run modally and return only once the
            // lambda closes the window.
            QTimer::singleShot(0, d.get(), [&] {
                Child<QLineEdit>(*d, "txtName")->setText("Changed");
                clickPicture(*d, 7);
                if (esc)
                    QTest::keyClick(d.get(), Qt::Key_Escape);
                else
                    Child<QPushButton>(*d, "cmdCancel")->click();
            });
            QVERIFY(!(edit ? d->ShowEdit("list1") : d->ShowAdd(true)));
        }
        QCOMPARE(f.file("tree.txt"), before);
        QCOMPARE(f.app.db.Tree.count(), 4);
        // A cancelled add remembers no picture, so the root proposal stays at index 0.
        QCOMPARE(f.windows.Editors.LastRootListIcon, 0);
    }

    void showAddRunsModallyAndReportsTheChange() {
        Fixture f;
        auto d = f.editor();
        bool wasModal = false;
        QTimer::singleShot(0, d.get(), [&] {
            wasModal = d->isVisible() && d->isModal();
            // Enter is OK.
            QTest::keyClick(Child<QLineEdit>(*d, "txtName"), Qt::Key_Return);
        });
        QVERIFY(d->ShowAdd(true));
        QVERIFY(wasModal);
        QCOMPARE(f.app.db.Tree.find("list3")->Name, QString("New List"));
        // No such list: nothing is shown and nothing changes.
        auto none = f.editor();
        // For an unknown key both calls return false without showing the window.
        QVERIFY(!none->ShowEdit("list9"));
        QVERIFY(!none->ShowAdd(false, "list9"));
        QVERIFY(!none->isVisible());
    }

    void thePickerShowsElevenToARowWithTheChoiceHighlighted() {
        Fixture f;
        auto d = f.editor();
        QVERIFY(d->LoadForEdit("list2"));
        d->show();
        ListIconPicker* p = picker(*d);
        // Neighbouring frames share one line; a new row starts under the first frame of the row above.
        const int step = p->frameRect(0).width() - 1;
        QCOMPARE(p->frameRect(1).topLeft(), p->frameRect(0).topLeft() + QPoint(step, 0));
        QCOMPARE(p->frameRect(11).topLeft(), p->frameRect(0).topLeft() + QPoint(0, step));
        // Index 43 is row 3, column 10 of the eleven-wide grid, placed from the picker's origin.
        QCOMPARE(p->frameRect(43).topLeft(), QPoint(10 * step, 3 * step));
        QCOMPARE(p->pictureRect(0).size(), QSize(24, 24));
        QVERIFY(p->rect().contains(p->frameRect(43)));

        const auto colourAt = [p](int index) {
            // The frame's corner, inside its edge line: where only the frame's fill shows.
            return p->grab().toImage().pixelColor(p->frameRect(index).topLeft() + QPoint(1, 1));
        };
        const QColor highlight = p->palette().color(QPalette::Highlight);
        const QColor window = p->palette().color(QPalette::Window);
        // list2 stores picture number 2, so index 1 is highlighted when the editor opens.
        QCOMPARE(colourAt(1), highlight);
        QCOMPARE(colourAt(30), window);
        clickPicture(*d, 30);
        QCOMPARE(p->chosen(), 30);
        QCOMPARE(colourAt(30), highlight);
        QCOMPARE(colourAt(1), window);
        // The arrow keys move the choice too.
        p->setFocus();
        // Down moves eleven places, from 30 to 41; another Down would go to 52, past the last
        // index 43, so the choice stays.
        QTest::keyClick(p, Qt::Key_Down);
        QCOMPARE(p->chosen(), 41);
        QTest::keyClick(p, Qt::Key_Down); // no row below: it stays
        QCOMPARE(p->chosen(), 41);
        QTest::keyClick(p, Qt::Key_Left);
        QCOMPARE(p->chosen(), 40);
        // A screen reader hears the picker's name and which picture is chosen, as it changes.
        QCOMPARE(p->accessibleName(), f.app.lang(Str::ListPictureName));
        // The description gives the choice counted from one: index 40 is read as picture 41 of 44.
        QCOMPARE(p->accessibleDescription(), f.app.lang(Str::ListPictureDescription).arg(41).arg(44));
    }
};

DZ_TEST(ListEditorTest)
#include "base/MessageSeam.h"
#include "tst_listeditor.moc"
