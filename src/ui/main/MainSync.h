#pragma once
// What the main window keeps for syncing: the schedule, the account, the passwords, the connection of
// the last sync and the status beside the menus.
#include "settings/SyncAccount.h"
#include "sync/CalDavClient.h"
#include "sync/SyncPasswords.h"
#include "sync/SyncSchedule.h"
#include "ui/main/frmMain.h"
#include <memory>

struct frmMain::SyncParts {
    SyncSchedule schedule;
    SyncAccount account;
    std::unique_ptr<SyncPasswords> passwords;
    // The connection of the last sync, kept until the next one: its answers end inside it.
    std::unique_ptr<DavTransport> transport;
    std::unique_ptr<CalDavClient> client;
    QLabel* status = nullptr;
    bool applying = false; // the change being applied is the sync's own
    bool gettingPassword = false;
};
