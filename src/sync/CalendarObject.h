#pragma once
// One calendar object of a server collection: a VCALENDAR holding the VTODO of one task.
#include "model/Task.h"
#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>
#include <optional>

struct ParsedObject {
    QString Uid;              // empty when the object holds no VTODO with a UID
    std::optional<Task> Todo; // the task it describes; none when its VTODO cannot be read as one
};
ParsedObject ParseCalendarObject(const QByteArray& ical, const QTimeZone& zone);
// A new object for the task, under `uid`.
QByteArray NewCalendarObject(const Task& task, const QString& uid, const QDateTime& now,
                             const QTimeZone& zone);
// The object with the task written onto its VTODO; everything else in it stays as it is. Empty when
// the object holds no VTODO.
QByteArray UpdatedCalendarObject(const QByteArray& ical, const Task& task, const QDateTime& now,
                                 const QTimeZone& zone);
