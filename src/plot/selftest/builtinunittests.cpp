/*
 * Fills a self-test registry with named factories and installs a hook that builds such a registry
 * for a System. A factory creates its test only when it is called; the two floating-point tests
 * also take the System, from which they get the exporter.
 */
#include "plot/selftest/builtinunittests.h"

#include "plot/data/system.h"
#include "plot/selftest/testexportimportallfloats32.h"
#include "plot/selftest/testimportexportfloat.h"
#include "plot/selftest/testtemplate.h"
#include "plot/selftest/testtexttotimespan.h"
#include "plot/selftest/unittester.h"

namespace Zv::Plot {

void registerBuiltInUnitTests(UnitTester &tester)
{
    tester.registerTest(QStringLiteral("Test Framework"), [](const QString &name, System &) {
        return std::make_unique<TestTemplate>(name);
    });
    tester.registerTest(QStringLiteral("Text To TimeSpan"), [](const QString &name, System &) {
        return std::make_unique<TestTextToTimeSpan>(name);
    });
    tester.registerTest(QStringLiteral("Floating Point Import/Export"),
                        [](const QString &name, System &system) {
                            return std::make_unique<TestImportExportFloat>(name, system);
                        });
    tester.registerTest(QStringLiteral("Exhaustive Floating Point Export/Import"),
                        [](const QString &name, System &system) {
                            return std::make_unique<TestExportImportAllFloats32>(name, system);
                        });
}

void installBuiltInUnitTests()
{
    System::setUnitTesterFactory([](System &system) {
        auto *tester = new UnitTester(&system);
        // The System becomes the Qt parent and deletes the tester with itself, so whoever receives
        // the raw pointer returned below must not delete it.
        tester->setParent(&system);
        registerBuiltInUnitTests(*tester);
        return tester;
    });
}

} // namespace Zv::Plot
