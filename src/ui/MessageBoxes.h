#pragma once
#include "base/MessageSeam.h"
#include <QPointer>
#include <QWidget>

// The program's real message boxes. Each is owned by the window it speaks for, so it opens centred
// on it: the window the user is working in (a modal dialog first), or else the main window.
class MessageBoxes : public MessageSeam {
public:
    MsgAnswer ask(MsgIcon icon, MsgButtons buttons, const QString& title, const QString& text) override;
    // The owner when no window of the program is active (a reminder firing in the background).
    void setMainWindow(QWidget* window) { m_main = window; }
    // The window a box shown now would belong to; none when no window of the program is shown.
    QWidget* ownerWindow() const;

private:
    QPointer<QWidget> m_main;
};
