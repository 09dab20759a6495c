// iCalendar reader: any bytes as an .ics file; the tasks read are written as a calendar of our own and
// must read back, all of them.
#include "sync/ICalendarFile.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QTimeZone zone = QTimeZone::utc();
    const ICalendarTasks read =
        ReadICalendar(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), zone);
    if (read.Damaged && (!read.Tasks.empty() || !read.Unreadable.isEmpty()))
        std::abort();
    const TaskList tasks(read.Tasks.begin(), read.Tasks.end());
    const ICalendarTasks again = ReadICalendar(
        ICalendarOfList(QStringLiteral("fuzz"), tasks, QDateTime::fromSecsSinceEpoch(0, zone), zone), zone);
    if (again.Damaged || again.Tasks.size() != tasks.size() || !again.Unreadable.isEmpty())
        std::abort();
    return 0;
}
