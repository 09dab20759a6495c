#include "platform/DesktopNotifications.h"

// Windows has no freedesktop notification service: the reminder windows alone tell of a reminder.
DesktopNotifications::DesktopNotifications(QObject* parent) : QObject(parent) {}

quint64 DesktopNotifications::Show(const QString&, const QString&, const Actions&) {
    return ++m_lastHandle;
}

void DesktopNotifications::Close(quint64) {}

void DesktopNotifications::onActionInvoked(uint, const QString&) {}

void DesktopNotifications::onClosed(uint, uint) {}

void DesktopNotifications::forget(quint64) {}
