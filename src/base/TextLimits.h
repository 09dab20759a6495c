#pragma once
// Length limits on texts the user enters, counted in whole characters as a reader sees them (grapheme
// clusters: a letter with its accents, an emoji with its modifiers), so that a limit never splits one.
#include <QString>

// The number of whole characters in the text.
int CharacterCount(const QString& text);
// The text's first `count` whole characters; the text itself when it has no more.
QString FirstCharacters(const QString& text, int count);
// The longest start of the text that fits `units` UTF-16 units and ends between two whole characters
// (for a buffer of fixed size, such as the system's tooltip).
QString FirstUnitsWhole(const QString& text, int units);
// The text with `count` whole characters removed just before `position` (a UTF-16 index), as many as
// there are when fewer; `position` is moved to where the removed part began.
QString RemoveCharactersBefore(const QString& text, int& position, int count);
