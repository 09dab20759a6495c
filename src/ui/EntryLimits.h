#pragma once
// Single-line entries as the files keep them: a line break typed or pasted becomes a blank at once, and
// a length limit counts whole characters and only stops typing. A text the program puts in (an existing
// name longer than the limit) stays whole; typing never makes an over-long text longer.
class QLineEdit;

// What a line break typed or pasted becomes: a blank, as the files store it, or left for the window's
// own rule (the task text, whose line breaks are removed when it is stored).
enum class EntryBreaks { Blank, Kept };

// 0 for no limit; the box's own maximum length is not used, because it cuts texts put in by the program
// and counts UTF-16 units, which splits characters.
void LimitEntry(QLineEdit* box, int maxCharacters = 0, EntryBreaks breaks = EntryBreaks::Blank);
