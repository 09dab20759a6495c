#pragma once
// The interface font and its script: the two settings that carry them, the character sets of the
// scripts and the writing system that each character set stands for on a desktop without them.
#include <QFontDatabase>
#include <QString>

// The font that stands for "default" and for an empty [General] Font.
inline const QString DefaultInterfaceFont = QStringLiteral("Trebuchet MS");

// [General] Font as the interface font: the value, or the default font for "" and "default".
QString InterfaceFontFromSetting(const QString& value);
// [General] Charset as the script 1..6; 0 for anything out of range.
int FontScriptFromSetting(const QString& value);
// The character set of a script: 1 Central European 238, 3 Baltic 186, 4 Greek 161, 5 Turkish 162,
// 6 the system's own, anything else Western 0.
int CharsetForScript(int fontScript, int systemCharset);
// The character set of a Windows code page (1250 gives 238, 1251 gives 204, ...); 0 for an unknown one.
int CharsetFromCodePage(int codePage);
// The character set of the user's default code page.
int SystemCharset();
// The writing system whose fonts a character set prefers when a glyph must come from another font.
QFontDatabase::WritingSystem WritingSystemForCharset(int charset);
