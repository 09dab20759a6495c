// The settings file reader and writer on arbitrary file contents: no crash, a value written is the
// value read back, and reading and writing agree on which line holds a key.
#include "settings/SettingsFile.h"
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {
const QString& settingsPath() {
    static const QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("settings.ini"));
    if (!dir.isValid())
        std::abort();
    return path;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        std::abort();
    return f.readAll();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString& path = settingsPath();
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        if (f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    SettingsFile settings(path);
    static const char* const kPairs[][2] = {
        {"General", "Font"},    {"general", "SORT"}, {"View", "Toolbar"}, {"Color", "Priority1"},
        {"FailSafe", "Failed"}, {"A", "k"},          {" a ", " K "},      {"WindowPos", "Format"}};
    for (const auto& p : kPairs)
        (void)settings.ReadSetting(QLatin1String(p[0]), QLatin1String(p[1]));

    // The value written comes from the input, so that it varies, without the characters that a
    // profile value cannot hold as they are (line breaks, surrounding blanks or quotes).
    QString value = QStringLiteral("v");
    for (size_t i = 0; i < size && i < 16; ++i) {
        const char c = char(data[i]);
        if (c > ' ' && c < 0x7F && c != '"' && c != '\'')
            value += QLatin1Char(c);
    }
    value += QLatin1Char('v');

    if (!settings.WriteSetting(QStringLiteral("FailSafe"), QStringLiteral("Failed"), value))
        std::abort();
    if (settings.ReadSetting(QStringLiteral("failsafe"), QStringLiteral("FAILED")) != value)
        std::abort();
    // Writing the same value again changes nothing.
    const QByteArray once = fileBytes(path);
    if (!settings.WriteSetting(QStringLiteral("FailSafe"), QStringLiteral("Failed"), value) ||
        fileBytes(path) != once)
        std::abort();

    // Every removal takes away the key that reading finds (a later duplicate then comes forward),
    // so the key is gone after at most as many removals as the file has line ends, plus one.
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype bound = input.count('\n') + input.count('\r') + 2;
    for (qsizetype i = 0;; ++i) {
        if (i > bound)
            std::abort();
        if (!settings.WriteSetting(QStringLiteral("a"), QStringLiteral("k"), std::nullopt))
            std::abort();
        if (settings.ReadSetting(QStringLiteral("A"), QStringLiteral("K")).isEmpty())
            break;
    }
    // The value written first is still there.
    if (settings.ReadSetting(QStringLiteral("FailSafe"), QStringLiteral("Failed")) != value)
        std::abort();
    return 0;
}
