#pragma once
// The iCalendar text of a calendar object as this program writes it to a server: libical's text,
// mended where libical falls short of what other clients keep and read.
#include <QByteArray>
#include <libical/ical.h>

// The text of `root`. The categories of each component are written as one property (libical splits a
// list of categories into a property each, and some clients cannot read more than one). Components
// libical does not know, which it reads but never writes (X- components among them), are put back
// from `original`, the text `root` was read from, at the end of the component that held them.
QByteArray CalendarText(icalcomponent* root, const QByteArray& original = {});
