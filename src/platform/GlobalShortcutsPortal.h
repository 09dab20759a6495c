#pragma once
// The desktop portal's global shortcuts (org.freedesktop.portal.GlobalShortcuts on the session bus):
// the way a Wayland desktop lets an ordinary program have a global key. The program proposes a
// combination; the desktop may ask the user to confirm or change it, and reports each press.
#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QVariantMap>

class GlobalShortcutsPortal : public QObject {
    Q_OBJECT
public:
    // True when a desktop portal on the session bus offers global shortcuts.
    static bool Offered();

    // The proposed combination in the portal's notation ("CTRL+ALT+s") of a Windows virtual-key code
    // and the modifier sum the settings store; empty for a key it has no name for (the desktop lets
    // the user pick one then).
    static QString Trigger(int virtualKey, int modifiers);

    explicit GlobalShortcutsPortal(QObject* parent = nullptr);
    ~GlobalShortcutsPortal() override;

    // Opens a session and binds the one shortcut of the program to the proposed trigger; the answers
    // come later. False when no portal offers global shortcuts.
    bool Bind(const QString& trigger, const QString& description);
    // Closes the session: the desktop forgets the binding until the next Bind.
    void Release();

signals:
    void activated();

private slots:
    void onSessionCreated(uint response, const QVariantMap& results);
    void onActivated(const QDBusObjectPath& session, const QString& shortcutId, qulonglong timestamp,
                     const QVariantMap& options);

private:
    QString requestPath(const QString& token) const;

    QString m_session;
    QString m_trigger;
    QString m_description;
    QString m_pendingRequest;
};
