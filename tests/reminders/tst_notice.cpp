// What a reminder's desktop notification says: the task, its list (where it is now) and its due date,
// the task's own texts kept from being read as markup.
#include "Builders.h"
#include "Fixtures.h"
#include "TestRegistry.h"
#include "localisation/LangIds.h"
#include "reminders/ReminderAnswers.h"
#include "reminders/ReminderNotice.h"
#include <QTest>

class ReminderNoticeTest : public QObject {
    Q_OBJECT
private slots:
    void notice_data() {
        // Each row gives the task text, an optional due date, whether the task now sits in list 2,
        // and the expected body before HTML escaping.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("due");
        QTest::addColumn<bool>("moved"); // moved to list 2 after falling due
        QTest::addColumn<QString>("body");
        QTest::newRow("no due date") << "Call the bank" << QDate() << false << "Home & garden";
        QTest::newRow("due date") << "Call the bank" << QDate(2026, 3, 9) << false
                                  << "Home & garden\nDue: 09/03/2026";
        QTest::newRow("markup in the texts") << "<b>Pay</b> & go" << QDate() << false << "Home & garden";
        // The task is handed over as list 1's but now sits in list 2, so the body names list 2's
        // node.
        QTest::newRow("moved since") << "Call" << QDate() << true << "Work <b>";
    }
    void notice() {
        QFETCH(QString, text);
        QFETCH(QDate, due);
        QFETCH(bool, moved);
        QFETCH(QString, body);
        TempApp app;
        // The highest list number comes before EnsureListSlots, so both slots exist.
        app.db.HighestListNumber = 2;
        EnsureListSlots(app.db);
        app.db.Tree.append(ListKey(1), QStringLiteral("Home & garden"), 0);
        app.db.Tree.append(ListKey(2), QStringLiteral("Work <b>"), 0);
        Task t = PlainTask(text);
        t.Uid = 7;
        if (due.isValid()) {
            t.HasDueDate = true;
            t.DueYear = qint16(due.year());
            t.DueMonth = qint16(due.month());
            t.DueDay = qint16(due.day());
        }
        // "moved" puts the task in list 2, while the reminder handed to NoticeOf still names list
        // 1.
        app.db.list(moved ? 2 : 1) = {t};
        LangStrings lang;
        lang.set(Str::ColumnDueDate, QStringLiteral("Due"));
        lang.set(Str::NoticeDone, QStringLiteral("Done"));
        lang.set(Str::NoticeRemindIn15, QStringLiteral("Later"));

        // The task is referred to as list 1, task 1, uid 7. The United Kingdom English locale
        // gives the day/month/year form seen in the expected body.
        const ReminderNotice n =
            NoticeOf(app.db, {1, 1, 7, t}, lang, QLocale(QLocale::English, QLocale::UnitedKingdom));
        // The summary is the task text exactly as given, while the body is compared with its
        // HTML-escaped form.
        QCOMPARE(n.Summary, text);
        QCOMPARE(n.Body, body.toHtmlEscaped());
        // Both actions, in this order, each key paired with its label from the language strings.
        const std::vector<std::pair<QString, QString>> actions{{NoticeAction::Done, "Done"},
                                                               {NoticeAction::RemindIn15, "Later"}};
        QVERIFY(n.Actions == actions);
    }
};

DZ_TEST(ReminderNoticeTest)
#include "tst_notice.moc"
