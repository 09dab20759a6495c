#pragma once
// The message box fake every test uses: it answers from a queue and records what was shown. Header-only
// and free of widgets, so that core tests can use it.
#include "base/MessageSeam.h"
#include <deque>
#include <functional>
#include <vector>

// Answers message boxes from a queue (Yes/Ok by default) and records what was shown.
class ScriptedMessages : public MessageSeam {
public:
    struct Shown {
        MsgIcon icon;
        MsgButtons buttons;
        QString title;
        QString text;
    };
    std::vector<Shown> shown;
    std::deque<MsgAnswer> answers;
    // Called as each message comes up, so that a test can see what the windows showed at that moment.
    std::function<void(const Shown&)> onShow;

    MsgAnswer ask(MsgIcon icon, MsgButtons buttons, const QString& title, const QString& text) override {
        shown.push_back({icon, buttons, title, text});
        if (onShow)
            onShow(shown.back());
        if (!answers.empty()) {
            const MsgAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Yes;
    }
};
