#pragma once
#include <QString>
#include <array>

// The user-interface texts, filled once from the language pack: 1 to 223 for the windows and
// messages every pack has, from 301 the texts of the newer desktop services (global shortcuts on
// Wayland, screen readers, desktop notifications).
class LangStrings {
public:
    static constexpr int Count = 400;
    QString operator()(int n) const { return (n >= 1 && n <= Count) ? m_texts[n] : QString(); }
    void set(int n, const QString& text) {
        if (n >= 1 && n <= Count)
            m_texts[n] = text;
    }

private:
    std::array<QString, Count + 1> m_texts;
};
