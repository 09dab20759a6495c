#pragma once
// Machines (data folders) that sync their lists through a CalDAV server, for the tests that run
// against a real one.
#include "AwaitCallback.h"
#include "Builders.h"
#include "Fixtures.h"
#include "model/modDatabase.h"
#include "model/modTaskLists.h"
#include "sync/SyncRun.h"
#include <QEventLoop>
#include <QTimer>

namespace sync_test {
const QTimeZone kZone(3600);
const QDateTime kNow(QDate(2026, 3, 10), QTime(9, 30), kZone);

// Runs the event loop until `start` calls back, or fails after five minutes (a first sync of a thousand
// tasks takes a minute of the server's time on a busy machine).
template <typename T> T Await(const std::function<void(std::function<void(T)>)>& start) {
    std::optional<T> result = AwaitCallback(start, 300000);
    if (!result)
        qFatal("no answer within five minutes");
    return std::move(*result);
}

// One machine: a data folder with the list "Tasks" (list 1), holding `tasks`, and further empty lists
// "List 2", "List 3" ... up to `lists`.
struct Machine {
    TempApp app;
    explicit Machine(const QByteArray& tasks = {}, int lists = 1) {
        QStringList tree{"Tasks", "1", "list1", "none"};
        for (int l = 2; l <= lists; ++l)
            tree << QString("List %1").arg(l) << QString::number(l) << QString("list%1").arg(l) << "none";
        app.writeDb("tree.txt", crlf(tree));
        if (!tasks.isEmpty())
            app.writeDb("list1", tasks);
        LoadedDatabase loaded;
        LoadDatabase(app.db, LangStrings(), loaded);
    }
    // The machine as it starts again: everything read back from its folder.
    void restart() {
        app.db.Lists = TaskListTable(1);
        app.db.Tree = ListTree();
        LoadedDatabase loaded;
        QVERIFY(!LoadDatabase(app.db, LangStrings(), loaded));
    }
    TaskList& tasks(int list = 1) { return app.db.list(list); }
    Task* find(const QString& text) {
        for (Task& t : tasks())
            if (t.Text == text)
                return &t;
        return nullptr;
    }
    // A change made here, saved as the program saves it.
    void save(int list = 1) { QVERIFY(!SaveTaskList(app.db, list)); }
    SyncOutcome sync(const QUrl& collection, DavTransport& transport, int list = 1) {
        CalDavClient client(transport);
        SyncSettings settings{"Conflict: %1", kNow, kZone, 4};
        return Await<SyncOutcome>(
            [&](auto done) { SyncList(app.db, list, collection, client, settings, std::move(done)); });
    }
    SyncOutcome syncList(int list, const QUrl& collection) {
        NetworkTransport transport("alice", "secret", 20000);
        return sync(collection, transport, list);
    }
    SyncOutcome sync(const QUrl& collection, const QString& password = "secret") {
        NetworkTransport transport("alice", password, 20000);
        return sync(collection, transport);
    }
};

// A new collection for tasks on the server.
inline QUrl MakeCollection(const QUrl& server, const QString& name = "Tasks") {
    NetworkTransport transport("alice", "secret");
    CalDavClient client(transport);
    const DiscoveredCalendars found =
        Await<DiscoveredCalendars>([&](auto done) { client.discover(server, done); });
    if (found.Error)
        qWarning() << "discovery:" << found.Error->Detail;
    return Await<QUrl>([&](auto done) {
        client.makeCalendar(found.Home, name, [done](QUrl url, std::optional<DavError>) { done(url); });
    });
}

// The list file blocks of `count` tasks "task 0000", "task 0001" ...; their texts go to `texts`.
inline QByteArray NumberedTasks(int count, QStringList& texts) {
    QByteArray blocks;
    for (int i = 0; i < count; ++i) {
        texts << QString("task %1").arg(i, 4, 10, QChar('0'));
        blocks += TaskBlock(texts.back());
    }
    return blocks;
}

// The texts of the tasks in any order: tasks taken in from the server come in the server's order.
inline QStringList Sorted(const TaskList& tasks) {
    QStringList texts = TaskTexts(tasks);
    texts.sort();
    return texts;
}
} // namespace sync_test
