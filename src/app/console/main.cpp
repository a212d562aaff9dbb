#include "console/consoleappcontext.h"

#include <QCoreApplication>

#include <memory>

int main(int argc, char *argv[])
{
    auto app = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Curvalo"));

    auto context = std::make_unique<Zv::Plot::ConsoleAppContext>();
    context->init(argc, argv);

    int exitCode = 1;
    if (context->isInitialized()) {
        exitCode = context->needsEventLoop() ? context->exitCodeFor(QCoreApplication::exec())
                                             : context->exitCodeFor(0);
    }

    context->deinit(exitCode);
    context.reset();
    app.reset();
    return exitCode;
}
