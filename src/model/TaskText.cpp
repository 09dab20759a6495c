#include "model/TaskText.h"
#include "platform/FreshMemory.h"
#include <QStringDecoder>
#include <algorithm>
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

namespace {
using ArenaCount = std::atomic<qint64>;

void releaseArena(ArenaCount& count, qint64 references = 1) noexcept {
    if (count.fetch_sub(references, std::memory_order_acq_rel) == references) {
        count.~ArenaCount();
        std::free(&count);
    }
}
} // namespace

void TaskText::release() noexcept {
    if (!m_block)
        return;
    if (m_block->ref.load(std::memory_order_relaxed) < 0) {
        releaseArena(arenaCount(m_block));
    } else if (m_block->ref.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        m_block->~Block();
        std::free(m_block);
    }
    m_block = nullptr;
}

namespace {
// Pieces stay below the size at which the allocator maps memory of its own for them, which goes back
// to the system when freed. Their memory is brought in a part at a time, shortly before it is written.
constexpr qsizetype largestPiece = 64 * 1024;
constexpr qsizetype smallestPiece = 256;
constexpr qsizetype preparedAhead = 32 * 1024;
// While a piece is filled its count holds this much besides the arena's own reference, in place of its
// texts, which are counted in when it is closed: the count is shared between threads, and changing it
// once a text made reading a large list a tenth slower. No piece holds as many texts.
constexpr qint64 fillingReferences = qint64(1) << 40;
} // namespace

TaskTextArena::TaskTextArena(qsizetype expected)
    : m_nextSize(std::clamp(expected + qsizetype(sizeof(ArenaCount)), smallestPiece, largestPiece)) {}

TaskTextArena::~TaskTextArena() {
    closePiece();
}

void TaskTextArena::closePiece() noexcept {
    if (m_piece)
        releaseArena(*reinterpret_cast<ArenaCount*>(m_piece), fillingReferences - m_texts + 1);
    m_piece = nullptr;
}

void TaskTextArena::startPiece(qsizetype size) {
    closePiece();
    m_piece = static_cast<char*>(std::malloc(size_t(size)));
    if (!m_piece)
        throw std::bad_alloc();
    new (m_piece) ArenaCount(1 + fillingReferences);
    m_texts = 0;
    m_used = qsizetype(sizeof(ArenaCount));
    m_prepared = 0;
    m_size = size;
}

TaskText TaskTextArena::fromUtf8(QByteArrayView utf8) {
    const qsizetype needed = room(utf8.size());
    // A text too large for a piece is better off alone.
    if (utf8.isEmpty() || needed > largestPiece - qsizetype(sizeof(ArenaCount)))
        return TaskText::fromUtf8(utf8);
    if (needed > m_size - m_used) {
        startPiece(std::max(m_nextSize, needed + qsizetype(sizeof(ArenaCount))));
        m_nextSize = largestPiece;
    }
    if (m_used + needed > m_prepared) {
        const qsizetype from = std::max(m_prepared, m_used);
        m_prepared = std::min(m_size, from + std::max(preparedAhead, needed));
        PrepareForWriting(m_piece + from, size_t(m_prepared - from));
    }
    auto* b = new (m_piece + m_used) TaskText::Block{{-int(m_used / 4)}, qint32(utf8.size())};
    std::memcpy(m_piece + m_used + sizeof(TaskText::Block), utf8.data(), size_t(utf8.size()));
    m_used += needed;
    ++m_texts;
    TaskText t;
    t.m_block = b;
    return t;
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
