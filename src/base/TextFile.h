#pragma once
// Reading and writing the program's plain-text files: UTF-8 without a signature and CR LF line ends
// on writing; on reading, a file that is not valid UTF-8 is taken as Windows-1252 (files from the
// Windows build), and CR LF, LF or a lone CR all end a line.
#include "base/modFunctions.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

QString DecodeText(const QByteArray& bytes);
QByteArray EncodeText(const QString& text);
// The lines of a text; a line break at the very end does not start another line.
QStringList SplitLines(const QString& text);
// A field that the file holds on one line: any line break in it becomes a blank, so that it cannot
// shift every line after it.
QString OneLine(const QString& text);
// Reads a whole file as lines. A failure when it cannot be opened or read.
MaybeFailure ReadTextLines(const QString& path, QStringList& lines);
// Writes each line followed by CR LF, replacing the file atomically and flushing it to disk.
MaybeFailure WriteTextLines(const QString& path, const QStringList& lines);
// Copies a file over another and flushes the copy to disk.
MaybeFailure CopyFileDurably(const QString& from, const QString& to);
