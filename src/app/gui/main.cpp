#include "app/programallocator.h"
#include "base/app/programrestart.h"
#include "base/platform/terminationwatcher.h"
#include "console/consoleappcontext.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/dialogs/rangeeditdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/project/widgets/widgeteditorfactory.h"
#include "plot/reader/widgets/widgetreaderstatusfactory.h"
#include "plot/tables/tableplotparts.h"

#include <QApplication>

#include <cstring>
#include <memory>
#include <optional>

namespace {

// Whether an argument before "--" asks for the help or the version text.
bool mayAskForHelpOrVersion(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
        if (std::strcmp(argument, "--") == 0)
            return false;
        for (const char *question : {"-h", "--help", "--help-all", "-v", "--version"}) {
            if (std::strcmp(argument, question) == 0)
                return true;
        }
    }
    return false;
}

// Whether the window would have to open on an X display that is not there. Qt's X11 platform,
// the one the program opens unless another is chosen, ends the process inside QApplication
// then, and says nothing of the command line.
bool x11DisplayMissing(int argc, char *argv[])
{
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    bool displayGiven = !qEnvironmentVariableIsEmpty("DISPLAY");
    for (int i = 1; i + 1 < argc; ++i) {
        // Qt reads its own options with one dash or two.
        QByteArray option = argv[i];
        if (option.startsWith("--"))
            option.remove(0, 1);
        if (option == "-platform")
            platform = argv[i + 1];
        else if (option == "-display")
            displayGiven = true;
    }
    const bool x11 = platform.isEmpty() || platform == "xcb" || platform.startsWith("xcb:");
    return x11 && !displayGiven;
}

// Help and version are answered on standard output as the console program answers them,
// without a window or a display, and so is a command line the program cannot use where no
// window can open. Returns the exit code when the command line was such a question (or
// unusable), nothing when it asks for the GUI after all (a "-v" that is the value of another
// option).
std::optional<int> answerQuestion(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Curvalo"));
    Zv::Plot::ConsoleAppContext context;
    context.setAnswerQuestionsOnly(true);
    context.init(argc, argv);
    const bool answered = context.runState() != Zv::Base::App::ConsoleRunState::Undecided
            || !context.isInitialized();
    const int exitCode = context.exitCodeFor(0);
    context.deinit(exitCode);
    if (answered)
        return exitCode;
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    Zv::setUpProgramAllocator();
    if (mayAskForHelpOrVersion(argc, argv) || x11DisplayMissing(argc, argv)) {
        if (const std::optional<int> exitCode = answerQuestion(argc, argv))
            return *exitCode;
    }
    // The program paints with the raster engine only. On X11 the OpenGL integration would set
    // up the GL driver when the first window (the splash screen) appears, loading it and, with
    // a software driver, a compiler library of a hundred megabytes; a value the user set
    // stays.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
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
