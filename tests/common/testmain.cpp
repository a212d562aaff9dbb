// main() of the test programs: one program per test folder holds the test classes of that
// folder, each registered by QTEST_MAIN & co. (testmain.h) under the name of its source file.
//
//   <folder program> tst_<name> [Qt Test options...]
//
// The build also links the program under each test's own former program name,
// <folder>_tst_<name> (a hard link); started that way it runs that test without a name argument,
// and the program's name, folder and settings file beside it are those of one test alone.

#include "common/testmain.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace TestCommon {
namespace {

std::map<std::string, TestEntry> &registry()
{
    static std::map<std::string, TestEntry> tests;
    return tests;
}

std::string baseName(const char *path)
{
    std::string name(path);
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

bool endsWith(const std::string &text, const std::string &end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

bool registerTest(const char *sourcePath, TestEntry entry)
{
    const std::string name = baseName(sourcePath);
    if (!registry().emplace(name, entry).second) {
        std::fprintf(stderr, "Two test classes are registered as %s\n", name.c_str());
        std::abort();
    }
    return true;
}

} // namespace TestCommon

int main(int argc, char *argv[])
{
    const auto &tests = TestCommon::registry();
    const std::string program = argc > 0 ? TestCommon::baseName(argv[0]) : std::string();
    std::vector<char *> arguments(argv, argv + argc);
    arguments.push_back(nullptr);

    if (argc > 1 && std::strcmp(argv[1], "--list") == 0) {
        for (const auto &entry : tests)
            std::printf("%s\n", entry.first.c_str());
        return 0;
    }
    auto test = tests.end();
    if (argc > 1)
        test = tests.find(argv[1]);
    if (test != tests.end()) {
        arguments.erase(arguments.begin() + 1);
    } else {
        for (auto it = tests.begin(); it != tests.end(); ++it) {
            if (program == it->first || TestCommon::endsWith(program, "_" + it->first))
                test = it;
        }
    }
    if (test == tests.end()) {
        std::fprintf(stderr, "Usage: %s <test>|--list [Qt Test options]\nTests:\n",
                     argc > 0 ? argv[0] : "tests");
        for (const auto &entry : tests)
            std::fprintf(stderr, "  %s\n", entry.first.c_str());
        return 2;
    }
    return test->second(static_cast<int>(arguments.size()) - 1, arguments.data());
}
