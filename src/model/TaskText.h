#pragma once
// A text of a task kept compactly: its UTF-8 bytes in one shared piece of memory behind one pointer. A
// list of a hundred thousand tasks would otherwise hold three strings a task of two bytes a character
// and a header each; the texts are decoded only where they are shown, searched or edited.
#include <QByteArrayView>
#include <QString>
#include <atomic>
#include <compare>

class TaskText {
public:
    TaskText() = default;
    // Deliberately implicit: a task's text is set from and read as a QString everywhere.
    TaskText(const QString& text) : m_block(make(text.toUtf8())) {}
    TaskText(QLatin1StringView text) : TaskText(QString(text)) {}
    TaskText(const char16_t* text) : TaskText(QString::fromUtf16(text)) {}
    TaskText(const char* utf8) : m_block(make(QByteArrayView(utf8))) {}
    // Takes bytes that are known to be UTF-8 (ASCII included) without decoding them.
    static TaskText fromUtf8(QByteArrayView utf8) {
        TaskText t;
        t.m_block = make(utf8);
        return t;
    }
    TaskText(const TaskText& o) noexcept : m_block(o.m_block) {
        if (m_block)
            retain(m_block);
    }
    TaskText(TaskText&& o) noexcept : m_block(o.m_block) { o.m_block = nullptr; }
    TaskText& operator=(TaskText o) noexcept {
        std::swap(m_block, o.m_block);
        return *this;
    }
    ~TaskText() { release(); }

    QString toString() const;
    operator QString() const { return toString(); }
    QByteArrayView utf8() const {
        return m_block ? QByteArrayView(m_block->bytes(), m_block->size) : QByteArrayView();
    }
    QByteArray toUtf8() const { return utf8().toByteArray(); }
    bool isEmpty() const { return !m_block; }
    void clear() { *this = TaskText(); }

    friend bool operator==(const TaskText& a, const TaskText& b) {
        return a.m_block == b.m_block || a.utf8() == b.utf8();
    }
    friend bool operator==(const TaskText& a, const QString& b) { return a.toString() == b; }
    friend bool operator==(const TaskText& a, const char* utf8) { return a.utf8() == QByteArrayView(utf8); }

private:
    friend class TaskTextArena;
    // The bytes follow the header.
    struct Block {
        // Above zero: the count of texts sharing the block, which is an allocation of its own. Below
        // zero: the block lies in a piece of an arena, that many 4-byte steps after the piece's start,
        // and the piece counts its texts.
        std::atomic<int> ref;
        qint32 size;
        const char* bytes() const { return reinterpret_cast<const char*>(this + 1); }
    };
    static Block* make(QByteArrayView utf8);
    static std::atomic<qint64>& arenaCount(const Block* b) noexcept {
        const int steps = b->ref.load(std::memory_order_relaxed);
        return *reinterpret_cast<std::atomic<qint64>*>(const_cast<char*>(reinterpret_cast<const char*>(b)) +
                                                       qint64(steps) * 4);
    }
    static void retain(Block* b) noexcept {
        if (b->ref.load(std::memory_order_relaxed) > 0)
            b->ref.fetch_add(1, std::memory_order_relaxed);
        else
            arenaCount(b).fetch_add(1, std::memory_order_relaxed);
    }
    void release() noexcept;

    Block* m_block = nullptr; // null for the empty text
};

// Texts read together, the tasks of one list file, in shared pieces of memory: reading a hundred
// thousand tasks would otherwise spend much of its time making as many allocations, and their headers.
// A piece goes back when the last of its texts is gone; a text set later has an allocation of its own.
class TaskTextArena {
public:
    // `expected`: about how many bytes the texts will take (see `room`), for the size of the first piece.
    explicit TaskTextArena(qsizetype expected);
    ~TaskTextArena();
    TaskTextArena(const TaskTextArena&) = delete;
    TaskTextArena& operator=(const TaskTextArena&) = delete;
    // What a text of `bytes` bytes takes of a piece.
    static constexpr qsizetype room(qsizetype bytes) {
        return qsizetype(sizeof(TaskText::Block)) + ((bytes + 3) & ~qsizetype(3));
    }
    TaskText fromUtf8(QByteArrayView utf8);

private:
    void startPiece(qsizetype size);
    void closePiece() noexcept;
    char* m_piece = nullptr; // starts with the count of the piece's texts, and this arena's own
    qint64 m_texts = 0;      // made in the piece so far
    qsizetype m_used = 0;
    qsizetype m_prepared = 0; // how much of the piece is brought in for writing
    qsizetype m_size = 0;
    qsizetype m_nextSize = 0;
};
