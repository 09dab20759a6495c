#pragma once
#include <QString>
#include <array>

// The user-interface texts, numbered 1 to 224, filled once from the language pack.
class LangStrings {
public:
    static constexpr int Count = 224;
    QString operator()(int n) const { return (n >= 1 && n <= Count) ? m_texts[n] : QString(); }
    void set(int n, const QString& text) {
        if (n >= 1 && n <= Count)
            m_texts[n] = text;
    }

private:
    std::array<QString, Count + 1> m_texts;
};
