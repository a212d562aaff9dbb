#include "base/platform/allocatortuning.h"
#include "console/consoleappcontext.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    Zv::Base::Platform::AllocatorTuning::applyForLargeLoads();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Curvalo"));

    // Destroyed before the application object.
    Zv::Plot::ConsoleAppContext context;
    context.init(argc, argv);
    const int exitCode
            = context.exitCodeFor(context.needsEventLoop() ? QCoreApplication::exec() : 0);
    context.deinit(exitCode);
    return exitCode;
}
