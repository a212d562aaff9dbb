// A session of the real window with the time column itself plotted, end to end on a display
// server: the program started on f.csv with tag A plotted; the time column plotted beside it
// with a double click in the tags table (its values are not numbers, so its points have no
// place on the screen). The pointer moves over the plot, the wheel zooms in and out, Window ›
// Tile arranges the view, the pointer and the wheel go over the plot once more, and with two
// statistic columns added every column goes with Ctrl+A and Del in the Statistics table (the
// pointer moved there from the plot, which holds the keyboard while it is over it). Every step
// ends with the window as the user sees it: both plots and their rows stay, the mouse marker
// follows the pointer, the zoom and the columns change. Under the sanitizer build
// (scripts/test --sanitize), where a memory error or undefined behaviour ends the program with
// its report, this session must run to its end. Run under xvfb-run (QT_QPA_PLATFORM=xcb) by its
// CTest entry; with CURVALO_SHOTS_DIR set, the window is saved as a picture after each step.

#include "base/app/widgets/action.h"
#include "base/app/widgets/mdiarea.h"
#include "common/programrun.h"
#include "integration/guiprogram.h"
#include "integration/guisession.h"
#include "plot/axes/axis.h"
#include "plot/dataview/dataview.h"
#include "plot/dataview/markerdisplay.h"
#include "plot/dataview/statisticsdisplay.h"
#include "plot/dataview/tagdisplay.h"
#include "plot/markers/markermanager.h"
#include "plot/markers/mousemarkermanager.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/fpsplottiming.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/statistics/statisticsmodel.h"
#include "plot/tables/markertable.h"
#include "plot/tables/statisticstable.h"
#include "plot/tables/tagtable.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>

using namespace Zv::Plot;

namespace {

constexpr int sessionWaitMs = 60000;
constexpr int sessionTileId = 4;
constexpr int sessionAddStatisticId = 5295;

std::vector<Plottable *> sessionPlottables(const Plot &plot)
{
    std::vector<Plottable *> plottables;
    for (const auto &group : plot.groups())
        for (const auto &entry : group.second->plottables())
            plottables.push_back(entry.second.get());
    return plottables;
}

// The cell of the tags table that names the time column.
QModelIndex timeColumnCell(const QAbstractItemModel &model)
{
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column) {
            const QModelIndex cell = model.index(row, column);
            if (cell.data().toString().contains(QLatin1String("DateTime")))
                return cell;
        }
    return QModelIndex();
}

// The pointer moved to `at` over the plot as the window system moves it; true once every plot
// has taken the position and the frame after it is drawn.
bool sessionHover(FPSPlot &surface, const Plot &plot, const QPoint &at)
{
    QTest::mouseMove(&surface, at);
    QMouseEvent move(QEvent::MouseMove, at, surface.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&surface, &move);
    return QTest::qWaitFor(
            [&] {
                for (const Plottable *plottable : sessionPlottables(plot)) {
                    const MousePos &pos = plottable->mouseInfo().mousePos();
                    if (!pos.valid || pos.x != at.x() || pos.y != at.y())
                        return false;
                }
                return !surface.replotTiming().isPending();
            },
            sessionWaitMs);
}

// The pointer over a grid of points of the plot's area, its edges included.
bool sessionHoverAcross(FPSPlot &surface, const Plot &plot)
{
    const QRect area = surface.axisRect()->rect();
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 2; ++j) {
            const QPoint at(area.left() + area.width() * i / 4 - (i == 4 ? 1 : 0),
                            area.top() + area.height() * j / 2 - (j == 2 ? 1 : 0));
            if (!sessionHover(surface, plot, at))
                return false;
        }
    return true;
}

// One wheel step at `at` (in for 1, out for -1), as the window system hands it to the plot;
// true when the time range changed that way and the frame after it is drawn.
bool sessionWheel(FPSPlot &surface, const QPoint &at, int direction)
{
    const QCPRange before = surface.xAxis->range();
    const quint64 redraws = surface.redrawCount();
    QWheelEvent wheel(QPointF(at), QPointF(surface.mapToGlobal(at)), QPoint(),
                      QPoint(0, 120 * direction), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(&surface, &wheel);
    const bool changed = direction > 0 ? surface.xAxis->range().size() < before.size()
                                       : surface.xAxis->range().size() > before.size();
    return changed
            && QTest::qWaitFor(
                    [&] {
                        return surface.redrawCount() > redraws
                                && !surface.replotTiming().isPending();
                    },
                    sessionWaitMs);
}

bool sessionHoldsKeyboard(const QWidget &target)
{
    const QWidget *focused = QApplication::focusWidget();
    return focused && (focused == &target || target.isAncestorOf(focused));
}

} // namespace

class TestGuiTimeColumnSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        GuiSession::startSession(m_dir.path());
        QVERIFY(TestCommon::writeDateTimeDataFile(m_dir.filePath("f.csv"), 3000));
    }

    void cleanupTestCase() { GuiSession::removeSettingsBesideTheProgram(); }

    void hoverWheelTileAndRemoveStatisticsOverTheTimeColumn()
    {
        GuiSession::Program program(
                {QStringLiteral("--auto-plot-first-tags=1"), m_dir.filePath("f.csv")});
        QVERIFY(program.window);
        MainWindow &window = *program.window;
        DataView *view = nullptr;
        QVERIFY(QTest::qWaitFor(
                [&] {
                    view = GuiSession::onlyViewWhenIdle(window);
                    return view && view->plot() && sessionPlottables(*view->plot()).size() == 1
                            && sessionPlottables(*view->plot()).front()->findMarker(1);
                },
                sessionWaitMs));
        Plot &plot = *view->plot();
        FPSPlot &surface = *plot.surface();
        MarkerTable &markerRows = *view->markerDisplay()->table();

        // The time column plotted with a double click in the tags table.
        TagTable &tags = *view->tagDisplay()->table();
        QModelIndex timeColumn;
        QVERIFY(QTest::qWaitFor(
                [&] {
                    timeColumn = tags.model() ? timeColumnCell(*tags.model()) : QModelIndex();
                    return timeColumn.isValid();
                },
                sessionWaitMs));
        tags.scrollTo(timeColumn);
        const QPoint row = tags.visualRect(timeColumn).center();
        QTest::mouseClick(tags.viewport(), Qt::LeftButton, Qt::NoModifier, row);
        QTest::mouseDClick(tags.viewport(), Qt::LeftButton, Qt::NoModifier, row);
        QVERIFY(QTest::qWaitFor(
                [&] {
                    if (sessionPlottables(plot).size() != 2 || window.system().isBusyProcessing())
                        return false;
                    for (const Plottable *plottable : sessionPlottables(plot))
                        if (!plottable->isAttached() || plottable->feed().pending() != 0)
                            return false;
                    return markerRows.model()->rowCount() == 2
                            && !surface.replotTiming().isPending();
                },
                sessionWaitMs));
        program.shot(QStringLiteral("time-column-plotted"));

        // The pointer over the plot: every plot reads it; on the line of A (A = i + 0.5 at
        // millisecond i) the mouse marker shows.
        auto *markers = qobject_cast<MarkerManager *>(plot.parts().markerManager());
        QVERIFY(markers);
        QVERIFY(sessionHoverAcross(surface, plot));
        Plottable *tagA = nullptr;
        for (Plottable *plottable : sessionPlottables(plot))
            if (!plottable->name().contains(QLatin1String("DateTime")))
                tagA = plottable;
        QVERIFY(tagA && tagA->findMarker(0));
        const double start = tagA->findMarker(0)->position().x;
        const QPoint onA(
                int(std::lround(tagA->horizontalAxis()->impl()->coordToPixel(start + 1.5))),
                int(std::lround(tagA->verticalAxis()->impl()->coordToPixel(1500.5))));
        QVERIFY(sessionHover(surface, plot, onA));
        QTRY_VERIFY(!markers->mouseMarkers().mouseMarkers().empty());
        program.shot(QStringLiteral("time-column-hovered"));

        // The wheel in and out over the plot, the pointer moved after each step.
        const QPoint middle = surface.axisRect()->rect().center();
        QVERIFY(sessionWheel(surface, middle, 1));
        QVERIFY(sessionWheel(surface, middle, 1));
        QVERIFY(sessionHoverAcross(surface, plot));
        QVERIFY(sessionWheel(surface, middle, -1));
        QVERIFY(sessionHoverAcross(surface, plot));
        program.shot(QStringLiteral("time-column-wheeled"));

        // Window › Tile: the views side by side (this one alone fills the work area); then the
        // pointer and the wheel again.
        Zv::Base::App::Action *tile = window.findAction(sessionTileId);
        QVERIFY(tile);
        QTRY_VERIFY(tile->isEnabled());
        QMdiArea &area = *window.mdiArea();
        QMdiSubWindow *frame = nullptr;
        for (QMdiSubWindow *candidate : area.subWindowList())
            if (candidate->isAncestorOf(view))
                frame = candidate;
        QVERIFY(frame);
        tile->trigger();
        QCOMPARE(area.viewMode(), QMdiArea::SubWindowView);
        QTRY_COMPARE(frame->geometry(), area.viewport()->rect());
        QTRY_VERIFY(!surface.replotTiming().isPending());
        QVERIFY(sessionHoverAcross(surface, plot));
        QVERIFY(sessionWheel(surface, surface.axisRect()->rect().center(), 1));
        QVERIFY(sessionHoverAcross(surface, plot));
        QCOMPARE(int(sessionPlottables(plot).size()), 2);
        QCOMPARE(markerRows.model()->rowCount(), 2);
        program.shot(QStringLiteral("time-column-tiled"));

        // Two statistic columns more, then Ctrl+A and Del in the Statistics table: every column
        // goes.
        auto *statistics = qobject_cast<StatisticsModel *>(plot.statisticsModel());
        QVERIFY(statistics);
        Zv::Base::App::Action *add = window.findAction(sessionAddStatisticId);
        QTRY_VERIFY(add->isEnabled());
        const int columns = statistics->columnCount();
        add->trigger();
        add->trigger();
        QTRY_COMPARE(statistics->columnCount(), columns + 2);
        StatisticsTable &table = *view->statisticsDisplay()->table();
        QTRY_COMPARE(table.model()->rowCount(), 2);
        const QModelIndex cell = table.model()->index(0, 0);
        table.scrollTo(cell);
        const QPoint onCell = table.visualRect(cell).center();
        // The pointer leaves the plot for the table, and the plot's hold of the keyboard ends.
        QTest::mouseMove(table.viewport(), onCell);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&surface, &leave);
        QTRY_VERIFY(!surface.holdsKeyboard());
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, onCell);
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        QTRY_VERIFY(window.isActiveWindow());
        table.setFocus();
        QTRY_VERIFY(sessionHoldsKeyboard(table));
        QVERIFY(!surface.holdsKeyboard());
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(QKeySequence::SelectAll));
        QTRY_COMPARE(view->statisticSelection().size(), std::size_t(statistics->columnCount()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QTRY_COMPARE(statistics->columnCount(), 0);
        QTRY_VERIFY(view->statisticSelection().empty());
        QCOMPARE(int(sessionPlottables(plot).size()), 2);
        program.shot(QStringLiteral("statistics-removed"));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestGuiTimeColumnSession)
#include "tst_guitimecolumnsession.moc"
