#pragma once
// The keys of every notes box: Ctrl+A selects all; Ctrl+Alt+D, T and G insert today's date, the time,
// or both, in the user's formats.
class Clock;
class QKeyEvent;
class QPlainTextEdit;

// True when the key was one of them and has been handled.
bool HandleNotesKey(QKeyEvent* k, QPlainTextEdit* notes, const Clock& clock);
