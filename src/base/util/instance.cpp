/*
 * Keeps the process-wide total of counted objects and the set of per-class checks, and turns both
 * into a report of what is still alive. A class registers its check when its counter is first
 * used. checkAllInstancesDestroyed runs the checks, which log their own classes, and then tests
 * the total.
 */
#include "base/util/instance.h"

#include "base/util/log.h"

#include <QMutexLocker>
#include <QString>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Zv::Base::Util {

Instance::Registry &Instance::registry()
{
    // Built on first use, so a counted object of static lifetime finds it ready and is destroyed
    // before it.
    static Registry theRegistry;
    return theRegistry;
}

void Instance::registerInstanceCheck(CheckFunction check)
{
    Registry &r = registry();
    QMutexLocker locker(&r.mutex);
    r.checks.insert(check);
}

bool Instance::checkAllInstancesDestroyed()
{
    Registry &r = registry();
    std::set<CheckFunction> checks;
    {
        // The checks run on a copy with the mutex released, so one that leads to a new
        // registration does not deadlock.
        QMutexLocker locker(&r.mutex);
        checks = r.checks;
    }
    bool allPassed = true;
    for (CheckFunction check : checks) {
        if (!check())
            allPassed = false;
    }
    const int total = r.totalCount.load();
    if (total != 0) {
        appLog().writeLogLine(
                QStringLiteral("ERROR (NON FATAL): %1 counted objects are still alive.")
                        .arg(total));
        allPassed = false;
    }
    return allPassed;
}

void Instance::reportLiveInstances(const char *typeName, int count)
{
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as deleter; if it fails, the raw type
    // name is logged.
    std::unique_ptr<char, void (*)(void *)> demangled(
            abi::__cxa_demangle(typeName, nullptr, nullptr, &status), std::free);
    const QString name = QString::fromLatin1(status == 0 && demangled ? demangled.get() : typeName);
    appLog().writeLogLine(
            QStringLiteral("ERROR (NON FATAL): %1 objects of class %2 are still alive.")
                    .arg(count)
                    .arg(name));
}

Instance::Instance() noexcept
{
    ++registry().totalCount;
}

Instance::Instance(const Instance &) noexcept
{
    ++registry().totalCount;
}

Instance::~Instance()
{
    --registry().totalCount;
}

} // namespace Zv::Base::Util
