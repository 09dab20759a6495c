// Any bytes may arrive as a language pack: reading them must never crash, and what is read must be
// consistent with the rules every caller relies on.
#include "localisation/modLanguage.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const LanguagePack pack = ParseLanguagePack(bytes);
    // Every report has its failure, and a rejected pack carries nothing.
    if (pack.Errors.size() != pack.Failures.size())
        std::abort();
    if (!pack.Loaded && (!pack.Captions.isEmpty() || !pack.Tooltips.isEmpty() || pack.Errors.size() != 1))
        std::abort();
    return 0;
}
