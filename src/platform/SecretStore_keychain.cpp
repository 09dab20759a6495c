/*
 * Keeps secrets through QtKeychain jobs under one service name. Each call creates a job owned by
 * m_jobs, sets its key, auto-deletion and no insecure fallback in prepare, then starts it; the
 * job's finished signal carries the answer back to the caller.
 */
#include "platform/SecretStore.h"
#include <qt6keychain/keychain.h>

namespace {
class KeychainStore : public SecretStore {
public:
    explicit KeychainStore(QString service) : m_service(std::move(service)) {}

    void read(const QString& key, std::function<void(Answer, const QString&)> done) override {
        auto* job = new QKeychain::ReadPasswordJob(m_service, &m_jobs);
        prepare(job, key);
        QObject::connect(job, &QKeychain::Job::finished, [job, done](QKeychain::Job*) {
            switch (job->error()) {
            case QKeychain::NoError:
                // Only NoError means found and EntryNotFound means not found; every other job
                // error (no backend, access refused, locked store) is reported as NoStore.
                return done(Answer::Found, job->textData());
            case QKeychain::EntryNotFound:
                return done(Answer::NotFound, {});
            default:
                return done(Answer::NoStore, {});
            }
        });
        job->start();
    }
    void write(const QString& key, const QString& secret, std::function<void(bool)> done) override {
        auto* job = new QKeychain::WritePasswordJob(m_service, &m_jobs);
        prepare(job, key);
        job->setTextData(secret);
        QObject::connect(job, &QKeychain::Job::finished,
                         [job, done](QKeychain::Job*) { done(job->error() == QKeychain::NoError); });
        job->start();
    }
    // No callback: the outcome of removal is not reported.
    void remove(const QString& key) override {
        auto* job = new QKeychain::DeletePasswordJob(m_service, &m_jobs);
        prepare(job, key);
        job->start();
    }

private:
    // Must run before start, as the job reads its key and fallback setting once started.
    static void prepare(QKeychain::Job* job, const QString& key) {
        job->setKey(key);
        job->setAutoDelete(true);
        // Never a plain-text file in place of a store that is not there.
        job->setInsecureFallback(false);
    }
    QString m_service;
    QObject m_jobs; // the jobs under way go with the store, and so never answer after it
};
} // namespace

std::unique_ptr<SecretStore> DesktopSecretStore(const QString& service) {
    return std::make_unique<KeychainStore>(service);
}
