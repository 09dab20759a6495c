#pragma once
// The whole program state that windows take, over a temporary data folder (window tests only).
#include "Fixtures.h"
#include "model/AppState.h"
#include "ui/WindowState.h"

// The program's state over a temporary data folder, with its data folders and the shipped texts, as
// windows are given it; nothing is started and nothing is on disk yet.
struct TempState {
    QTemporaryDir dir;
    ScriptedMessages messages;
    FixedClock clock;
    AppState app;
    WindowState windows;

    explicit TempState(const QDateTime& now = {}) : clock(now), app(Paths::fromAppDir(dir.path())) {
        QDir().mkpath(app.paths.DatabaseDir);
        QDir().mkpath(app.paths.FailSafeDir);
        app.lang = LoadLanguagePack(DZ_SOURCE_DIR "/lang/englishlite.lng").Strings;
    }
};
