/*
 * Lets nodes register a command line option and read its values; a true result from the read means
 * there is at least one.
 */
#include "plot/project/projectnodecommandline.h"

#include "base/app/commandlinearguments.h"

#include <QCommandLineOption>

namespace Zv::Plot {

bool addNodeCommandLineOption(Base::App::CommandLineArguments &arguments,
                              const QCommandLineOption &option, const QString &mode)
{
    return arguments.addOption(option, mode);
}

bool nodeCommandLineValues(const Base::App::CommandLineArguments &arguments, const QString &name,
                           QStringList &values)
{
    if (name.isEmpty() || !arguments.isDefined(name))
        return false;
    values = arguments.values(name);
    // An option without values also counts as not given, though values has then been emptied.
    return !values.isEmpty();
}

} // namespace Zv::Plot
