// The platform adapters' pure parts: the virtual-key table and the log-on entry's text and place.
#include "EnvGuard.h"
#include "TestRegistry.h"
#include "platform/Autostart.h"
#include "platform/FontWarmUp.h"
#include "platform/FreshMemory.h"
#include "platform/GlobalShortcutsPortal.h"
#include "platform/VirtualKeys.h"
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <X11/XF86keysym.h>
#include <X11/keysym.h>
#include <atomic>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <xcb/xproto.h>

namespace {
QByteArray execLine(const QByteArray& entry) {
    for (const QByteArray& line : entry.split('\n'))
        if (line.startsWith("Exec="))
            return line;
    return {};
}
} // namespace

class PlatformTest : public QObject {
    Q_OBJECT
private slots:
    // A start that ends before the application object exists (a damaged database, a second copy)
    // still ends: the reading thread is let go, once or twice; waiting for the configuration returns
    // before and after. The side work runs beside the caller, and work that would go on for ever is
    // told to yield.
    void fontWarmUpEndsWithoutApplication() {
        std::atomic<int> calls = 0;
        std::thread::id where;
        FontWarmUp fonts([&](const std::function<bool()>& yield) {
            where = std::this_thread::get_id();
            ++calls;
            while (!yield())
                std::this_thread::yield();
            return false;
        });
        fonts.waitForConfiguration();
        fonts.finish();
        fonts.finish();
        fonts.waitForConfiguration();
        QCOMPARE(calls.load(), 1); // without the application, there is no second turn
        QVERIFY(where != std::this_thread::get_id());
        FontWarmUp unfinished; // left to its destructor
    }
    // Fresh memory is brought in for whole pages inside the range only, and what memory holds stays.
    void freshMemoryIsBroughtIn_data() {
        QTest::addColumn<int>("from"); // in bytes from the start of an eight-page mapping
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QList<bool>>("resident"); // page by page, where the system can say
        const int page = int(sysconf(_SC_PAGESIZE));
        const QList<bool> none(8, false);
        QTest::newRow("nothing") << page << 0 << none;
        QTest::newRow("less than a page") << page + 1 << page << none;
        QTest::newRow("pages 1 to 3") << page << 3 * page << QList<bool>{0, 1, 1, 1, 0, 0, 0, 0};
        QTest::newRow("parts of pages at both ends")
            << page + 10 << 4 * page << QList<bool>{0, 0, 1, 1, 1, 0, 0, 0};
    }
    void freshMemoryIsBroughtIn() {
        QFETCH(int, from);
        QFETCH(int, bytes);
        QFETCH(QList<bool>, resident);
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        auto* memory = static_cast<unsigned char*>(
            mmap(nullptr, 8 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        QVERIFY(memory != MAP_FAILED);
        PrepareForWriting(memory + from, size_t(bytes));
        unsigned char in[8] = {};
        QCOMPARE(mincore(memory, 8 * page, in), 0);
        // A kernel without the request brings nothing in ahead; the pages then come as touched.
        const bool canBringIn = madvise(memory + 7 * page, page, MADV_POPULATE_WRITE) == 0;
        for (int i = 0; canBringIn && i < 8; ++i)
            QVERIFY2(bool(in[i] & 1) == resident[i], qPrintable(QString("page %1").arg(i)));
        // Written memory keeps its bytes.
        std::fill(memory, memory + 8 * page, 0x5A);
        PrepareForWriting(memory + from, size_t(bytes));
        QVERIFY(std::all_of(memory, memory + 8 * page, [](unsigned char b) { return b == 0x5A; }));
        munmap(memory, 8 * page);
    }
    // Memory given back while the range is brought in never takes it away from under the reading
    // thread: in a process of its own, a block just below the heap's free top is freed.
    void heapAheadStaysMapped() {
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // As in a fresh process: memory goes back once 128 kB lie free at the top.
            mallopt(M_TRIM_THRESHOLD, 128 * 1024);
            void* below = malloc(100 * 1024);
            const HeapAhead range = ReserveHeapAhead(1 << 20);
            free(below);
            _exit(!range.begin ? 2 : static_cast<char*>(sbrk(0)) >= range.end ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        if (WEXITSTATUS(status) == 2)
            QSKIP("this allocator cannot be asked to grow its heap ahead");
        QCOMPARE(WEXITSTATUS(status), 0);
    }
    // The heap grown ahead stays the heap's, untouched, until another thread brings its pages in;
    // what is written there meanwhile is kept. Bringing in yields between steps when told to.
    void heapAheadIsBroughtIn() {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        HeapAhead nothing;
        QVERIFY(BringInFromHere(nothing));
        // Under a limit on the program's memory, nothing is taken ahead, however high the limit.
        rlimit data{};
        QCOMPARE(getrlimit(RLIMIT_DATA, &data), 0);
        if (data.rlim_max == RLIM_INFINITY) {
            const rlimit limited{rlim_t(1) << 40, data.rlim_max};
            QCOMPARE(setrlimit(RLIMIT_DATA, &limited), 0);
            const HeapAhead none = ReserveHeapAhead(1 << 20);
            QCOMPARE(setrlimit(RLIMIT_DATA, &data), 0);
            QVERIFY(!none.begin && !none.end);
        }
        HeapAhead range = ReserveHeapAhead(1 << 20);
        if (!range.begin)
            QSKIP("this allocator cannot be asked to grow its heap ahead");
        const HeapAhead whole = range;
        const size_t pages = size_t(range.end - range.begin) / page;
        QVERIFY(pages > 0); // what the heap had free already is not counted
        QCOMPARE(reinterpret_cast<std::uintptr_t>(range.begin) % page, 0u);
        std::vector<unsigned char> in(pages);
        const auto residentPages = [&] {
            if (mincore(whole.begin, pages * page, in.data()) != 0)
                return -1;
            return int(std::count_if(in.begin(), in.end(), [](unsigned char b) { return b & 1; }));
        };
        QVERIFY(residentPages() < int(pages) / 2);
        QVERIFY(!BringInFromHere(range, [] { return true; }));
        QVERIFY(range.begin == whole.begin);
        // Blocks now come from the heap, the range among it, and are written before it is brought in.
        std::vector<std::unique_ptr<unsigned char[]>> blocks;
        for (int i = 0; i < 8; ++i) {
            blocks.emplace_back(new unsigned char[32 * 1024]);
            std::fill_n(blocks.back().get(), 32 * 1024, 0xA5);
        }
        bool done = false;
        std::thread beside([&range, &done] { done = BringInFromHere(range); });
        beside.join();
        QVERIFY(done);
        QVERIFY(range.begin == range.end);
        if (madvise(whole.begin, page, MADV_POPULATE_WRITE) == 0)
            QCOMPARE(residentPages(), int(pages));
        for (const auto& b : blocks)
            QVERIFY(std::all_of(b.get(), b.get() + 32 * 1024, [](unsigned char c) { return c == 0xA5; }));
        EndHeapAhead();
    }
    // The combination proposed to the desktop portal, in its notation.
    void portalTriggers_data() {
        QTest::addColumn<int>("vk");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("trigger");
        QTest::newRow("the default Ctrl+Alt+S") << 83 << 3 << "CTRL+ALT+s";
        QTest::newRow("every modifier") << 0x41 << 15 << "CTRL+ALT+SHIFT+LOGO+a";
        QTest::newRow("digit") << 0x37 << 4 << "SHIFT+7";
        QTest::newRow("F12") << 0x7B << 2 << "CTRL+F12";
        QTest::newRow("F24") << 0x87 << 1 << "ALT+F24";
        QTest::newRow("no name: the desktop lets the user choose") << 0x24 << 3 << "";
        QTest::newRow("numpad 1 is not a") << 0x61 << 3 << "";
    }
    void portalTriggers() {
        QFETCH(int, vk);
        QFETCH(int, modifiers);
        QTEST(GlobalShortcutsPortal::Trigger(vk, modifiers), "trigger");
    }

    void virtualKeysMapToKeysyms_data() {
        QTest::addColumn<int>("vk");
        QTest::addColumn<quint32>("keysym");
        QTest::newRow("S, the default") << 83 << quint32(XK_s);
        QTest::newRow("A") << 0x41 << quint32(XK_a);
        QTest::newRow("Z") << 0x5A << quint32(XK_z);
        QTest::newRow("0") << 0x30 << quint32(XK_0);
        QTest::newRow("9") << 0x39 << quint32(XK_9);
        QTest::newRow("F1") << 0x70 << quint32(XK_F1);
        QTest::newRow("F12") << 0x7B << quint32(XK_F12);
        QTest::newRow("F24") << 0x87 << quint32(XK_F24);
        QTest::newRow("numpad 0") << 0x60 << quint32(XK_KP_0);
        QTest::newRow("numpad 9") << 0x69 << quint32(XK_KP_9);
        QTest::newRow("space") << 0x20 << quint32(XK_space);
        QTest::newRow("home") << 0x24 << quint32(XK_Home);
        QTest::newRow("delete") << 0x2E << quint32(XK_Delete);
        QTest::newRow("pause") << 0x13 << quint32(XK_Pause);
        QTest::newRow("oem comma") << 0xBC << quint32(XK_comma);
        QTest::newRow("oem 3") << 0xC0 << quint32(XK_grave);
        QTest::newRow("oem 102") << 0xE2 << quint32(XK_less);
        QTest::newRow("volume up") << 0xAF << quint32(XF86XK_AudioRaiseVolume);
        QTest::newRow("0x61 is numpad 1, not the letter a") << 0x61 << quint32(XK_KP_1);
        QTest::newRow("unassigned 0x07") << 0x07 << quint32(0);
        QTest::newRow("zero") << 0 << quint32(0);
        QTest::newRow("negative") << -5 << quint32(0);
        QTest::newRow("beyond a byte") << 0x1053 << quint32(0);
    }
    void virtualKeysMapToKeysyms() {
        QFETCH(int, vk);
        QTEST(KeysymFromVirtualKey(vk), "keysym");
    }

    void modifierMasks_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("mask");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("Alt") << 1 << int(XCB_MOD_MASK_1);
        QTest::newRow("Ctrl+Alt, the default") << 3 << int(XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1);
        QTest::newRow("Shift") << 4 << int(XCB_MOD_MASK_SHIFT);
        QTest::newRow("Win") << 8 << int(XCB_MOD_MASK_4);
        QTest::newRow("all, unknown bits dropped")
            << (15 | 0x30)
            << int(XCB_MOD_MASK_1 | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_4);
    }
    void modifierMasks() {
        QFETCH(int, modifiers);
        QTEST(int(X11ModifierMask(modifiers)), "mask");
    }

    // The executable is one quoted argument as a reader of Desktop Entries undoes it: first the string
    // escapes, then the field codes, then the quoting.
    void execLineQuotesThePath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("exec");
        QTest::newRow("plain") << "/opt/dz/devuzud-irir"
                               << QByteArray(R"(Exec="/opt/dz/devuzud-irir" minimized)");
        QTest::newRow("blank") << "/home/a b/dz" << QByteArray(R"(Exec="/home/a b/dz" minimized)");
        QTest::newRow("double quote") << "/x/\"q\"/dz" << QByteArray(R"(Exec="/x/\\"q\\"/dz" minimized)");
        QTest::newRow("dollar") << "/x/$HOME/dz" << QByteArray(R"(Exec="/x/\\$HOME/dz" minimized)");
        QTest::newRow("backquote") << "/x/a`b/dz" << QByteArray(R"(Exec="/x/a\\`b/dz" minimized)");
        QTest::newRow("backslash") << "/x/a\\b/dz" << QByteArray(R"(Exec="/x/a\\\\b/dz" minimized)");
        QTest::newRow("percent") << "/x/100%/dz" << QByteArray(R"(Exec="/x/100%%/dz" minimized)");
        QTest::newRow("line break") << "/x/a\nb/dz" << QByteArray(R"(Exec="/x/a\nb/dz" minimized)");
        QTest::newRow("non-ASCII") << QString::fromUtf8("/home/jürgen/dz")
                                   << QByteArray("Exec=\"/home/j\xc3\xbcrgen/dz\" minimized");
    }
    void execLineQuotesThePath() {
        QFETCH(QString, path);
        const QByteArray entry = DesktopEntryText(path);
        QVERIFY(entry.startsWith("[Desktop Entry]\n"));
        QVERIFY(entry.contains("\nType=Application\n"));
        QVERIFY(entry.contains("\nName=Devuzud Irir\n"));
        QTEST(execLine(entry), "exec");
    }

    // The entry names the executable as the file that must exist: once the program is removed, the
    // desktop skips the entry instead of failing to start it at every log-on.
    void tryExecNamesTheExecutable_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("plain") << "/usr/lib/devuzud-irir/devuzud-irir"
                               << QByteArray("\nTryExec=/usr/lib/devuzud-irir/devuzud-irir\n");
        QTest::newRow("blank and quote")
            << "/home/a b/\"q\"/dz" << QByteArray("\nTryExec=/home/a b/\"q\"/dz\n");
        QTest::newRow("backslash") << "/x/a\\b/dz" << QByteArray("\nTryExec=/x/a\\\\b/dz\n");
        QTest::newRow("line break") << "/x/a\nb/dz" << QByteArray("\nTryExec=/x/a\\nb/dz\n");
    }
    void tryExecNamesTheExecutable() {
        QFETCH(QString, path);
        QFETCH(QByteArray, line);
        const QByteArray entry = DesktopEntryText(path);
        QVERIFY2(entry.contains(line), entry.constData());
    }

    void unwritablePathGivesNoEntry() {
        QVERIFY(DesktopEntryText(QString()).isEmpty());
        QVERIFY(DesktopEntryText(QStringLiteral("/x/a\x01"
                                                "b"))
                    .isEmpty());
    }

    void entryPassesTheDesktopFileValidator() {
        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        if (validator.isEmpty())
            QSKIP("desktop-file-validate is not installed (desktop-file-utils)");
        QTemporaryDir dir;
        QFile f(dir.filePath("DevuzudIrir.desktop"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write(DesktopEntryText("/home/a b/$x \"y\" 100%/devuzud-irir")) > 0);
        f.close();
        QProcess p;
        p.start(validator, {f.fileName()});
        QVERIFY(p.waitForFinished());
        const QByteArray out = p.readAllStandardOutput() + p.readAllStandardError();
        QVERIFY2(p.exitCode() == 0 && !out.contains("error"), out.constData());
    }

    void entryPlaces_data() {
        // "-" stands for an unset variable.
        QTest::addColumn<QByteArray>("configHome");
        QTest::addColumn<QByteArray>("configDirs");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("system");
        const QString home = QDir::homePath() + "/.config/autostart/DevuzudIrir.desktop";
        const QString etc = "/etc/xdg/autostart/DevuzudIrir.desktop";
        QTest::newRow("defaults") << QByteArray("-") << QByteArray("-") << home << etc;
        QTest::newRow("set") << QByteArray("/tmp/cfg") << QByteArray("/opt/x:/etc/xdg/")
                             << "/tmp/cfg/autostart/DevuzudIrir.desktop" << etc;
        QTest::newRow("relative values are ignored")
            << QByteArray("cfg") << QByteArray("rel:") << home << etc;
        QTest::newRow("system list without /etc/xdg") << QByteArray("") << QByteArray("/srv/xdg:/opt/xdg")
                                                      << home << "/srv/xdg/autostart/DevuzudIrir.desktop";
    }
    void entryPlaces() {
        QFETCH(QByteArray, configHome);
        QFETCH(QByteArray, configDirs);
        const auto value = [](const QByteArray& v) { return v == "-" ? std::nullopt : std::optional(v); };
        EnvGuard env;
        env.set("XDG_CONFIG_HOME", value(configHome));
        env.set("XDG_CONFIG_DIRS", value(configDirs));
        QTEST(AutostartEntryPath(AutostartScope::CurrentUser), "user");
        QTEST(AutostartEntryPath(AutostartScope::AllUsers), "system");
    }
};

DZ_TEST(PlatformTest)
#include "tst_platform.moc"
