#include "app/programallocator.h"
#include "console/consoleappcontext.h"
#include "console/consolesignalkeeper.h"

#include <QCoreApplication>

#include <memory>

int main(int argc, char *argv[])
{
    // Ctrl-C and Ctrl-Break are taken from the first moment on: the start-up takes a while.
    auto signalKeeper = std::make_unique<Zv::Base::App::ConsoleSignalKeeper>();
    Zv::setUpProgramAllocator();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Curvalo"));

    // Destroyed before the application object.
    Zv::Plot::ConsoleAppContext context;
    context.setSignalKeeper(std::move(signalKeeper));
    context.init(argc, argv);
    const int exitCode
            = context.exitCodeFor(context.needsEventLoop() ? QCoreApplication::exec() : 0);
    context.deinit(exitCode);
    return exitCode;
}
