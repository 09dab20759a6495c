#include "ui/ThemePictureCache.h"
#include "base/TextFile.h"
#include "platform/FileStamp.h"
#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace {
// The file: the magic, the fingerprint and an index of every picture's name and sizes with the length
// of each size's PNG bytes; then those bytes, in the order of the index. A start reads the index and
// only the sizes it draws.
const QByteArray kMagic = QByteArrayLiteral("devuzud-irir theme pictures 2");
// The sizes a picture is kept in: toolbar and menu sizes at 100 % and at 200 % scaling; any other
// size is brought down from the next larger one, as Qt does with a theme's own pictures.
constexpr int kKeptSizes[] = {16, 22, 24, 32, 48, 64};
// Limits for a damaged or hostile file: far above what the program keeps.
constexpr quint32 kMostEntries = 10000;
constexpr quint32 kMostSizes = 64;
constexpr quint32 kMostImageBytes = 16 * 1024 * 1024;
// Long enough for the first frame to be on the screen before the pictures are drawn and written.
constexpr int kSaveAfterMs = 1500;

// Qt's own PNG reader only: an image reader that may detect the format asks every image-format
// plugin first, and so loads them all (and their libraries) into the process.
QPixmap decodePng(const QByteArray& png) {
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// The PNG bytes of one kept size: held, or read from the file when first drawn.
QByteArray bytesOf(const KeptImage& image, QFile* file) {
    if (!image.png.isEmpty() || !file)
        return image.png;
    // The file stays open: a newer file written meanwhile replaces the name, not these bytes. One cut
    // or overwritten by someone else gives no picture in this size, as a damaged file would.
    if (!file->seek(image.offset))
        return {};
    const QByteArray bytes = file->read(image.length);
    return bytes.size() == image.length ? bytes : QByteArray();
}

// A picture read from the file: each size decoded when it is first drawn.
class StoredPictureEngine : public QIconEngine {
public:
    struct Stored {
        QString name;
        QList<KeptImage> images;
        std::shared_ptr<QFile> file; // where the images not held lie
        QList<QPixmap> decoded;
    };
    explicit StoredPictureEngine(std::shared_ptr<Stored> stored) : m_stored(std::move(stored)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const int i = fittingImage(size);
        if (i < 0)
            return {};
        QPixmap& pm = m_stored->decoded[i];
        if (pm.isNull())
            pm = decodePng(bytesOf(m_stored->images[i], m_stored->file.get()));
        QPixmap shown = pm;
        // Never enlarged, as with the theme's pictures.
        if (shown.width() > size.width() || shown.height() > size.height())
            shown = shown.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode != QIcon::Normal && !shown.isNull()) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            shown = QApplication::style()->generatedIconPixmap(mode, shown, &option);
        }
        return shown;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal density = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = pixmap(rect.size() * density, mode, state);
        pm.setDevicePixelRatio(density);
        painter->drawPixmap(rect, pm);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int i = fittingImage(size);
        return i < 0 ? QSize() : m_stored->images[i].size.boundedTo(size);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const auto& image : m_stored->images)
            sizes.append(image.size);
        return sizes;
    }
    QString iconName() override { return m_stored->name; }
    bool isNull() override { return m_stored->images.isEmpty(); }
    QString key() const override { return QStringLiteral("StoredPictureEngine"); }
    QIconEngine* clone() const override { return new StoredPictureEngine(m_stored); }

private:
    // The smallest kept size that covers the request, else the largest.
    int fittingImage(const QSize& size) const {
        int best = -1;
        int largest = -1;
        const auto& images = m_stored->images;
        for (int i = 0; i < images.size(); ++i) {
            const QSize s = images[i].size;
            if (largest < 0 || s.width() > images[largest].size.width())
                largest = i;
            if (s.width() >= size.width() && s.height() >= size.height() &&
                (best < 0 || s.width() < images[best].size.width()))
                best = i;
        }
        return best >= 0 ? best : largest;
    }

    std::shared_ptr<Stored> m_stored;
};

QByteArray pngOf(const QPixmap& pm) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return pm.save(&buffer, "PNG") ? bytes : QByteArray();
}

FileStamp addStamp(QCryptographicHash& hash, const QString& path) {
    const FileStamp s = StampOf(path);
    hash.addData(path.toUtf8());
    hash.addData(QByteArray::number(s.exists) + ' ' + QByteArray::number(s.size) + ' ' +
                 QByteArray::number(s.modified) + ' ' + QByteArray::number(s.identity) + '\n');
    return s;
}

QStringList subfolders(const QString& path) {
    return QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

QByteArray ThemeFingerprint(const QStringList& settings, const QStringList& searchPaths) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& s : settings)
        hash.addData(s.toUtf8() + '\0');
    for (const QString& root : searchPaths) {
        addStamp(hash, root);
        for (const QString& theme : subfolders(root)) {
            const QString themeDir = root + QLatin1Char('/') + theme;
            addStamp(hash, themeDir);
            addStamp(hash, themeDir + QLatin1String("/index.theme"));
            // An icon cache is rewritten whenever pictures are installed; without one, the folders
            // the pictures lie in tell.
            const bool withIconCache = addStamp(hash, themeDir + QLatin1String("/icon-theme.cache")).exists;
            for (const QString& sizeFolder : subfolders(themeDir)) {
                const QString sizeDir = themeDir + QLatin1Char('/') + sizeFolder;
                addStamp(hash, sizeDir);
                if (!withIconCache)
                    for (const QString& context : subfolders(sizeDir))
                        addStamp(hash, sizeDir + QLatin1Char('/') + context);
            }
        }
    }
    return hash.result();
}

ThemePictureCache::ThemePictureCache(const QString& file, const QByteArray& fingerprint)
    : m_file(file), m_fingerprint(fingerprint) {
    auto source = std::make_shared<QFile>();
    if (file.isEmpty() || OpenRegularFile(file, *source))
        return;
    QDataStream in(source.get());
    in.setVersion(QDataStream::Qt_6_0);
    QByteArray magic, writtenFor;
    quint32 count = 0;
    in >> magic >> writtenFor >> count;
    if (in.status() != QDataStream::Ok || magic != kMagic || writtenFor != fingerprint ||
        count > kMostEntries)
        return;
    QHash<QString, Entry> entries;
    qint64 bytesAfterIndex = 0; // offsets count from the index's end until that end is known
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString key;
        Entry entry;
        quint32 sizes = 0;
        in >> key >> entry.name >> sizes;
        if (sizes > kMostSizes)
            return;
        for (quint32 j = 0; j < sizes && in.status() == QDataStream::Ok; ++j) {
            KeptImage image;
            quint32 length = 0;
            in >> image.size >> length;
            if (!image.size.isValid() || length == 0 || length > kMostImageBytes)
                return;
            image.offset = bytesAfterIndex;
            image.length = length;
            bytesAfterIndex += length;
            entry.images.append(image);
        }
        entries.insert(key, entry);
    }
    const qint64 indexEnd = source->pos();
    // A file shorter than its index says is damaged.
    if (in.status() != QDataStream::Ok || indexEnd + bytesAfterIndex != source->size())
        return;
    for (Entry& entry : entries)
        for (KeptImage& image : entry.images)
            image.offset += indexEnd;
    m_entries = std::move(entries);
    m_source = std::move(source);
}

namespace {
QIcon pictureFrom(const QString& name, const QList<KeptImage>& images, std::shared_ptr<QFile> file) {
    auto stored = std::make_shared<StoredPictureEngine::Stored>();
    stored->name = name;
    stored->images = images;
    stored->file = std::move(file);
    stored->decoded.resize(images.size());
    return QIcon(new StoredPictureEngine(stored));
}
} // namespace

QIcon PictureFromImages(const QString& name, const QList<KeptImage>& images) {
    return pictureFrom(name, images, nullptr);
}

QIcon ThemePictureCache::picture(const QString& key, const std::function<ThemeLookup()>& lookUp) {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        const ThemeLookup found = lookUp();
        Entry entry;
        if (!found.icon.isNull()) {
            entry.name = found.name;
            entry.looked = found.icon;
        }
        it = m_entries.insert(key, entry);
        m_new = true;
    }
    Entry& entry = *it;
    if (entry.images.isEmpty())
        return entry.looked; // the theme's own, or none
    if (entry.shown.isNull())
        entry.shown = pictureFrom(entry.name, entry.images, m_source);
    return entry.shown;
}

bool ThemePictureCache::save() {
    if (m_file.isEmpty())
        return false;
    QByteArray index;
    QByteArray images;
    QDataStream out(&index, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << m_fingerprint << quint32(m_entries.size());
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        Entry& entry = *it;
        if (entry.images.isEmpty() && !entry.looked.isNull())
            for (int side : kKeptSizes) {
                const QPixmap pm = entry.looked.pixmap(QSize(side, side), 1.0);
                const bool kept =
                    std::any_of(entry.images.cbegin(), entry.images.cend(),
                                [&pm](const KeptImage& image) { return image.size == pm.size(); });
                if (!pm.isNull() && !kept)
                    entry.images.append({pm.size(), pngOf(pm)});
            }
        // Sizes still in the old file are read now; one that cannot be read is left out.
        QList<KeptImage> written;
        for (const KeptImage& image : entry.images)
            if (const QByteArray png = bytesOf(image, m_source.get()); !png.isEmpty())
                written.append({image.size, png});
        out << it.key() << entry.name << quint32(written.size());
        for (const KeptImage& image : written) {
            out << image.size << quint32(image.png.size());
            images += image.png;
        }
    }
    if (out.status() != QDataStream::Ok || !QDir().mkpath(QFileInfo(m_file).absolutePath()) ||
        WriteFileAtomically(m_file, index + images))
        return false;
    m_new = false;
    return true;
}

QIcon ThemePicture(const QStringList& names) {
    static std::unique_ptr<ThemePictureCache> cache;
    static QString settingsSeen;
    static bool saveDue = false;
    // Pictures are let go while the application still stands.
    static const bool released = [] {
        qAddPostRoutine([] { cache.reset(); });
        return true;
    }();
    Q_UNUSED(released);
    // Everything besides the theme folders that changes what a look-up gives, down to the text
    // colour that some desktops paint their symbolic pictures in.
    const QStringList searchPaths = QIcon::themeSearchPaths() + QIcon::fallbackSearchPaths();
    const QStringList settings = {QIcon::themeName(),
                                  QIcon::fallbackThemeName(),
                                  searchPaths.join(QLatin1Char('\n')),
                                  QGuiApplication::platformName(),
                                  qEnvironmentVariable("XDG_CURRENT_DESKTOP"),
                                  qEnvironmentVariable("QT_QPA_PLATFORMTHEME"),
                                  QGuiApplication::palette().color(QPalette::WindowText).name()};
    const QString joined = settings.join(QChar());
    if (!cache || joined != settingsSeen) {
        settingsSeen = joined;
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        cache = std::make_unique<ThemePictureCache>(
            folder.isEmpty() ? QString() : folder + QLatin1String("/theme-pictures"),
            ThemeFingerprint(settings, searchPaths));
    }
    QIcon icon = cache->picture(names.join(QLatin1Char('|')), [&names]() -> ThemeLookup {
        for (const QString& name : names)
            if (QIcon::hasThemeIcon(name))
                return {QIcon::fromTheme(name), name};
        return {};
    });
    if (cache->hasNew() && !saveDue && qApp) {
        saveDue = true;
        QTimer::singleShot(kSaveAfterMs, qApp, [] {
            saveDue = false;
            if (cache && cache->hasNew())
                cache->save();
        });
    }
    return icon;
}
