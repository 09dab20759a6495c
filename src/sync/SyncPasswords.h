#pragma once
// The account's password: kept in the desktop's secret store, and for the run in memory only, so that
// a desktop without a store asks for it once a run. Never written to a file of ours, never logged.
#include "platform/SecretStore.h"
#include <QHash>
#include <functional>
#include <memory>
#include <optional>

class SyncPasswords {
public:
    explicit SyncPasswords(std::unique_ptr<SecretStore> store) : m_store(std::move(store)) {}

    // The password of the user at the server: from memory, else from the store; nothing when neither
    // has it (the caller asks the user).
    void get(const QString& server, const QString& user, std::function<void(std::optional<QString>)> done);
    // Keeps the password for the run and offers it to the store; `done` says whether the store took it.
    void set(const QString& server, const QString& user, const QString& password,
             std::function<void(bool)> done);
    // Forgets it here and in the store (a wrong password, an account changed).
    void forget(const QString& server, const QString& user);
    // Whether the user was already asked this run (and said no): a background sync asks only once.
    bool asked() const { return m_asked; }
    void setAsked() { m_asked = true; }

private:
    static QString key(const QString& server, const QString& user);
    std::unique_ptr<SecretStore> m_store;
    QHash<QString, QString> m_memory;
    bool m_asked = false;
};
