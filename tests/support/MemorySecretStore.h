#pragma once
// A secret store in memory that answers at once, or one that says there is no store at all: the
// desktop's store and its absence, for tests that count what was asked and kept.
#include "platform/SecretStore.h"
#include <QHash>

class MemorySecretStore : public SecretStore {
public:
    bool present = true;
    QHash<QString, QString> secrets;
    int reads = 0;
    void read(const QString& key, std::function<void(Answer, const QString&)> done) override {
        ++reads;
        if (!present)
            return done(Answer::NoStore, {});
        if (!secrets.contains(key))
            return done(Answer::NotFound, {});
        done(Answer::Found, secrets.value(key));
    }
    void write(const QString& key, const QString& secret, std::function<void(bool)> done) override {
        if (present)
            secrets.insert(key, secret);
        done(present);
    }
    void remove(const QString& key) override { secrets.remove(key); }
};
