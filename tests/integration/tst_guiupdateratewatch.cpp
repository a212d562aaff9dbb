// The watch of the update rate while a launch plots many tags, end to end on a display server:
// the program started with --auto-plot-first-tags on a file of many tags, the watch set off by
// any redraw slower than 10 ms (--fps-min-plot=99) after a second (--fps-maximize-delay=1000),
// and no rate forgotten for its age meanwhile (--fps-invalid-time=100000). The plots, their
// default markers and the redraws that show them are the program's own work: during them the
// "Maximize Update Rate" mode is never due, it ends with no slow rate kept, and no box covers
// the plot. The user's work afterwards is watched as before: a wheel step over the plot, slower
// than 10 ms, makes the mode due, and it switches on with its box. Run under xvfb-run
// (QT_QPA_PLATFORM=xcb) by its CTest entry.

#include "integration/guiprogram.h"
#include "integration/guisession.h"
#include "plot/dataview/dataview.h"
#include "plot/dataview/markerdisplay.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/fpsplottiming.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottablegroup.h"
#include "plot/plot/updateratewatchhold.h"
#include "plot/tables/markertable.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

using namespace Zv::Plot;

namespace {

constexpr int watchTags = 400;
constexpr int watchRows = 200;
constexpr int watchWaitMs = 120000;

bool writeWatchedTags(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray text("$AbsoluteMs");
    for (int tag = 0; tag < watchTags; ++tag)
        text += ",T" + QByteArray::number(tag);
    text += '\n';
    for (int row = 0; row < watchRows; ++row) {
        text += QByteArray::number(1600000000000LL + row * 100LL);
        for (int tag = 0; tag < watchTags; ++tag)
            text += ',' + QByteArray::number((row * (tag + 1)) % 97);
        text += '\n';
    }
    return file.write(text) == text.size() && file.flush();
}

int watchedPlotCount(const Plot &plot)
{
    int count = 0;
    for (const auto &group : plot.groups())
        count += int(group.second->plottables().size());
    return count;
}

// Whether a box of the watch is shown (its title names the mode).
bool watchBoxShown()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()
            && widget->windowTitle().contains(QLatin1String("Maximize Update Rate Mode")))
            return true;
    }
    return false;
}

} // namespace

class TestGuiUpdateRateWatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        GuiSession::startSession(m_dir.path());
        QVERIFY(writeWatchedTags(m_dir.filePath("many.csv")));
    }

    void cleanupTestCase() { GuiSession::removeSettingsBesideTheProgram(); }

    void launchPlottingIsNotWatchedAndLaterWorkIs()
    {
        GuiSession::Program program({QStringLiteral("--auto-plot-first-tags=%1").arg(watchTags),
                                     QStringLiteral("--fps-min-plot=99"),
                                     QStringLiteral("--fps-maximize-delay=1000"),
                                     QStringLiteral("--fps-invalid-time=100000"),
                                     m_dir.filePath("many.csv")});
        QVERIFY(program.window);
        MainWindow &window = *program.window;
        DataView *view = nullptr;
        bool due = false;
        bool boxShown = false;
        // Every plot with its default markers, nothing left of the program's work, the last
        // redraw done: the launch's plotting is over.
        QVERIFY(QTest::qWaitFor(
                [&] {
                    boxShown = boxShown || watchBoxShown();
                    view = GuiSession::onlyViewWhenIdle(window);
                    if (!view || !view->plot())
                        return false;
                    const FPSPlot &surface = *view->plot()->surface();
                    due = due || surface.isMaximizeUpdateRateModeDue()
                            || surface.isMaximizeUpdateRateModeEnabled();
                    return watchedPlotCount(*view->plot()) == watchTags
                            && view->markerDisplay()->table()->model()->rowCount() == watchTags
                            && !UpdateRateWatchHold::isActive()
                            && !surface.replotTiming().isPending() && surface.redrawCount() > 0;
                },
                watchWaitMs));
        FPSPlot &surface = *view->plot()->surface();
        QTRY_VERIFY_WITH_TIMEOUT(!surface.fpsInfo().tooLow, watchWaitMs);
        QVERIFY(!due);
        QVERIFY(!boxShown && !watchBoxShown());
        QVERIFY(!surface.isMaximizeUpdateRateModeDue());
        QVERIFY(!surface.isMaximizeUpdateRateModeEnabled());

        // A wheel step: the user's work, its redraw slower than 10 ms with these plots.
        const QPoint middle = surface.axisRect()->rect().center();
        const quint64 redraws = surface.redrawCount();
        QWheelEvent wheel(QPointF(middle), QPointF(surface.mapToGlobal(middle)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&surface, &wheel);
        QTRY_VERIFY_WITH_TIMEOUT(surface.redrawCount() > redraws, watchWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(surface.isMaximizeUpdateRateModeEnabled(), watchWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(watchBoxShown(), watchWaitMs);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestGuiUpdateRateWatch)
#include "tst_guiupdateratewatch.moc"
