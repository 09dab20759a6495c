/*
 * Talks to the desktop portal's GlobalShortcuts interface on the session bus in two asynchronous
 * steps. Bind releases any earlier session, subscribes to the Response signal at the request path
 * predicted from a fresh token, then sends CreateSession. onSessionCreated drops that
 * subscription, keeps the session handle, subscribes to Activated and sends BindShortcuts for the
 * single shortcut kShortcutId. onActivated turns presses for that session and id into activated().
 * Release undoes whichever stage was reached, and the destructor calls it.
 */
#include "platform/GlobalShortcutsPortal.h"
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QRandomGenerator>

namespace {
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
// The one shortcut id the program binds; onActivated ignores presses that carry any other id.
const QString kShortcutId = QStringLiteral("show-window");

// One entry of BindShortcuts' a(sa{sv}).
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};

// Writes one shortcut as a D-Bus structure of a string and a dictionary, the (sa{sv}) element of
// the list BindShortcuts takes; the reader below mirrors it field for field.
QDBusArgument& operator<<(QDBusArgument& a, const PortalShortcut& s) {
    a.beginStructure();
    a << s.id << s.properties;
    a.endStructure();
    return a;
}

const QDBusArgument& operator>>(const QDBusArgument& a, PortalShortcut& s) {
    a.beginStructure();
    a >> s.id >> s.properties;
    a.endStructure();
    return a;
}

// Each request and session gets its own random token, so their object paths do not collide with
// earlier ones on the same connection.
QString Token() {
    return QStringLiteral("dz%1").arg(QRandomGenerator::global()->generate());
}
} // namespace

// Lets QVariant carry PortalShortcut, which QVariant::fromValue in onSessionCreated needs.
Q_DECLARE_METATYPE(PortalShortcut)

bool GlobalShortcutsPortal::Offered() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // Asking for the interface's version is enough: a portal without it answers with an error.
    QDBusMessage call = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << kInterface << QStringLiteral("version");
    // Blocks the caller for up to two seconds; a missing portal service, a missing interface and a
    // timeout all come back as an error reply, and so as false.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 2000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

// Example: virtualKey 'S' (0x53) with modifiers 3 (Alt 1 + Control 2) gives "CTRL+ALT+s"; 0x71
// gives "F2" with its modifiers. The modifier order is always CTRL, ALT, SHIFT, LOGO.
QString GlobalShortcutsPortal::Trigger(int virtualKey, int modifiers) {
    QString key;
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        key = QChar(virtualKey).toLower();
    else if (virtualKey >= 0x70 && virtualKey <= 0x87) // F1 to F24
        key = QStringLiteral("F%1").arg(virtualKey - 0x6F);
    // Arrows, punctuation and other keys give an empty trigger, and onSessionCreated then leaves
    // preferred_trigger out.
    if (key.isEmpty())
        return {};
    QStringList parts;
    if (modifiers & 2)
        parts << QStringLiteral("CTRL");
    if (modifiers & 1)
        parts << QStringLiteral("ALT");
    if (modifiers & 4)
        parts << QStringLiteral("SHIFT");
    if (modifiers & 8)
        parts << QStringLiteral("LOGO");
    parts << key;
    return parts.join(QLatin1Char('+'));
}

// Registering the struct and its list lets QtDBus marshal the a(sa{sv}) argument of BindShortcuts.
GlobalShortcutsPortal::GlobalShortcutsPortal(QObject* parent) : QObject(parent) {
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
}

GlobalShortcutsPortal::~GlobalShortcutsPortal() {
    Release();
}

// Example: unique name ":1.42" becomes "1_42", giving
// /org/freedesktop/portal/desktop/request/1_42/<token>.
QString GlobalShortcutsPortal::requestPath(const QString& token) const {
    // The portal names a request after the caller's unique name without its colon, dots as underscores.
    QString sender = QDBusConnection::sessionBus().baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("%1/request/%2/%3").arg(kPath, sender, token);
}

bool GlobalShortcutsPortal::Bind(const QString& trigger, const QString& description) {
    // Releasing first means a second Bind never leaves an earlier session or pending request
    // subscribed.
    Release();
    if (!Offered())
        return false;
    m_trigger = trigger;
    m_description = description;
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString token = Token();
    // Listening before asking: the answer may come before the call returns.
    m_pendingRequest = requestPath(token);
    bus.connect(kService, m_pendingRequest, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"), this, SLOT(onSessionCreated(uint, QVariantMap)));
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CreateSession"));
    call << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("session_handle_token"), Token()}};
    // The reply is not awaited; true only means the request was sent, and the session arrives
    // later in onSessionCreated.
    bus.asyncCall(call);
    return true;
}

void GlobalShortcutsPortal::onSessionCreated(uint response, const QVariantMap& results) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // A request answers once, so its subscription goes before anything else, on refusal as well.
    bus.disconnect(kService, m_pendingRequest, QStringLiteral("org.freedesktop.portal.Request"),
                   QStringLiteral("Response"), this, SLOT(onSessionCreated(uint, QVariantMap)));
    m_pendingRequest.clear();
    if (response != 0)
        return; // the user or the desktop said no: the hotkey does nothing, as a taken one does
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    // The handle is accepted both as an object path and as a plain string.
    m_session =
        handle.canConvert<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path() : handle.toString();
    if (m_session.isEmpty())
        return;
    // Activated comes from the portal object for any session, so onActivated filters by session
    // handle and id.
    bus.connect(kService, kPath, kInterface, QStringLiteral("Activated"), this,
                SLOT(onActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    QVariantMap properties{{QStringLiteral("description"), m_description}};
    if (!m_trigger.isEmpty())
        properties.insert(QStringLiteral("preferred_trigger"), m_trigger);
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("BindShortcuts"));
    // Arguments: session handle, the one-entry shortcut list, an empty parent-window identifier
    // and options with a fresh handle token; the answer to this request is not listened to.
    call << QVariant::fromValue(QDBusObjectPath(m_session))
         << QVariant::fromValue(QList<PortalShortcut>{{kShortcutId, properties}}) << QString()
         << QVariantMap{{QStringLiteral("handle_token"), Token()}};
    bus.asyncCall(call);
}

void GlobalShortcutsPortal::onActivated(const QDBusObjectPath& session, const QString& shortcutId, qulonglong,
                                        const QVariantMap&) {
    if (session.path() == m_session && shortcutId == kShortcutId)
        emit activated();
}

// Handles three states: a CreateSession still pending, an open session, or neither; clearing both
// strings makes a second call do nothing.
void GlobalShortcutsPortal::Release() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!m_pendingRequest.isEmpty()) {
        bus.disconnect(kService, m_pendingRequest, QStringLiteral("org.freedesktop.portal.Request"),
                       QStringLiteral("Response"), this, SLOT(onSessionCreated(uint, QVariantMap)));
        m_pendingRequest.clear();
    }
    if (m_session.isEmpty())
        return;
    bus.disconnect(kService, kPath, kInterface, QStringLiteral("Activated"), this,
                   SLOT(onActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    bus.asyncCall(QDBusMessage::createMethodCall(
        kService, m_session, QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Close")));
    // Activated is already disconnected, so a press arriving after Close is never emitted.
    m_session.clear();
}
