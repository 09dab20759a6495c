// List file reader: any bytes either fail cleanly or give tasks that write and read back the same, and
// reading the bytes directly gives what reading the decoded lines gives.
#include "base/TextFile.h"
#include "model/modTaskLists.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TaskList tasks, direct;
    const auto failure = ParseTaskList(SplitLines(DecodeText(bytes)), tasks);
    const auto directFailure = ParseListFile(bytes, direct);
    if (failure.has_value() != directFailure.has_value() ||
        (failure && failure->Description != directFailure->Description) || (!failure && direct != tasks))
        std::abort();
    if (failure)
        return 0;
    // One round settles what the format cannot hold (modes 3 and 4, a leading empty notes line).
    TaskList settled;
    if (ParseTaskList(SerializeTaskList(tasks), settled))
        std::abort();
    const QStringList written = SerializeTaskList(settled);
    TaskList again;
    if (ParseTaskList(written, again) || SerializeTaskList(again) != written || again.size() != tasks.size())
        std::abort();
    // Saving writes the bytes straight from the tasks: they must be those of the lines.
    if (ListFileBytes(settled) != TextFileBytes(written))
        std::abort();
    return 0;
}
