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
            m_block->ref.fetch_add(1, std::memory_order_relaxed);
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
    // The bytes follow the header in the same allocation.
    struct Block {
        std::atomic<int> ref;
        qint32 size;
        const char* bytes() const { return reinterpret_cast<const char*>(this + 1); }
    };
    static Block* make(QByteArrayView utf8);
    void release() noexcept;

    Block* m_block = nullptr; // null for the empty text
};
