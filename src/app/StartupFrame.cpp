#include "app/StartupFrame.h"
#include "base/RestoreMarker.h"
#include "localisation/modLanguage.h"
#include "model/modFailSafe.h"
#include "model/modTaskTypes.h"
#include "settings/FontScript.h"
#include <QDir>

bool CommandLineSaysMinimized(const QStringList& arguments) {
    return arguments.join(QLatin1Char(' ')).contains(QLatin1String("minimized"), Qt::CaseInsensitive);
}

int SortColumnFromSetting(const QString& value) {
    const double v = NumericValue(value);
    return (v > 0 && v <= 4) ? int(RoundHalfEven(v)) : 1;
}

bool TakeInstanceLock(const Paths& paths, std::unique_ptr<SingleInstance>& instance) {
    instance = std::make_unique<SingleInstance>(paths.AppDir + QStringLiteral(".devuzud-irir.lock"));
    if (instance->acquire())
        return true;
    instance.reset();
    WriteRestoreMarker(paths.RestoreMarkerFile);
    return false;
}

StartOutcome RunStartupFrame(AppState& app, MessageSeam& messages, const Clock& clock,
                             std::unique_ptr<SingleInstance>& instance) {
    const Paths& paths = app.paths;
    // The process entry may have taken the lock already, before it had a display.
    if (!instance && !TakeInstanceLock(paths, instance))
        return StartOutcome::HandedOver;
    app.IsStarting = true;
    app.StartedHidden = true;
    app.IsExiting = false;
    for (const QString& dir :
         {paths.AppDir + QStringLiteral("database"), paths.AppDir + QStringLiteral("failsafe")})
        if (!DirExists(dir))
            QDir().mkpath(dir);
    app.OpenDialogCount = 0;

    app.pack = LoadLanguagePack(paths.LanguagePack);
    const LanguagePack& pack = app.pack;
    app.lang = pack.Strings;
    for (qsizetype i = 0; i < pack.Errors.size(); ++i)
        ShowError(messages, pack.Errors[i],
                  i < pack.Failures.size() ? pack.Failures[i]
                                           : Failure{ErrorCode::BadData, paths.LanguagePack});

    if (!FileExists(paths.SettingsPath))
        CreateDefaultSettings(app.settings, messages);
    AskRestoreInterruptedSave(paths, app.settings, messages, app.lang);

    const auto general = [&](const char* key) {
        return app.settings.ReadSetting("General", QString::fromLatin1(key));
    };
    app.view.SortColumn = SortColumnFromSetting(general("Sort"));
    app.view.SortAscending = NumericValue(general("SortDescending")) == 0.0;
    app.view.Colors = LoadColorSettings(app.settings);
    app.db.GrayDoneListsOn = app.view.Colors.GrayDoneListsOn;
    app.view.UnfinishedFirst = IsSwitchOn(general("UnfinnishedAlwaysFirst"));
    app.InterfaceFont = InterfaceFontFromSetting(general("Font"));
    app.FontScript = FontScriptFromSetting(general("Charset"));

    if (auto failure = LoadDatabase(app.db, app.lang, app.loaded)) {
        ShowError(messages, DamagedDatabasePrompt(app.settings), *failure);
        return StartOutcome::Damaged;
    }
    if (auto failure = LoadTaskTypes(app.db, app.lang))
        ShowError(messages, QStringLiteral("The task types could not be read."), *failure);
    app.LastRefreshDate = clock.today();
    app.LastChildListIcon = 2;
    return StartOutcome::Running;
}
