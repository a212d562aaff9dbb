// The mouse wheel over many plots, end to end on a display server: the program started with
// --auto-plot-first-tags=150 on a data file of 150 tags. A wheel step with the pointer on a
// marker's label zooms the plot in (the label, a chart item, passes the wheel on to the plot's
// area), the frame shows the new range, and the panels still hold a row per plot; a step back
// over the time axis's labels zooms out again. Then a plot is removed with Del in the markers
// panel and the dataset unloaded, with a wheel step after each: the counters and panels follow,
// and the empty plot, with no axis left to zoom, takes the wheel without harm. Run under
// xvfb-run (QT_QPA_PLATFORM=xcb) by its CTest entry; with CURVALO_SHOTS_DIR set, the window is
// saved as a picture after each step.

#include "base/app/widgets/action.h"
#include "integration/guiprogram.h"
#include "integration/guisession.h"
#include "plot/data/system.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/data/tagstoragestatistics.h"
#include "plot/dataview/datasetsdisplay.h"
#include "plot/dataview/dataview.h"
#include "plot/dataview/markerdisplay.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/fpsplottiming.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottablegroup.h"
#include "plot/tables/datasetstable.h"
#include "plot/tables/markermodel.h"
#include "plot/tables/markertable.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

using namespace Zv::Plot;

namespace {

constexpr int wheelTags = 150;
constexpr int wheelRows = 500;
constexpr int wheelWaitMs = 60000;
constexpr int unloadDatasetId = 5277;

bool writeManyTags(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray text("$AbsoluteMs");
    for (int tag = 0; tag < wheelTags; ++tag)
        text += ",T" + QByteArray::number(tag);
    text += '\n';
    for (int row = 0; row < wheelRows; ++row) {
        text += QByteArray::number(1600000000000LL + row * 100LL);
        for (int tag = 0; tag < wheelTags; ++tag)
            text += ',' + QByteArray::number((row + tag) % 100);
        text += '\n';
    }
    return file.write(text) == text.size() && file.flush();
}

int plotCount(const Plot &plot)
{
    int count = 0;
    for (const auto &group : plot.groups())
        count += int(group.second->plottables().size());
    return count;
}

// The middle of a shown label that reads `text` on the plot's chart, or (-1, -1).
QPoint labelReading(FPSPlot &surface, const QString &text)
{
    for (int i = 0; i < surface.itemCount(); ++i) {
        auto *label = qobject_cast<QCPItemText *>(surface.item(i));
        if (label && label->realVisibility() && label->text() == text)
            return ((label->topLeft->pixelPosition() + label->bottomRight->pixelPosition()) / 2)
                    .toPoint();
    }
    return QPoint(-1, -1);
}

// One wheel step at `at` (in for 1, out for -1), as the window system hands it to the plot;
// true when the frame drawn after it shows a new time range.
bool wheelStep(FPSPlot &surface, const QPoint &at, int direction)
{
    const QCPRange before = surface.xAxis->range();
    const quint64 redraws = surface.redrawCount();
    QWheelEvent wheel(QPointF(at), QPointF(surface.mapToGlobal(at)), QPoint(),
                      QPoint(0, 120 * direction), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(&surface, &wheel);
    const bool changed = direction > 0 ? surface.xAxis->range().size() < before.size()
                                       : surface.xAxis->range().size() > before.size();
    return changed && QTest::qWaitFor([&] { return surface.redrawCount() > redraws; }, wheelWaitMs);
}

} // namespace

class TestGuiWheel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        GuiSession::startSession(m_dir.path());
        QVERIFY(writeManyTags(m_dir.filePath("many.csv")));
    }

    void cleanupTestCase() { GuiSession::removeSettingsBesideTheProgram(); }

    void wheelZoomsOverMarkersAndAfterPlotsGo()
    {
        GuiSession::Program program({QStringLiteral("--auto-plot-first-tags=%1").arg(wheelTags),
                                     m_dir.filePath("many.csv")});
        QVERIFY(program.window);
        MainWindow &window = *program.window;
        DataView *view = nullptr;
        QVERIFY(QTest::qWaitFor(
                [&] {
                    view = GuiSession::onlyViewWhenIdle(window);
                    return view && view->plot() && plotCount(*view->plot()) == wheelTags
                            && view->markerDisplay()->table()->model()->rowCount() == wheelTags;
                },
                wheelWaitMs));
        FPSPlot &surface = *view->plot()->surface();
        MarkerTable &markers = *view->markerDisplay()->table();
        QPoint onLabel;
        QVERIFY(QTest::qWaitFor(
                [&] {
                    onLabel = labelReading(surface, QStringLiteral("M0"));
                    return surface.axisRect()->rect().contains(onLabel);
                },
                wheelWaitMs));
        // What lies under the pointer is the marker's label, not the plot's area.
        QVERIFY(surface.itemAt(onLabel, false));

        // In on the label, out over the time axis's labels: both steps zoom and are drawn.
        const QCPRange valuesBefore = surface.yAxis->range();
        QVERIFY(wheelStep(surface, onLabel, 1));
        QVERIFY(surface.yAxis->range().size() < valuesBefore.size());
        QCOMPARE(plotCount(*view->plot()), wheelTags);
        QCOMPARE(markers.model()->rowCount(), wheelTags);
        program.shot(QStringLiteral("wheel-in-on-a-marker"));
        const QRect area = surface.axisRect()->rect();
        const QPoint onTimeLabels(area.center().x(), area.bottom() + 12);
        QVERIFY(wheelStep(surface, onTimeLabels, -1));
        program.shot(QStringLiteral("wheel-out-on-the-time-axis"));

        // The last row of the markers panel selected, then Del: one plot fewer everywhere.
        GuiSession::pressDeleteOnRow(
                window, markers,
                markers.model()->index(wheelTags - 1, MarkerModel::verticalColumn));
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(plotCount(*view->plot()), wheelTags - 1);
        QTRY_COMPARE(markers.model()->rowCount(), wheelTags - 1);
        QVERIFY(wheelStep(surface, surface.axisRect()->rect().center(), 1));
        QTRY_VERIFY(!surface.replotTiming().isPending());
        program.shot(QStringLiteral("wheel-after-a-plot-removed"));

        // The dataset unloaded from the datasets panel: no plot, no marker row, no sample.
        DataSetsTable &datasets = *view->dataSetsDisplay()->table();
        const QModelIndex dataset = datasets.model()->index(0, 0);
        QTest::mouseClick(datasets.viewport(), Qt::LeftButton, Qt::NoModifier,
                          datasets.visualRect(dataset).center());
        QTRY_VERIFY(window.findAction(unloadDatasetId)->isEnabled());
        window.findAction(unloadDatasetId)->trigger();
        QTRY_COMPARE(window.system().tagStorage()->dataSets().size(), 0);
        QTRY_COMPARE(plotCount(*view->plot()), 0);
        QTRY_COMPARE(markers.model()->rowCount(), 0);
        // The axes go with their last plots; the counters and the chart follow.
        const TagStorageStatistics &counted = window.system().tagStorage()->statistics();
        QTRY_VERIFY(view->plot()->groups().empty() && surface.plottableCount() == 0
                    && counted.tags.total.value == 0 && counted.dataPoints.total.value == 0);
        QCOMPARE(labelReading(surface, QStringLiteral("M0")), QPoint(-1, -1));
        // The empty plot has no axis left to zoom; it takes the wheel all the same.
        const QPoint middle = surface.axisRect()->rect().center();
        QWheelEvent wheel(QPointF(middle), QPointF(surface.mapToGlobal(middle)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&surface, &wheel);
        QVERIFY(wheel.isAccepted());
        QCOMPARE(plotCount(*view->plot()), 0);
        QTRY_VERIFY(!surface.replotTiming().isPending());
        program.shot(QStringLiteral("wheel-after-the-dataset-unloaded"));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestGuiWheel)
#include "tst_guiwheel.moc"
