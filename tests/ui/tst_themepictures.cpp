// The theme's pictures kept between runs: what comes back, and when the themes are looked up again.
#include "TestRegistry.h"
#include "ui/ThemePictureCache.h"
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A picture with a different colour in each of its sizes, as a theme holds a few drawn sizes.
QIcon threeSizes() {
    QIcon icon;
    const QColor colors[] = {Qt::red, Qt::green, Qt::blue};
    int i = 0;
    for (int side : {16, 24, 48}) {
        QPixmap pm(side, side);
        pm.fill(colors[i++]);
        QPainter(&pm).drawLine(0, 0, side, side);
        icon.addPixmap(pm);
    }
    return icon;
}

QImage imageOf(const QIcon& icon, int side, QIcon::Mode mode = QIcon::Normal) {
    return icon.pixmap(QSize(side, side), 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Keeps a picture under "found" and none under "missing", and writes the file.
void keepTwo(const QString& file, const QByteArray& fingerprint) {
    ThemePictureCache cache(file, fingerprint);
    cache.picture(QStringLiteral("found"), [] {
        return ThemeLookup{threeSizes(), QStringLiteral("found-name")};
    });
    cache.picture(QStringLiteral("missing"), [] { return ThemeLookup{}; });
    QVERIFY(cache.hasNew());
    QVERIFY(cache.save());
    QVERIFY(!cache.hasNew());
}

void touch(const QString& path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("x");
}
} // namespace

class ThemePicturesTest : public QObject {
    Q_OBJECT
private slots:
    // The next start gets the same pixels in every size a window asks for, the theme's name, and
    // the knowledge that the theme has no picture under a name, without looking anything up.
    void keptPicturesComeBackWithoutALookUp() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("cache/pictures"));
        keepTwo(file, "themes");
        ThemePictureCache next(file, "themes");
        int lookUps = 0;
        const auto count = [&lookUps] {
            ++lookUps;
            return ThemeLookup{};
        };
        const QIcon found = next.picture(QStringLiteral("found"), count);
        QVERIFY(next.picture(QStringLiteral("missing"), count).isNull());
        QCOMPARE(lookUps, 0);
        QVERIFY(!next.hasNew());
        QCOMPARE(found.name(), QStringLiteral("found-name"));
        const QIcon original = threeSizes();
        for (int side : {16, 22, 24, 32, 48}) {
            QCOMPARE(imageOf(found, side), imageOf(original, side));
            QCOMPARE(imageOf(found, side, QIcon::Disabled), imageOf(original, side, QIcon::Disabled));
        }
        // Never enlarged past the largest the theme had; brought down from the next larger size.
        QCOMPARE(found.pixmap(QSize(64, 64), 1.0).size(), QSize(48, 48));
        QCOMPARE(found.pixmap(QSize(20, 20), 1.0).size(), QSize(20, 20));
    }

    // A file for other themes, or one that is damaged, counts as empty: the themes are asked again.
    void otherOrDamagedFilesAreLookedUpAgain_data() {
        QTest::addColumn<QByteArray>("fingerprint");
        // The file's length after the change: -1 the whole file, below -1 that many bytes fewer.
        QTest::addColumn<int>("keepBytes");
        QTest::addColumn<QByteArray>("replaceWith");
        QTest::newRow("themes changed") << QByteArray("other themes") << -1 << QByteArray();
        QTest::newRow("cut in the index") << QByteArray("themes") << 200 << QByteArray();
        QTest::newRow("cut in the last picture") << QByteArray("themes") << -11 << QByteArray();
        QTest::newRow("empty") << QByteArray("themes") << 0 << QByteArray();
        QTest::newRow("not ours") << QByteArray("themes") << -1 << QByteArray("[Icon Theme]\nName=x\n");
        const auto header = [](quint32 count, const QByteArray& rest = {}) {
            QByteArray bytes;
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_6_0);
            out << QByteArray("devuzud-irir theme pictures 2") << QByteArray("themes") << count;
            return bytes + rest;
        };
        QTest::newRow("claims four billion pictures") << QByteArray("themes") << -1 << header(0xFFFFFFF0);
        QByteArray huge;
        {
            QDataStream out(&huge, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_6_0);
            out << QStringLiteral("found") << QStringLiteral("n") << quint32(1) << QSize(16, 16)
                << quint32(0xFFFFFFF0);
        }
        QTest::newRow("claims a picture of four billion bytes")
            << QByteArray("themes") << -1 << header(1, huge);
    }
    void otherOrDamagedFilesAreLookedUpAgain() {
        QFETCH(QByteArray, fingerprint);
        QFETCH(int, keepBytes);
        QFETCH(QByteArray, replaceWith);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("pictures"));
        keepTwo(file, "themes");
        QFile f(file);
        if (!replaceWith.isEmpty()) {
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(replaceWith);
            f.close();
        } else if (keepBytes != -1) {
            QVERIFY(f.resize(keepBytes >= 0 ? keepBytes : f.size() + keepBytes + 1));
        }
        ThemePictureCache next(file, fingerprint);
        int lookUps = 0;
        const QIcon found = next.picture(QStringLiteral("found"), [&lookUps] {
            ++lookUps;
            return ThemeLookup{threeSizes(), QStringLiteral("found-name")};
        });
        QCOMPARE(lookUps, 1);
        QCOMPARE(imageOf(found, 24), imageOf(threeSizes(), 24));
        QVERIFY(next.hasNew());
    }

    // The sizes a start draws are read when first drawn, from the file as it was when the start read
    // it: a newer file saved meanwhile does not mix in, and one cut in place gives no picture in the
    // sizes not yet drawn (or the ones read ahead), never a crash or a mixed picture.
    void sizesAreReadWhenFirstDrawn_data() {
        QTest::addColumn<bool>("cutInPlace");
        QTest::newRow("a newer file saved meanwhile") << false;
        QTest::newRow("the file cut in place") << true;
    }
    void sizesAreReadWhenFirstDrawn() {
        QFETCH(bool, cutInPlace);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("pictures"));
        keepTwo(file, "themes");
        ThemePictureCache next(file, "themes");
        const QIcon found = next.picture(QStringLiteral("found"), [] { return ThemeLookup{}; });
        const QIcon original = threeSizes();
        QCOMPARE(imageOf(found, 16), imageOf(original, 16));
        if (cutInPlace) {
            QFile f(file);
            QVERIFY(f.resize(0));
        } else {
            ThemePictureCache other(file, "themes");
            other.picture(QStringLiteral("new"), [] {
                return ThemeLookup{threeSizes(), QStringLiteral("n")};
            });
            QVERIFY(other.save());
        }
        QCOMPARE(imageOf(found, 16), imageOf(original, 16)); // drawn before: kept
        // Bytes already read ahead still give the picture as written; otherwise there is none.
        const QImage later = imageOf(found, 48);
        if (cutInPlace)
            QVERIFY(later.isNull() || later == imageOf(original, 48));
        else
            QCOMPARE(later, imageOf(original, 48));
    }

    // A cache that cannot be written says so and changes nothing: the next start looks up again.
    void unwritableCacheFails() {
        QTemporaryDir dir;
        touch(dir.filePath(QStringLiteral("a-file")));
        ThemePictureCache cache(dir.filePath(QStringLiteral("a-file/pictures")), "themes");
        cache.picture(QStringLiteral("found"), [] { return ThemeLookup{threeSizes(), QStringLiteral("n")}; });
        QVERIFY(!cache.save());
        QVERIFY(cache.hasNew());
    }

    // The fingerprint changes with what changes a look-up's answer, and only then.
    void fingerprintFollowsTheThemes_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("differs");
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("another theme name") << "setting" << true;
        QTest::newRow("a theme's index rewritten") << "themed/index.theme" << true;
        QTest::newRow("a theme's icon cache rewritten") << "cached/icon-theme.cache" << true;
        QTest::newRow("a size folder added to a theme") << "cached/64x64/" << true;
        QTest::newRow("a picture added to a theme without icon cache") << "themed/16x16/apps/new.png" << true;
        QTest::newRow("a new theme") << "newtheme/" << true;
    }
    void fingerprintFollowsTheThemes() {
        QFETCH(QString, change);
        QFETCH(bool, differs);
        QTemporaryDir dir;
        QDir root(dir.path());
        QVERIFY(root.mkpath(QStringLiteral("themed/16x16/apps")));
        touch(root.filePath(QStringLiteral("themed/index.theme")));
        QVERIFY(root.mkpath(QStringLiteral("cached/16x16/apps")));
        touch(root.filePath(QStringLiteral("cached/index.theme")));
        touch(root.filePath(QStringLiteral("cached/icon-theme.cache")));
        const QStringList settings{QStringLiteral("Adwaita"), QStringLiteral("hicolor")};
        const QByteArray before = ThemeFingerprint(settings, {dir.path()});
        QCOMPARE(ThemeFingerprint(settings, {dir.path()}), before);
        // File times are kept to the nanosecond here; a rewrite within the same tick still differs
        // in size.
        QStringList after = settings;
        if (change == QLatin1String("setting"))
            after[0] = QStringLiteral("Breeze");
        else if (change.endsWith(QLatin1Char('/')))
            QVERIFY(root.mkpath(change));
        else if (!change.isEmpty()) {
            QFile f(root.filePath(change));
            QVERIFY(f.open(QIODevice::Append));
            f.write("more");
        }
        QCOMPARE(ThemeFingerprint(after, {dir.path()}) != before, differs);
    }
};

DZ_TEST(ThemePicturesTest)
#include "tst_themepictures.moc"
