#pragma once
// The settings hold keys as Windows virtual-key codes, so that a settings file moves between systems;
// the X11 adapter looks them up here.
#include <QtGlobal>

// The X key symbol of a virtual-key code; 0 when the key has none.
quint32 KeysymFromVirtualKey(int virtualKey);
// The X modifier mask of a modifier sum (1 Alt, 2 Control, 4 Shift, 8 the Windows key).
quint16 X11ModifierMask(int modifiers);
