#pragma once
// Lets every test file of a subsystem register its QtTest class, so that one executable runs them all.
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace dztest {
using Factory = std::function<std::unique_ptr<QObject>()>;
std::vector<Factory>& registry();
struct Registrar {
    explicit Registrar(Factory f) { registry().push_back(std::move(f)); }
};
} // namespace dztest

#define DZ_TEST(Class)                                                                                       \
    static dztest::Registrar dzRegistrar_##Class([] { return std::unique_ptr<QObject>(new Class); });
