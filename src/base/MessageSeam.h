#pragma once
// Every question and message box of the program goes through this seam, so that tests can answer them.
#include <QString>

enum class MsgIcon { None, Information, Warning, Question, Error };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

class MessageSeam {
public:
    virtual ~MessageSeam() = default;
    virtual MsgAnswer ask(MsgIcon icon, MsgButtons buttons, const QString& title, const QString& text) = 0;
    void inform(MsgIcon icon, const QString& title, const QString& text) {
        ask(icon, MsgButtons::Ok, title, text);
    }
};

// The title of every message box that is not an error.
inline const QString AppTitle = QStringLiteral("Devuzud Irir");
