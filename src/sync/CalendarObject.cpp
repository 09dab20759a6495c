/*
 * Reads, creates and rewrites the calendar object that holds one task, using libical trees owned
 * by IcalComponent handles. Parsing and updating both find the task with firstTodo, which accepts
 * a bare VTODO or the first VTODO under a root. Every write goes through stamp first, so the
 * object carries the current time, and then through WriteTaskToTodo. An update is turned back into
 * text by CalendarText together with the text it was read from.
 */
#include "sync/CalendarObject.h"
#include "sync/CalendarText.h"
#include "sync/IcalHandles.h"
#include "sync/TodoMapping.h"

namespace {
// Whole seconds only: any milliseconds of `now` are dropped before the time is made UTC.
icaltimetype utc(const QDateTime& now) {
    return icaltime_from_timet_with_zone(time_t(now.toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());
}

// Every DTSTAMP and LAST-MODIFIED is removed before one of each is added, so an object that
// arrived with duplicates leaves with exactly one. The loop asks for the first property again each
// time because the one it removed has been freed.
void stamp(icalcomponent* todo, const QDateTime& now) {
    for (icalproperty_kind kind : {ICAL_DTSTAMP_PROPERTY, ICAL_LASTMODIFIED_PROPERTY})
        while (icalproperty* p = icalcomponent_get_first_property(todo, kind)) {
            icalcomponent_remove_property(todo, p);
            icalproperty_free(p);
        }
    icalcomponent_add_property(todo, icalproperty_new_dtstamp(utc(now)));
    icalcomponent_add_property(todo, icalproperty_new_lastmodified(utc(now)));
}

// A failed parse gives a null root, which comes back as null.
icalcomponent* firstTodo(icalcomponent* root) {
    if (!root)
        return nullptr;
    if (icalcomponent_isa(root) == ICAL_VTODO_COMPONENT)
        return root;
    return icalcomponent_get_first_component(root, ICAL_VTODO_COMPONENT);
}
} // namespace

ParsedObject ParseCalendarObject(const QByteArray& ical, const QTimeZone& zone) {
    ParsedObject out;
    IcalComponent root(icalparser_parse_string(ical.constData()));
    icalcomponent* todo = firstTodo(root.get());
    if (!todo)
        return out;
    if (const char* uid = icalcomponent_get_uid(todo))
        out.Uid = QString::fromUtf8(uid);
    // A VTODO without a UID gives no task at all, even when its content could be read.
    if (!out.Uid.isEmpty())
        out.Todo = TaskFromTodo(todo, zone);
    return out;
}

QByteArray NewCalendarObject(const Task& task, const QString& uid, const QDateTime& now,
                             const QTimeZone& zone) {
    IcalComponent calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Devuzud//Devuzud Irir//EN"));
    icalcomponent* todo = icalcomponent_new_vtodo();
    icalcomponent_add_property(todo, icalproperty_new_uid(uid.toUtf8().constData()));
    // CREATED is written only here; an update keeps whatever the object already had.
    icalcomponent_add_property(todo, icalproperty_new_created(utc(now)));
    stamp(todo, now);
    WriteTaskToTodo(todo, task, now, zone);
    icalcomponent_add_component(calendar.get(), todo);
    return IcalTextOf(calendar.get());
}

QByteArray UpdatedCalendarObject(const QByteArray& ical, const Task& task, const QDateTime& now,
                                 const QTimeZone& zone) {
    IcalComponent root(icalparser_parse_string(ical.constData()));
    icalcomponent* todo = firstTodo(root.get());
    // Text libical cannot parse gives a null root and so ends here too.
    if (!todo)
        return {};
    stamp(todo, now);
    WriteTaskToTodo(todo, task, now, zone);
    // Passing the original text lets components libical dropped while parsing be put back.
    return CalendarText(root.get(), ical);
}
