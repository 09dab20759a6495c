#pragma once
// The user's default single-byte code page, as the Windows build has it: the code page that the
// interface script "system default" follows.
#include <QLocale>

// The Windows ANSI code page of a locale (1252 for Western languages, 1250 for Central European ones,
// 1251 for Cyrillic, ...); 0 for a locale that Windows serves only in Unicode.
int AnsiCodePageForLocale(const QLocale& locale);
// The code page of the user's own locale; 0 when it cannot be told.
int DefaultAnsiCodePage();
