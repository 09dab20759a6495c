/*
 * Shows the message seam's questions in a Qt message box and turns the clicked button back into a
 * MsgAnswer. The box's owner is the window the user is working in, found by ownerWindow.
 */
#include "ui/MessageBoxes.h"
#include <QApplication>
#include <QMessageBox>

QWidget* MessageBoxes::ownerWindow() const {
    // A modal dialog wins over the active window, so a box asked for while a dialog is open sits
    // over that dialog.
    QWidget* w = QApplication::activeModalWidget();
    if (!w)
        w = QApplication::activeWindow();
    // A menu or drop-down list speaks for the window it belongs to.
    while (w && w->windowType() == Qt::Popup)
        w = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    // A hidden window, such as one just closed, gives way to the main window. When that is hidden
    // too, or deleted (the QPointer is then null), the box has no owner.
    if (!w || !w->isVisible())
        w = m_main;
    return w && w->isVisible() ? w : nullptr;
}

MsgAnswer MessageBoxes::ask(MsgIcon icon, MsgButtons buttons, const QString& title, const QString& text) {
    QMessageBox box(ownerWindow());
    box.setWindowTitle(title);
    box.setText(text);
    // Plain text, so a file name or task text holding < or & is shown as written rather than read
    // as markup.
    box.setTextFormat(Qt::PlainText);
    switch (icon) {
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::None:
        break;
    }
    switch (buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    default:
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
    }
}
