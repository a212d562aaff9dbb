#include "base/platform/terminationwatcher.h"
#include "plot/app/widgets/guiappcontext.h"

#include <QApplication>
#include <QMainWindow>
#include <QProcess>

#include <memory>

int main(int argc, char *argv[])
{
    int exitCode = 1;
    {
        QApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Curvalo"));
        Zv::Plot::GUIAppContext context;
        context.init(argc, argv);
        if (context.isInitialized()) {
            Zv::Plot::TerminationWatcher watcher;
            QObject::connect(&watcher, &Zv::Plot::TerminationWatcher::terminationRequested, &app,
                             &QCoreApplication::quit);
            auto window = std::make_unique<QMainWindow>();
            window->setWindowTitle(QStringLiteral("Curvalo"));
            window->resize(1024, 700);
            window->show();
            exitCode = QApplication::exec();
        }
        context.deinit(exitCode);
        const auto &restart = context.restartRequest();
        if (restart.requested)
            QProcess::startDetached(QCoreApplication::applicationFilePath(), restart.arguments);
    }
    return exitCode;
}
