/*
 * Looks up the "progress" option once, at construction; without an argument object the progress
 * lines stay off.
 */
#include "console/consoletask.h"

#include "base/app/commandlinearguments.h"

namespace Zv::Plot {

ConsoleTask::ConsoleTask(Base::App::CommandLineArguments *arguments, int verbosity, System *system)
    : Base::App::ConsoleTask(arguments, verbosity)
    , m_system(system)
{
    m_progress = arguments && arguments->isSet(QStringLiteral("progress"));
}

} // namespace Zv::Plot

#include "moc_consoletask.cpp"
