// Interoperation with clients written elsewhere: todoman keeps its tasks in a local folder (a vdir)
// that vdirsyncer syncs with the same Radicale server as ours. Tasks written with todoman reach our
// lists with their fields, ours show in todoman's list, and what another client stored on a task that
// we do not map survives a round trip through us.
#include "RadicaleServer.h"
#include "SyncMachines.h"
#include "TestRegistry.h"
#include "sync/IcalHandles.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

using namespace sync_test;

namespace {
// todoman and vdirsyncer with a home of their own: their configuration, their caches and a vdir of
// one list, "tasks", tied to one collection.
struct Todoman {
    QTemporaryDir home;
    QString vdir() const { return home.filePath("vdir/tasks/"); }

    explicit Todoman(const QUrl& collection) {
        QDir().mkpath(vdir());
        QDir().mkpath(home.filePath(".config/todoman"));
        QDir().mkpath(home.filePath(".config/vdirsyncer"));
        WriteFile(home.filePath(".config/todoman/config.py"),
                  "path = \"" + home.filePath("vdir/*").toUtf8() +
                      "\"\ndate_format = \"%Y-%m-%d\"\ntime_format = \"%H:%M\"\n"
                      "default_list = \"tasks\"\ndefault_due = 0\n");
        WriteFile(home.filePath(".config/vdirsyncer/config"),
                  "[general]\nstatus_path = \"" + home.filePath("status/").toUtf8() +
                      "\"\n\n[pair tasks]\na = \"local\"\nb = \"server\"\ncollections = null\n\n"
                      "[storage local]\ntype = \"filesystem\"\npath = \"" +
                      vdir().toUtf8() +
                      "\"\nfileext = \".ics\"\n\n[storage server]\ntype = \"caldav\"\nurl = \"" +
                      collection.toString().toUtf8() +
                      "\"\nusername = \"alice\"\npassword = \"secret\"\nitem_types = [\"VTODO\"]\n");
        run("vdirsyncer", {"discover", "tasks"});
    }
    // Runs one of the two and fails the test when it fails; its output.
    QByteArray run(const QString& program, const QStringList& args, const QByteArray& input = {}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
        env.insert("XDG_CACHE_HOME", home.filePath(".cache"));
        env.insert("TZ", "UTC");
        env.insert("LC_ALL", "C.UTF-8");
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(home.path());
        p.start(program, args);
        if (!p.waitForStarted(10000))
            qFatal("%s did not start", qPrintable(program));
        p.write(input);
        p.closeWriteChannel();
        if (!p.waitForFinished(60000))
            qFatal("%s did not end within a minute", qPrintable(program));
        const QByteArray out = p.readAllStandardOutput();
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            qWarning().noquote() << program << args.join(' ') << "failed:" << out << p.readAllStandardError();
        return out;
    }
    void sync() { run("vdirsyncer", {"sync"}); }
    QByteArray todoman(const QStringList& args, const QByteArray& input = {}) {
        return run("todoman", args, input);
    }
    // Every task todoman lists, done ones too, as its stable JSON form gives them.
    QJsonArray list(const QStringList& filter = {}) {
        return QJsonDocument::fromJson(
                   todoman(QStringList{"--porcelain", "list", "--status", "ANY"} + filter))
            .array();
    }
    QJsonObject find(const QString& summary) {
        for (const QJsonValue& v : list())
            if (v["summary"].toString() == summary)
                return v.toObject();
        return {};
    }
};

// What an iCalendar component means, as lines in no particular order: each property in libical's own
// form (so that folding, the order of properties and a list of categories written as one property or
// several read the same), each component inside it as one entry, the properties of `skip` left out.
QStringList Meaning(icalcomponent* c, const QList<icalproperty_kind>& skip) {
    QStringList lines;
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY)) {
        if (skip.contains(icalproperty_isa(p)))
            continue;
        char* text = icalproperty_as_ical_string_r(p);
        const QString line = QString::fromUtf8(text).trimmed();
        icalmemory_free_buffer(text);
        if (line.startsWith("CATEGORIES:"))
            for (const QString& one : line.mid(11).split(','))
                lines << "CATEGORIES:" + one;
        else
            lines << line;
    }
    for (icalcomponent* sub = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); sub;
         sub = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT)) {
        QStringList inner = Meaning(sub, skip);
        lines << QString("BEGIN:%1 %2 END")
                     .arg(icalcomponent_kind_to_string(icalcomponent_isa(sub)), inner.join(" | "));
    }
    lines.sort();
    return lines;
}

QStringList MeaningOf(const QByteArray& ical, const QList<icalproperty_kind>& skip) {
    IcalComponent root(icalparser_parse_string(ical.constData()));
    return root ? Meaning(root.get(), skip) : QStringList{"(unreadable)"};
}

// The one .ics file of a vdir.
QByteArray OnlyObject(const QString& vdir) {
    const QStringList files = QDir(vdir).entryList({"*.ics"}, QDir::Files);
    return files.size() == 1 ? ReadFile(vdir + files[0]) : QByteArray();
}
} // namespace

class TestTodoman : public QObject {
    Q_OBJECT
    RadicaleServer m_server; // started with the test object, stopped with it

private slots:
    void initTestCase() { QVERIFY2(m_server.running(), "radicale did not start"); }

    // A task written with todoman arrives in our list with the field it was written with.
    void todomanTasksArrive_data() {
        QTest::addColumn<QStringList>("args"); // of "todoman new", besides the summary
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("tick"); // then ticked with "todoman done"
        QTest::addColumn<Task>("expected");
        auto task = [](const std::function<void(Task&)>& change) {
            Task t = PlainTask("Buy milk");
            change(t);
            return t;
        };
        QTest::newRow("text") << QStringList{} << QByteArray() << false << task([](Task&) {});
        QTest::newRow("notes") << QStringList{"-r"} << QByteArray("semi-skimmed; two\n") << false
                               << task([](Task& t) { t.Notes = "semi-skimmed; two\r\n"; });
        QTest::newRow("done") << QStringList{} << QByteArray() << true
                              << task([](Task& t) { t.Done = true; });
        QTest::newRow("priority high") << QStringList{"--priority", "high"} << QByteArray() << false
                                       << task([](Task& t) { t.Priority = 4; });
        QTest::newRow("priority low") << QStringList{"--priority", "low"} << QByteArray() << false
                                      << task([](Task& t) { t.Priority = 1; });
        QTest::newRow("due date") << QStringList{"--due", "2026-12-24"} << QByteArray() << false
                                  << task([](Task& t) {
                                         t.HasDueDate = true;
                                         t.DueYear = 2026, t.DueMonth = 12, t.DueDay = 24;
                                     });
    }
    void todomanTasksArrive() {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(bool, tick);
        QFETCH(Task, expected);
        const QUrl collection = MakeCollection(m_server.url());
        Todoman other(collection);
        other.todoman(QStringList{"new", "-l", "tasks"} + args + QStringList{"Buy milk"}, input);
        if (tick)
            other.todoman({"done", QString::number(other.find("Buy milk")["id"].toInt())});
        other.sync();
        Machine a;
        const SyncOutcome out = a.sync(collection);
        QVERIFY(!out.Error);
        QCOMPARE(a.tasks().size(), size_t(1));
        QVERIFY2(SameSyncedFields(a.tasks()[0], expected), OnlyObject(other.vdir()).constData());
    }

    // Categories written by another client: the first is the task's type. And our tasks, with every
    // field todoman shows, in todoman's list after vdirsyncer brought them.
    void oursShowInTodoman() {
        const QUrl collection = MakeCollection(m_server.url());
        Todoman other(collection);
        WriteFile(other.vdir() + "errand.ics",
                  "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//"
                  "EN\r\nBEGIN:VTODO\r\nUID:errand@example.org\r\n"
                  "DTSTAMP:20260101T080000Z\r\nSUMMARY:Post the parcel\r\nCATEGORIES:Errand,Town\r\n"
                  "END:VTODO\r\nEND:VCALENDAR\r\n");
        other.sync();
        Machine a(TaskBlock("Call Ann", 5) + TaskBlock("Water plants", 1, true));
        QVERIFY(!a.sync(collection).Error);
        QVERIFY(a.find("Post the parcel"));
        QCOMPARE(a.find("Post the parcel")->TaskType, QString("Errand"));
        Task* ann = a.find("Call Ann");
        ann->Notes = "about Sunday\r\nand the car";
        ann->TaskType = "Phone";
        ann->HasDueDate = true;
        ann->DueYear = 2026, ann->DueMonth = 12, ann->DueDay = 24;
        a.save();
        QVERIFY(!a.sync(collection).Error);
        other.sync();

        const QJsonObject call = other.find("Call Ann");
        QVERIFY2(!call.isEmpty(), other.todoman({"list"}).constData());
        QCOMPARE(call["description"].toString(), QString("about Sunday\nand the car"));
        QCOMPARE(call["priority"].toInt(), 1);
        QCOMPARE(call["completed"].toBool(), false);
        QCOMPARE(QDateTime::fromSecsSinceEpoch(call["due"].toInteger(), QTimeZone::utc()).date(),
                 QDate(2026, 12, 24));
        const QJsonObject plants = other.find("Water plants");
        QCOMPARE(plants["completed"].toBool(), true);
        QCOMPARE(plants["priority"].toInt(), 9);
        QCOMPARE(other.list({"--category", "Phone"}).size(), 1);
        QVERIFY(other.todoman({"list"}).contains("Call Ann")); // the plain list, as a user sees it
    }

    // Everything another client stored on a task that we do not map (properties of its own, further
    // categories, a relation, an alarm relative to the due date, a component we do not know) is
    // still there, with the same meaning, after we changed the task's text.
    void unknownPropertiesSurvive() {
        const QUrl collection = MakeCollection(m_server.url());
        Todoman other(collection);
        const QByteArray written =
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other client//EN\r\n"
            "X-WR-CALNAME:Mine\r\n"
            "BEGIN:VTODO\r\nUID:keep-me@example.org\r\nDTSTAMP:20260101T080000Z\r\n"
            "CREATED:20260101T080000Z\r\nSUMMARY:Renew passport\r\n"
            "DUE;VALUE=DATE:20261001\r\nPRIORITY:1\r\nSTATUS:IN-PROCESS\r\nPERCENT-COMPLETE:40\r\n"
            "CATEGORIES:Errand,Paperwork,Travel\r\n"
            "X-OTHER-CLIENT-COLOUR:#ff8800\r\nX-OTHER-CLIENT-ORDER;X-KIND=manual:17\r\n"
            "RELATED-TO;RELTYPE=PARENT:trip@example.org\r\nLOCATION:Town hall\r\n"
            "URL:https://example.org/passport\r\nCLASS:PRIVATE\r\n"
            "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Passport\r\nTRIGGER;RELATED=END:-P2D\r\n"
            "X-ALARM-SNOOZE:PT10M\r\nEND:VALARM\r\n"
            "BEGIN:X-OTHER-CLIENT-NOTE\r\nX-TEXT:kept too\r\nEND:X-OTHER-CLIENT-NOTE\r\n"
            "END:VTODO\r\nEND:VCALENDAR\r\n";
        WriteFile(other.vdir() + "passport.ics", written);
        QCOMPARE(other.find("Renew passport")["priority"].toInt(), 1); // todoman reads it as its own
        other.sync();

        Machine a;
        QVERIFY(!a.sync(collection).Error);
        QVERIFY(a.find("Renew passport"));
        a.find("Renew passport")->Text = "Renew passport and ID";
        a.save();
        const SyncOutcome sent = a.sync(collection);
        QVERIFY(!sent.Error);
        QCOMPARE(sent.Written, 1);
        other.sync();

        const QByteArray back = OnlyObject(other.vdir());
        QVERIFY2(back.contains("SUMMARY:Renew passport and ID"), back.constData());
        // What a change of the text may touch: the text and the stamps of the change.
        const QList<icalproperty_kind> changes{ICAL_SUMMARY_PROPERTY, ICAL_DTSTAMP_PROPERTY,
                                               ICAL_LASTMODIFIED_PROPERTY, ICAL_SEQUENCE_PROPERTY};
        QCOMPARE(MeaningOf(back, changes), MeaningOf(written, changes));
        QCOMPARE(other.list({"--category", "Paperwork"}).size(), 1);
    }
};
DZ_TEST(TestTodoman)
#include "tst_todoman.moc"
