#pragma once
// Owning handles and text of libical components.
#include <QByteArray>
#include <libical/ical.h>
#include <memory>

struct IcalComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using IcalComponent = std::unique_ptr<icalcomponent, IcalComponentFree>;

// The iCalendar text of a component and everything in it.
inline QByteArray IcalTextOf(icalcomponent* c) {
    char* text = icalcomponent_as_ical_string_r(c);
    QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
}
