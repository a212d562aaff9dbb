// The Markers and Statistics panels over the plot's real marker and statistics models: the
// header row and the table of the Statistics panel keep their columns aligned through added and
// removed statistics and a vertical scroll bar, each column as wide as the wider of selector and
// values, with no paint of narrower columns while a resize to contents is set back; both tables
// scroll together. With CURVALO_SHOTS_DIR set, a picture of both panels side by side is saved,
// with a selector's list open.

#include "../statistics/statisticsfixture.h"

#include "plot/dataview/markerdisplay.h"
#include "plot/dataview/statisticsdisplay.h"
#include "plot/statistics/statisticselector.h"
#include "plot/statistics/statisticsmodel.h"
#include "plot/statistics/statistictypes.h"
#include "plot/tables/markermodel.h"
#include "plot/tables/markertable.h"
#include "plot/tables/statisticsheader.h"
#include "plot/tables/statisticstable.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using namespace Zv::Plot;
using Type = Types::StatisticAlgorithmType;

namespace {

using Direction = Types::AxisDirection;

// Hands the panels the models that the fixture owns. Both pointers are null while the plot is
// being constructed, because the models need a finished plot first; the fixture fills them in
// later and clears them again before the plot goes.
class PanelModelsPlotParts : public StatisticPlotParts
{
public:
    QAbstractItemModel *markerModel() const override { return markers; }
    QAbstractItemModel *statisticsModel() const override { return statistics; }

    QAbstractItemModel *markers = nullptr;
    QAbstractItemModel *statistics = nullptr;
};

// Twenty times from 1000 to 20000 in steps of 1000, one for each value that panelValues returns.
std::vector<quint64> panelTimes()
{
    std::vector<quint64> t;
    for (quint64 s = 1; s <= 20; ++s)
        t.push_back(s * 1000);
    return t;
}

// Tag 0 rises with a small ripple, so i = 4 gives 40 + 1 = 41; any other tag falls evenly from 200
// to 67. The two plots of a group thus differ in their statistics.
std::vector<float> panelValues(int tag)
{
    std::vector<float> v;
    for (int i = 0; i < 20; ++i)
        v.push_back(tag == 0 ? float(10 * i + (i % 3)) : float(200 - 7 * i));
    return v;
}

// Plots of data view "0" in groups of two with markers M0 and M1, the marker model and the
// statistics model over it (as the plot's parts wire them), watched by model testers, and the
// two panels in one window.
struct MarkerStatisticsPanelsFixture
{
    // The order of construction matters: project options, then the plot, then the models over it,
    // then the signal connections and the panels. The groups come last, so that their rows and
    // markers reach the models and tables through the same signals as in a running plot.
    explicit MarkerStatisticsPanelsFixture(const std::vector<Type> &defaults, int groups = 2)
        : data(1, panelTimes(), panelValues(0), panelValues(1))
    {
        registerPlotWidgetMetaTypes();
        registerStatisticsModelMetaTypes();
        registerMarkerModelMetaTypes();
        registerMarkerMetaTypes();
        QVariantList list;
        for (const Type type : defaults)
            list << Types::statisticAlgorithmEnumName(type);
        // The default statistics have to be in the project before the statistics model is created
        // from it; the tests expect one column for each entry of this list.
        if (ProjectNode *node = project.config.options().rootNode()->findNode(
                    Types::NodeIds::DefaultStatistics, true))
            node->setValue(QVariant(list));
        PlotContext context;
        context.dataView = DataViewNodeRef(0, &project.config);
        context.colors = std::make_shared<DistinctColorSet>();
        context.shapes = std::make_shared<DistinctScatterShapeSet>();
        // The plot receives ownership of the parts, while the fixture keeps a plain pointer to
        // fill in the models later. That pointer is valid only as long as the plot lives.
        Plot::setPartsFactory([this](Plot &) {
            auto made = std::make_unique<PanelModelsPlotParts>();
            parts = made.get();
            return made;
        });
        plot = std::make_unique<Plot>(context);
        // The factory is shared by all plots and its lambda captures this fixture, so it is reset
        // as soon as the plot exists. Left in place, a later plot would write into this fixture's
        // pointer, even after its destruction.
        Plot::setPartsFactory({});
        plot->resize(900, 500);
        markerModel = std::make_unique<MarkerModel>(plot.get());
        statisticsModel = std::make_unique<StatisticsModel>(context.dataView, plot.get(),
                                                            markerModel.get());
        // Has to happen before the panels are created: they are given just the plot as their
        // subject, and the models are reached through its parts.
        parts->markers = markerModel.get();
        parts->statistics = statisticsModel.get();
        // Changes travel in one direction: the plot tells the marker model, and the marker model
        // tells the statistics model about rows and markers. The statistics rows thus follow the
        // marker rows, which keeps the two tables in step.
        QObject::connect(plot.get(), &Plot::plottableGroupMarkersChanged, markerModel.get(),
                         &MarkerModel::changeMarkers);
        QObject::connect(markerModel.get(), &MarkerModel::plottableRowsAdded,
                         statisticsModel.get(), &StatisticsModel::addPlottableRows);
        QObject::connect(markerModel.get(), &MarkerModel::plottableRowsRemoved,
                         statisticsModel.get(), &StatisticsModel::removePlottableRows);
        QObject::connect(markerModel.get(), &MarkerModel::markersChanged, statisticsModel.get(),
                         &StatisticsModel::changeMarkers);
        // With the QtTest reporting mode, a model that breaks the item model rules fails the
        // running test instead of just logging it. The testers are attached before the first
        // group, so they also watch those rows being added.
        markerTester = std::make_unique<QAbstractItemModelTester>(
                markerModel.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        statisticsTester = std::make_unique<QAbstractItemModelTester>(
                statisticsModel.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);

        DataViewTableContext tables;
        tables.subject = plot.get();
        auto *layout = new QHBoxLayout(&window);
        markers = new MarkerDisplay(tables, &window);
        statistics = new StatisticsDisplay(tables, &window);
        layout->addWidget(markers);
        layout->addWidget(statistics);
        // Connected in both directions, so that scrolling either table moves the other to the same
        // position.
        QObject::connect(statistics->table(), &StatisticsTable::verticalScrollChanged,
                         markers->table(), &MarkerTable::setVerticalScrollPosition);
        QObject::connect(markers->table(), &MarkerTable::verticalScrollChanged,
                         statistics->table(), &StatisticsTable::setVerticalScrollPosition);
        for (int g = 0; g < groups; ++g)
            addGroup();
    }

    // Takes things down from the users to the used: panels before the models they show, testers
    // before the models they watch, and the statistics model before the marker model it was built
    // over. The parts belong to the plot, so their pointers are cleared before the plot is reset.
    // Deleting the panels by hand also removes them from the window, which then does not delete
    // them again.
    ~MarkerStatisticsPanelsFixture()
    {
        delete markers;
        delete statistics;
        statisticsTester.reset();
        markerTester.reset();
        statisticsModel.reset();
        parts->statistics = nullptr;
        parts->markers = nullptr;
        plot.reset();
        markerModel.reset();
    }

    // A group of a new time axis and a new value axis with both tags, each plot marked with M0
    // and M1.
    bool addGroup()
    {
        // An AxisResult holds the success flag first and the axis ID second; the axis itself is
        // then looked up by that ID and direction.
        const Plot::AxisResult h = plot->addAxis(plot->nextFreeAxisID(Direction::Horizontal),
                                                 SourceType::time(), Direction::Horizontal);
        const Plot::AxisResult v = plot->addAxis(plot->nextFreeAxisID(Direction::Vertical),
                                                 SourceType::tagValues(), Direction::Vertical);
        Axis *horizontal = plot->findAxis(h.second, Direction::Horizontal);
        Axis *vertical = plot->findAxis(v.second, Direction::Vertical);
        if (!h.first || !v.first || !horizontal || !vertical)
            return false;
        // One time source and two tag sources make two plots in the group, which is why the tests
        // count two rows per group.
        horizontal->addSource(data.time());
        vertical->addSource(data.tag(0));
        vertical->addSource(data.tag(1));
        PlottableGroup *group = plot->createPlottableGroup(horizontal, vertical).second;
        if (!group)
            return false;
        // Runs the event loop for up to five seconds until each plot is attached and its feed has
        // nothing pending. The marker positions below are resolved on the plots, so their data has
        // to be there first.
        const bool fed = QTest::qWaitFor(
                [group] {
                    for (const auto &entry : group->plottables())
                        if (!entry.second->isAttached() || entry.second->feed().pending() != 0)
                            return false;
                    return true;
                },
                5000);
        if (!fed)
            return false;
        for (const auto &entry : group->plottables()) {
            // Marker number 0 is placed at x = 3 and number 1 at x = 15, on both plots of the
            // group. The first marker that can't be added ends the call with false.
            for (const auto &[number, x] : {std::pair<Types::MarkerID, double>{0, 3}, {1, 15}}) {
                const Plottable::MarkerPosition position = entry.second->resolveMarkerPosition(
                        Types::DoubleValue(x, true), Types::DoubleValue(0, false));
                UniqueMarkerID created;
                if (!entry.second->addMarker(number, position, Types::MarkerGroupType::Line,
                                             created))
                    return false;
            }
        }
        return true;
    }

    StatisticsHeader &header() const { return *statistics->header(); }
    StatisticsTable &table() const { return *statistics->table(); }

    // The x of each column's right edge in window coordinates, header and table.
    QVector<int> columnEnds(const QTableView &view) const
    {
        QVector<int> ends;
        const QHeaderView &sections = *view.horizontalHeader();
        for (int c = 0; c < sections.count(); ++c)
            ends << view.viewport()->mapTo(&window, QPoint(sections.sectionViewportPosition(c)
                                                                   + sections.sectionSize(c),
                                                           0))
                            .x();
        return ends;
    }

    // Needs equal column counts as well as equal right edges. Each table may be adjusted in its
    // own turn of the event loop, so the tests poll this with QTRY_VERIFY instead of asking once.
    bool aligned() const
    {
        return header().columnCount() == table().model()->columnCount()
                && columnEnds(header()) == columnEnds(table());
    }

    // Statistics are computed in the background and show a placeholder text until then. A model
    // without rows or columns counts as not final, so that a wait can't end before there is
    // anything to compute. The two texts have to match the model's placeholders exactly; otherwise
    // this would report unfinished values as final.
    bool valuesFinal() const
    {
        const StatisticsModel &model = *statisticsModel;
        if (model.rowCount() == 0 || model.columnCount() == 0)
            return false;
        for (int row = 0; row < model.rowCount(); ++row)
            for (int c = 0; c < model.columnCount(); ++c) {
                const QString text = model.index(row, c).data().toString();
                if (text == QLatin1String("pending...") || text == QLatin1String("busy..."))
                    return false;
            }
        return true;
    }

    // Declared first and so destroyed last, because the data view reference given to the plot and
    // the statistics model points at its configuration.
    ProjectFixture project;
    TwoTagDataSet data;
    PanelModelsPlotParts *parts = nullptr;
    std::unique_ptr<Plot> plot;
    std::unique_ptr<MarkerModel> markerModel;
    std::unique_ptr<StatisticsModel> statisticsModel;
    std::unique_ptr<QAbstractItemModelTester> markerTester;
    std::unique_ptr<QAbstractItemModelTester> statisticsTester;
    QWidget window;
    MarkerDisplay *markers = nullptr;
    StatisticsDisplay *statistics = nullptr;
};

// The column widths of a table view.
QVector<int> columnWidths(const QTableView &view)
{
    QVector<int> widths;
    for (int c = 0; c < view.horizontalHeader()->count(); ++c)
        widths << view.horizontalHeader()->sectionSize(c);
    return widths;
}

// What a table showed at each of its paints: its column widths when its cells were painted,
// the horizontal scroll bar's range when the bar was.
class PaintRecorder : public QObject
{
public:
    // A table view paints its cells on the viewport, while the scroll bar is a widget that paints
    // itself, so each needs the filter to have its paints recorded.
    explicit PaintRecorder(const QTableView &view)
        : m_view(view)
    {
        view.viewport()->installEventFilter(this);
        view.horizontalScrollBar()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A filter sees the event before the widget does, so the widths and the maximum read here
        // are the ones the coming paint will use.
        if (event->type() == QEvent::Paint) {
            if (watched == m_view.viewport())
                widths.push_back(columnWidths(m_view));
            else if (watched == m_view.horizontalScrollBar())
                scrollMaxima.push_back(m_view.horizontalScrollBar()->maximum());
        }
        // Returning false passes every event on; returning true for a paint would leave the widget
        // undrawn.
        return false;
    }

    std::vector<QVector<int>> widths;
    std::vector<int> scrollMaxima;

private:
    // Only a reference, so the view has to outlive the recorder. Declaring the recorder after the
    // fixture in a test ensures this.
    const QTableView &m_view;
};

// Pictures side by side, saved as <name>.png in CURVALO_SHOTS_DIR when it is set.
bool savePanelsShot(const QString &name, const std::vector<QImage> &pictures)
{
    // Without the variable, or without pictures, nothing is written and the result is still true,
    // so the tests pass on machines where no pictures are wanted.
    const QString folder = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    if (folder.isEmpty() || pictures.empty())
        return true;
    int width = 0;
    int height = 0;
    for (const QImage &picture : pictures) {
        // Each picture is followed by a gap of 8 pixels, the last one too: pictures 100 and 50
        // wide need 108 + 58 = 166. The drawing loop below advances by the same step, so both have
        // to change together.
        width += picture.width() + 8;
        height = qMax(height, picture.height());
    }
    QImage all(width, height, QImage::Format_RGB32);
    all.fill(Qt::darkGray);
    QPainter painter(&all);
    int x = 0;
    for (const QImage &picture : pictures) {
        painter.drawImage(x, 0, picture);
        x += picture.width() + 8;
    }
    // Ends the painting explicitly, so that the image is complete and no longer in use when it is
    // saved.
    painter.end();
    return all.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

class TestMarkerStatisticsPanels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Runs once before the first test function, so each fixture is built under the same locale
        // and time zone variables.
        qputenv("LANG", "C");
        qputenv("TZ", "UTC");
    }

    void panelsShowRowsWithMarkersAndComputedStatistics()
    {
        MarkerStatisticsPanelsFixture f({Type::RateY, Type::Average});
        f.window.resize(1300, 400);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // Two groups with two tags each make four rows. The statistics model has to show the same
        // number, since its rows come from the marker model.
        QCOMPARE(f.markerModel->rowCount(), 4);
        QCOMPARE(f.markers->table()->model(), f.markerModel.get());
        // Two markers take the four columns 5 to 8, beginning with the X of M0 and ending with the
        // Y of M1.
        QCOMPARE(f.markerModel->headerData(5, Qt::Horizontal).toString(), QStringLiteral("M0.X"));
        QCOMPARE(f.markerModel->headerData(8, Qt::Horizontal).toString(), QStringLiteral("M1.Y"));
        QCOMPARE(f.statisticsModel->rowCount(), 4);
        QCOMPARE(f.header().columnCount(), 2);
        QTRY_VERIFY(f.valuesFinal());
        QTRY_VERIFY(f.aligned());
    }

    // Each column settles at the wider of its selector and its values.
    void newStatisticColumnIsAsWideAsTheWiderOfSelectorAndValues()
    {
        MarkerStatisticsPanelsFixture f({Type::RateY});
        f.window.resize(1300, 400);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // Added while the window is already shown. The new column and its selector have to be
        // there as soon as the call returns, but the values and widths arrive later and are waited
        // for.
        f.statisticsModel->addStatistic(Type::Average);
        QCOMPARE(f.header().columnCount(), 2);
        QVERIFY(f.header().indexWidget(f.header().model()->index(0, 1)));
        QTRY_VERIFY(f.valuesFinal());
        // The recorded widths compared below are useful only once no resize to contents is
        // outstanding; before that, the table may still hold the width of a placeholder text.
        QTRY_VERIFY(!f.table().isSizeAdjustPending());
        for (int c = 0; c < 2; ++c) {
            const int selector = f.header().indexWidget(f.header().model()->index(0, c))
                                         ->sizeHint()
                                         .width();
            QTRY_VERIFY(f.table().horizontalHeader()->sectionSize(c) >= selector);
            // Header row and table each record the width their own contents need. If the selector
            // needs 120 and the values 80, both have to settle at 120.
            const int wider = qMax(f.header().recordedWidth(c), f.table().recordedWidth(c));
            QTRY_COMPARE(f.table().horizontalHeader()->sectionSize(c), wider);
            QTRY_COMPARE(f.header().horizontalHeader()->sectionSize(c), wider);
        }
        QTRY_VERIFY(f.aligned());
    }

    void removingStatisticsKeepsTheColumnsAligned()
    {
        MarkerStatisticsPanelsFixture f({Type::RateY, Type::Average, Type::DeltaY, Type::DeltaX,
                                         Type::Maximum, Type::Minimum});
        f.window.resize(1300, 400);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QTRY_VERIFY(f.valuesFinal());
        QTRY_VERIFY(f.aligned());
        // The arguments are the first and the last column, both included: columns 2, 3 and 4 go,
        // which leaves three of the six.
        f.statisticsModel->removeStatistics(2, 4);
        QCOMPARE(f.header().columnCount(), 3);
        QCOMPARE(f.table().model()->columnCount(), 3);
        QTRY_VERIFY(f.aligned());
    }

    // With more rows than fit, the table's scroll bar appears, the header row keeps a bar of
    // the same width, and the marker table scrolls along.
    void verticalScrollBarKeepsTheLastColumnsEndAligned()
    {
        MarkerStatisticsPanelsFixture f({Type::RateY, Type::Average, Type::Maximum}, 5);
        f.window.resize(1300, 200);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QCOMPARE(f.markerModel->rowCount(), 10);
        QTRY_VERIFY(f.table().verticalScrollBar()->isVisible());
        // The header row's own bar is always on, so it takes up the same width as the table's bar
        // and the two viewports stay equally wide. Without it, the header row could not scroll as
        // far to the right as the table.
        QCOMPARE(f.header().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QTRY_VERIFY(f.aligned());
        QCOMPARE(f.header().viewport()->width(), f.table().viewport()->width());
        QCOMPARE(f.header().verticalHeader()->width(), f.table().verticalHeader()->width());
        // One direction is tested with 3 and the other with 1, so the second check can't pass on a
        // value left over from the first.
        f.table().verticalScrollBar()->setValue(3);
        QCOMPARE(f.markers->table()->verticalScrollBar()->value(), 3);
        f.markers->table()->verticalScrollBar()->setValue(1);
        QCOMPARE(f.table().verticalScrollBar()->value(), 1);
        // Scrolling sideways moves the header row with the table.
        f.window.resize(700, 200);
        // The narrower window has to produce a horizontal range first; with a maximum of 0, the
        // comparison of the two bars would hold without any scrolling.
        QTRY_VERIFY(f.table().horizontalScrollBar()->maximum() > 0);
        f.table().horizontalScrollBar()->setValue(f.table().horizontalScrollBar()->maximum());
        QCOMPARE(f.header().horizontalScrollBar()->value(), f.table().horizontalScrollBar()->value());
        QTRY_VERIFY(f.aligned());
    }

    // The values are narrower than their selectors: the resize to contents narrows the
    // table's columns and the header row's widths set them back a turn later. No paint of the
    // cells or of the scroll bar shows the narrower columns in between.
    void sizeAdjustSetBackByTheHeaderRowPaintsNothingInBetween()
    {
        MarkerStatisticsPanelsFixture f({Type::RateY, Type::Average, Type::DeltaY, Type::DeltaX,
                                         Type::Maximum, Type::Minimum});
        // Narrow enough that the six columns don't fit. The test needs a horizontal scroll range,
        // since a column that shrinks for a moment would also change the bar's maximum.
        f.window.resize(550, 300);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QTRY_VERIFY(f.valuesFinal());
        QTRY_VERIFY(!f.table().isSizeAdjustPending());
        QTRY_VERIFY(f.aligned());
        StatisticsTable &table = f.table();
        const QVector<int> settled = columnWidths(table);
        const int scrollMaximum = table.horizontalScrollBar()->maximum();
        QVERIFY(scrollMaximum > 0);
        // Counts the columns whose values need less room than the settled width. Without at least
        // one, the resize to contents would change nothing and the test would pass without proving
        // anything.
        int narrower = 0;
        for (int c = 0; c < settled.size(); ++c)
            narrower += table.recordedWidth(c) < settled[c] ? 1 : 0;
        QVERIFY(narrower > 0);

        // Created after everything has settled, so the paints of the start-up, with their changing
        // widths, are not recorded.
        PaintRecorder painted(table);
        // The run counter shows that the requested resize really took place. Comparing widths
        // alone would not, since they are expected to be the same before and after.
        const int runs = table.sizeAdjustRuns();
        table.onRequestSizeAdjust();
        QTRY_COMPARE(table.sizeAdjustRuns(), runs + 1);
        // Waits for at least one paint of the cells and one of the bar, each showing the settled
        // state. The loops below would otherwise pass over empty records.
        QTRY_VERIFY(!painted.widths.empty() && painted.widths.back() == settled
                    && !painted.scrollMaxima.empty()
                    && painted.scrollMaxima.back() == scrollMaximum);
        QCOMPARE(columnWidths(table), settled);
        QVERIFY(f.aligned());
        // Checks the whole record and not just its end: a single paint with narrower columns,
        // which a user would see as a flicker, fails the test.
        for (const QVector<int> &widths : painted.widths)
            QCOMPARE(widths, settled);
        for (const int maximum : painted.scrollMaxima)
            QCOMPARE(maximum, scrollMaximum);
    }

    void shotOfBothPanels()
    {
        MarkerStatisticsPanelsFixture f({Type::RateY, Type::Average, Type::Maximum, Type::Trend,
                                         Type::StdDev},
                                        4);
        f.window.resize(1500, 260);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QTRY_VERIFY(f.valuesFinal());
        f.statisticsModel->setVisualizationsEnabled(3, true);
        QTRY_VERIFY(f.table().verticalScrollBar()->isVisible());
        QTRY_VERIFY(f.aligned());
        // Selects the first plot of the first group, so that the picture also shows a selected
        // row.
        f.markers->table()->setPlottableSelection(
                {{f.plot->groups().begin()->first, {f.plot->groups().begin()->second->plottables().begin()->first}}});
        // Taken before the list opens; the second picture starts as a copy of this one.
        const QImage closed = f.window.grab().toImage();
        auto *selector = qobject_cast<StatisticSelector *>(
                f.header().indexWidget(f.header().model()->index(0, 1)));
        QVERIFY(selector);
        selector->algorithmComboBox()->showPopup();
        QTRY_VERIFY(selector->algorithmComboBox()->view()->isVisible());
        // The open list is a window of its own: it is drawn onto the panels' picture.
        QImage open = closed;
        {
            QWidget *popup = selector->algorithmComboBox()->view()->window();
            QPainter painter(&open);
            // The difference of the two global positions is where the list lies within the
            // window's picture. With the list at (700, 300) and the window at (100, 200), it is
            // drawn at (600, 100).
            painter.drawImage(popup->mapToGlobal(QPoint(0, 0)) - f.window.mapToGlobal(QPoint(0, 0)),
                              popup->grab().toImage());
        }
        selector->algorithmComboBox()->hidePopup();
        QVERIFY(savePanelsShot(QStringLiteral("markers-and-statistics-panels"), {closed}));
        QVERIFY(savePanelsShot(QStringLiteral("statistics-selector-open"), {open}));
    }
};

QTEST_MAIN(TestMarkerStatisticsPanels)
#include "tst_markerstatisticspanels.moc"
