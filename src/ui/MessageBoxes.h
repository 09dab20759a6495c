#pragma once
#include "base/MessageSeam.h"

// The program's real message boxes.
class MessageBoxes : public MessageSeam {
public:
    MsgAnswer ask(MsgIcon icon, MsgButtons buttons, const QString& title, const QString& text) override;
};
