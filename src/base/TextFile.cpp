#include "base/TextFile.h"
#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

namespace {
// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned bytes map to themselves.
const char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void appendCp1252(QByteArrayView bytes, QString& out) {
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        out += (b >= 0x80 && b <= 0x9F) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
}

// One line: UTF-8 when it is valid UTF-8, Windows-1252 otherwise. Only the file's first line may
// begin with a signature, which is dropped; anywhere else U+FEFF is text.
void appendLine(QByteArrayView bytes, bool firstLine, QString& out) {
    QStringDecoder utf8(QStringDecoder::Utf8, firstLine ? QStringDecoder::Flag::Stateless
                                                        : QStringDecoder::Flag::Stateless |
                                                              QStringDecoder::Flag::ConvertInitialBom);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        appendCp1252(bytes, out);
    else
        out += text;
}

bool isBreak(char c) {
    return c == '\r' || c == '\n';
}

Failure readFailure(const QFileDevice& f, const QString& path) {
    switch (f.error()) {
    case QFileDevice::OpenError:
        return {ErrorCode::FileNotFound, QStringLiteral("File not found or not readable: ") + path};
    case QFileDevice::PermissionsError:
        return {ErrorCode::PathAccess, QStringLiteral("Path/File access error: ") + path};
    default:
        return {ErrorCode::DeviceIO, f.errorString() + QStringLiteral(": ") + path};
    }
}

// A failed write or deletion in the words users know from the error numbers, with the system's own
// reason behind it when that says more: "Disk full while writing …/list3 (No space left on device)".
// The reason comes from errno, taken right after the call that failed: the device's own error text
// is "Unknown error" when a buffered write fails part-way.
Failure changeFailure(int systemError, const QString& deviceReason, const QString& doing,
                      const QString& path) {
    struct Known {
        std::errc error;
        int code;
        const char* words;
    };
    static const Known kKnown[] = {
        {std::errc::no_space_on_device, ErrorCode::DiskFull, "Disk full"},
        {std::errc::file_too_large, ErrorCode::DiskFull, "Disk full"},
        {std::errc::permission_denied, ErrorCode::PermissionDenied, "Permission denied"},
        {std::errc::operation_not_permitted, ErrorCode::PermissionDenied, "Permission denied"},
        {std::errc::read_only_file_system, ErrorCode::PermissionDenied, "Permission denied"},
        {std::errc::not_a_directory, ErrorCode::PathNotFound, "Path not found"},
        {std::errc::no_such_file_or_directory, ErrorCode::PathNotFound, "Path not found"},
    };
    const std::error_code error(systemError, std::generic_category());
    const QString reason = systemError != 0 ? QString::fromStdString(error.message()) : deviceReason;
    int code = ErrorCode::DeviceIO;
    QString words = QStringLiteral("Device I/O error");
    for (const Known& k : kKnown) {
        if (error == k.error) {
            code = k.code;
            words = QLatin1String(k.words);
            break;
        }
    }
    QString description = words + QLatin1Char(' ') + doing + QLatin1Char(' ') + path;
    if (!reason.isEmpty() && reason.compare(words, Qt::CaseInsensitive) != 0)
        description += QStringLiteral(" (") + reason + QLatin1Char(')');
    return {code, description};
}

#ifndef Q_OS_UNIX
Failure writeFailure(int systemError, const QFileDevice& f, const QString& path) {
    return changeFailure(systemError, f.errorString(), QStringLiteral("while writing"), path);
}
#endif

// Reads the rest of an open file, into the room `bytes` already has when that is enough: reading many
// files one after the other then takes no fresh memory for each.
MaybeFailure readOpenFile(QFile& f, const QString& path, QByteArray& bytes) {
    bytes.resize(f.size());
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 got = f.read(bytes.data() + done, bytes.size() - done);
        if (got <= 0)
            break;
        done += qsizetype(got);
    }
    bytes.truncate(done);
    if (f.error() == QFileDevice::NoError && !f.atEnd())
        bytes += f.readAll(); // the file grew while it was read
    if (f.error() != QFileDevice::NoError)
        return readFailure(f, path);
    return std::nullopt;
}
} // namespace

bool IsAscii(QByteArrayView bytes) {
    // Many bytes at a time: a list file's millions of short texts are asked about one by one.
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
#ifdef __SSE2__
    for (; end - p >= 16; p += 16)
        if (_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))) != 0)
            return false;
#endif
    constexpr quint64 HighBits = 0x8080808080808080u;
    for (; end - p >= 8; p += 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        if (word & HighBits)
            return false;
    }
    for (; p < end; ++p)
        if (uchar(*p) >= 0x80)
            return false;
    return true;
}

QString DecodeText(const QByteArray& bytes) {
    // The usual case, a file of valid UTF-8, in one pass. The decoder skips one signature at the start.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // One legacy line must not turn the valid UTF-8 lines around it into Windows-1252.
    text.clear();
    text.reserve(bytes.size());
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && !isBreak(bytes[end]))
            ++end;
        appendLine(QByteArrayView(bytes).sliced(start, end - start), start == 0, text);
        while (end < n && isBreak(bytes[end]))
            text += QLatin1Char(bytes[end++]);
        start = end;
    }
    return text;
}

QString DecodeLine(QByteArrayView bytes, bool firstLine) {
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes);
    QString text;
    appendLine(bytes, firstLine, text);
    return text;
}

QByteArray EncodeText(const QString& text) {
    return text.toUtf8();
}

QStringList SplitLines(const QString& text) {
    QStringList lines;
    ForEachLine(text, [&lines](QStringView line) { lines.append(line.toString()); });
    return lines;
}

QString OneLine(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return out;
}

namespace {
// For a file read whole at once: a buffer in between would only copy each byte once more, into fresh
// memory.
constexpr QIODevice::OpenMode kWholeFile = QIODevice::ReadOnly | QIODevice::Unbuffered;

// Opens a file for reading without ever blocking: a FIFO, a device or a socket where a data file
// belongs would hang an ordinary open, so only a regular file (or a link to one) is opened.
MaybeFailure openRegularFile(const QString& path, QFile& f, QIODevice::OpenMode openMode,
                             int* mode = nullptr) {
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR || error == ELOOP)
            return Failure{ErrorCode::FileNotFound,
                           QStringLiteral("File not found or not readable: ") + path};
        return changeFailure(error, QString(), QStringLiteral("while reading"), path);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Failure{ErrorCode::PathAccess, QStringLiteral("Path/File access error: ") + path +
                                                  QStringLiteral(" is not a regular file")};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (mode)
        *mode = int(st.st_mode & 07777);
    if (!f.open(fd, openMode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return readFailure(f, path);
    }
    return std::nullopt;
#else
    f.setFileName(path);
    if (mode)
        *mode = -1;
    if (!f.open(openMode))
        return readFailure(f, path);
    return std::nullopt;
#endif
}
} // namespace

MaybeFailure OpenRegularFile(const QString& path, QFile& f) {
    return openRegularFile(path, f, QIODevice::ReadOnly);
}

MaybeFailure ReadBytes(const QString& path, QByteArray& bytes) {
    QFile f;
    if (auto failure = openRegularFile(path, f, kWholeFile))
        return failure;
    return readOpenFile(f, path, bytes);
}

MaybeFailure ReadTextLines(const QString& path, QStringList& lines) {
    QByteArray bytes;
    if (auto f = ReadBytes(path, bytes))
        return f;
    lines = SplitLines(DecodeText(bytes));
    return std::nullopt;
}

namespace {
#ifdef Q_OS_UNIX
// The temporary file is created beside the name itself, never beside what a link there points to,
// and the rename replaces the entry itself: a link planted at the name is replaced, and the file it
// points to is never written. `mode` -1 keeps the mode of the regular file being replaced (a new file
// gets the usual one); otherwise the new file gets exactly that mode, and the temporary file is never
// readable by more people than the finished one.
MaybeFailure replaceFile(const QString& path, const QByteArray& bytes, int mode) {
    const QByteArray target = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(target.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return changeFailure(EISDIR, QString(), QStringLiteral("while writing"), path);
        if (mode < 0 && S_ISREG(st.st_mode))
            mode = int(st.st_mode & 07777);
    }
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = target + '.';
        for (int i = 0; i < 6; ++i)
            temporary += kLetters[QRandomGenerator::global()->bounded(52)];
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    mode < 0 ? 0666 : 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return changeFailure(errno, QString(), QStringLiteral("while writing"), path);
    int error = 0;
    if (mode >= 0 && ::fchmod(fd, mode_t(mode)) != 0)
        error = errno;
    qsizetype done = 0;
    while (error == 0 && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            error = n < 0 ? errno : EIO;
        else
            done += n;
    }
    // The data are on disk before the name points at them.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return changeFailure(error, QString(), QStringLiteral("while writing"), path);
    }
    return std::nullopt;
}
#else
MaybeFailure replaceFile(const QString& path, const QByteArray& bytes, int) {
    QSaveFile f(path);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly))
        return writeFailure(errno, f, path);
    // The device buffers small writes, so a full disk may only show when the buffer is flushed; the
    // rename in commit() must not happen after such a failure, or the old file is replaced by a cut one.
    errno = 0;
    if (f.write(bytes) != bytes.size() || !f.flush() || f.error() != QFileDevice::NoError) {
        const Failure failure = writeFailure(errno, f, path);
        f.cancelWriting();
        return failure;
    }
    errno = 0;
    if (!f.commit())
        return writeFailure(errno, f, path);
    return std::nullopt;
}
#endif
} // namespace

MaybeFailure WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    return replaceFile(path, bytes, -1);
}

MaybeFailure CreateNewFile(const QString& path, const QByteArray& bytes) {
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return changeFailure(errno, QString(), QStringLiteral("while creating"), path);
    int error = 0;
    if (::write(fd, bytes.constData(), size_t(bytes.size())) != ssize_t(bytes.size()))
        error = errno != 0 ? errno : EIO;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(name.constData());
        return changeFailure(error, QString(), QStringLiteral("while writing"), path);
    }
    return std::nullopt;
#else
    QFile f(path);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return changeFailure(errno, f.errorString(), QStringLiteral("while creating"), path);
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        const Failure failure = writeFailure(errno, f, path);
        f.remove();
        return failure;
    }
    return std::nullopt;
#endif
}

void TextFileWriter::line(QStringView text) {
    // The reader drops one signature at the start; text that itself begins with U+FEFF keeps it
    // only behind a signature of its own.
    if (m_first && text.startsWith(QChar(0xFEFF)))
        m_bytes += "\xEF\xBB\xBF";
    m_first = false;
    // Most lines are ASCII and copied as they are; any other line is encoded as EncodeText does.
    const qsizetype start = m_bytes.size();
    m_bytes.resize(start + text.size());
    char* out = m_bytes.data() + start;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            m_bytes.truncate(start);
            m_bytes += text.toUtf8();
            break;
        }
        *out++ = char(c.unicode());
    }
    m_bytes += "\r\n";
}

void TextFileWriter::oneLine(QStringView text) {
    const qsizetype start = m_bytes.size();
    line(text);
    blankBreaks(start);
}

void TextFileWriter::lineUtf8(QByteArrayView text) {
    if (m_first && text.startsWith("\xEF\xBB\xBF"))
        m_bytes += "\xEF\xBB\xBF";
    m_first = false;
    m_bytes += text;
    m_bytes += "\r\n";
}

void TextFileWriter::oneLineUtf8(QByteArrayView text) {
    const qsizetype start = m_bytes.size();
    lineUtf8(text);
    blankBreaks(start);
}

void TextFileWriter::blankBreaks(qsizetype from) {
    // A break is one byte in UTF-8 and never part of a longer sequence.
    for (qsizetype i = from; i < m_bytes.size() - 2; ++i)
        if (m_bytes[i] == '\r' || m_bytes[i] == '\n')
            m_bytes[i] = ' ';
}

void TextFileWriter::number(qint64 value) {
    m_first = false;
    m_bytes += QByteArray::number(value);
    m_bytes += "\r\n";
}

QByteArray TextFileBytes(const QStringList& lines) {
    TextFileWriter out;
    for (const QString& line : lines)
        out.line(line);
    return out.take();
}

MaybeFailure WriteTextLines(const QString& path, const QStringList& lines) {
    return WriteFileAtomically(path, TextFileBytes(lines));
}

MaybeFailure CopyFileDurably(const QString& from, const QString& to) {
    QFile in;
    int mode = -1;
    if (auto failure = openRegularFile(from, in, kWholeFile, &mode))
        return failure;
    QByteArray bytes;
    if (auto failure = readOpenFile(in, from, bytes))
        return failure;
    // The copy is no more readable than the file it copies.
    return replaceFile(to, bytes, mode);
}

MaybeFailure RemoveFile(const QString& path) {
    QFile f(path);
    errno = 0;
    if (f.remove())
        return std::nullopt;
    const int systemError = errno;
    if (!f.exists())
        return std::nullopt;
    return changeFailure(systemError, f.errorString(), QStringLiteral("while deleting"), path);
}

MaybeFailure CreateFolder(const QString& path) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path.toStdU16String()), error);
    if (!error)
        return std::nullopt;
    return changeFailure(error.default_error_condition().value(), QString(), QStringLiteral("while creating"),
                         path);
}

QString TargetOfTemporaryFile(const QString& fileName) {
    const qsizetype dot = fileName.size() - 7;
    if (dot < 1 || fileName[dot] != QLatin1Char('.'))
        return QString();
    // Exactly what the writers make: six ASCII letters of either case, in any mix.
    for (qsizetype i = dot + 1; i < fileName.size(); ++i) {
        const QChar c = fileName[i];
        if (!((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
            return QString();
    }
    return fileName.left(dot);
}
