// The number parser the reader and the exporter's read-back share.

#include "plot/reader/texttofloatingpointconverter.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace Zv::Plot;
    if (size < 1)
        return 0;
    static TextToFloatingPointConverter *converters[2] = {nullptr, nullptr};
    const int which = data[0] & 1;
    if (!converters[which]) {
        CSVBufferReaderSettings settings;
        settings.decimalPoint = '.';
        settings.infToNan = which == 1;
        converters[which] = new TextToFloatingPointConverter(settings);
    }
    float value = 0;
    if (converters[which]->convert(reinterpret_cast<const char *>(data) + 1, size - 1, value)) {
        // With infinities replaced, no text may give one.
        if (which == 1 && std::isinf(value))
            std::abort();
    }
    return 0;
}
