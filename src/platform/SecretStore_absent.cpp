#include "platform/SecretStore.h"
#include <QMetaObject>
#include <QObject>

namespace {
// Every question is answered "no store", from the event loop as a store would, so that the password
// is asked for once a run.
class AnswersNoStore : public SecretStore {
public:
    void read(const QString&, std::function<void(Answer, const QString&)> done) override {
        QMetaObject::invokeMethod(
            &m_context, [done] { done(Answer::NoStore, {}); }, Qt::QueuedConnection);
    }
    void write(const QString&, const QString&, std::function<void(bool)> done) override {
        QMetaObject::invokeMethod(
            &m_context, [done] { done(false); }, Qt::QueuedConnection);
    }
    void remove(const QString&) override {}

private:
    QObject m_context;
};
} // namespace

std::unique_ptr<SecretStore> AbsentSecretStore() {
    return std::make_unique<AnswersNoStore>();
}
