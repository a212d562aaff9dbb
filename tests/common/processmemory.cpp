/*
 * Reads this process's memory figures from Linux: resident pages from /proc, minor page faults
 * from getrusage().
 */
#include "common/processmemory.h"

#include <cstdio>

#include <sys/resource.h>
#include <unistd.h>

namespace TestCommon {

long residentPages()
{
    long size = 0;
    long resident = 0;
    FILE *statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return -1;
    const int read = std::fscanf(statm, "%ld %ld", &size, &resident);
    std::fclose(statm);
    // The resident count is the second field, so one number alone is a failure.
    return read == 2 ? resident : -1;
}

long residentBytes()
{
    const long pages = residentPages();
    // Passes -1 on unscaled, so callers can test for it.
    return pages < 0 ? -1 : pages * sysconf(_SC_PAGESIZE);
}

namespace {

long minorFaultsOf(int who)
{
    struct rusage usage = {};
    getrusage(who, &usage);
    return usage.ru_minflt;
}

} // namespace

long processMinorFaults()
{
    return minorFaultsOf(RUSAGE_SELF);
}

} // namespace TestCommon
