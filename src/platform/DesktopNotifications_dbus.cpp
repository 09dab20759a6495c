#include "platform/DesktopNotifications.h"
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// The program's name and picture as its launcher names them.
const QString kAppName = QStringLiteral("Devuzud Irir");
const QString kIcon = QStringLiteral("devuzud-irir");

QDBusMessage call(const QString& method) {
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}
} // namespace

DesktopNotifications::DesktopNotifications(QObject* parent) : QObject(parent) {
    // Without an address the bus library gives up at once (no bus is started for us).
    QDBusConnection bus = QDBusConnection::sessionBus();
    m_connected = bus.isConnected();
    if (!m_connected)
        return;
    bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(uint, QString)));
    bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(onClosed(uint, uint)));
}

quint64 DesktopNotifications::Show(const QString& summary, const QString& body, const Actions& actions) {
    const quint64 handle = ++m_lastHandle;
    if (!m_connected)
        return handle;
    QStringList pairs;
    for (const auto& [key, label] : actions)
        pairs << key << label;
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("net.devuzud.irir"));
    hints.insert(QStringLiteral("category"), QStringLiteral("im.received"));
    QDBusMessage notify = call(QStringLiteral("Notify"));
    notify << kAppName << uint(0) << kIcon << summary << body << pairs << hints << int(0); // 0: never expires
    m_pending.insert(handle);
    // The answer comes later; a missing service answers with an error at once, which is dropped.
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(notify), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, handle](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        m_pending.remove(handle);
        const bool closeNow = m_closeSoon.remove(handle);
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isError())
            return;
        const uint id = reply.value();
        if (closeNow) {
            QDBusMessage close = call(QStringLiteral("CloseNotification"));
            close << id;
            QDBusConnection::sessionBus().asyncCall(close);
            return;
        }
        m_ids.insert(handle, id);
        m_handles.insert(id, handle);
    });
    return handle;
}

void DesktopNotifications::Close(quint64 handle) {
    if (!m_connected)
        return;
    const auto it = m_ids.constFind(handle);
    if (it == m_ids.constEnd()) {
        // Still on its way: closed when the service has given it an id.
        if (m_pending.contains(handle))
            m_closeSoon.insert(handle);
        return;
    }
    QDBusMessage close = call(QStringLiteral("CloseNotification"));
    close << *it;
    QDBusConnection::sessionBus().asyncCall(close);
    forget(handle);
}

void DesktopNotifications::onActionInvoked(uint id, const QString& key) {
    // Every program's notifications share the signal: only ours are answered. Not every service takes
    // the notification away after an action: whoever answers it closes it.
    if (const auto it = m_handles.constFind(id); it != m_handles.constEnd())
        emit actionInvoked(*it, key);
}

void DesktopNotifications::onClosed(uint id, uint) {
    if (const auto it = m_handles.constFind(id); it != m_handles.constEnd())
        forget(*it);
}

void DesktopNotifications::forget(quint64 handle) {
    if (const auto it = m_ids.constFind(handle); it != m_ids.constEnd()) {
        m_handles.remove(*it);
        m_ids.erase(it);
    }
}
