// The pictures of the commands: real ones from an icon theme, and distinct ones without any theme.
#include "StartedProgram.h"
#include "TestRegistry.h"
#include "ui/Icons.h"
#include "ui/main/frmMain.h"
#include <QAction>
#include <QIcon>
#include <QImage>
#include <QTest>
#include <QToolButton>

namespace {
// One image key for each command of the toolbars and menus, and the two states of always on top.
const QStringList OneKeyACommand = {
    "PLUS",         "EDITTASK",   "DELETE",   "FIND",          "PINUP",    "PINDOWN", "WRENCH", "HELP",
    "WIZARD",       "FOLDERPLUS", "LISTPLUS", "EXPAND",        "COLLAPSE", "UP",      "DOWN",   "FOLDEREDIT",
    "FOLDERREMOVE", "TRAY",       "EXIT",     "EXPORTCURRENT", "PRINT",    "EMAIL",   "NET",    "INFO",
    "RECYCLE",      "DONE",       "UNDONE",   "MANAGE",        "IMPORT"};
// The program's icon theme set up, or no theme at all, for the length of a test.
struct ThemeChoice {
    const QStringList paths = QIcon::themeSearchPaths();
    explicit ThemeChoice(bool withTheme) {
        UseFallbackIconTheme();
        if (!withTheme)
            QIcon::setThemeSearchPaths({});
    }
    ~ThemeChoice() { QIcon::setThemeSearchPaths(paths); }
};
} // namespace

class IconsTest : public QObject {
    Q_OBJECT
private slots:
    // At 200 % scaling a picture is drawn from twice its pixels, never from an enlarged smaller one;
    // with the theme's pictures as with ours. Where the theme's largest picture is smaller than that
    // (Adwaita's coloured pictures stop at 48 pixels), the largest one is taken.
    void picturesAreSharpAtTwiceTheDensity_data() { everyCommandHasAPictureOfItsOwn_data(); }
    void picturesAreSharpAtTwiceTheDensity() {
        QFETCH(bool, withTheme);
        const ThemeChoice theme(withTheme);
        for (const QString& key : OneKeyACommand)
            for (int size : {16, 24, 32}) {
                const QIcon icon = CommandIcon(key);
                int largest = 0;
                for (const QSize& s : icon.availableSizes())
                    largest = qMax(largest, s.width());
                const QPixmap pm = icon.pixmap(QSize(size, size), 2.0);
                QVERIFY2(
                    pm.width() >= qMin(2 * size, largest),
                    qPrintable(QStringLiteral("%1 at %2: %3 pixels").arg(key).arg(size).arg(pm.width())));
            }
    }

    void everyCommandHasAPictureOfItsOwn_data() {
        QTest::addColumn<bool>("withTheme");
        QTest::newRow("installed icon theme") << true;
        QTest::newRow("no icon theme at all") << false;
    }
    void everyCommandHasAPictureOfItsOwn() {
        QFETCH(bool, withTheme);
        const ThemeChoice theme(withTheme);
        QHash<QString, QString> byImage; // the image's bytes -> the first key drawn so
        for (const QString& key : OneKeyACommand) {
            const QIcon icon = CommandIcon(key);
            QVERIFY2(!icon.isNull(), qPrintable(key));
            if (withTheme && key != QLatin1String("PINDOWN"))
                QVERIFY2(!icon.name().isEmpty(), qPrintable(key + " is not from the icon theme"));
            const QImage image = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(!image.isNull(), qPrintable(key));
            const QString bytes = QString::fromLatin1(
                QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()).toBase64());
            QVERIFY2(!byImage.contains(bytes), qPrintable(key + " looks like " + byImage.value(bytes)));
            byImage.insert(bytes, key);
        }
        // The toolbar's keys show their menu item's picture.
        QCOMPARE(CommandIcon("TASKFIND").name(), CommandIcon("FIND").name());
        QVERIFY(CommandIcon("NO SUCH KEY").isNull());
    }

    // On a desktop that names no icon theme, the window built at start-up shows the installed theme's
    // pictures, not the drawn stand-ins.
    void theStartedWindowShowsThemePictures() {
        const QString theme = QIcon::themeName(), fallback = QIcon::fallbackThemeName();
        QIcon::setThemeName({});
        QIcon::setFallbackThemeName({});
        StartedProgram s;
        s.start();
        QVERIFY(s.program->window);
        const auto buttons = s.w().findChildren<QToolButton*>(QStringLiteral("icmdToolbar"));
        QVERIFY(buttons.size() > 8);
        for (const QToolButton* b : buttons)
            if (b->property("Index").toInt() != 5) // always on top while on: drawn over the picture
                QVERIFY2(!b->icon().name().isEmpty(), qPrintable(b->property("Tag").toString()));
        for (const char* item : {"mnuAddTask", "mnuExit", "mnuAbout", "mnuManageTaskTypes"})
            QVERIFY2(!s.w().menuItem(QString::fromLatin1(item))->icon().name().isEmpty(), item);
        QIcon::setThemeName(theme);
        QIcon::setFallbackThemeName(fallback);
    }
};

DZ_TEST(IconsTest)
#include "tst_icons.moc"
