// The settings file: the node file read into the program's whole settings tree.

#include "fuzzinput.h"

#include "plot/project/projectmodel.h"
#include "plot/project/xmlfile.h"
#include "plot/schema/config.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace Zv::Plot;
    static const QString path = FuzzInput::scratchFile("Curvalo.cfg");
    if (!FuzzInput::writeFile(path, data, size))
        return 0;
    XMLFile file(path);
    try {
        Config config(file);
        config.project().setSaveDisabled(true);
    } catch (const std::exception &) {
        // A file the tree cannot take is refused with a message; that is the expected outcome.
    }
    return 0;
}
