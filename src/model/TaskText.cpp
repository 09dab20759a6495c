#include "model/TaskText.h"
#include <QStringDecoder>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

TaskText::Block* TaskText::make(QByteArrayView utf8) {
    if (utf8.isEmpty())
        return nullptr;
    if (utf8.size() > std::numeric_limits<qint32>::max())
        throw std::bad_alloc(); // a one-line text of gigabytes: no file of ours can hold it anyway
    void* memory = std::malloc(sizeof(Block) + size_t(utf8.size()));
    if (!memory)
        throw std::bad_alloc();
    Block* b = new (memory) Block{{1}, qint32(utf8.size())};
    std::memcpy(reinterpret_cast<char*>(b + 1), utf8.data(), size_t(utf8.size()));
    return b;
}

void TaskText::release() noexcept {
    if (m_block && m_block->ref.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        m_block->~Block();
        std::free(m_block);
    }
    m_block = nullptr;
}

QString TaskText::toString() const {
    const QByteArrayView bytes = utf8();
    // A text may begin with U+FEFF: a plain decode would take it for a signature and drop it.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        return decoder.decode(bytes);
    }
    return QString::fromUtf8(bytes);
}
