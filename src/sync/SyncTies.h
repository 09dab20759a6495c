#pragma once
// Which lists sync with which collection. A tie is the list's sync files: its identities (the list
// syncs) and its state naming the collection. A list that is not tied has neither, so a user who
// never syncs gets no new file.
#include "base/Failure.h"
#include "model/Database.h"
#include <QUrl>
#include <vector>

struct ListTie {
    int List = 0;
    QUrl Collection;
    bool operator==(const ListTie&) const = default;
};

// The tied lists that exist, in list-number order.
std::vector<ListTie> ReadListTies(const Database& db);
// The collection list `list` is tied to; empty when none.
QUrl TiedCollection(const Database& db, int list);
// Ties list `list` to the collection. A list tied before to another collection starts afresh with
// this one (its next sync matches tasks by content); tied to the same one, nothing changes.
MaybeFailure TieList(Database& db, int list, const QUrl& collection);
// Unties the list: its sync files are removed; the list and the server's collection stay as they are.
MaybeFailure UntieList(const Paths& paths, int list);
