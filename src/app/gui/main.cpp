#include "plot/data/guiappcontext.h"
#include "plot/data/terminationwatcher.h"

#include <QApplication>
#include <QMainWindow>
#include <QProcess>

int main(int argc, char *argv[])
{
    int exitCode = 1;
    bool restart = false;
    QStringList restartArguments;
    {
        QApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Curvalo"));
        {
            Zv::Plot::GUIAppContext context;
            context.init(argc, argv);
            if (context.isInitialized()) {
                Zv::Plot::TerminationWatcher watcher;
                QObject::connect(&watcher, &Zv::Plot::TerminationWatcher::terminationRequested,
                                 &app, &QCoreApplication::quit);
                auto window = std::make_unique<QMainWindow>();
                window->setWindowTitle(QStringLiteral("Curvalo"));
                window->resize(1024, 700);
                window->show();
                exitCode = QApplication::exec();
            }
            context.deinit(exitCode);
            restart = context.restartRequest().requested;
            restartArguments = context.restartRequest().arguments;
            if (restart)
                QProcess::startDetached(QCoreApplication::applicationFilePath(), restartArguments);
        }
    }
    return exitCode;
}
