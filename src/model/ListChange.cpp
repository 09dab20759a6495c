/*
 * Records each saved list once, in save order, with any failure; SaveEditedList saves only when
 * the list's slot exists.
 */
#include "model/ListChange.h"
#include "model/Database.h"
#include "model/modTaskLists.h"
#include <algorithm>

bool ListChange::touches(int list) const {
    return std::find(Lists.begin(), Lists.end(), list) != Lists.end();
}

void ListChange::saved(int list, const MaybeFailure& failure) {
    if (!touches(list))
        Lists.push_back(list);
    if (failure)
        Failures.push_back(*failure);
}

ListChange SaveEditedList(Database& db, int list) {
    ListChange change;
    if (db.findList(list))
        change.saved(list, SaveTaskList(db, list));
    return change;
}
