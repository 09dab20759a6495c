// Syncs list 1 of a data folder once with a collection and ends: the process that the kill test stops
// at random moments. Arguments: data folder, collection URL, user, password.
#include "model/modDatabase.h"
#include "settings/SettingsFile.h"
#include "sync/SyncRun.h"
#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    const Paths paths = Paths::fromAppDir(args[1]);
    SettingsFile settings(paths.SettingsPath);
    Database db(paths, settings);
    LoadedDatabase loaded;
    if (LoadDatabase(db, LangStrings(), loaded))
        return 3;
    NetworkTransport transport(args[3], args[4]);
    CalDavClient client(transport);
    int code = 1;
    SyncList(db, 1, QUrl(args[2]), client, SyncSettings{"Conflict: %1", QDateTime::currentDateTime()},
             [&](const SyncOutcome& out) {
                 code = out.Error || out.StateFailure || !out.Change.Failures.empty() ? 1 : 0;
                 app.quit();
             });
    app.exec();
    return code;
}
