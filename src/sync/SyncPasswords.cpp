/*
 * Keeps passwords in memory in front of an asynchronous secret store, under one key built from the
 * user and server. get answers from memory first and fills it from the store. set fills memory
 * before the store answers, and forget clears both.
 */
#include "sync/SyncPasswords.h"
#include "settings/SyncAccount.h"

QString SyncPasswords::key(const QString& server, const QString& user) {
    // One secret for each user at each server, whatever way the address was typed.
    const QUrl url = SyncServerUrl(server);
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    // With no port in the address, http takes 80 and any other scheme 443, so typing the default
    // port or leaving it out gives the same key.
    return user + QLatin1Char('@') + url.scheme() + QLatin1String("://") + url.host() + QLatin1Char(':') +
           QString::number(url.port(url.scheme() == QLatin1String("http") ? 80 : 443)) + path;
}

void SyncPasswords::get(const QString& server, const QString& user,
                        std::function<void(std::optional<QString>)> done) {
    const QString k = key(server, user);
    if (auto it = m_memory.constFind(k); it != m_memory.constEnd()) {
        const QString known = *it;
        return done(known);
    }
    m_store->read(k, [this, k, done](SecretStore::Answer answer, const QString& secret) {
        // Any answer other than Found reports no password and caches nothing.
        if (answer != SecretStore::Answer::Found)
            return done(std::nullopt);
        m_memory.insert(k, secret);
        done(secret);
    });
}

void SyncPasswords::set(const QString& server, const QString& user, const QString& password,
                        std::function<void(bool)> done) {
    const QString k = key(server, user);
    m_memory.insert(k, password);
    m_store->write(k, password, std::move(done));
}

void SyncPasswords::forget(const QString& server, const QString& user) {
    const QString k = key(server, user);
    m_memory.remove(k);
    m_store->remove(k);
}
