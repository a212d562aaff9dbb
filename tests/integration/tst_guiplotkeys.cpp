// The arrow keys of the View panel with the pointer over the plot, end to end on a display
// server: the program started on f.csv with one tag plotted, the plot zoomed in with the wheel,
// F8 (Focus View) pressed. Left with the pointer on the status bar pans the time axis one step;
// Left three times with the pointer over the plot (whose keyboard hold then has the window's
// keys) pans it a step at each key, as far as from the status bar. The pointer, the wheel and the
// keys go through the X server (xdotool), a key once the one before has been handled. Run under
// xvfb-run (QT_QPA_PLATFORM=xcb) by its CTest entry.

#include "common/programrun.h"
#include "integration/guiprogram.h"
#include "integration/guisession.h"
#include "plot/dataview/dataview.h"
#include "plot/dataview/plotdisplay.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/fpsplottiming.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottablegroup.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace Zv::Plot;

namespace {

constexpr int plotKeysWaitMs = 60000;

// Sends what a user does through the X server.
bool plotKeysSend(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

bool plotKeysPointTo(const QWidget &widget)
{
    const QPoint target = widget.mapToGlobal(widget.rect().center());
    return plotKeysSend({"mousemove", "--sync", QString::number(target.x()),
                         QString::number(target.y())});
}

int plotKeysPlotCount(const Plot &plot)
{
    int count = 0;
    for (const auto &group : plot.groups())
        count += int(group.second->plottables().size());
    return count;
}

} // namespace

class TestGuiPlotKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("The user's input goes through an X server here (xvfb-run, QT_QPA_PLATFORM=xcb).");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed.");
        QVERIFY(m_dir.isValid());
        GuiSession::startSession(m_dir.path());
        QVERIFY(TestCommon::writeDateTimeDataFile(m_dir.filePath("f.csv"), 3000));
    }

    void cleanupTestCase() { GuiSession::removeSettingsBesideTheProgram(); }

    void arrowKeysPanWithThePointerOverThePlot()
    {
        GuiSession::Program program(
                {QStringLiteral("--auto-plot-first-tags=1"), m_dir.filePath("f.csv")});
        QVERIFY(program.window);
        MainWindow &window = *program.window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        DataView *view = nullptr;
        QVERIFY(QTest::qWaitFor(
                [&] {
                    view = GuiSession::onlyViewWhenIdle(window);
                    return view && view->plot() && plotKeysPlotCount(*view->plot()) == 1;
                },
                plotKeysWaitMs));
        FPSPlot &surface = *view->plot()->surface();
        QCPAxis &time = *surface.xAxis;
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        QTRY_VERIFY(window.isActiveWindow());

        // Zoomed in around the middle, the time axis has room to pan to the left.
        const double fullWidth = time.range().size();
        QVERIFY(plotKeysPointTo(surface));
        QTRY_VERIFY(surface.holdsKeyboard());
        while (time.range().size() > 0.3 * fullWidth) {
            const double width = time.range().size();
            QVERIFY(plotKeysSend({"click", "4"}));
            QTRY_VERIFY_WITH_TIMEOUT(time.range().size() < width, plotKeysWaitMs);
        }
        QTRY_VERIFY(!surface.replotTiming().isPending());

        // F8 gives the View panel the focus; with the pointer on the status bar, Left pans.
        QVERIFY(plotKeysSend({"key", "F8"}));
        QTRY_VERIFY(view->plotDisplay()->isFocused());
        QVERIFY(plotKeysPointTo(*window.statusBar()));
        QTRY_VERIFY(!surface.holdsKeyboard());
        const double start = time.range().lower;
        QVERIFY(plotKeysSend({"key", "Left"}));
        QTRY_VERIFY_WITH_TIMEOUT(time.range().lower < start, plotKeysWaitMs);
        const double step = start - time.range().lower;
        program.shot(QStringLiteral("plot-keys-panned-from-the-status-bar"));

        // Over the plot the keys are held, and Left still pans: three keys, three steps.
        QVERIFY(plotKeysPointTo(surface));
        QTRY_VERIFY(surface.holdsKeyboard());
        const double before = time.range().lower;
        const auto stepsTaken = [&] { return (before - time.range().lower) / step; };
        for (int key = 1; key <= 3; ++key) {
            QVERIFY(plotKeysSend({"key", "Left"}));
            QTRY_VERIFY2_WITH_TIMEOUT(std::abs(stepsTaken() - key) < 0.05,
                                      qPrintable(QString::number(stepsTaken())), plotKeysWaitMs);
        }
        QVERIFY(view->plotDisplay()->isFocused());
        program.shot(QStringLiteral("plot-keys-panned-over-the-plot"));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestGuiPlotKeys)
#include "tst_guiplotkeys.moc"
