#include "TestRegistry.h"
#include <QApplication>
#include <QTest>

std::vector<dztest::Factory>& dztest::registry() {
    static std::vector<Factory> r;
    return r;
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int failed = 0;
    for (auto& make : dztest::registry()) {
        auto obj = make();
        failed += QTest::qExec(obj.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
