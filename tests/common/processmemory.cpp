#include "common/processmemory.h"

#include <cstdio>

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
    return read == 2 ? resident : -1;
}

long residentBytes()
{
    const long pages = residentPages();
    return pages < 0 ? -1 : pages * sysconf(_SC_PAGESIZE);
}

} // namespace TestCommon
