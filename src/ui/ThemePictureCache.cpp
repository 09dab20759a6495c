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
const QByteArray kMagic = QByteArrayLiteral("devuzud-irir theme pictures 1");
// The sizes a picture is kept in: toolbar and menu sizes at 100 % and at 200 % scaling; any other
// size is brought down from the next larger one, as Qt does with a theme's own pictures.
constexpr int kKeptSizes[] = {16, 22, 24, 32, 48, 64};
// Limits for a damaged or hostile file: far above what the program keeps.
constexpr quint32 kMostEntries = 10000;
constexpr quint32 kMostSizes = 64;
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

// A picture read from the file: each size decoded when it is first drawn.
class StoredPictureEngine : public QIconEngine {
public:
    struct Stored {
        QString name;
        QList<QPair<QSize, QByteArray>> images;
        QList<QPixmap> decoded;
    };
    explicit StoredPictureEngine(std::shared_ptr<Stored> stored) : m_stored(std::move(stored)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const int i = fittingImage(size);
        if (i < 0)
            return {};
        QPixmap& pm = m_stored->decoded[i];
        if (pm.isNull())
            pm = decodePng(m_stored->images[i].second);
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
        return i < 0 ? QSize() : m_stored->images[i].first.boundedTo(size);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const auto& image : m_stored->images)
            sizes.append(image.first);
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
            const QSize s = images[i].first;
            if (largest < 0 || s.width() > images[largest].first.width())
                largest = i;
            if (s.width() >= size.width() && s.height() >= size.height() &&
                (best < 0 || s.width() < images[best].first.width()))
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
    QByteArray bytes;
    if (ReadBytes(file, bytes))
        return;
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    QByteArray magic, writtenFor;
    quint32 count = 0;
    in >> magic >> writtenFor >> count;
    if (in.status() != QDataStream::Ok || magic != kMagic || writtenFor != fingerprint ||
        count > kMostEntries)
        return;
    QHash<QString, Entry> entries;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString key;
        Entry entry;
        quint32 sizes = 0;
        in >> key >> entry.name >> sizes;
        if (sizes > kMostSizes)
            return;
        for (quint32 j = 0; j < sizes && in.status() == QDataStream::Ok; ++j) {
            QSize size;
            QByteArray png;
            in >> size >> png;
            if (size.isValid() && !png.isEmpty())
                entry.images.append({size, png});
        }
        entries.insert(key, entry);
    }
    if (in.status() == QDataStream::Ok)
        m_entries = std::move(entries);
}

QIcon PictureFromImages(const QString& name, const QList<QPair<QSize, QByteArray>>& images) {
    auto stored = std::make_shared<StoredPictureEngine::Stored>();
    stored->name = name;
    stored->images = images;
    stored->decoded.resize(images.size());
    return QIcon(new StoredPictureEngine(stored));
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
        entry.shown = PictureFromImages(entry.name, entry.images);
    return entry.shown;
}

bool ThemePictureCache::save() {
    if (m_file.isEmpty())
        return false;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << m_fingerprint << quint32(m_entries.size());
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        Entry& entry = *it;
        if (entry.images.isEmpty() && !entry.looked.isNull())
            for (int side : kKeptSizes) {
                const QPixmap pm = entry.looked.pixmap(QSize(side, side), 1.0);
                const bool kept = std::any_of(entry.images.cbegin(), entry.images.cend(),
                                              [&pm](const auto& image) { return image.first == pm.size(); });
                if (!pm.isNull() && !kept)
                    entry.images.append({pm.size(), pngOf(pm)});
            }
        out << it.key() << entry.name << quint32(entry.images.size());
        for (const auto& image : entry.images)
            out << image.first << image.second;
    }
    if (out.status() != QDataStream::Ok || !QDir().mkpath(QFileInfo(m_file).absolutePath()) ||
        WriteFileAtomically(m_file, bytes))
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
