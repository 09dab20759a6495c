#include "model/modDatabase.h"
#include "base/modFunctions.h"
#include "localisation/modLanguage.h"
#include "model/modTaskLists.h"
#include "model/modTree.h"

QString ListKey(int listNumber) {
    return QStringLiteral("list") + QString::number(listNumber);
}

int ListNumberFromKey(const QString& key) {
    const auto n = ToInt16(NumericValue(key.mid(4)));
    return n ? *n : 0;
}

bool ListExists(const Database& db, int listNumber) {
    return db.Tree.contains(ListKey(listNumber));
}

QString GetListName(const Database& db, int listNumber) {
    const ListNode* n = db.Tree.find(ListKey(listNumber));
    return n ? n->Name : QString();
}

void EnsureListSlots(Database& db) {
    db.Lists.resize(static_cast<size_t>(std::max(db.HighestListNumber, 0)) + 1);
}

void RemoveTask(Database& db, int taskNumber, int listNumber) {
    TaskList& tasks = db.list(listNumber == 0 ? db.CurrentList : listNumber);
    if (taskNumber >= 1 && static_cast<size_t>(taskNumber) <= tasks.size())
        tasks.erase(tasks.begin() + (taskNumber - 1));
}

QString SupportEmail(const SettingsFile& settings) {
    const QString address = settings.ReadSetting(QStringLiteral("General"), QStringLiteral("SupportEmail"));
    return address.isEmpty() ? QStringLiteral("support@devuzud-irir.example") : address;
}

QString WebSiteAddress(const SettingsFile& settings) {
    const QString address = settings.ReadSetting(QStringLiteral("General"), QStringLiteral("WebSite"));
    return address.isEmpty() ? QStringLiteral("https://devuzud-irir.example/") : address;
}

QString DamagedDatabasePrompt(const SettingsFile& settings) {
    return QStringLiteral("Damaged database, please contact ") + SupportEmail(settings) +
           QStringLiteral(" for further assistance.\r\n\r\nYou can also remove the Database directory in the "
                          "folder with Devuzud Irir, but you will lose all your tasks.");
}

MaybeFailure LoadDatabase(Database& db, const LangStrings& lang, LoadedDatabase& result) {
    result = {};
    if (auto f = LoadTree(db, DataText(lang, 14)))
        return f;
    if (auto f = LoadAllTaskLists(db))
        return f;
    if (db.Tree.isEmpty())
        return std::nullopt;
    const double remembered = RoundHalfEven(NumericValue(
        db.settings.ReadSetting(QStringLiteral("General"), QStringLiteral("DisplayedTaskList"))));
    if (remembered <= 0 || remembered > double(db.Lists.size() - 1)) {
        result.ListToShow = 1;
        return std::nullopt;
    }
    result.ListToShow = int(remembered);
    if (db.Tree.contains(ListKey(result.ListToShow)))
        result.KeyToSelect = ListKey(result.ListToShow);
    return std::nullopt;
}

QVector<int> RemoveFinishedTasks(Database& db, const LangStrings& lang) {
    QVector<int> changed;
    if (db.Lists.size() <= 1)
        return changed;
    qint64 removed = 0;
    for (size_t n = 1; n < db.Lists.size(); ++n) {
        TaskList& tasks = db.Lists[n];
        const auto before = tasks.size();
        std::erase_if(tasks, [](const Task& t) { return t.Done; });
        if (tasks.size() != before) {
            removed += qint64(before - tasks.size());
            SaveTaskList(db, int(n));
            changed.append(int(n));
        }
    }
    db.messages.inform(MsgIcon::Information, AppTitle,
                       QString::number(removed) + QLatin1Char(' ') + lang(156));
    return changed;
}
