#pragma once
// The start-up steps that involve no window: paths, the single-instance test, the data folders, the
// settings file, the interrupted-save question, the database and the task types.
#include "base/Clock.h"
#include "base/MessageSeam.h"
#include "model/AppState.h"
#include "platform/SingleInstance.h"
#include "ui/WindowState.h"
#include <QStringList>
#include <functional>
#include <memory>

// The word "minimized", in any letter case, anywhere on the command line.
bool CommandLineSaysMinimized(const QStringList& arguments);

enum class StartOutcome {
    Running,    // this is the one instance; the database is loaded
    HandedOver, // another instance runs: the marker is left for it and this process ends
    Damaged,    // a damaged database was reported; the program ends without writing anything
    NoLock,     // no single-instance lock could be had: reported, and nothing is written
};

// The single-instance test: Held with the lock kept in `instance`. HeldElsewhere leaves the restore
// marker for the running instance; Unavailable leaves nothing, `instance` empty and the system's
// reason in `reason` (when given).
SingleInstance::Result TakeInstanceLock(const Paths& paths, std::unique_ptr<SingleInstance>& instance,
                                        QString* reason = nullptr);
// At start-up, before any database file is read: offers the safety copy of a save that was cut short,
// and tells when it could not be restored.
void AskRestoreInterruptedSave(const Paths& paths, SettingsFile& settings, MessageSeam& messages,
                               const LangStrings& lang);
// Runs the frame in order. `instance` receives the held lock (or holds it already), which must live as
// long as the program. `applyPack` runs once the pack is read, before the settings file is made and
// before the interrupted-save question, so that what applying it reports comes first.
StartOutcome RunStartupFrame(AppState& app, WindowState& windows, MessageSeam& messages, const Clock& clock,
                             std::unique_ptr<SingleInstance>& instance,
                             const std::function<void(const LanguagePack&)>& applyPack = {});
