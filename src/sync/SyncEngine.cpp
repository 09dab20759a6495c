#include "sync/SyncEngine.h"
#include "base/TextFile.h"
#include "sync/CalendarObject.h"
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace {
// The fields a task shares with the server, each compared and copied as one.
struct Field {
    bool (*same)(const Task&, const Task&);
    void (*copy)(const Task& from, Task& to);
};

bool sameDue(const Task& a, const Task& b) {
    return a.HasDueDate == b.HasDueDate &&
           (!a.HasDueDate || (a.DueYear == b.DueYear && a.DueMonth == b.DueMonth && a.DueDay == b.DueDay));
}

bool sameReminder(const Task& a, const Task& b) {
    if (a.ReminderType != b.ReminderType)
        return false;
    if (a.ReminderType == ReminderKind::None)
        return true;
    const bool sameTime = a.ReminderHour == b.ReminderHour && a.ReminderMinute == b.ReminderMinute &&
                          a.ReminderSecond == b.ReminderSecond;
    if (a.ReminderType == ReminderKind::Daily)
        return sameTime;
    return sameTime && a.ReminderYear == b.ReminderYear && a.ReminderMonth == b.ReminderMonth &&
           a.ReminderDay == b.ReminderDay;
}

const Field kFields[] = {
    {[](const Task& a, const Task& b) { return a.Text == b.Text; },
     [](const Task& f, Task& t) { t.Text = f.Text; }},
    {[](const Task& a, const Task& b) { return a.Notes == b.Notes; },
     [](const Task& f, Task& t) { t.Notes = f.Notes; }},
    {[](const Task& a, const Task& b) { return a.Done == b.Done; },
     [](const Task& f, Task& t) { t.Done = f.Done; }},
    {[](const Task& a, const Task& b) { return a.Priority == b.Priority; },
     [](const Task& f, Task& t) { t.Priority = f.Priority; }},
    {[](const Task& a, const Task& b) { return a.TaskType == b.TaskType; },
     [](const Task& f, Task& t) { t.TaskType = f.TaskType; }},
    {sameDue,
     [](const Task& f, Task& t) {
         t.HasDueDate = f.HasDueDate;
         t.DueYear = f.DueYear, t.DueMonth = f.DueMonth, t.DueDay = f.DueDay;
     }},
    {sameReminder,
     [](const Task& f, Task& t) {
         if (t.ReminderType != f.ReminderType || f.ReminderType != ReminderKind::Daily)
             t.LastReminderDay = 0; // a new daily reminder has not fallen due yet
         t.ReminderType = f.ReminderType;
         t.ReminderYear = f.ReminderYear, t.ReminderMonth = f.ReminderMonth, t.ReminderDay = f.ReminderDay;
         t.ReminderHour = f.ReminderHour, t.ReminderMinute = f.ReminderMinute,
         t.ReminderSecond = f.ReminderSecond;
     }},
};

// A key that two tasks share exactly when SameSyncedFields holds, for finding a task by its content.
QString contentKey(const Task& t) {
    Task k;
    for (const Field& f : kFields)
        f.copy(t, k);
    QString key = k.Text + QChar(0) + k.Notes + QChar(0) + k.TaskType + QChar(0);
    for (int n : {int(k.Done), k.Priority, int(k.HasDueDate),
                  k.HasDueDate ? k.DueYear * 10000 + k.DueMonth * 100 + k.DueDay : 0, int(k.ReminderType),
                  int(k.ReminderHour), int(k.ReminderMinute), int(k.ReminderSecond)})
        key += QString::number(n) + QLatin1Char(',');
    if (k.ReminderType == ReminderKind::Once)
        key += QString::number(k.ReminderYear * 10000 + k.ReminderMonth * 100 + k.ReminderDay);
    return key;
}

// What is known of one UID. The objects are read (parsed) only when a decision needs them: in a
// sync with nothing to do, none is.
struct Known {
    const SyncedItem* base = nullptr;
    const RemoteObject* remote = nullptr;
    bool remoteIsBase = false; // the server's object is the one last agreed on
    bool claimed = false;      // a local task carries the UID
    std::optional<std::optional<Task>> parsedBase, parsedRemote;

    const std::optional<Task>& baseTask(const QTimeZone& zone) {
        if (!parsedBase)
            parsedBase = base ? ParseCalendarObject(base->ICal, zone).Todo : std::nullopt;
        return *parsedBase;
    }
    const std::optional<Task>& remoteTask(const QTimeZone& zone) {
        if (remoteIsBase)
            return baseTask(zone);
        if (!parsedRemote)
            parsedRemote = remote ? ParseCalendarObject(remote->ICal, zone).Todo : std::nullopt;
        return *parsedRemote;
    }
    bool remoteUnreadable(const QTimeZone& zone) { return remote && !remoteTask(zone); }
};

QString hrefFor(const QString& collection, const QString& uid) {
    QString name = uid;
    // A UID may hold characters a path cannot; those objects get a name of their own.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._@-]{1,200}$"));
    if (!plain.match(name).hasMatch())
        name = QString::fromLatin1(QUrl::toPercentEncoding(uid).toHex().left(64));
    return collection + name + QStringLiteral(".ics");
}
} // namespace

QString SyncedFieldsOf(const Task& task) {
    return contentKey(task);
}

bool SameSyncedFields(const Task& a, const Task& b) {
    for (const Field& f : kFields)
        if (!f.same(a, b))
            return false;
    return true;
}

SyncPlan PlanSync(const SyncInputs& in) {
    SyncPlan plan;
    const QTimeZone& zone = in.Zone;
    QHash<QString, Known> known;
    QStringList order; // the server's order, for taking in its new objects
    QHash<QString, const SyncedItem*> baseByHref;
    for (const SyncedItem& item : in.Base) {
        known[item.Uid].base = &item;
        baseByHref.insert(item.Href, &item);
    }
    for (const RemoteObject& r : in.Remote) {
        // An object as it was at the last sync is not read again.
        const SyncedItem* same = baseByHref.value(r.Href);
        QString uid;
        std::optional<Task> parsed;
        const bool isBase = same && same->ETag == r.ETag && same->ICal == r.ICal;
        if (isBase) {
            uid = same->Uid;
        } else {
            ParsedObject o = ParseCalendarObject(r.ICal, zone);
            uid = o.Uid;
            parsed = std::move(o.Todo);
        }
        if (uid.isEmpty()) {
            plan.Unreadable << r.Href;
            continue;
        }
        Known& k = known[uid];
        if (k.remote) // the same UID twice in a collection: the first one is the task
            continue;
        k.remote = &r;
        k.remoteIsBase = isBase;
        if (!isBase)
            k.parsedRemote = std::move(parsed);
        // An object agreed on at the last sync was readable then (its fields are known).
        if (!(isBase && !same->Fields.isEmpty()) && k.remoteUnreadable(zone))
            plan.Unreadable << r.Href;
        order << uid;
    }

    // Each UID belongs to one local task; a second one carrying it (a copy) is a new task.
    TaskList local = in.Local;
    QSet<QString> seen;
    for (Task& t : local)
        if (!t.SyncUid.isEmpty() && (seen.contains(t.SyncUid) || (seen.insert(t.SyncUid), false)))
            t.SyncUid.clear();
    bool lost = false;
    for (const Task& t : local) {
        if (t.SyncUid.isEmpty())
            lost = true;
        else if (known.contains(t.SyncUid))
            known[t.SyncUid].claimed = true;
    }
    // A task whose identity was lost (a kill before it was kept, a list file changed by another
    // program) is found again by its content among the objects no task claims.
    QHash<QString, QStringList> byContent;
    if (lost)
        for (auto it = known.begin(); it != known.end(); ++it) {
            const std::optional<Task>& t = it->remote ? it->remoteTask(zone) : it->baseTask(zone);
            if (!it->claimed && t)
                byContent[contentKey(*t)].append(it.key());
        }
    if (!byContent.isEmpty())
        for (Task& t : local)
            if (t.SyncUid.isEmpty()) {
                auto it = byContent.find(contentKey(t));
                if (it == byContent.end() || it->isEmpty())
                    continue;
                t.SyncUid = it->takeFirst();
                known[t.SyncUid].claimed = true;
                plan.IdentitiesChanged = true;
            }

    auto keepState = [&](const QString& uid, const RemoteObject& r, const std::optional<Task>& t) {
        plan.State.push_back({uid, r.Href, r.ETag, r.ICal, t ? contentKey(*t) : QString()});
    };
    auto write = [&](RemoteWrite::Kind action, const QString& uid, const QString& href,
                     const QString& ifMatch, const QByteArray& ical, const Task* t) {
        plan.Writes.push_back({action, uid, href, ifMatch, ical, t ? contentKey(*t) : QString()});
    };
    auto conflictCopy = [&](const Task& mine) {
        Task copy = mine;
        copy.Uid = 0;
        copy.Text = OneLine(in.ConflictText.arg(mine.Text));
        copy.SyncUid = in.NewUid();
        write(RemoteWrite::Kind::Create, copy.SyncUid, hrefFor(in.Collection, copy.SyncUid), {},
              NewCalendarObject(copy, copy.SyncUid, in.Now, zone), &copy);
        ++plan.Conflicts;
        plan.TasksChanged = true;
        return copy;
    };

    for (const Task& mine : local) {
        Task t = mine;
        if (t.SyncUid.isEmpty()) {
            t.SyncUid = in.NewUid();
            plan.IdentitiesChanged = true;
        }
        Known* k = known.contains(t.SyncUid) ? &known[t.SyncUid] : nullptr;
        // Unchanged on both sides since the last sync: nothing to decide, nothing to read.
        if (k && k->remoteIsBase && !k->base->Fields.isEmpty() && contentKey(t) == k->base->Fields) {
            plan.State.push_back(*k->base);
            plan.Local.push_back(t);
            continue;
        }
        if (k && k->remoteUnreadable(zone)) {
            // Nothing is decided on an object that cannot be read: both sides stay as they are.
            if (k->base)
                plan.State.push_back(*k->base);
            plan.Local.push_back(t);
            continue;
        }
        if (k && k->remote) {
            const Task& theirs = *k->remoteTask(zone);
            const std::optional<Task>& base = k->baseTask(zone);
            Task merged = t;
            bool conflict = false;
            for (const Field& f : kFields) {
                if (f.same(t, theirs))
                    continue;
                if (base && f.same(t, *base))
                    f.copy(theirs, merged); // changed on the server only
                else if (base && f.same(theirs, *base))
                    continue; // changed here only
                else {
                    f.copy(theirs, merged); // changed on both sides: the server wins in place
                    conflict = true;
                }
            }
            keepState(t.SyncUid, *k->remote, theirs);
            if (!SameSyncedFields(merged, theirs))
                write(RemoteWrite::Kind::Update, t.SyncUid, k->remote->Href, k->remote->ETag,
                      UpdatedCalendarObject(k->remote->ICal, merged, in.Now, zone), &merged);
            if (!SameSyncedFields(merged, t))
                plan.TasksChanged = true;
            plan.Local.push_back(merged);
            if (conflict)
                plan.Local.push_back(conflictCopy(t));
            continue;
        }
        if (k && k->base && k->baseTask(zone) && SameSyncedFields(t, *k->baseTask(zone))) {
            plan.TasksChanged = true; // deleted on the server, unchanged here: gone here too
            continue;
        }
        // New here, or deleted on the server after a change here: written (back) to the server,
        // onto the object it had, so that what other programs stored on it stays.
        QByteArray ical;
        QString href = hrefFor(in.Collection, t.SyncUid);
        if (k && k->base) {
            ical = UpdatedCalendarObject(k->base->ICal, t, in.Now, zone);
            href = k->base->Href;
        }
        if (ical.isEmpty())
            ical = NewCalendarObject(t, t.SyncUid, in.Now, zone);
        write(RemoteWrite::Kind::Create, t.SyncUid, href, {}, ical, &t);
        plan.Local.push_back(t);
    }

    for (const QString& uid : order) {
        Known& k = known[uid];
        if (k.claimed || k.remoteUnreadable(zone))
            continue;
        const bool unchanged =
            k.base && (k.base->ETag == k.remote->ETag ||
                       (k.baseTask(zone) && SameSyncedFields(*k.baseTask(zone), *k.remoteTask(zone))));
        if (unchanged) {
            // Deleted here, unchanged on the server: deleted there too.
            write(RemoteWrite::Kind::Delete, uid, k.remote->Href, k.remote->ETag, {}, nullptr);
            keepState(uid, *k.remote, std::nullopt);
            continue;
        }
        // New on the server, or changed there after it was deleted here: taken in.
        Task t = *k.remoteTask(zone);
        t.SyncUid = uid;
        plan.Local.push_back(t);
        plan.TasksChanged = true;
        keepState(uid, *k.remote, t);
    }
    return plan;
}

void RecordWrite(std::vector<SyncedItem>& state, const RemoteWrite& write, const QString& etag) {
    std::erase_if(state, [&](const SyncedItem& i) { return i.Uid == write.Uid; });
    if (write.Action != RemoteWrite::Kind::Delete)
        state.push_back({write.Uid, write.Href, etag, write.ICal, write.Fields});
}
