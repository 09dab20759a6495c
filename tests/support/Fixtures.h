#pragma once
// Shared test fixtures: scripted message boxes and a temporary data directory with real files.
#include "base/MessageSeam.h"
#include "base/Paths.h"
#include "model/Database.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <deque>

// Answers message boxes from a queue (Yes/Ok by default) and records what was shown.
class ScriptedMessages : public MessageSeam {
public:
    struct Shown {
        MsgIcon icon;
        MsgButtons buttons;
        QString title;
        QString text;
    };
    std::vector<Shown> shown;
    std::deque<MsgAnswer> answers;

    MsgAnswer ask(MsgIcon icon, MsgButtons buttons, const QString& title, const QString& text) override {
        shown.push_back({icon, buttons, title, text});
        if (!answers.empty()) {
            const MsgAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Yes;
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
    QByteArray read(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QByteArray readDb(const QString& name) const { return read(paths.DatabaseDir + name); }
    void write(const QString& path, const QByteArray& bytes) const {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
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
