/*
 * Starts the program again as an independent process that outlives this one, and logs the program
 * path when that fails.
 */
#include "base/app/programrestart.h"

#include "base/util/log.h"

#include <QProcess>

namespace Zv::Base::App {

bool startProgramAgain(const QString &program, const QStringList &arguments)
{
    if (QProcess::startDetached(program, arguments))
        return true;
    Util::appLog().writeLogLine(QStringLiteral("ERROR: Unable to restart '%1'").arg(program));
    return false;
}

} // namespace Zv::Base::App
