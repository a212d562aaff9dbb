// A whole data file through the buffer reader with fixed settings. The first byte chooses the
// separators, the decimal point, the timestamp layout and the date order; the rest is the file.

#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace Zv::Plot;
    if (size < 1)
        return 0;
    static const char separators[] = {',', ';', '\t', ' '};
    const uint8_t choice = data[0];
    CSVReaderSettings settings;
    settings.autoDetect = false;
    settings.columnSeparator = separators[choice & 3];
    settings.headerColumnSeparator = separators[(choice >> 2) & 3];
    settings.decimalPoint = (choice & 0x10) ? ',' : '.';
    settings.timestampFormat = Types::TimestampFormat((choice >> 5) & 7);
    settings.dateOrder = Types::CSVColumnDateFormat(choice % 6);
    settings.infToNan = (choice & 0x40) != 0;
    settings.keepDescriptions = (choice & 0x80) == 0;
    FuzzInput::readBuffer(std::string(reinterpret_cast<const char *>(data) + 1, size - 1),
                          settings);
    return 0;
}
