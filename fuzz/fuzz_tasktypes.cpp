// tasktypes.txt reader: a real file in a temporary folder, read and written back unchanged.
#include "model/modTaskTypes.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    static const Paths paths = [] {
        Paths p = Paths::fromAppDir(dir.path());
        QDir().mkpath(p.DatabaseDir);
        QDir().mkpath(p.FailSafeDir);
        return p;
    }();
    static SettingsFile settings(paths.SettingsPath);
    static LangStrings lang;
    QFile f(paths.DatabaseDir + QStringLiteral("tasktypes.txt"));
    if (!f.open(QIODevice::WriteOnly))
        std::abort();
    f.write(reinterpret_cast<const char*>(data), qint64(size));
    f.close();
    Database db(paths, settings);
    if (LoadTaskTypes(db, lang))
        std::abort();
    const QStringList types = db.TaskTypes;
    if (SaveTaskTypes(db) || LoadTaskTypes(db, lang))
        std::abort();
    // Only an empty list of types comes back as one empty type.
    if (db.TaskTypes != types && !(types.isEmpty() && db.TaskTypes == QStringList{QString()}))
        std::abort();
    return 0;
}
