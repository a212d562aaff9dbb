// The date and time field parsers and the timestamp composition: the first byte chooses a
// header with date-time columns, the rest are data lines under it.

#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace Zv::Plot;
    if (size < 1)
        return 0;
    static const char *const orders[] = {"_YMD", "_YDM", "_MYD", "_MDY", "_DYM", "_DMY"};
    static const char *const layouts[] = {"$DateTime%s,A\n", "$TimeDate%s,A\n",
                                          "$Date%s,$Time,A\n", "$Time,$Date%s,A\n"};
    const uint8_t choice = data[0];
    char header[64];
    std::snprintf(header, sizeof header, layouts[choice & 3], orders[(choice >> 2) % 6]);
    CSVReaderSettings settings;
    settings.autoDetect = false;
    FuzzInput::readBuffer(std::string(header)
                                  + std::string(reinterpret_cast<const char *>(data) + 1,
                                                size - 1),
                          settings);
    return 0;
}
