// The executable's side of what is loaded on first use (see OnDemandTable.h): each function loads the
// module beside the executable once, then calls the module's own. Without the module (a damaged
// installation) each says why as its kind of failure: a sync or a calendar file fails with the
// loader's reason, the password is asked for, nothing is printed.
#include "app/OnDemandTable.h"
#include "ui/ExportDialogs.h"
#include <QCoreApplication>
#include <QLibrary>
#include <QMetaObject>
#include <QObject>

namespace {
struct Module {
    const OnDemandCalls* calls = nullptr;
    QString error;
};

const Module& module() {
    static const Module loaded = [] {
        Module m;
        // Only the module beside the executable: never one found on a search path.
        QLibrary library(QCoreApplication::applicationDirPath() + QStringLiteral("/" DZ_ON_DEMAND_MODULE));
        const auto entry = reinterpret_cast<OnDemandEntry>(library.resolve(DZ_ON_DEMAND_ENTRY));
        if (!entry) {
            m.error = library.errorString();
            return m;
        }
        const OnDemandCalls* calls = entry();
        if (!calls || calls->size != sizeof(OnDemandCalls) || qstrcmp(calls->version, DZ_VERSION) != 0) {
            m.error = library.fileName() + QStringLiteral(" belongs to another version of the program.");
            return m;
        }
        m.calls = calls;
        return m;
    }();
    return loaded;
}

const OnDemandCalls* calls() {
    return module().calls;
}

Failure moduleMissing() {
    return Failure{ErrorCode::FileNotFound, module().error};
}

// Every request fails, later and from the event loop as a network request would.
class UnreachableTransport : public DavTransport {
public:
    void send(const DavRequest&, std::function<void(const DavResponse&)> done) override {
        DavResponse response;
        response.Error = DavError{DavError::Kind::Unreachable, 0, module().error};
        QMetaObject::invokeMethod(
            &m_context, [done, response] { done(response); }, Qt::QueuedConnection);
    }

private:
    QObject m_context;
};

// The desktop's store, made when the password is first read or kept: a start that syncs nothing
// loads nothing for it.
class StoreOnFirstUse : public SecretStore {
public:
    explicit StoreOnFirstUse(const QString& service) : m_service(service) {}
    void read(const QString& key, std::function<void(Answer, const QString&)> done) override {
        store().read(key, std::move(done));
    }
    void write(const QString& key, const QString& secret, std::function<void(bool)> done) override {
        store().write(key, secret, std::move(done));
    }
    void remove(const QString& key) override { store().remove(key); }

private:
    SecretStore& store() {
        if (!m_store)
            m_store = calls() ? calls()->desktopSecretStore(m_service) : AbsentSecretStore();
        return *m_store;
    }
    QString m_service;
    std::unique_ptr<SecretStore> m_store;
};
} // namespace

std::unique_ptr<DavTransport> MakeNetworkTransport(const QString& user, const QString& password) {
    if (!calls())
        return std::make_unique<UnreachableTransport>();
    return calls()->makeNetworkTransport(user, password);
}

std::unique_ptr<SecretStore> DesktopSecretStore(const QString& service) {
    return std::make_unique<StoreOnFirstUse>(service);
}

ParsedObject ParseCalendarObject(const QByteArray& ical, const QTimeZone& zone) {
    return calls() ? calls()->parseCalendarObject(ical, zone) : ParsedObject{};
}

QByteArray NewCalendarObject(const Task& task, const QString& uid, const QDateTime& now,
                             const QTimeZone& zone) {
    return calls() ? calls()->newCalendarObject(task, uid, now, zone) : QByteArray();
}

QByteArray UpdatedCalendarObject(const QByteArray& ical, const Task& task, const QDateTime& now,
                                 const QTimeZone& zone) {
    return calls() ? calls()->updatedCalendarObject(ical, task, now, zone) : QByteArray();
}

MaybeFailure WriteICalendarFile(const QString& path, const QString& listName, const TaskList& tasks,
                                const QDateTime& now) {
    if (!calls())
        return moduleMissing();
    return calls()->writeICalendarFile(path, listName, tasks, now);
}

ICalendarTasks ReadICalendarFile(const QString& path, const QTimeZone& zone) {
    if (!calls())
        return {{}, {}, moduleMissing()};
    return calls()->readICalendarFile(path, zone);
}

MaybeFailure PrintDocument(QWidget* owner, QTextDocument& document, const QString& jobName,
                           ExportDialogs& dialogs) {
    if (!calls())
        return moduleMissing();
    return calls()->printDocument(owner, document, jobName, dialogs);
}

bool SystemExportDialogs::setUpPrinter(QWidget* owner, QPrinter& printer) {
    return calls() && calls()->setUpPrinterInDialog(owner, printer);
}
