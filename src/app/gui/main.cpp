#include "base/app/programrestart.h"
#include "base/platform/allocatortuning.h"
#include "base/platform/terminationwatcher.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/dialogs/rangeeditdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/project/widgets/widgeteditorfactory.h"
#include "plot/reader/widgets/widgetreaderstatusfactory.h"
#include "plot/tables/tableplotparts.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    Zv::Base::Platform::AllocatorTuning::applyForLargeLoads();
    int exitCode = 1;
    {
        QApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Curvalo"));
        // Nodes and readers make their editors and panels through these families.
        Zv::Plot::WidgetEditorFactory::install();
        Zv::Plot::WidgetReaderStatusFactory::install();
        // Every plot gets its combined axis ranges, interaction manager, markers and the
        // item models of the data view's tables.
        Zv::Plot::TablePlotParts::install();
        // The plot's range dialog.
        Zv::Plot::RangeEditDialog::install();
        Zv::Plot::GUIAppContext context;
        context.init(argc, argv);
        if (context.isInitialized()) {
            Zv::Plot::TerminationWatcher watcher;
            QObject::connect(&watcher, &Zv::Plot::TerminationWatcher::terminationRequested, &app,
                             &QCoreApplication::quit);
            // Shows itself on the first turn of the event loop.
            auto window = std::make_unique<Zv::Plot::MainWindow>(context);
            exitCode = QApplication::exec();
        }
        context.deinit(exitCode);
        const auto &restart = context.restartRequest();
        if (restart.requested)
            Zv::Base::App::startProgramAgain(QCoreApplication::applicationFilePath(),
                                             restart.arguments);
    }
    return exitCode;
}
