#pragma once
// Shared test fixtures: a temporary data folder with a database (TempApp), and reading and writing the
// files of a test.
#include "ScriptedMessages.h"
#include "base/Clock.h"
#include "base/Paths.h"
#include "localisation/modLanguage.h"
#include "model/Database.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// The bytes of a file; empty when it cannot be read.
inline QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes a test's input file, making its folder first; a write that fails fails the test.
inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    QVERIFY2(f.write(bytes) == bytes.size() && f.flush(), qPrintable(path));
}

// A database in memory only (no folder, no settings file), for what reads tasks and writes nothing:
// list slots 1..highest, the tree empty until lists are added.
struct MemoryDatabase {
    Paths paths;
    SettingsFile settings{QString()};
    Database db{paths, settings};

    explicit MemoryDatabase(int highest = 0) {
        db.Lists.resize(size_t(highest) + 1);
        db.HighestListNumber = highest;
    }
    // A root list of the tree, after those added before, holding these tasks.
    void addList(int number, const QString& name, TaskList tasks = {}) {
        db.Tree.append(ListKey(number), name, 0);
        db.list(number) = std::move(tasks);
    }
};

// A temporary application directory with its data folders, a settings file and a database on it.
struct TempApp {
    QTemporaryDir dir;
    Paths paths = Paths::fromAppDir(dir.path());
    SettingsFile settings{paths.SettingsPath};
    ScriptedMessages messages;
    Database db{paths, settings};

    TempApp() {
        QDir().mkpath(paths.DatabaseDir);
        QDir().mkpath(paths.FailSafeDir);
    }
    QByteArray read(const QString& path) const { return ReadFile(path); }
    QByteArray readDb(const QString& name) const { return read(paths.DatabaseDir + name); }
    void write(const QString& path, const QByteArray& bytes) const { WriteFile(path, bytes); }
    void writeDb(const QString& name, const QByteArray& bytes) const {
        write(paths.DatabaseDir + name, bytes);
    }
    bool existsDb(const QString& name) const { return QFile::exists(paths.DatabaseDir + name); }
};

// Joins lines with CR LF after each, as the program writes its files.
inline QByteArray crlf(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines)
        out += l.toUtf8() + "\r\n";
    return out;
}
