// The decisions of a two-way sync: every mapped field changed on either side or both, tasks added and
// deleted on either side, conflicts, and identities found again after they were lost.
#include "Builders.h"
#include "TestRegistry.h"
#include "sync/CalendarObject.h"
#include "sync/SyncEngine.h"
#include <QTest>

Q_DECLARE_METATYPE(Task)

namespace {
const QTimeZone kZone(3600);
const QDateTime kNow(QDate(2026, 3, 10), QTime(9, 30), kZone);
const QString kCollection = "/dav/user/tasks/";

// A task with every mapped field set.
Task FullTask() {
    Task t = OnceTask("Call Bob", QDateTime(QDate(2026, 3, 31), QTime(9, 0), kZone));
    t.Notes = "ask about\r\nthe roof";
    t.TaskType = "Work";
    t.HasDueDate = true;
    t.DueYear = 2026, t.DueMonth = 4, t.DueDay = 1;
    return t;
}

// Two different changes of each mapped field (the done mark has one).
using Change = void (*)(Task&);
struct FieldChanges {
    const char* name;
    Change first, second;
};
const FieldChanges kChanges[] = {
    {"text", [](Task& t) { t.Text = "Call Ann"; }, [](Task& t) { t.Text = "Call Tom"; }},
    {"notes", [](Task& t) { t.Notes = "other"; }, [](Task& t) { t.Notes = "third\r\nline"; }},
    {"done", [](Task& t) { t.Done = true; }, nullptr},
    {"priority", [](Task& t) { t.Priority = 5; }, [](Task& t) { t.Priority = 1; }},
    {"type", [](Task& t) { t.TaskType = "Home"; }, [](Task& t) { t.TaskType = ""; }},
    {"due date", [](Task& t) { t.DueMonth = 5; }, [](Task& t) { t.HasDueDate = false; }},
    {"reminder",
     [](Task& t) {
         t.ReminderType = ReminderKind::Daily;
         t.ReminderHour = 8;
     },
     [](Task& t) { t.ReminderType = ReminderKind::None; }},
};

Task Changed(Task t, Change c) {
    if (c)
        c(t);
    return t;
}

QString Uids(int n) {
    return "new-" + QString::number(n);
}

struct World {
    std::vector<SyncedItem> base;
    std::vector<RemoteObject> remote;
    TaskList local;
    int made = 0;

    // A task both sides agreed on at the last sync, with the server's object carrying `extra` lines.
    void agreed(const QString& uid, const Task& t, const QByteArray& extra = {}) {
        QByteArray ical = NewCalendarObject(t, uid, kNow, kZone);
        if (!extra.isEmpty())
            ical.replace("END:VTODO", extra + "END:VTODO");
        base.push_back({uid, kCollection + uid + ".ics", "e1", ical});
        remote.push_back({base.back().Href, "e1", ical});
        Task mine = t;
        mine.SyncUid = uid;
        local.push_back(mine);
    }
    // The server's copy of `uid` changed to `t` by another client.
    void changedThere(const QString& uid, const Task& t) {
        for (RemoteObject& r : remote)
            if (r.Href.contains(uid)) {
                r.ICal = UpdatedCalendarObject(r.ICal, t, kNow, kZone);
                r.ETag = "e2";
            }
    }
    SyncPlan plan() {
        SyncInputs in{local,          remote, base,  kCollection,
                      "Conflict: %1", kNow,   kZone, [this] { return Uids(++made); }};
        return PlanSync(in);
    }
};

Task Written(const RemoteWrite& w) {
    return *ParseCalendarObject(w.ICal, kZone).Todo;
}
} // namespace

class TestSyncEngine : public QObject {
    Q_OBJECT
private slots:
    // Each field changed here, on the server, on both sides alike or apart: what the list and the
    // server end up with.
    void everyFieldBothWays_data() {
        QTest::addColumn<Task>("mine");
        QTest::addColumn<Task>("theirs");
        QTest::addColumn<Task>("result");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("conflictCopy"); // the text of the local copy kept; empty: none
        const Task b = FullTask();
        for (const FieldChanges& c : kChanges) {
            const Task one = Changed(b, c.first);
            QTest::addRow("%s changed here", c.name) << one << b << one << true << QString();
            QTest::addRow("%s changed on the server", c.name) << b << one << one << false << QString();
            QTest::addRow("%s changed alike on both", c.name) << one << one << one << false << QString();
            if (c.second) {
                const Task two = Changed(b, c.second);
                QTest::addRow("%s changed apart on both", c.name)
                    << one << two << two << false << "Conflict: " + one.Text;
            }
        }
        Task both = FullTask();
        both.Text = "Call Ann", both.Priority = 5;
        QTest::newRow("text here, priority there")
            << Changed(b, kChanges[0].first) << Changed(b, kChanges[3].first) << both << true << QString();
    }
    void everyFieldBothWays() {
        QFETCH(Task, mine);
        QFETCH(Task, theirs);
        QFETCH(Task, result);
        QFETCH(QString, conflictCopy);
        World w;
        w.agreed("u1", FullTask(), "X-OTHER-CLIENT:kept\r\n");
        w.local[0] = mine;
        w.local[0].SyncUid = "u1";
        if (!SameSyncedFields(theirs, FullTask()))
            w.changedThere("u1", theirs);
        const SyncPlan plan = w.plan();

        QVERIFY(SameSyncedFields(plan.Local.at(0), result));
        QCOMPARE(plan.Local[0].SyncUid, QString("u1"));
        QCOMPARE(plan.TasksChanged, !SameSyncedFields(mine, result) || !conflictCopy.isEmpty());
        QCOMPARE(plan.Conflicts, conflictCopy.isEmpty() ? 0 : 1);
        std::vector<RemoteWrite> updates, creates;
        for (const RemoteWrite& x : plan.Writes)
            (x.Action == RemoteWrite::Kind::Update ? updates : creates).push_back(x);
        QFETCH(bool, written);
        QCOMPARE(updates.size(), size_t(written));
        if (written) {
            QCOMPARE(updates[0].IfMatch, w.remote[0].ETag);
            QVERIFY(SameSyncedFields(Written(updates[0]), result));
            QVERIFY(updates[0].ICal.contains("X-OTHER-CLIENT:kept")); // what another client stored stays
        }
        if (conflictCopy.isEmpty()) {
            QCOMPARE(plan.Local.size(), size_t(1));
            QVERIFY(creates.empty());
        } else {
            // The local version, beside the merged task, and on its way to the server as a new task.
            QCOMPARE(plan.Local.size(), size_t(2));
            Task copy = mine;
            copy.Text = conflictCopy;
            QVERIFY(SameSyncedFields(plan.Local[1], copy));
            QCOMPARE(creates.size(), size_t(1));
            QCOMPARE(creates[0].Uid, plan.Local[1].SyncUid);
            QVERIFY(SameSyncedFields(Written(creates[0]), copy));
        }
    }

    // Tasks that exist on one side only, and deletions against changes.
    void addedAndDeleted() {
        World w;
        const Task plain = PlainTask("kept");
        w.agreed("same", plain);
        w.agreed("gone-here", PlainTask("deleted here"));
        w.agreed("gone-here-changed-there", PlainTask("deleted here, changed there"));
        w.agreed("gone-there", PlainTask("deleted there"));
        w.agreed("gone-there-changed-here", PlainTask("deleted there, changed here"), "X-KEEP:1\r\n");
        w.agreed("gone-both", PlainTask("deleted on both"));
        w.changedThere("gone-here-changed-there", PlainTask("changed there"));
        w.local[4].Priority = 5;
        std::erase_if(w.local, [](const Task& t) {
            return t.SyncUid.toString().startsWith("gone-here") || t.SyncUid == "gone-both";
        });
        std::erase_if(w.remote, [](const RemoteObject& r) {
            return r.Href.contains("gone-there") || r.Href.contains("gone-both");
        });
        w.local.push_back(PlainTask("new here"));
        const Task there = PlainTask("new there");
        w.remote.push_back({kCollection + "x.ics", "e9", NewCalendarObject(there, "new-there", kNow, kZone)});

        const SyncPlan plan = w.plan();
        QStringList texts;
        for (const Task& t : plan.Local)
            texts << t.Text + "=" + t.SyncUid;
        QCOMPARE(texts, QStringList({"kept=same", "deleted there, changed here=gone-there-changed-here",
                                     "new here=new-1", "changed there=gone-here-changed-there",
                                     "new there=new-there"}));
        QCOMPARE(plan.Local[1].Priority, 5);
        QMap<QString, QString> writes;
        for (const RemoteWrite& x : plan.Writes)
            writes[x.Uid] = QString::number(int(x.Action)) + ":" + x.IfMatch;
        QCOMPARE(writes, (QMap<QString, QString>{
                             {"gone-here", "2:e1"}, {"gone-there-changed-here", "0:"}, {"new-1", "0:"}}));
        for (const RemoteWrite& x : plan.Writes)
            if (x.Uid == "gone-there-changed-here") // back on the object it had, with what others stored
                QVERIFY(x.ICal.contains("X-KEEP:1") && x.Href == kCollection + "gone-there-changed-here.ics");
        QStringList state;
        for (const SyncedItem& i : plan.State)
            state << i.Uid;
        state.sort();
        QCOMPARE(state, QStringList({"gone-here", "gone-here-changed-there", "new-there", "same"}));
    }

    // A sync cut short leaves tasks without their identity, or objects on the server the state does not
    // know: they are found again by content, and nothing is doubled.
    void lostIdentitiesAreFoundAgain() {
        World w;
        w.agreed("a", PlainTask("a"));
        w.agreed("b", PlainTask("b"));
        // Written to the server by the sync that was cut short, before its state was kept.
        w.remote.push_back(
            {kCollection + "c.ics", "e5", NewCalendarObject(PlainTask("c"), "c", kNow, kZone)});
        w.local.push_back(PlainTask("c"));
        for (Task& t : w.local)
            t.SyncUid.clear();
        w.local.push_back(w.local[0]); // a copy of a task is a task of its own
        w.local.back().Notes = "copy";
        const SyncPlan plan = w.plan();
        QStringList uids;
        for (const Task& t : plan.Local)
            uids << t.SyncUid;
        QCOMPARE(uids, QStringList({"a", "b", "c", "new-1"}));
        QVERIFY(plan.IdentitiesChanged);
        QVERIFY(!plan.TasksChanged);
        QCOMPARE(plan.Writes.size(), size_t(1));
        QCOMPARE(plan.Writes[0].Uid, QString("new-1"));
        // Two tasks that carry the same identity: the second is a new task.
        World twice;
        twice.agreed("a", PlainTask("a"));
        twice.local.push_back(twice.local[0]);
        const SyncPlan second = twice.plan();
        QCOMPARE(second.Local[1].SyncUid, QString("new-1"));
    }

    // An object the server holds that cannot be read as a task decides nothing: both sides stay.
    void unreadableObjectsAreLeftAlone() {
        World w;
        w.agreed("a", PlainTask("a"));
        w.changedThere("a", PlainTask("a"));
        w.remote[0].ICal =
            "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nUID:a\r\nEND:VTODO\r\nEND:VCALENDAR\r\n"; // no summary
        w.remote.push_back({kCollection + "junk.ics", "e3", "not a calendar"});
        w.local[0].Text = "a, changed";
        const SyncPlan plan = w.plan();
        QCOMPARE(plan.Local.size(), size_t(1));
        QCOMPARE(plan.Local[0].Text, QString("a, changed"));
        QVERIFY(plan.Writes.empty());
        QCOMPARE(plan.Unreadable, QStringList({kCollection + "a.ics", kCollection + "junk.ics"}));
        QCOMPARE(plan.State, w.base);
    }

    // What a write leaves in the state.
    void recordedWrites() {
        std::vector<SyncedItem> state{{"a", "/a.ics", "e1", "old"}, {"b", "/b.ics", "e1", "b"}};
        RecordWrite(state, {RemoteWrite::Kind::Update, "a", "/a.ics", "e1", "new"}, "e2");
        RecordWrite(state, {RemoteWrite::Kind::Delete, "b", "/b.ics", "e1", {}}, {});
        RecordWrite(state, {RemoteWrite::Kind::Create, "c", "/c.ics", {}, "c"}, "e7");
        QCOMPARE(state, (std::vector<SyncedItem>{{"a", "/a.ics", "e2", "new"}, {"c", "/c.ics", "e7", "c"}}));
    }
};
DZ_TEST(TestSyncEngine)
#include "tst_syncengine.moc"
