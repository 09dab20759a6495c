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
    TestApplication app(argc, argv);
    int failed = 0;
    for (auto& make : dztest::registry()) {
        auto obj = make();
        failed += QTest::qExec(obj.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
