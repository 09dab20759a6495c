// tree.txt reader: any bytes either fail cleanly or give a tree that writes and reads back the same.
#include "base/TextFile.h"
#include "model/modTree.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList lines =
        SplitLines(DecodeText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))));
    ListTree tree;
    int highest = 0;
    if (ParseTree(lines, tree, highest))
        return 0;
    const QStringList written = SerializeTree(tree);
    ListTree again;
    int highestAgain = 0;
    if (ParseTree(written, again, highestAgain) || SerializeTree(again) != written || highestAgain != highest)
        std::abort();
    return 0;
}
