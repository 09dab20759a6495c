/*
 * Takes a start from the single-instance lock to a loaded database, in a fixed order: the lock,
 * the data folders, the language pack, default settings when there are none, any interrupted save
 * or move, the view settings and colours, and then the lists and task types. Every failure is
 * shown through the MessageSeam. Only a lock held elsewhere, an unusable lock or a damaged
 * database ends the start. The lock object lives in the caller's unique_ptr and stays set only
 * while this process holds the lock.
 */
#include "app/StartupFrame.h"
#include "base/FileChecks.h"
#include "base/RestoreMarker.h"
#include "localisation/LangIds.h"
#include "localisation/modLanguage.h"
#include "model/DataFolders.h"
#include "model/modFailSafe.h"
#include "model/modTaskTypes.h"
#include "settings/WindowSettings.h"
#include "ui/ErrorMessage.h"
#include "ui/SaveFailures.h"
#include <QDir>
#include <QGuiApplication>
#include <QPalette>

// Looks for "minimized" anywhere in the joined arguments, in any case, so {"app", "--Minimized"}
// gives true.
bool CommandLineSaysMinimized(const QStringList& arguments) {
    return arguments.join(QLatin1Char(' ')).contains(QLatin1String("minimized"), Qt::CaseInsensitive);
}

SingleInstance::Result TakeInstanceLock(const Paths& paths, std::unique_ptr<SingleInstance>& instance,
                                        QString* reason) {
    // Uses the same lock file name as reportNoLock; if one changes, the other must change with it.
    instance = std::make_unique<SingleInstance>(paths.AppDir + QStringLiteral(".devuzud-irir.lock"));
    const SingleInstance::Result result = instance->acquire();
    if (result == SingleInstance::Result::Held)
        return result;
    // Held elsewhere, the marker is left for the copy that holds the lock. `reason` is filled only
    // for the remaining result, and only when a pointer to it was given.
    if (result == SingleInstance::Result::HeldElsewhere)
        WriteRestoreMarker(paths.RestoreMarkerFile);
    else if (reason)
        *reason = instance->reason();
    // Unless the lock is held, the caller gets back a null `instance`.
    instance.reset();
    return result;
}

void AskRestoreInterruptedSave(const Paths& paths, SettingsFile& settings, MessageSeam& messages,
                               const LangStrings& lang) {
    // With no interrupted save recorded, nothing is asked.
    const std::optional<QString> name = InterruptedSave(settings);
    if (!name)
        return;
    // A move cut short is put back without a question: its tasks then stand in their old list only.
    if (const std::optional<QString> source = InterruptedMoveSource(settings)) {
        const RestoreOutcome outcome = FinishInterruptedMove(paths, settings, *name, *source);
        // The mark failure is shown only when the move itself was put back.
        if (outcome.Failure)
            ShowError(
                messages,
                QStringLiteral("The lists ") + *name + QStringLiteral(" and ") + *source +
                    QStringLiteral(" could not be put back as they were before tasks were moved between "
                                   "them. Their safety copies are kept, and the next start tries again."),
                *outcome.Failure);
        else if (outcome.MarkFailure)
            ShowError(messages, QStringLiteral("Unable to write settings."), *outcome.MarkFailure);
        // After a move there is no question about a save.
        return;
    }
    // A flag without a name (left by an older version that wrote the flag first) has nothing to offer.
    bool restore = false;
    // An empty name still reaches FinishInterruptedSave, with restore false.
    if (!name->isEmpty()) {
        const QString text = lang(Str::RestoreQuestion) + QStringLiteral(" (") + *name + QStringLiteral(")");
        restore = messages.ask(MsgIcon::Warning, MsgButtons::YesNo, AppTitle, text) == MsgAnswer::Yes;
    }
    const RestoreOutcome outcome = FinishInterruptedSave(paths, settings, *name, restore);
    // After a failed restore, neither the missing copy nor the mark failure is reported.
    if (outcome.Failure) {
        ShowError(messages,
                  QStringLiteral("The safety copy of ") + *name +
                      QStringLiteral(" could not be put back. It is kept, and the question comes again at "
                                     "the next start."),
                  *outcome.Failure);
        return;
    }
    // Both a missing copy and a mark failure can be reported in one start.
    if (outcome.NoCopy)
        messages.inform(MsgIcon::Error, AppTitle, lang(Str::NoSafetyCopy));
    if (outcome.MarkFailure)
        ShowError(messages, QStringLiteral("Unable to write settings."), *outcome.MarkFailure);
}

namespace {
// Without the lock a second copy could overwrite the first one's changes, so the program does not
// start; the user learns which file stands in the way.
StartOutcome reportNoLock(const Paths& paths, MessageSeam& messages, const QString& reason) {
    const QString lockFile = QDir::toNativeSeparators(paths.AppDir + QStringLiteral(".devuzud-irir.lock"));
    ShowError(messages,
              QStringLiteral("Devuzud Irir cannot start: it cannot tell whether another copy of the "
                             "program is using the data folder %1, because the lock file %2 cannot be "
                             "opened. Starting anyway could overwrite that copy's changes. Give your user "
                             "account access to the lock file (or remove it) and start the program again.")
                  .arg(QDir::toNativeSeparators(paths.AppDir), lockFile),
              Failure{ErrorCode::PathAccess, reason});
    return StartOutcome::NoLock;
}
} // namespace

// The caller's `instance` may already hold the lock; otherwise it is taken here and kept only on
// success.
StartOutcome RunStartupFrame(AppState& app, WindowState& windows, MessageSeam& messages, const Clock& clock,
                             std::unique_ptr<SingleInstance>& instance,
                             const std::function<void(const LanguagePack&)>& applyPack) {
    const Paths& paths = app.paths;
    // The process entry may have taken the lock already, before it had a display.
    if (!instance) {
        QString reason;
        switch (TakeInstanceLock(paths, instance, &reason)) {
        case SingleInstance::Result::Held:
            break;
        case SingleInstance::Result::HeldElsewhere:
            return StartOutcome::HandedOver;
        case SingleInstance::Result::Unavailable:
            return reportNoLock(paths, messages, reason);
        }
    }
    // WindowState is reset on every run of the frame.
    windows = WindowState{};
    // Folder failures are shown, and the start goes on.
    ShowFolderFailures(messages, PrepareDataFolders(paths));

    app.pack = LoadLanguagePack(paths.LanguagePack);
    const LanguagePack& pack = app.pack;
    app.lang = pack.Strings;
    // Each error is paired with the failure at the same index; when Failures is shorter, a BadData
    // failure naming the pack file takes its place.
    for (qsizetype i = 0; i < pack.Errors.size(); ++i)
        ShowError(messages, pack.Errors[i],
                  i < pack.Failures.size() ? pack.Failures[i]
                                           : Failure{ErrorCode::BadData, paths.LanguagePack});
    if (applyPack)
        applyPack(pack);

    // Settings are created only when the file is missing; a failure is shown, and the start
    // continues with whatever reading gives.
    if (!FileExists(paths.SettingsPath)) {
        if (auto failure = CreateDefaultSettings(app.settings))
            ShowError(messages, CreateSettingsFailedPrompt, *failure);
    }
    // Runs before LoadDatabase, so a list put back here is the one that gets loaded.
    AskRestoreInterruptedSave(paths, app.settings, messages, app.lang);

    const StartupView view = LoadStartupView(app.settings);
    app.view.SortColumn = view.SortColumn;
    app.view.SortAscending = view.SortAscending;
    // Colours left at their defaults follow the task view's background (a dark desktop scheme).
    const QColor viewBackground = LoadMainWindowSwitches(app.settings).ForceWhiteBackground
                                      ? QColor(Qt::white)
                                      : QGuiApplication::palette().color(QPalette::Base);
    app.view.Colors = LoadColorSettings(app.settings, viewBackground);
    app.db.GrayDoneListsOn = app.view.Colors.GrayDoneListsOn;
    app.view.UnfinishedFirst = view.UnfinishedFirst;
    windows.Font = {view.InterfaceFont, view.FontScript};

    const MaybeFailure damaged = LoadDatabase(app.db, app.lang, app.loaded);
    // A save failure is shown even when the database turns out to be damaged.
    ShowSaveFailure(messages, app.loaded.SaveFailure);
    // A damaged database stops the start: the task types are not read, LastRefreshDate is not set,
    // and the lock stays held in `instance`.
    if (damaged) {
        ShowError(messages, DamagedDatabasePrompt(app.settings), *damaged);
        return StartOutcome::Damaged;
    }
    // Unreadable task types are reported, but the start still continues.
    if (auto failure = LoadTaskTypes(app.db, app.lang))
        ShowError(messages, QStringLiteral("The task types could not be read."), *failure);
    app.LastRefreshDate = clock.today();
    return StartOutcome::Running;
}
