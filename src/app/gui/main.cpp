#include "plot/data/guiappcontext.h"
#include "plot/data/terminationwatcher.h"
#include "plot/project/widgets/widgeteditorfactory.h"
#include "plot/reader/widgets/widgetreaderstatusfactory.h"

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
        // Nodes and readers make their editors and panels through these families.
        Zv::Plot::WidgetEditorFactory::install();
        Zv::Plot::WidgetReaderStatusFactory::install();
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
