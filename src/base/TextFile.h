#pragma once
// Reading and writing the program's plain-text files: UTF-8 without a signature and CR LF line ends
// on writing; on reading, each line that is not valid UTF-8 is taken as Windows-1252 (files from the
// Windows build, or a legacy line pasted into a UTF-8 file), and CR LF, LF or a lone CR all end a line.
#include "base/Failure.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

class QFile;

QString DecodeText(const QByteArray& bytes);
// Whether every byte is ASCII: such bytes are the same in UTF-8 and need no decoding to be read.
bool IsAscii(QByteArrayView bytes);
// One line of a file (without its break) as DecodeText decodes it; only the first line of a file
// may carry a signature.
QString DecodeLine(QByteArrayView bytes, bool firstLine);
QByteArray EncodeText(const QString& text);
// Calls f with each line of a text (a view without its break); a line break at the very end does not
// start another line. The same for a text's UTF-8 bytes: a break is one byte there.
template <typename View, typename F> void ForEachLineOf(View text, F f) {
    qsizetype start = 0;
    const qsizetype n = text.size();
    const auto isBreak = [](auto c) { return c == u'\r' || c == u'\n'; };
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = text[i];
        if (isBreak(c)) {
            f(text.sliced(start, i - start));
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        f(text.sliced(start));
}
template <typename F> void ForEachLine(QStringView text, F f) {
    ForEachLineOf(text, f);
}
template <typename F> void ForEachUtf8Line(QByteArrayView text, F f) {
    ForEachLineOf(text, f);
}
// The lines of a text, as ForEachLine gives them.
QStringList SplitLines(const QString& text);
// A field that the file holds on one line: any line break in it becomes a blank, so that it cannot
// shift every line after it.
QString OneLine(const QString& text);
// Reads a whole file as it stands, into the room `bytes` already has when that is enough. A failure
// when it cannot be opened or read, and at once, without opening it, when it is not a regular file
// (a FIFO there would block for ever).
MaybeFailure ReadBytes(const QString& path, QByteArray& bytes);
// Opens a file for reading as ReadBytes does, for a reader that takes only parts of it.
MaybeFailure OpenRegularFile(const QString& path, QFile& f);
// Reads a whole file as lines. A failure when it cannot be opened or read.
MaybeFailure ReadTextLines(const QString& path, QStringList& lines);
// Replaces a file with the bytes through a temporary file beside it that is renamed into place once
// every write has succeeded and the data are on disk. On failure the old file is untouched. A
// symbolic link at the path is replaced, never written through. The new file keeps the mode of the
// file it replaces. The folder's own entry is flushed by the caller (SyncFolder), which knows whether
// the rename matters.
MaybeFailure WriteFileAtomically(const QString& path, const QByteArray& bytes);
// Creates a file that must not exist yet (not even as a link) and writes the bytes; a failure when
// anything stands at the path.
MaybeFailure CreateNewFile(const QString& path, const QByteArray& bytes);
// The bytes of a text file written line by line: UTF-8, each line followed by CR LF.
class TextFileWriter {
public:
    void line(QStringView text);
    // A field that the file holds on one line, as OneLine makes it.
    void oneLine(QStringView text);
    // The same for text that is UTF-8 already.
    void lineUtf8(QByteArrayView text);
    void oneLineUtf8(QByteArrayView text);
    void number(qint64 value);
    QByteArray take() { return std::move(m_bytes); }

private:
    void blankBreaks(qsizetype from); // line breaks written since `from`, but the last, become blanks
    QByteArray m_bytes;
    bool m_first = true;
};
// The lines as TextFileWriter writes them.
QByteArray TextFileBytes(const QStringList& lines);
// Writes each line followed by CR LF, as WriteFileAtomically.
MaybeFailure WriteTextLines(const QString& path, const QStringList& lines);
// Copies a file over another, as WriteFileAtomically; the copy gets the mode of the file it copies.
MaybeFailure CopyFileDurably(const QString& from, const QString& to);
// Deletes a file; a file that is not there is no failure.
MaybeFailure RemoveFile(const QString& path);
// Creates a folder with the folders above it that are missing.
MaybeFailure CreateFolder(const QString& path);
// The temporary files that WriteFileAtomically (and, before it, Qt's save file) leaves when the
// process dies between creating one and renaming it are named after their target: the target's name,
// a dot and six random ASCII letters of either case. The target's name when fileName has that form,
// otherwise "".
QString TargetOfTemporaryFile(const QString& fileName);
