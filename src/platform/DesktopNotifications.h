#pragma once
// The desktop's notifications (org.freedesktop.Notifications on the session bus): a short message with
// buttons, shown by the desktop in its own place. Every call is asynchronous: without a session bus or
// without a notification service nothing shows and nothing waits.
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <utility>
#include <vector>

class DesktopNotifications : public QObject {
    Q_OBJECT
public:
    // Action key and the text of its button.
    using Actions = std::vector<std::pair<QString, QString>>;

    explicit DesktopNotifications(QObject* parent = nullptr);

    // Asks the desktop to show a notification that stays until it is answered or closed. Returns the
    // handle that actionInvoked and Close use, also when no service is there to show it: 1 for the
    // first, then counting up.
    quint64 Show(const QString& summary, const QString& body, const Actions& actions);
    // Takes the notification away; nothing for one already gone.
    void Close(quint64 handle);

signals:
    // The user chose the action with this key on the notification of this handle.
    void actionInvoked(quint64 handle, const QString& key);

private slots:
    void onActionInvoked(uint id, const QString& key);
    void onClosed(uint id, uint reason);

private:
    void forget(quint64 handle);

    bool m_connected = false;
    quint64 m_lastHandle = 0;
    QHash<quint64, uint> m_ids;     // handle -> the service's id, once it has answered
    QHash<uint, quint64> m_handles; // the service's id -> handle
    QSet<quint64> m_pending;        // sent, the service's answer still to come
    QSet<quint64> m_closeSoon;      // closed before the service answered: closed when it does
};
