// The batch window on the offscreen platform: what it offers and what it hands back.
#include "Controls.h"
#include "TestRegistry.h"
#include "WindowFixtures.h"
#include "localisation/LangIds.h"
#include "localisation/modLanguage.h"
#include "model/AppState.h"
#include "ui/dialogs/frmBatch.h"
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {
// The clock stands thirty seconds before midnight on 10 March 2026, so the date picker's today and
// its minimum are that day; Call and Mail are the stored task types unless a test replaces them.
struct Fixture : TempState {
    Fixture() : TempState(QDateTime(QDate(2026, 3, 10), QTime(23, 59, 30))) {
        app.db.TaskTypes = QStringList{"Call", "Mail"};
    }
};

} // namespace

class BatchWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The pixel grabbed from the shown window's top rows checks that the background is painted in
    // the tooltip colour, not only set in the palette.
    void aSmallWindowWithoutTitleBarInTheTooltipColours() {
        Fixture f;
        frmBatch d(f.app, f.windows.Font, f.clock);
        d.LoadDate();
        QCOMPARE(d.objectName(), QString("frmBatch"));
        QVERIFY(d.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(d.palette().color(QPalette::Window), d.palette().color(QPalette::ToolTipBase));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const QImage shot = d.grab().toImage();
        QCOMPARE(shot.pixelColor(shot.width() / 2, 4), d.palette().color(QPalette::ToolTipBase));
        QCOMPARE(Child<QPushButton>(d, "cmdCancel")->text(), f.app.lang(Str::CancelButton));
        QVERIFY(Child<QPushButton>(d, "cmdOK")->isDefault());
    }

    // A type of 400 characters: the window stays within the screen, OK and Cancel on it, the type shown
    // cut with an ellipsis and handed back whole.
    void aLongTypeKeepsTheWindowOnTheScreen() {
        Fixture f;
        const QString type = QString(400, 'W');
        f.app.db.TaskTypes = QStringList{type};
        frmBatch d(f.app, f.windows.Font, f.clock);
        // Queued with a zero delay, the lambda runs inside the modal loop that ShowTaskTypes
        // starts, once the window is up; its click on OK ends that loop, so without it the call
        // below would never return.
        QTimer::singleShot(0, &d, [&] {
            const QRect screen = d.screen()->availableGeometry();
            QVERIFY2(d.frameGeometry().width() <= screen.width(), qPrintable(QString::number(d.width())));
            auto* ok = Child<QPushButton>(d, "cmdOK");
            // The button's centre is mapped to global coordinates so that it can be tested against
            // the screen's available area.
            QVERIFY(screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()).center()));
            ok->click();
        });
        // The value handed back is the whole 400-character type, not the shortened text the window
        // shows.
        QCOMPARE(d.ShowTaskTypes(), std::optional<QString>(type));
    }

    void theDatePickerStartsAtTodayAndGoesNoEarlier() {
        Fixture f;
        frmBatch d(f.app, f.windows.Font, f.clock);
        QTimer::singleShot(0, &d, [&] {
            auto* date = Child<QDateEdit>(d, "dtpDueDate");
            QVERIFY(date->isVisible());
            QVERIFY(!Child<QComboBox>(d, "cmbType")->isVisible());
            QCOMPARE(date->date(), QDate(2026, 3, 10));
            QCOMPARE(date->minimumDate(), QDate(2026, 3, 10));
            // A date before the minimum does not take: the field still holds 10 March, while 1
            // April below is accepted and handed back.
            date->setDate(QDate(2026, 3, 1));
            QCOMPARE(date->date(), QDate(2026, 3, 10));
            date->setDate(QDate(2026, 4, 1));
            Child<QPushButton>(d, "cmdOK")->click();
        });
        QCOMPARE(d.ShowDate(), std::optional<QDate>(QDate(2026, 4, 1)));
    }

    void theTypeListOffersTheStoredTypes_data() {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("types") << QStringList{"Call", "Mail"} << "Call";
        // With no types stored, Return still accepts and an empty string comes back, which differs
        // from the empty optional that Cancel gives.
        QTest::newRow("none defined") << QStringList{} << "";
    }
    void theTypeListOffersTheStoredTypes() {
        QFETCH(QStringList, types);
        QFETCH(QString, chosen);
        Fixture f;
        f.app.db.TaskTypes = types;
        frmBatch d(f.app, f.windows.Font, f.clock);
        QTimer::singleShot(0, &d, [&] {
            auto* type = Child<QComboBox>(d, "cmbType");
            QVERIFY(type->isVisible());
            QVERIFY(!type->isEditable());
            QVERIFY(!Child<QDateEdit>(d, "dtpDueDate")->isVisible());
            QCOMPARE(type->count(), types.size());
            // Return goes to the window, whose default button is OK, so the first type, Call, is
            // handed back.
            QTest::keyClick(&d, Qt::Key_Return);
        });
        QCOMPARE(d.ShowTaskTypes(), std::optional<QString>(chosen));
    }

    void cancelAndEscHandBackNothing() {
        Fixture f;
        // One window serves both calls: Cancel ends the date question, Escape ends the type
        // question, and each hands back an empty optional.
        frmBatch d(f.app, f.windows.Font, f.clock);
        QTimer::singleShot(0, &d, [&] { Child<QPushButton>(d, "cmdCancel")->click(); });
        QVERIFY(!d.ShowDate());
        QTimer::singleShot(0, &d, [&] { QTest::keyClick(&d, Qt::Key_Escape); });
        QVERIFY(!d.ShowTaskTypes());
    }
};

DZ_TEST(BatchWindowTest)
#include "tst_batchwindow.moc"
