#pragma once

// Force-included before every tests/<folder>/tst_*.cpp. The tests of one folder are built into
// one program: QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN keep Qt's own set-up of the
// application and the test object, but instead of defining main() each registers that set-up
// under the name of its source file (tst_<name>), and the folder's program runs one of them by
// name (testmain.cpp). A test file is written as if it were a program of its own.

#include <QTest>

namespace TestCommon {

using TestEntry = int (*)(int argc, char *argv[]);

// Registers the entry of the test class in the source file at sourcePath; returns true.
bool registerTest(const char *sourcePath, TestEntry entry);

} // namespace TestCommon

#undef QTEST_MAIN
#undef QTEST_GUILESS_MAIN
#undef QTEST_APPLESS_MAIN

// The entry's names carry the test class's: the test files of a folder may be compiled as one
// source (unity build), where two entries of one name would clash.
#define CURVALO_TEST_ENTRY(TestObject, ...)                                                     \
    namespace {                                                                                 \
    int curvaloTestEntry_##TestObject(int argc, char *argv[]) { __VA_ARGS__ }                   \
    const bool curvaloTestRegistered_##TestObject =                                             \
        TestCommon::registerTest(__FILE__, curvaloTestEntry_##TestObject);                      \
    }

// QTEST_MAIN_IMPL is Qt's body of main() for QTEST_MAIN: a QApplication, QGuiApplication or
// QCoreApplication after the Qt libraries the program links.
#define QTEST_MAIN(TestObject) CURVALO_TEST_ENTRY(TestObject, QTEST_MAIN_IMPL(TestObject))

#define QTEST_GUILESS_MAIN(TestObject)                                                          \
    CURVALO_TEST_ENTRY(TestObject,                                                              \
                       TESTLIB_SELFCOVERAGE_START(#TestObject)                                  \
                       QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();       \
                       QCoreApplication app(argc, argv);                                        \
                       app.setAttribute(Qt::AA_Use96Dpi, true);                                 \
                       TestObject tc;                                                           \
                       QTEST_SET_MAIN_SOURCE_PATH                                               \
                       return QTest::qExec(&tc, argc, argv);)

#define QTEST_APPLESS_MAIN(TestObject)                                                          \
    CURVALO_TEST_ENTRY(TestObject,                                                              \
                       TESTLIB_SELFCOVERAGE_START(#TestObject)                                  \
                       TestObject tc;                                                           \
                       QTEST_SET_MAIN_SOURCE_PATH                                               \
                       return QTest::qExec(&tc, argc, argv);)
