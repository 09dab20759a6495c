#include "TestRegistry.h"
#include <QTest>
#ifdef DZ_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
// Core tests run without a GUI application, so one that touches a widget fails to link or to run.
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

std::vector<dztest::Factory>& dztest::registry() {
    static std::vector<Factory> r;
    return r;
}

int main(int argc, char** argv) {
    // Nothing reaches the desktop session of whoever runs the tests (a notification of a reminder that a
    // test makes fall due, a question to the desktop's portal): the session bus named is not there, as
    // an unset address would lead to the session's own.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/devuzud-no-bus");
    TestApplication app(argc, argv);
    int failed = 0;
    for (auto& make : dztest::registry()) {
        auto obj = make();
        failed += QTest::qExec(obj.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
