#include "sync/ICalendarFile.h"
#include "base/TextFile.h"
#include "sync/IcalHandles.h"
#include "sync/TodoMapping.h"
#include <QFileInfo>
#include <QUuid>
#include <memory>

namespace {
using Component = IcalComponent;

// Larger than any list this program keeps; a bigger file is refused before libical holds it whole.
constexpr qint64 MaxCalendarBytes = 64 * 1024 * 1024;

// Names a VTODO that could not be read in the message: its summary, its UID or its place in the file.
QString NameOfTodo(icalcomponent* todo, int place) {
    // Summary first, then UID: the first one that is non-empty after whitespace is collapsed, cut
    // to 200 characters. Otherwise the name is "VTODO 3" for the third VTODO of the file.
    for (icalproperty_kind kind : {ICAL_SUMMARY_PROPERTY, ICAL_UID_PROPERTY})
        if (icalproperty* p = icalcomponent_get_first_property(todo, kind)) {
            const QString text = QString::fromUtf8(icalproperty_get_value_as_string(p)).simplified();
            if (!text.isEmpty())
                return text.left(200);
        }
    return QStringLiteral("VTODO ") + QString::number(place);
}

void ReadCalendar(icalcomponent* calendar, const QTimeZone& zone, ICalendarTasks& out, int& place) {
    for (icalcomponent* todo = icalcomponent_get_first_component(calendar, ICAL_VTODO_COMPONENT); todo;
         todo = icalcomponent_get_next_component(calendar, ICAL_VTODO_COMPONENT)) {
        // Counted before use, so the first VTODO is 1, and counted for readable VTODOs too.
        ++place;
        if (std::optional<Task> t = TaskFromTodo(todo, zone))
            out.Tasks.push_back(std::move(*t));
        else
            out.Unreadable << NameOfTodo(todo, place);
    }
}

// No tasks and no unreadable names, only a BadData failure carrying the reason.
ICalendarTasks DamagedCalendar(const QString& why) {
    return {{}, {}, Failure{ErrorCode::BadData, why}};
}
} // namespace

QByteArray ICalendarOfList(const QString& listName, const TaskList& tasks, const QDateTime& now,
                           const QTimeZone& zone) {
    Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Devuzud//Devuzud Irir//EN"));
    // One DTSTAMP, in UTC, is shared by every VTODO of the export.
    const icaltimetype stamp =
        icaltime_from_timet_with_zone(time_t(now.toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());
    // A fixed namespace makes the UIDs of one list's export the same each time.
    const QUuid space(QStringLiteral("{5b1d3c0e-8f52-4e1a-9a57-6c2f3c9d7e41}"));
    for (size_t i = 0; i < tasks.size(); ++i) {
        const Task& t = tasks[i];
        icalcomponent* todo = icalcomponent_new_vtodo();
        // For list "Home", second task "Milk", the key is "Home\n2\nMilk". A task keeps its UID
        // across exports only while its list name, position and text stay the same. Two equal
        // texts at different positions get different UIDs.
        const QString key =
            listName + QLatin1Char('\n') + QString::number(i + 1) + QLatin1Char('\n') + t.Text;
        const QString uid = QUuid::createUuidV5(space, key).toString(QUuid::WithoutBraces);
        icalcomponent_add_property(todo, icalproperty_new_uid(uid.toUtf8().constData()));
        icalcomponent_add_property(todo, icalproperty_new_dtstamp(stamp));
        icalcomponent_add_property(todo, icalproperty_new_priority(TodoPriorityOf(t.Priority)));
        WriteTaskToTodo(todo, t, now, zone);
        icalcomponent_add_component(calendar.get(), todo);
    }
    return IcalTextOf(calendar.get());
}

MaybeFailure WriteICalendarFile(const QString& path, const QString& listName, const TaskList& tasks,
                                const QDateTime& now) {
    // The file is written whole or not at all.
    return WriteFileAtomically(path, ICalendarOfList(listName, tasks, now));
}

ICalendarTasks ReadICalendar(const QByteArray& bytes, const QTimeZone& zone) {
    // Checked before any copy of the bytes is made.
    if (bytes.size() > MaxCalendarBytes)
        return DamagedCalendar(QStringLiteral("The file is too large for a calendar."));
    const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    // Leading whitespace and lower case are accepted, since the text is trimmed and upper-cased
    // first. A NUL byte is refused because the text reaches libical as a C string, which would end
    // at the NUL.
    if (!text.trimmed().left(15).toUpper().startsWith("BEGIN:VCALENDAR") || text.contains('\0'))
        return DamagedCalendar(QStringLiteral("The file does not begin as a calendar."));
    // libical gives nothing for a text whose components are not all closed (a file cut short).
    Component root(icalparser_parse_string(text.constData()));
    if (!root)
        return DamagedCalendar(QStringLiteral("The calendar is incomplete or damaged."));
    ICalendarTasks out;
    int place = 0;
    // A root that is itself a VCALENDAR is read directly. Otherwise each VCALENDAR child is read
    // in order, sharing the place counter.
    if (icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
        ReadCalendar(root.get(), zone, out, place);
    } else {
        for (icalcomponent* c = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT); c;
             c = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT))
            ReadCalendar(c, zone, out, place);
    }
    return out;
}

ICalendarTasks ReadICalendarFile(const QString& path, const QTimeZone& zone) {
    // Checked before reading. A missing file gives size 0 here and fails in ReadBytes instead.
    if (QFileInfo(path).size() > MaxCalendarBytes)
        return DamagedCalendar(QStringLiteral("The file is too large for a calendar."));
    QByteArray bytes;
    // A read failure is passed on unchanged, with no tasks.
    if (MaybeFailure f = ReadBytes(path, bytes))
        return {{}, {}, f};
    return ReadICalendar(bytes, zone);
}
