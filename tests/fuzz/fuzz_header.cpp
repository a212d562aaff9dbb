// The header line parser: the input is one header line (quotes, escapes, meta tags,
// descriptions) followed by one data line that uses the declared columns.

#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace Zv::Plot;
    if (size < 1)
        return 0;
    const uint8_t choice = data[0];
    std::string line(reinterpret_cast<const char *>(data) + 1, size - 1);
    const size_t end = line.find('\n');
    if (end != std::string::npos)
        line.resize(end);
    CSVReaderSettings settings;
    settings.autoDetect = false;
    settings.headerColumnSeparator = (choice & 1) ? ';' : ',';
    settings.nameDescriptionSeparator = (choice & 2) ? ',' : ' ';
    settings.keepDescriptions = (choice & 4) == 0;
    settings.combineNameAndDescription = (choice & 8) != 0;
    settings.maxNameLength = (choice & 16) ? 5 : 64;
    FuzzInput::readBuffer(line + "\n2024-01-01 00:00:00,1,2,3\n", settings);
    return 0;
}
