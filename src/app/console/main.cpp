#include "base/platform/programfolders.h"
#include "base/util/instance.h"
#include "base/util/log.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char *argv[])
{
    using Zv::Base::Util::appLog;

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Curvalo"));

    appLog().openLogFile(Zv::Base::Platform::programFolders().logDirectory());
    appLog().writeLogLine(QStringLiteral("Arguments: %1")
                                  .arg(QCoreApplication::arguments().join(QLatin1Char(' '))));

    const int exitCode = 0;

    appLog().writeLogLine(QStringLiteral("Checking object instances"));
    Zv::Base::Util::Instance::checkAllInstancesDestroyed();
    appLog().writeLogLine(QStringLiteral("Exit application with exit code: %1").arg(exitCode));
    appLog().closeLogFile();
    return exitCode;
}
