// The guided tour and the About window on the offscreen platform.
#include "TestRegistry.h"
#include "WindowFixtures.h"
#include "localisation/LangIds.h"
#include "localisation/modLanguage.h"
#include "model/AppState.h"
#include "ui/info/frmAbout.h"
#include "ui/info/frmWizard.h"
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {
// The support address and web site are put in the settings so that the link labels have known text
// to check.
struct Fixture : TempState {
    Fixture() {
        app.settings.WriteSetting("General", "SupportEmail", "help@example.org");
        app.settings.WriteSetting("General", "WebSite", "https://example.org/");
    }
};

// Stops the run and names the control when it is missing, instead of a test later dereferencing a
// null pointer.
template <typename T> T* control(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

// The texts shown on a page, top to bottom.
QStringList pageTexts(QWidget* page) {
    QStringList texts;
    // Empty labels are skipped; the tests only check which texts are present, so the order of the
    // list does not matter.
    for (QLabel* l : page->findChildren<QLabel*>())
        if (!l->text().isEmpty())
            texts << l->text();
    return texts;
}
} // namespace

class InfoWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // Next and Back walk the six pages and stop at either end; the caption counts the pages.
    void tourPages() {
        Fixture f;
        frmWizard tour(f.app, f.windows.Font);
        tour.show();
        auto* next = control<QPushButton>(tour, "cmdNext");
        auto* previous = control<QPushButton>(tour, "cmdPrevious");
        // The caption numbers pages from 1, so page index 0 shows "(1/6)".
        QCOMPARE(tour.windowTitle(), f.app.lang(Str::TourTitle) + " (1/6)");
        QVERIFY(next->isEnabled() && !previous->isEnabled());
        // Calling Previous directly on the first page, with its button disabled, still leaves the
        // tour on page 0.
        tour.Previous();
        QCOMPARE(tour.page(), 0);
        // At each step page index k shows "(k+1/6)", and every page frame except the one shown is
        // disabled.
        for (int page = 1; page < 6; ++page) {
            next->click();
            QCOMPARE(tour.page(), page);
            QCOMPARE(tour.windowTitle(), f.app.lang(Str::TourTitle) + QString(" (%1/6)").arg(page + 1));
            QVERIFY(previous->isEnabled());
            // only the page shown can be reached
            for (int other = 0; other < 6; ++other)
                QCOMPARE(control<QFrame>(tour, qPrintable(QString("fraWizard%1").arg(other)))->isEnabled(),
                         other == page);
        }
        QVERIFY(!next->isEnabled());
        // Next on the last page leaves the tour on index 5.
        tour.Next();
        QCOMPARE(tour.page(), 5);
        previous->click();
        QCOMPARE(tour.page(), 4);
        QVERIFY(next->isEnabled());
    }

    // Each row gives a zero-based page index and the language pack ids whose texts must all appear
    // among that page's labels.
    void tourTextsComeFromThePack_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QVector<int>>("texts");
        QTest::newRow("1") << 0 << QVector<int>{163, 164, 165};
        QTest::newRow("2") << 1 << QVector<int>{166, 167, 168, 169, 170, 171};
        QTest::newRow("3") << 2 << QVector<int>{172, 173, 174, 175, 176};
        QTest::newRow("4") << 3 << QVector<int>{210, 211, 212, 213, 214};
        QTest::newRow("5") << 4 << QVector<int>{177, 178};
        QTest::newRow("6") << 5 << QVector<int>{179, 180, 181, 182};
    }
    void tourTextsComeFromThePack() {
        QFETCH(int, page);
        QFETCH(QVector<int>, texts);
        Fixture f;
        frmWizard tour(f.app, f.windows.Font);
        const QStringList shown =
            pageTexts(control<QFrame>(tour, qPrintable(QString("fraWizard%1").arg(page))));
        for (int n : texts)
            QVERIFY2(shown.contains(f.app.lang(n)), qPrintable(QString::number(n)));
    }

    void tourLinksAndClose() {
        Fixture f;
        QWidget owner;
        // The tour is created with the owner as its parent, so Qt deletes it together with the
        // owner at the end of the test.
        auto* tour = new frmWizard(f.app, f.windows.Font, &owner);
        QStringList calls;
        tour->ShowHelp = [&] { calls << "help"; };
        tour->MailToSupport = [&] { calls << "mail"; };
        tour->show();
        // Five steps from index 0 reach the last page, index 5.
        for (int i = 0; i < 5; ++i)
            tour->Next(); // the links work on the last page, the only one enabled then
        auto* email = control<QLabel>(*tour, "lblEmail");
        QVERIFY(email->text().contains("help@example.org"));
        // The argument passed with the signal is not checked; activating the e-mail link only
        // calls MailToSupport.
        emit email->linkActivated("mailto");
        control<QToolButton>(*tour, "imgHelp")->click();
        // The calls are recorded in the order the link and the help button were used.
        QCOMPARE(calls, QStringList({"mail", "help"}));
        QTest::keyClick(tour, Qt::Key_Escape);
        // Escape hides the tour.
        QVERIFY(!tour->isVisible());
    }

    void about() {
        Fixture f;
        frmAbout about(f.app, f.windows.Font);
        QStringList calls;
        about.MailToSupport = [&] { calls << "mail"; };
        about.OpenWebSite = [&] { calls << "web"; };
        about.show();
        QCOMPARE(control<QLabel>(about, "lblVersion")->text(), QString("1.31"));
        QCOMPARE(control<QLabel>(about, "lblRights")->text(), f.app.lang(Str::Copyright));
        // The title labels show AppTitle itself, not a text from the language pack.
        QCOMPARE(control<QLabel>(about, "lblTitle")->text(), AppTitle);
        QCOMPARE(control<QLabel>(about, "lblTitleShadow")->text(), AppTitle);
        QCOMPARE(control<QPushButton>(about, "cmdClose")->text(), f.app.lang(Str::CloseButton));
        auto* email = control<QLabel>(about, "lblEmail");
        auto* web = control<QLabel>(about, "lblWeb");
        QVERIFY(email->text().contains("help@example.org"));
        QVERIFY(web->text().contains("https://example.org/"));
        // Each link label calls only its own callback, so the recorded order follows the order of
        // the emits.
        emit web->linkActivated("open");
        emit email->linkActivated("open");
        QCOMPARE(calls, QStringList({"web", "mail"}));
        QTest::keyClick(&about, Qt::Key_Escape);
        QVERIFY(!about.isVisible());
    }
};
DZ_TEST(InfoWindowsTest)
#include "base/MessageSeam.h"
#include "tst_info.moc"
