#include "base/TextFile.h"
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {
// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned bytes map to themselves.
const char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString decodeCp1252(const QByteArray& bytes) {
    QString out;
    out.resize(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return out;
}

Failure fileFailure(const QFileDevice& f) {
    switch (f.error()) {
    case QFileDevice::OpenError:
        return {ErrorCode::FileNotFound, QStringLiteral("File not found or not readable: ") + f.fileName()};
    case QFileDevice::PermissionsError:
        return {ErrorCode::PathAccess, QStringLiteral("Path/File access error: ") + f.fileName()};
    default:
        return {ErrorCode::DeviceIO, f.errorString() + QStringLiteral(": ") + f.fileName()};
    }
}
} // namespace

QString DecodeText(const QByteArray& bytes) {
    // The decoder skips one signature at the start by itself.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return decodeCp1252(bytes);
    return text;
}

QByteArray EncodeText(const QString& text) {
    return text.toUtf8();
}

QStringList SplitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString OneLine(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return out;
}

MaybeFailure ReadTextLines(const QString& path, QStringList& lines) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fileFailure(f);
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return fileFailure(f);
    lines = SplitLines(DecodeText(bytes));
    return std::nullopt;
}

MaybeFailure WriteTextLines(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    // The reader drops one signature at the start; text that itself begins with U+FEFF keeps it
    // only behind a signature of its own.
    if (!lines.isEmpty() && lines.first().startsWith(QChar(0xFEFF)))
        bytes += "\xEF\xBB\xBF";
    for (const QString& line : lines) {
        bytes += EncodeText(line);
        bytes += "\r\n";
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return fileFailure(f);
    if (f.write(bytes) != bytes.size()) {
        Failure failure = fileFailure(f);
        f.cancelWriting();
        return failure;
    }
    if (!f.commit())
        return fileFailure(f);
    return std::nullopt;
}

MaybeFailure CopyFileDurably(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return fileFailure(in);
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return fileFailure(in);
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return fileFailure(out);
    if (out.write(bytes) != bytes.size()) {
        Failure failure = fileFailure(out);
        out.cancelWriting();
        return failure;
    }
    if (!out.commit())
        return fileFailure(out);
    return std::nullopt;
}
