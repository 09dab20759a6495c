// List file reader: any bytes either fail cleanly or give tasks that write and read back the same.
#include "base/TextFile.h"
#include "model/modTaskLists.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList lines =
        SplitLines(DecodeText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))));
    TaskList tasks;
    if (ParseTaskList(lines, tasks))
        return 0;
    // One round settles what the format cannot hold (modes 3 and 4, a leading empty notes line).
    TaskList settled;
    if (ParseTaskList(SerializeTaskList(tasks), settled))
        std::abort();
    const QStringList written = SerializeTaskList(settled);
    TaskList again;
    if (ParseTaskList(written, again) || SerializeTaskList(again) != written || again.size() != tasks.size())
        std::abort();
    return 0;
}
