// The options file read at start-up and the command line it extends.

#include "fuzzinput.h"

#include "plot/schema/commandlinearguments.h"

#include <QStringList>

// The input becomes the default options file of a command line that holds only -c; parsing and the
// requirement checks follow only when process() succeeds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace Zv::Plot;
    static const QString path = FuzzInput::scratchFile("Curvalo.options");
    if (!FuzzInput::writeFile(path, data, size))
        return 0;
    // Writable arrays, since argv needs char * and a string literal is const.
    static char program[] = "CurvaloCmd";
    static char console[] = "-c";
    static char *argv[] = {program, console, nullptr};
    CommandLineArguments arguments(2, argv, nullptr);
    arguments.setDefaultOptionsFilePath(path);
    QString errorText;
    if (arguments.process(errorText)) {
        QStringList errors;
        arguments.parse(errors);
        arguments.checkRequirements(errors);
    }
    return 0;
}
