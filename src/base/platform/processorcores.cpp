/*
 * Counts the bits of the Linux affinity mask, and falls back to Qt's ideal thread count when that
 * call fails or on other systems.
 */
#include "base/platform/processorcores.h"

#include <QThread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace Zv::Base::Platform {

int ProcessorCores::usable()
{
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0)
            return count;
    }
#endif
    return qMax(1, QThread::idealThreadCount());
}

} // namespace Zv::Base::Platform
