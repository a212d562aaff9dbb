// The XML node file that holds settings and projects, read from disk.

#include "fuzzinput.h"

#include "plot/project/xmlfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace Zv::Plot;
    FuzzInput::quietLog();
    static const QString path = FuzzInput::scratchFile("nodes.xml");
    if (!FuzzInput::writeFile(path, data, size))
        return 0;
    XMLFile file(path);
    XMLFile::ErrorList errors;
    file.read(errors);
    return 0;
}
