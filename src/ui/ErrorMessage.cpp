/*
 * Joins the prompt, a blank line, and the failure's code and description with CRLF breaks, and
 * shows them as an OK-only error box.
 */
#include "ui/ErrorMessage.h"

void ShowError(MessageSeam& messages, const QString& prompt, const Failure& failure) {
    const QString text = prompt + QStringLiteral("\r\n\r\nCode: ") + QString::number(failure.Code) +
                         QStringLiteral("\r\nDescription: ") + failure.Description;
    messages.ask(MsgIcon::Error, MsgButtons::Ok, QStringLiteral("Error - ") + AppTitle, text);
}
