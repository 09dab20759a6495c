#pragma once
// Putting the interface font and its script on a window's controls.
#include <QFontDatabase>
#include <QString>

class QWidget;
struct InterfaceFontChoice;

// The family a requested font resolves to: itself when it is installed, otherwise the desktop's default
// font, so that a font carried over from another machine never leaves the windows unreadable.
QString InstalledFamily(const QString& family);
// The family that characters missing from the interface font come from first for a writing system:
// the desktop's default font when it covers it, otherwise the first installed font that does; empty
// when none does.
QString FallbackFamilyFor(QFontDatabase::WritingSystem writingSystem);
// Every control of the window takes the interface font, followed by the script's fallback family
// unless the interface font is that family already (the desktop's font under its alias included).
// The settings window keeps the families it was built with and takes only the fallback.
void ApplyInterfaceFont(QWidget* window, const QString& interfaceFont, int fontScript);
void ApplyInterfaceFont(QWidget* window, const InterfaceFontChoice& font);
