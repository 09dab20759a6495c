#pragma once
#include <QByteArray>
#include <QHash>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QFile;

// The desktop icon theme's pictures, kept between runs in one file of the user's cache folder: Qt
// reads every theme's whole index before it finds the first picture, which costs a start more than
// building the window. The file is trusted only while the themes are as they were when it was
// written (see ThemeFingerprint); otherwise the pictures are looked up in the themes and kept anew.

// What a look-up in the theme found: the picture and the theme name it was found under; a null
// picture when the theme has none.
struct ThemeLookup {
    QIcon icon;
    QString name;
};

// Tells one state of the icon themes from another: Qt's theme settings (`settings`: theme names and
// anything else that changes what a look-up gives) and the stamps of the theme folders under each
// of the `searchPaths`, their indexes, their icon caches and their size folders (and for a theme
// without an icon cache, the folders below those, where its pictures lie).
QByteArray ThemeFingerprint(const QStringList& settings, const QStringList& searchPaths);

// One size of a kept picture: its PNG bytes, or where they lie in the cache file.
struct KeptImage {
    QSize size;
    QByteArray png;
    qint64 offset = -1;
    qint64 length = 0;
};

class ThemePictureCache {
public:
    // Reads the file's index when it was written for the same fingerprint, and keeps the file open for
    // the sizes drawn later; a missing, foreign or damaged file is an empty cache.
    ThemePictureCache(const QString& file, const QByteArray& fingerprint);

    // The picture kept under `key` (a null picture when the theme had none), or what `lookUp` finds,
    // then kept for save().
    QIcon picture(const QString& key, const std::function<ThemeLookup()>& lookUp);
    // Whether a picture was looked up that the file lacks.
    bool hasNew() const { return m_new; }
    // Writes the file with every picture this cache holds, drawn in the usual sizes; false when it
    // could not be written (the next start looks the pictures up again).
    bool save();
    const QByteArray& fingerprint() const { return m_fingerprint; }

private:
    struct Entry {
        QString name;
        QList<KeptImage> images; // by size
        QIcon looked;            // the theme's own picture, until saved
        QIcon shown;             // made of the images once, so that every caller shares the decoded sizes
    };

    QString m_file;
    QByteArray m_fingerprint;
    QHash<QString, Entry> m_entries;
    std::shared_ptr<QFile> m_source; // the file read, open while its pictures may be drawn
    bool m_new = false;
};

// A picture made of PNG images by size, each decoded when it is first drawn (QIcon::addFile reads
// every file as it is added).
QIcon PictureFromImages(const QString& name, const QList<KeptImage>& images);

// The theme's picture under the first of `names` it has (a null picture when it has none), through
// the process's cache in the user's cache folder, for the themes as Qt has them set up now. A while
// after the first picture it lacked, the cache is written for the next start.
QIcon ThemePicture(const QStringList& names);
