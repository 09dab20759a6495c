/*
 * Handles the keys of a notes box. Ctrl+A selects all, and Ctrl+Alt with D, T or G inserts the
 * clock's date, time, or both, in the locale's short formats.
 */
#include "ui/NotesKeys.h"
#include "base/Clock.h"
#include "model/TaskRows.h"
#include <QKeyEvent>
#include <QPlainTextEdit>

bool HandleNotesKey(QKeyEvent* k, QPlainTextEdit* notes, const Clock& clock) {
    // Only Ctrl, Alt and Shift are compared. Keeping Shift means Ctrl+Shift+A and Ctrl+Alt+Shift+D
    // are not taken.
    const auto mods = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    if (mods == Qt::ControlModifier && k->key() == Qt::Key_A) {
        notes->selectAll();
        return true;
    }
    if (mods != (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QLocale locale;
    const QDateTime now = clock.now();
    const QString date = ShortDateText(now.date(), locale);
    const QString time = locale.toString(now.time(), QLocale::ShortFormat);
    QString insert;
    if (k->key() == Qt::Key_D)
        insert = date;
    else if (k->key() == Qt::Key_T)
        insert = time;
    else if (k->key() == Qt::Key_G)
        insert = time + QLatin1Char(' ') + date;
    // Any other key held with Ctrl+Alt is left to the box.
    if (insert.isEmpty())
        return false;
    notes->insertPlainText(insert);
    return true;
}
