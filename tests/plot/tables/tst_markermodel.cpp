/*
 * Checks how a table of plot markers follows the markers of a plot, and how a statistics table
 * follows the rows of that table. A fixture builds the project data, the plot and, on request, the
 * models. Tests mark or unmark plottables; the plot's signal carries the change to
 * MarkerModel::changeMarkers(), whose own signals feed the StatisticsModel. Where many changes
 * must arrive as one, a test calls the model directly. Results are read from the models, from
 * signal spies and from the row number kept in each plot's project node. makeModel() has to run
 * before the models are used.
 */
#include "markerplotfixture.h"

#include "plot/axes/axissource.h"
#include "plot/data/plottablemimetype.h"
#include "plot/data/projectnodelookups.h"
#include "plot/markers/plottablemarkerparts.h"
#include "plot/plot/distinctcolorset.h"
#include "plot/plot/distinctscattershapeset.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/schema/projectnodeplot.h"
#include "plot/statistics/statistic.h"
#include "plot/statistics/statisticsmodel.h"
#include "plot/tables/markermodel.h"
#include "plot/types/plotparts.h"

#include <QAbstractItemModelTester>
#include <QFont>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>

using namespace Zv::Plot;

namespace {

using Direction = Types::AxisDirection;

// Plot parts that hand out real marker parts. The plot gets this object through the parts factory
// as a unique_ptr, and the returned pointer refers to a member, so it is valid as long as the
// parts object lives.
class MarkerModelPlotParts : public PlotParts
{
public:
    PlottableParts *plottableParts() const override { return &markers; }

    // Mutable because plottableParts() is const and still has to return a non-const pointer to it.
    mutable PlottableMarkerParts markers;
};

// A plot of data view "0" over one dataset (tags A and B at 1 ... 10 s), whose plottables carry
// real markers, with a marker model fed by the plot's marker changes, the statistics model that
// follows its rows, and a model tester on the marker model.
struct MarkerModelFixture
{
    // Tag A may be given other values (NaN for an empty cell).
    explicit MarkerModelFixture(const std::vector<float> &a = MarkerPlotFixture::values(0))
        : data(1, MarkerPlotFixture::times(), a, MarkerPlotFixture::values(1))
    {
        // QSignalSpy stores signal arguments as QVariants, so the argument types must be known to
        // the meta type system before a test reads them from a spy.
        registerPlotWidgetMetaTypes();
        registerStatisticsModelMetaTypes();
        registerMarkerModelMetaTypes();
        PlotContext context;
        context.dataView = DataViewNodeRef(0, &project.config);
        context.colors = std::make_shared<DistinctColorSet>();
        context.shapes = std::make_shared<DistinctScatterShapeSet>();
        // The factory is a static setting of Plot. It is set for the one constructor call below
        // and cleared right after, so that plots made later do not get these parts.
        Plot::setPartsFactory([](Plot &) { return std::make_unique<MarkerModelPlotParts>(); });
        plot = std::make_unique<Plot>(context);
        Plot::setPartsFactory({});
        plot->resize(900, 600);
    }

    // The model is made on request, so that a test can change the settings it reads first.
    void makeModel()
    {
        // Until this has run, the model, the tester and the statistics are null. Markers set
        // earlier reach the model only if the test reports them itself, since the connection to
        // the plot is made here.
        model = std::make_unique<MarkerModel>(plot.get());
        // The tester is attached before the plot is connected, so it watches the row and column
        // changes that the plot's signals cause from the first one on.
        tester = std::make_unique<QAbstractItemModelTester>(
                model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The connection is made by hand, which lets a test cut it, change several markers and
        // then report them in a single call.
        QObject::connect(plot.get(), &Plot::plottableGroupMarkersChanged, model.get(),
                         &MarkerModel::changeMarkers);
        statistics = std::make_unique<StatisticsModel>(plot->dataView(), plot.get(), model.get());
        // The statistics table hears of rows and markers from the marker model and not from the
        // plot, so these three connections are the route by which it keeps up.
        QObject::connect(model.get(), &MarkerModel::plottableRowsAdded, statistics.get(),
                         &StatisticsModel::addPlottableRows);
        QObject::connect(model.get(), &MarkerModel::plottableRowsRemoved, statistics.get(),
                         &StatisticsModel::removePlottableRows);
        QObject::connect(model.get(), &MarkerModel::markersChanged, statistics.get(),
                         &StatisticsModel::changeMarkers);
    }

    // Sets an order that the members alone would not give. The tester and the statistics refer to
    // the model and go first. Then the plot goes while the model still lives; without this body
    // the model, declared after the plot, would be destroyed before it.
    ~MarkerModelFixture()
    {
        tester.reset();
        statistics.reset();
        plot.reset();
        model.reset();
    }

    // Adds one plottable group and returns its plottables, first tag A and then tag B. Each call
    // makes another group over the same dataset.
    std::vector<Plottable *> addGroup() { return MarkerPlotFixture::addGroup(*plot, data); }

    // Four plots: group 0 with A and B, group 1 with A and B.
    std::vector<Plottable *> fourPlots()
    {
        std::vector<Plottable *> plots = addGroup();
        const std::vector<Plottable *> more = addGroup();
        plots.insert(plots.end(), more.begin(), more.end());
        // An empty result makes the callers' check for 4 plots fail before they index into the
        // vector.
        return plots.size() == 4 ? plots : std::vector<Plottable *>{};
    }

    // Sets a marker by its x alone: the y is passed as not given, and the plottable resolves the
    // full position from its data. The result is that of addMarker(), so callers check it before
    // they rely on the marker.
    static bool mark(Plottable &plottable, Types::MarkerID number, double x,
                     Types::MarkerGroupType type = Types::MarkerGroupType::Line)
    {
        const Plottable::MarkerPosition position = plottable.resolveMarkerPosition(
                Types::DoubleValue(x, true), Types::DoubleValue(0, false));
        UniqueMarkerID created;
        return plottable.addMarker(number, position, type, created);
    }

    // Returns false when the marker was not there to begin with, so a test cannot pass by removing
    // nothing. The second lookup confirms that it has gone.
    static bool unmark(Plottable &plottable, Types::MarkerID number)
    {
        if (!plottable.markers().count(number))
            return false;
        plottable.removeMarker(number);
        return !plottable.markers().count(number);
    }

    // The plot's "marker-window-row" node.
    ProjectNode *rowNode(const Plottable &plottable)
    {
        // A missing data view or plot element leads to null instead of a crash, and rowNodeValue()
        // turns null into its own number.
        ProjectNode *plots = project.dataView
                ? project.dataView->findNode(Types::NodeIds::DataViewPlots, true)
                : nullptr;
        ProjectNodePlot *element = findPlotNode(plots, plottable.uniqueId());
        return element ? element->findNode(Types::NodeIds::PlotMarkerWindowRow, false) : nullptr;
    }
    // The value -100 stands for a missing node. It cannot be mistaken for a row number or for -1,
    // which the node holds when its plot has no row.
    int rowNodeValue(const Plottable &plottable)
    {
        ProjectNode *node = rowNode(plottable);
        return node ? node->value().toInt() : -100;
    }

    // The plots of the rows, top to bottom.
    std::vector<const Plottable *> rowPlots() const
    {
        // Turns each row into the address of its plot, so that one comparison of two vectors
        // covers both the number of rows and their order.
        std::vector<const Plottable *> plots;
        for (int row = 0; row < model->rowCount(); ++row) {
            UniquePlottableID id;
            model->plotOfRow(row, id);
            plots.push_back(plot->findPlottable(id.group, id.plottable));
        }
        return plots;
    }
    std::vector<const Plottable *> statisticsRowPlots() const
    {
        std::vector<const Plottable *> plots;
        for (int row = 0; row < statistics->rowCount(); ++row) {
            UniquePlottableID id;
            model->plotOfRow(row, id);
            plots.push_back(plot->findPlottable(id.group, id.plottable));
        }
        return plots;
    }

    QString header(int section) const
    {
        return model->headerData(section, Qt::Horizontal).toString();
    }
    QString cell(int row, int column) const
    {
        // An invalid value turns into an empty string, which is how a cell without a marker reads
        // here.
        return model->index(row, column).data().toString();
    }
    QFont font(int row, int column) const
    {
        // A cell without a font of its own gives a default QFont, neither bold nor underlined. A
        // test that must tell "no font" from "plain font" has to ask whether the value is valid.
        return qvariant_cast<QFont>(model->index(row, column).data(Qt::FontRole));
    }

    // The project and the dataset are declared before the plot, which gets a pointer to the
    // project's config, so they outlive it.
    ProjectFixture project;
    TwoTagDataSet data;
    std::unique_ptr<Plot> plot;
    std::unique_ptr<MarkerModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::unique_ptr<StatisticsModel> statistics;
};

using Plots = std::vector<const Plottable *>;

} // namespace

// The slots make their own fixture, so no marker or option passes from one test to the next. The
// size check after adding plots comes first because the indexing that follows depends on it.
class TestMarkerModel : public QObject
{
    Q_OBJECT

private slots:
    // The first marker of a plot makes its row, and the first use of a marker number makes a pair
    // of columns. A second plot with the same number therefore adds a row but no columns.
    void firstMarkerMakesARowAndItsColumns()
    {
        MarkerModelFixture f;
        f.makeModel();
        const std::vector<Plottable *> plots = f.addGroup();
        QCOMPARE(plots.size(), std::size_t(2));
        QSignalSpy added(f.model.get(), &MarkerModel::plottableRowsAdded);
        QSignalSpy columns(f.model.get(), &QAbstractItemModel::columnsInserted);

        QVERIFY(MarkerModelFixture::mark(*plots[0], 1, 3));
        QCOMPARE(f.model->rowCount(), 1);
        // Five fixed columns plus an X and a Y column for marker 1.
        QCOMPARE(f.model->columnCount(), 7);
        QCOMPARE(f.header(5), QStringLiteral("M1.X"));
        QCOMPARE(f.header(6), QStringLiteral("M1.Y"));
        QCOMPARE(f.header(1), QStringLiteral("Group"));
        QCOMPARE(f.header(4), QStringLiteral("Description"));
        QCOMPARE(columns.count(), 1);
        // The arguments of columnsInserted are the parent, the first and the last new column, here
        // 5 and 6.
        QCOMPARE(columns.at(0).at(1).toInt(), 5);
        QCOMPARE(columns.at(0).at(2).toInt(), 6);
        QCOMPARE(f.cell(0, 1), QStringLiteral("0"));
        QCOMPARE(f.cell(0, 3), plots[0]->verticalSource()->displayName());
        // The marker sits at 3 s, where tag A has the value 20. The cell must show it as the
        // source itself formats it.
        QCOMPARE(f.cell(0, 6), plots[0]->verticalSource()->valueText(20, {true, false, true, false}));
        QVERIFY(!f.cell(0, 5).isEmpty());
        QCOMPARE(f.model->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), plots[0]->color());

        QVERIFY(MarkerModelFixture::mark(*plots[1], 1, 5));
        QCOMPARE(f.model->rowCount(), 2);
        QCOMPARE(f.model->columnCount(), 7);
        QCOMPARE(columns.count(), 1);
        QCOMPARE(added.count(), 2);
        QCOMPARE(f.statistics->rowCount(), 2);
        QCOMPARE(f.statisticsRowPlots(), f.rowPlots());
        // Each plot's project node holds the number of its row, so the order of the table is kept
        // in the project.
        QCOMPARE(f.rowNodeValue(*plots[0]), 0);
        QCOMPARE(f.rowNodeValue(*plots[1]), 1);
        // A flat table.
        QCOMPARE(f.model->rowCount(f.model->index(0, 0)), 0);
        QCOMPARE(f.model->columnCount(f.model->index(0, 0)), 0);
        QCOMPARE(f.model->headerData(1, Qt::Vertical).toInt(), 1);
    }

    // Marker 2 comes last but belongs between 1 and 3. Its columns must be inserted in the middle,
    // not appended.
    void markerColumnsStayInNumberOrder()
    {
        MarkerModelFixture f;
        f.makeModel();
        const std::vector<Plottable *> plots = f.addGroup();
        QCOMPARE(plots.size(), std::size_t(2));
        QVERIFY(MarkerModelFixture::mark(*plots[0], 1, 2));
        QVERIFY(MarkerModelFixture::mark(*plots[1], 3, 4));
        QSignalSpy columns(f.model.get(), &QAbstractItemModel::columnsInserted);
        QVERIFY(MarkerModelFixture::mark(*plots[0], 2, 6));
        QCOMPARE(columns.count(), 1);
        // Columns 5 and 6 belong to M1, and M3 stood at 7 and 8. M2 takes 7 and 8 and pushes M3 to
        // 9 and 10.
        QCOMPARE(columns.at(0).at(1).toInt(), 7);
        QCOMPARE(columns.at(0).at(2).toInt(), 8);
        const QStringList expected{"M1.X", "M1.Y", "M2.X", "M2.Y", "M3.X", "M3.Y"};
        QStringList headers;
        for (int section = 5; section < f.model->columnCount(); ++section)
            headers << f.header(section);
        QCOMPARE(headers, expected);
        QCOMPARE(f.model->columnMarkers(), (std::vector<Types::MarkerID>{1, 2, 3}));
        // Each row shows its own markers only.
        QVERIFY(!f.cell(0, 7).isEmpty());
        QVERIFY(f.cell(0, 9).isEmpty());
        QVERIFY(!f.cell(1, 9).isEmpty());
        QVERIFY(f.cell(1, 5).isEmpty());

        // The last row of a number takes its columns with it.
        QVERIFY(MarkerModelFixture::unmark(*plots[0], 2));
        QCOMPARE(f.model->columnMarkers(), (std::vector<Types::MarkerID>{1, 3}));
        // With M2 gone, M3 moves back from column 9 to column 7.
        QCOMPARE(f.header(7), QStringLiteral("M3.X"));
    }

    // A row lives as long as its plot has at least one marker. When it goes, the rows below move
    // up and their project nodes must be renumbered.
    void removingTheLastMarkerRemovesTheRow()
    {
        MarkerModelFixture f;
        f.makeModel();
        const std::vector<Plottable *> plots = f.addGroup();
        QCOMPARE(plots.size(), std::size_t(2));
        QVERIFY(MarkerModelFixture::mark(*plots[0], 1, 2));
        QVERIFY(MarkerModelFixture::mark(*plots[0], 2, 3));
        QVERIFY(MarkerModelFixture::mark(*plots[1], 1, 4));
        QCOMPARE(f.rowNodeValue(*plots[1]), 1);
        QSignalSpy removed(f.model.get(), &MarkerModel::plottableRowsRemoved);

        QVERIFY(MarkerModelFixture::unmark(*plots[0], 2));
        QCOMPARE(f.model->rowCount(), 2);
        // Marker 1 is still on the plot, so the row stays and nothing is reported.
        QCOMPARE(removed.count(), 0);
        QVERIFY(MarkerModelFixture::unmark(*plots[0], 1));
        QCOMPARE(f.model->rowCount(), 1);
        QCOMPARE(removed.count(), 1);
        // The signal names the row by its number before the removal.
        QCOMPARE(removed.at(0).at(0).value<RowSet>(), (std::set<int>{0}));
        // The value -1 marks a plot without a row. The other plot moves from row 1 to row 0, and
        // its node follows.
        QCOMPARE(f.rowNodeValue(*plots[0]), -1);
        QCOMPARE(f.rowNodeValue(*plots[1]), 0);
        QCOMPARE(f.rowPlots(), (Plots{plots[1]}));
        QCOMPARE(f.statisticsRowPlots(), f.rowPlots());
        QCOMPARE(f.statistics->rowCount(), 1);
        QCOMPARE(f.model->rowOfPlottable(plots[0]->groupId(), plots[0]->id()), -1);
    }

    void manyMarkersRemovedTogether_data()
    {
        // Before: plot 0 has markers 1, 2, 3; plot 1 has 2, 4; plot 2 has 1, 5; plot 3 has 3, 6.
        // A removal is a plot's position times 100 plus the marker's number.
        QTest::addColumn<QList<int>>("removals");
        // Plot 0 loses all its markers and its row. Plots 1, 2 and 3 keep 2, 1 and 3, so columns 4
        // to 6 go as one run.
        QTest::newRow("a row and a run of columns") << QList<int>{1, 2, 3, 104, 205, 306};
        // Plots 1 and 3 lose their rows. Plot 0 keeps 1 and 3, plot 2 keeps 1 and 5, so the
        // columns of 2, 4 and 6 go from between those that stay.
        QTest::newRow("rows and columns not adjacent") << QList<int>{2, 102, 104, 303, 306};
        // No row goes. Number 1 leaves its last plot and loses its columns, while 3 is still on
        // plot 3 and 2 on plots 0 and 1, so those columns stay.
        QTest::newRow("a shared number stays with its last plot") << QList<int>{1, 3, 201};
        QTest::newRow("everything")
                << QList<int>{1, 2, 3, 102, 104, 201, 205, 303, 306};
    }

    // Many markers of several plots removed in one change leave the table as the markers that
    // stay describe it: their columns in number order, the rows of the plots that still have
    // markers in their order, each row's cells filled for its own markers only.
    void manyMarkersRemovedTogether()
    {
        QFETCH(QList<int>, removals);
        MarkerModelFixture f;
        f.makeModel();
        const std::vector<Plottable *> plots = f.fourPlots();
        QCOMPARE(plots.size(), std::size_t(4));
        // The expected markers of each plot. Removals are taken out of these sets too, and every
        // expectation further down is worked out from what is left in them.
        std::vector<std::set<Types::MarkerID>> markers{{1, 2, 3}, {2, 4}, {1, 5}, {3, 6}};
        for (std::size_t i = 0; i < plots.size(); ++i)
            for (const Types::MarkerID number : markers[i])
                QVERIFY(MarkerModelFixture::mark(*plots[i], number, 1.5 + number));
        QCOMPARE(f.model->columnMarkers(), (std::vector<Types::MarkerID>{1, 2, 3, 4, 5, 6}));

        // The plots let the markers go first; the table hears of them all at once.
        QObject::disconnect(f.plot.get(), &Plot::plottableGroupMarkersChanged, f.model.get(),
                            &MarkerModel::changeMarkers);
        MarkerSelection removed;
        for (const int removal : removals) {
            const std::size_t i = std::size_t(removal / 100);
            const Types::MarkerID number = Types::MarkerID(removal % 100);
            // erase() returns how many elements it removed, so a removal in the data that names a
            // marker the plot does not have fails here.
            QVERIFY(markers[i].erase(number));
            QVERIFY(MarkerModelFixture::unmark(*plots[i], number));
            removed.insert(UniqueMarkerID{plots[i]->uniqueId(), number});
        }
        QSignalSpy rowsRemoved(f.model.get(), &MarkerModel::plottableRowsRemoved);
        // The three arguments are the added, the removed and the changed markers.
        f.model->changeMarkers({}, removed, {});

        // A std::set, so the numbers come out ascending and without duplicates, as the columns
        // must be.
        std::set<Types::MarkerID> numbers;
        Plots rows;
        std::set<int> goneRows;
        for (std::size_t i = 0; i < plots.size(); ++i) {
            numbers.insert(markers[i].begin(), markers[i].end());
            if (markers[i].empty())
                goneRows.insert(int(i));
            else
                rows.push_back(plots[i]);
        }
        const std::vector<Types::MarkerID> columns(numbers.begin(), numbers.end());
        QCOMPARE(f.model->columnMarkers(), columns);
        QCOMPARE(f.model->columnCount(), 5 + 2 * int(columns.size()));
        QCOMPARE(f.rowPlots(), rows);
        QCOMPARE(f.statistics->rowCount(), int(rows.size()));
        // The removed rows may arrive in one signal or in several, so they are collected first.
        // Only their count is compared, for example 2 when plots 1 and 3 lose their rows.
        std::set<int> reportedRows;
        for (const QList<QVariant> &report : rowsRemoved) {
            const RowSet reported = report.at(0).value<RowSet>();
            reportedRows.insert(reported.begin(), reported.end());
        }
        QCOMPARE(reportedRows.size(), goneRows.size());
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const int x = 5 + 2 * int(c);
            QCOMPARE(f.header(x), QStringLiteral("M%1.X").arg(columns[c]));
            QCOMPARE(f.header(x + 1), QStringLiteral("M%1.Y").arg(columns[c]));
        }
        for (std::size_t i = 0; i < plots.size(); ++i) {
            const int row = f.model->rowOfPlottable(plots[i]->groupId(), plots[i]->id());
            if (markers[i].empty()) {
                QCOMPARE(row, -1);
                QCOMPARE(f.rowNodeValue(*plots[i]), -1);
                continue;
            }
            QCOMPARE(f.rowNodeValue(*plots[i]), row);
            // A Y cell must hold text exactly where the plot still has that marker. This finds
            // both a value lost and a value left in a row that does not own it.
            for (std::size_t c = 0; c < columns.size(); ++c)
                QCOMPARE(!f.cell(row, 6 + 2 * int(c)).isEmpty(),
                         markers[i].count(columns[c]) > 0);
        }

        // The table keeps working: a removed number comes back in its place.
        QVERIFY(QObject::connect(f.plot.get(), &Plot::plottableGroupMarkersChanged,
                                 f.model.get(), &MarkerModel::changeMarkers));
        QVERIFY(MarkerModelFixture::mark(*plots[0], 4, 6));
        const std::vector<Types::MarkerID> after = f.model->columnMarkers();
        QVERIFY(std::is_sorted(after.begin(), after.end()));
        QVERIFY(std::count(after.begin(), after.end(), 4) == 1);
        // Plot 0 gets a new row only if it had lost all its markers. In the first case three rows
        // were left, and the marker makes it four.
        QCOMPARE(f.model->rowCount(), int(rows.size()) + (markers[0].empty() ? 1 : 0));
    }

    // The option is set before makeModel() because the new model must already start with it.
    void newRowsAtTheTopWithAtBegin()
    {
        MarkerModelFixture f;
        QVERIFY(f.project.setOption(Types::NodeIds::MarkerWindowAddPos, QStringLiteral("AtBegin")));
        f.makeModel();
        QVERIFY(f.model->addPosition() == Types::MarkerWindowAddRowAtType::AtBegin);
        const std::vector<Plottable *> plots = f.fourPlots();
        QCOMPARE(plots.size(), std::size_t(4));
        for (Plottable *plottable : plots)
            QVERIFY(MarkerModelFixture::mark(*plottable, 1, 2));
        // Each new row goes above the earlier ones: 0, then 1 0, then 2 1 0, then 3 2 1 0. Plot i
        // therefore ends in row 3 - i.
        QCOMPARE(f.rowPlots(), (Plots{plots[3], plots[2], plots[1], plots[0]}));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(f.rowNodeValue(*plots[std::size_t(i)]), 3 - i);
        QCOMPARE(f.statisticsRowPlots(), f.rowPlots());

        // The setting is followed while the model lives.
        QVERIFY(f.project.setOption(Types::NodeIds::MarkerWindowAddPos, QStringLiteral("AtEnd")));
        QVERIFY(f.model->addPosition() == Types::MarkerWindowAddRowAtType::AtEnd);
    }

    // Markers of several plots reported in one change make the new rows in one insertion, in
    // the places and order that one change per marker gives, with the same row nodes.
    void newRowsOfOneChangeComeTogether_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<std::vector<int>>("order"); // the fixture's plots, top to bottom
        // Plot 1 has its row first. At the end, plots 0, 2 and 3 follow it in that order; at the
        // top, each goes above the one before, which gives 3, 2, 0, 1.
        QTest::newRow("at the end") << QStringLiteral("AtEnd") << std::vector<int>{1, 0, 2, 3};
        QTest::newRow("at the top") << QStringLiteral("AtBegin") << std::vector<int>{3, 2, 0, 1};
    }
    void newRowsOfOneChangeComeTogether()
    {
        QFETCH(QString, position);
        QFETCH(std::vector<int>, order);
        MarkerModelFixture f;
        QVERIFY(f.project.setOption(Types::NodeIds::MarkerWindowAddPos, position));
        const std::vector<Plottable *> plots = f.fourPlots();
        QCOMPARE(plots.size(), std::size_t(4));
        // The plots are marked before the model exists; the model hears of them below.
        for (Plottable *plottable : plots)
            QVERIFY(MarkerModelFixture::mark(*plottable, 1, 2));
        // A second marker on the plot that gets its row first. It is held back from the first
        // report and comes with the batch, which thus mixes new rows with a new marker in an
        // existing row.
        QVERIFY(MarkerModelFixture::mark(*plots[1], 3, 4));
        f.makeModel();
        const auto marker = [&plots](int plot, Types::MarkerID number) {
            return UniqueMarkerID{plots[std::size_t(plot)]->uniqueId(), number};
        };
        // Reports only one of the markers already on the plots, so only plot 1 gets a row.
        f.model->changeMarkers({marker(1, 1)}, {}, {});
        QCOMPARE(f.model->rowCount(), 1);

        QSignalSpy inserted(f.model.get(), &QAbstractItemModel::rowsInserted);
        QSignalSpy added(f.model.get(), &MarkerModel::plottableRowsAdded);
        QSignalSpy statisticRows(f.statistics.get(), &QAbstractItemModel::rowsInserted);
        f.model->changeMarkers({marker(0, 1), marker(1, 3), marker(2, 1), marker(3, 1)}, {}, {});
        QCOMPARE(inserted.count(), 1);
        // The last new row minus the first: a difference of 2 means three rows in one insertion.
        // Plot 1 already has its row and is not among them.
        QCOMPARE(inserted.at(0).at(2).toInt() - inserted.at(0).at(1).toInt(), 2);
        QCOMPARE(added.count(), 1);
        QCOMPARE(added.at(0).at(0).value<PlottableRowMap>().size(), std::size_t(3));
        Plots expected;
        for (const int plot : order)
            expected.push_back(plots[std::size_t(plot)]);
        QCOMPARE(f.rowPlots(), expected);
        for (int row = 0; row < 4; ++row)
            QCOMPARE(f.rowNodeValue(*expected[std::size_t(row)]), row);
        QCOMPARE(f.statistics->rowCount(), 4);
        // Without a statistic column the loop below would check nothing.
        QVERIFY(f.statistics->columnCount() > 0);
        QCOMPARE(statisticRows.count(), 1);
        // Asks each statistic in both directions, from row to plot and from plot to row, because
        // the two lookups must agree after the insertion.
        for (int c = 0; c < f.statistics->columnCount(); ++c)
            for (int row = 0; row < 4; ++row) {
                UniquePlottableID plot;
                QVERIFY(f.model->plotOfRow(row, plot));
                QCOMPARE(f.statistics->statistic(c)->plottable(row), plot);
                QCOMPARE(f.statistics->statistic(c)->row(plot), row);
            }
        // The plot that had its row keeps it, with both markers.
        const int kept = f.model->rowOfPlottable(plots[1]->uniqueId().group,
                                                 plots[1]->uniqueId().plottable);
        // The position of plot 1 in the expected order: row 0 when new rows go to the end, row 3
        // when they go to the top.
        QCOMPARE(kept, int(std::find(order.begin(), order.end(), 1) - order.begin()));
        // Markers 1 and 3 are the only numbers, so the third column after the fixed ones is the X
        // of marker 3.
        QCOMPARE(f.header(MarkerModel::fixedColumns + 2), QStringLiteral("M3.X"));
        QVERIFY(!f.cell(kept, MarkerModel::fixedColumns + 2).isEmpty());
        // Any row other than the kept one will do, as the other plots have marker 1 only.
        QVERIFY(f.cell(kept == 0 ? 1 : 0, MarkerModel::fixedColumns + 2).isEmpty());
    }

    // The requested number is a place to insert before, counted while the row is still in the
    // table. Row 0 sent to 2 goes before row 2 and ends at 1 once its old place has closed; sent
    // to 3, it ends at 2.
    void rowNodeRequestsMoveTheRow_data()
    {
        QTest::addColumn<int>("requested");
        QTest::addColumn<bool>("applying");
        QTest::addColumn<int>("landed");
        QTest::addColumn<int>("written"); // what the node holds afterwards
        QTest::newRow("0 to 2 ends at 1") << 2 << false << 1 << 1;
        QTest::newRow("0 to 3, the end") << 3 << false << 2 << 2;
        // A request outside the table does not move the row, and the node is set back to the row's
        // real number.
        QTest::newRow("7 is outside") << 7 << false << 0 << 0;
        QTest::newRow("negative") << -1 << false << 0 << 0;
        // While the project is being applied the model does not react: the row stays at 0 and the
        // node keeps the requested 2.
        QTest::newRow("ignored while applying") << 2 << true << 0 << 2;
    }

    void rowNodeRequestsMoveTheRow()
    {
        QFETCH(int, requested);
        QFETCH(bool, applying);
        QFETCH(int, landed);
        QFETCH(int, written);
        MarkerModelFixture f;
        f.makeModel();
        std::vector<Plottable *> plots = f.fourPlots();
        QCOMPARE(plots.size(), std::size_t(4));
        // Leaves three plots to mark, so the table has rows 0 to 2 and 3 is the place after the
        // last row.
        plots.pop_back();
        for (Plottable *plottable : plots)
            QVERIFY(MarkerModelFixture::mark(*plottable, 1, 2));
        ProjectNode *node = f.rowNode(*plots[0]);
        QVERIFY(node);
        // The flag covers only the one setValue() call and is taken back before the checks.
        f.project.config.project().setApplying(applying);
        node->setValue(QVariant(requested));
        f.project.config.project().setApplying(false);
        QCOMPARE(f.model->rowOfPlottable(plots[0]->groupId(), plots[0]->id()), landed);
        QCOMPARE(f.rowNodeValue(*plots[0]), written);
        QCOMPARE(f.statisticsRowPlots(), f.rowPlots());
        // In the applying case the node and the row differ on purpose, so nodes are compared with
        // rows only in the other cases.
        if (!applying)
            for (int row = 0; row < 3; ++row)
                QCOMPARE(f.rowNodeValue(*f.rowPlots()[std::size_t(row)]), row);
    }

    void droppedRowsMoveTogether_data()
    {
        QTest::addColumn<bool>("onRow");
        QTest::addColumn<QVector<int>>("expected"); // former rows, top to bottom
        // Rows 0 and 1 dropped onto row 3 land above it in their old order, after row 2.
        QTest::newRow("onto row 3") << true << QVector<int>{2, 0, 1, 3};
        QTest::newRow("below the last row") << false << QVector<int>{2, 3, 0, 1};
    }

    void droppedRowsMoveTogether()
    {
        QFETCH(bool, onRow);
        QFETCH(QVector<int>, expected);
        MarkerModelFixture f;
        f.makeModel();
        const std::vector<Plottable *> plots = f.fourPlots();
        QCOMPARE(plots.size(), std::size_t(4));
        for (Plottable *plottable : plots)
            QVERIFY(MarkerModelFixture::mark(*plottable, 1, 2));
        // A marker only rows 0 and 1 carry: its columns go and come back with the move.
        QVERIFY(MarkerModelFixture::mark(*plots[0], 4, 5));
        // The two indexes are in different columns. A cell of any column stands for its whole row,
        // so the payload carries rows 0 and 1.
        std::unique_ptr<QMimeData> payload(
                f.model->mimeData({f.model->index(0, 1), f.model->index(1, 3)}));
        QVERIFY(payload);
        // An invalid parent together with row and column -1 is how Qt reports a drop on the empty
        // area below the rows.
        const QModelIndex target = onRow ? f.model->index(3, 0) : QModelIndex();
        QVERIFY(f.model->canDropMimeData(payload.get(), Qt::MoveAction, -1, -1, target));
        QVERIFY(f.model->dropMimeData(payload.get(), Qt::MoveAction, -1, -1, target));
        Plots wanted;
        for (const int former : expected)
            wanted.push_back(plots[std::size_t(former)]);
        QCOMPARE(f.rowPlots(), wanted);
        QCOMPARE(f.statisticsRowPlots(), f.rowPlots());
        for (int row = 0; row < 4; ++row)
            QCOMPARE(f.rowNodeValue(*wanted[std::size_t(row)]), row);
        // Marker 4 sits on a moved row only. Its columns must be there again, once and in number
        // order, after the rows have moved.
        QCOMPARE(f.model->columnMarkers(), (std::vector<Types::MarkerID>{1, 4}));
    }

    // The preliminary question and the drop itself must both refuse, since dropMimeData() can be
    // called without canDropMimeData() before it.
    void refusedDrops()
    {
        MarkerModelFixture f;
        f.makeModel();
        const std::vector<Plottable *> plots = f.fourPlots();
        QCOMPARE(plots.size(), std::size_t(4));
        QVERIFY(MarkerModelFixture::mark(*plots[0], 1, 2));
        QVERIFY(MarkerModelFixture::mark(*plots[1], 1, 2));
        std::unique_ptr<QMimeData> payload(f.model->mimeData({f.model->index(0, 0)}));
        QVERIFY(payload);
        // The payload is a good one, so it is the action alone that leads to the refusal: rows can
        // be moved but not copied or linked.
        QVERIFY(!f.model->canDropMimeData(payload.get(), Qt::CopyAction, -1, -1, {}));
        QVERIFY(!f.model->dropMimeData(payload.get(), Qt::CopyAction, -1, -1, {}));
        QVERIFY(!f.model->canDropMimeData(payload.get(), Qt::LinkAction, -1, -1, {}));

        // Plots without a row, an empty payload, a foreign class with the format, another plot.
        PlottableMimeType rowless;
        // Plots 0 and 1 are the only ones with markers, so plot 2 exists in the plot but has no
        // row to move.
        rowless.selection()[plots[2]->groupId()].insert(plots[2]->id());
        rowless.setOrigin(f.plot.get());
        PlottableMimeType empty;
        empty.setOrigin(f.plot.get());
        QMimeData foreign;
        // Has the right format name but is a plain QMimeData, so the name alone must not be
        // enough.
        foreign.setData(PlottableMimeType::format(), QByteArray());
        PlottableMimeType otherPlot;
        otherPlot.selection()[plots[0]->groupId()].insert(plots[0]->id());
        QObject elsewhere;
        // Names a plot that does have a row here, so only the foreign origin can lead to the
        // refusal.
        otherPlot.setOrigin(&elsewhere);
        // The list type is written out because the elements are pointers to two different classes,
        // from which the compiler could not deduce one type.
        for (const QMimeData *data :
             std::initializer_list<const QMimeData *>{&rowless, &empty, &foreign, &otherPlot}) {
            QVERIFY(!f.model->canDropMimeData(data, Qt::MoveAction, -1, -1, {}));
            QVERIFY(!f.model->dropMimeData(data, Qt::MoveAction, -1, -1, {}));
        }
        QCOMPARE(f.rowPlots(), (Plots{plots[0], plots[1]}));
        QCOMPARE(f.model->mimeTypes(), QStringList{PlottableMimeType::format()});
        QCOMPARE(f.model->mimeData({}), nullptr);
    }

    void plottableRowOrderFromAProject()
    {
        MarkerModelFixture f;
        f.makeModel();
        std::vector<Plottable *> plots = f.fourPlots();
        QCOMPARE(plots.size(), std::size_t(4));
        plots.pop_back();
        for (Plottable *plottable : plots)
            QVERIFY(MarkerModelFixture::mark(*plottable, 1, 2));
        // Maps row numbers to plots. Entry 5 lies beyond the three rows and names plot 0 a second
        // time.
        const std::map<int, UniquePlottableID> order{{0, plots[2]->uniqueId()},
                                                     {1, plots[0]->uniqueId()},
                                                     {2, plots[1]->uniqueId()},
                                                     {5, plots[0]->uniqueId()}};
        // The result is false because of entry 5, but the entries that fit are still applied, as
        // the new order shows.
        QVERIFY(!f.model->setPlottableRowOrder(order));
        QCOMPARE(f.rowPlots(), (Plots{plots[2], plots[0], plots[1]}));
        QVERIFY(f.model->setPlottableRowOrder({{0, plots[0]->uniqueId()},
                                               {1, plots[1]->uniqueId()},
                                               {2, plots[2]->uniqueId()}}));
        QCOMPARE(f.rowPlots(), (Plots{plots[0], plots[1], plots[2]}));
        QCOMPARE(f.statisticsRowPlots(), f.rowPlots());
        Types::PlottableID id;
        QVERIFY(f.model->plottableIdOfRow(2, id));
        QVERIFY(id == plots[2]->id());
        // Rows 0 to 2 exist, so 3 is the first number for which no plot is found.
        QVERIFY(!f.model->plottableIdOfRow(3, id));
    }

    // Rows 0 and 1 are plots of the first group with markers at 3 s; row 2 belongs to the second
    // group and has its marker at 6 s. So X first differs at row 2, and so does the group.
    void fontsMarkWhatDiffers()
    {
        MarkerModelFixture f;
        f.makeModel();
        const std::vector<Plottable *> plots = f.fourPlots();
        QCOMPARE(plots.size(), std::size_t(4));
        QVERIFY(MarkerModelFixture::mark(*plots[0], 1, 3));
        // The one point marker among line markers, which makes row 1 the only underlined row.
        QVERIFY(MarkerModelFixture::mark(*plots[1], 1, 3, Types::MarkerGroupType::Point));
        QVERIFY(MarkerModelFixture::mark(*plots[2], 1, 6));
        // Y is always bold; X only where it differs from the row above; points are underlined.
        QVERIFY(f.font(0, 6).bold());
        QVERIFY(!f.font(0, 5).bold());
        // Row 1 has the same X as row 0, 3 s, so it is not bold although its marker is of another
        // type.
        QVERIFY(!f.font(1, 5).bold());
        QVERIFY(f.font(1, 5).underline());
        QVERIFY(f.font(1, 6).underline());
        QVERIFY(!f.font(0, 5).underline());
        QVERIFY(f.font(2, 5).bold());
        // The group column is bold where the group changes.
        QVERIFY(!f.model->index(1, 1).data(Qt::FontRole).isValid());
        QVERIFY(f.font(2, 1).bold());
        // Moving the marker of row 1 makes row 2's X (unchanged) plain: it now matches.
        QSignalSpy changed(f.model.get(), &QAbstractItemModel::dataChanged);
        MarkerOnPlottable *marker = f.plot->findMarker(UniqueMarkerID{plots[1]->uniqueId(), 1});
        QVERIFY(marker);
        marker->moveTo(Types::PointF(6, 50, true));
        // Waits in the event loop, so the test does not depend on the change being reported within
        // moveTo().
        QTRY_VERIFY(changed.count() > 0);
        QVERIFY(!f.font(2, 5).bold());
        // Row 1 is now at 6 s and differs from the 3 s above it. One moved marker thus changes the
        // font of its own row and of the row below.
        QVERIFY(f.font(1, 5).bold());
        QVERIFY(f.model->headerData(6, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
        QVERIFY(!f.model->headerData(5, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    }

    void removedPlotsTakeTheirRows_data()
    {
        // How the plots go: "plot" removes plot 1 alone, "group" removes group 0 (plots 0 and
        // 1), "axis" removes group 1's value axis (plots 2 and 3).
        QTest::addColumn<QString>("how");
        QTest::addColumn<QVector<int>>("staying");
        QTest::newRow("a plot") << QStringLiteral("plot") << QVector<int>{0, 2, 3};
        QTest::newRow("its group") << QStringLiteral("group") << QVector<int>{2, 3};
        QTest::newRow("its axis") << QStringLiteral("axis") << QVector<int>{0, 1};
    }

    // A plot that goes takes its row of the marker table and of the statistics with it, also
    // the markers that only it carried and a statistic still being calculated for it.
    void removedPlotsTakeTheirRows()
    {
        QFETCH(QString, how);
        QFETCH(QVector<int>, staying);
        MarkerModelFixture f;
        f.makeModel();
        const std::vector<Plottable *> plots = f.fourPlots();
        QCOMPARE(plots.size(), std::size_t(4));
        // Every plot gets markers 0 and 1, so these columns outlast any of the removals and only
        // marker 7 depends on plot 1.
        for (Plottable *plottable : plots) {
            QVERIFY(MarkerModelFixture::mark(*plottable, 0, 2));
            QVERIFY(MarkerModelFixture::mark(*plottable, 1, 8));
        }
        // Marker 7 on plot 1 only.
        QVERIFY(MarkerModelFixture::mark(*plots[1], 7, 5));
        f.statistics->addStatistic(Types::StatisticAlgorithmType::Average);
        QCOMPARE(f.statistics->rowCount(), 4);
        // The average for plot 1 is still to be calculated. The removal below must therefore
        // follow without a return to the event loop.
        QCOMPARE(f.statistics->index(1, 0).data().toString(), QStringLiteral("pending..."));
        Plot::ErrorList errors;
        // The id is copied first, as the plot object cannot be relied on once it has been removed.
        const UniquePlottableID second = plots[1]->uniqueId();
        if (how == QLatin1String("plot")) {
            QVERIFY(f.plot->removePlottable(second.group, second.plottable, errors));
        } else if (how == QLatin1String("group")) {
            QVERIFY(f.plot->removePlottableGroup(plots[0]->groupId()));
        } else {
            const Axis *values = plots[2]->verticalAxis();
            QVERIFY(values);
            QVERIFY(f.plot->removeAxis(Direction::Vertical, values->id()));
        }
        // From here on only plots that stay are looked up in the vector; the other pointers no
        // longer stand for a plot.
        Plots wanted;
        for (const int kept : staying)
            wanted.push_back(plots[std::size_t(kept)]);
        QCOMPARE(f.rowPlots(), wanted);
        QCOMPARE(f.statistics->rowCount(), int(wanted.size()));
        QCOMPARE(f.statisticsRowPlots(), wanted);
        // Marker 7 was on plot 1 alone, so its columns outlast only the removal of the other
        // group's axis.
        const bool sevenStays = staying.contains(1);
        QCOMPARE(f.model->columnMarkers(), sevenStays ? (std::vector<Types::MarkerID>{0, 1, 7})
                                                      : (std::vector<Types::MarkerID>{0, 1}));
        const Statistic *column = f.statistics->statistic(0);
        QVERIFY(column);
        // Each id that the statistic still holds must belong to a plot that is found in the plot.
        for (int row = 0; row < column->rowCount(); ++row)
            QVERIFY(f.plot->findPlottable(column->plottable(row).group,
                                          column->plottable(row).plottable));
        // Every cell left is computed: no calculation waits for a plot that is gone.
        QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    // The macro evaluates the lambda again on each try and runs the event loop in
                    // between, so the calculations can finish. It fails if a cell is still waiting
                    // after 5 seconds.
                    for (int row = 0; row < f.statistics->rowCount(); ++row) {
                        const QString text = f.statistics->index(row, 0).data().toString();
                        if (text == QLatin1String("pending...") || text == QLatin1String("busy..."))
                            return false;
                    }
                    return true;
                }(),
                5000);
    }

    // A plot that the table is told has gone loses its row even when the removal of its markers
    // was never reported.
    void plotsReportedGoneLoseTheirRows()
    {
        MarkerModelFixture f;
        f.makeModel();
        const std::vector<Plottable *> plots = f.addGroup();
        QCOMPARE(plots.size(), std::size_t(2));
        QVERIFY(MarkerModelFixture::mark(*plots[0], 0, 2));
        QVERIFY(MarkerModelFixture::mark(*plots[1], 0, 3));
        QVERIFY(MarkerModelFixture::mark(*plots[1], 4, 6));
        QSignalSpy relayed(f.model.get(), &MarkerModel::markersChanged);
        // Only the model is told; the plot itself still holds both plottables and their markers.
        // The group comes first and the ids of the plots that went are the third argument.
        f.model->changePlots(plots[1]->groupId(), {}, {plots[1]->id()}, {});
        QCOMPARE(f.rowPlots(), (Plots{plots[0]}));
        QCOMPARE(f.statisticsRowPlots(), f.rowPlots());
        // Marker 4 was only on the reported plot and loses its columns, while marker 0 is still on
        // the other one.
        QCOMPARE(f.model->columnMarkers(), (std::vector<Types::MarkerID>{0}));
        QCOMPARE(relayed.count(), 1);
        // The second argument holds the removed markers: 0 and 4 of the plot that went. The
        // statistics table learns of them through this signal.
        QCOMPARE(relayed.at(0).at(1).value<MarkerSelection>().size(), std::size_t(2));
        QCOMPARE(f.rowNodeValue(*plots[1]), -1);
        // A plot without a row changes nothing.
        f.model->changePlots(plots[1]->groupId(), {}, {plots[1]->id()}, {});
        QCOMPARE(relayed.count(), 1);
    }

    // Reports markers as changed without touching them, so the signals seen come from the report
    // alone.
    void changedMarkersAreRefreshedOncePerColumn()
    {
        MarkerModelFixture f;
        f.makeModel();
        const std::vector<Plottable *> plots = f.fourPlots();
        QCOMPARE(plots.size(), std::size_t(4));
        for (Plottable *plottable : plots)
            QVERIFY(MarkerModelFixture::mark(*plottable, 1, 3));
        MarkerSelection changed;
        for (Plottable *plottable : plots)
            changed.insert(UniqueMarkerID{plottable->uniqueId(), 1});
        QSignalSpy dataChanged(f.model.get(), &QAbstractItemModel::dataChanged);
        QSignalSpy relayed(f.model.get(), &MarkerModel::markersChanged);
        f.model->changeMarkers({}, {}, changed);
        // Four markers with two cells each are eight cells, but there is one signal per column:
        // rows 0 to 3 of column 5, then the same rows of column 6.
        QCOMPARE(dataChanged.count(), 2);
        QCOMPARE(dataChanged.at(0).at(0).toModelIndex(), f.model->index(0, 5));
        QCOMPARE(dataChanged.at(0).at(1).toModelIndex(), f.model->index(3, 5));
        QCOMPARE(dataChanged.at(1).at(1).toModelIndex(), f.model->index(3, 6));
        QCOMPARE(relayed.count(), 1);
    }

    void emptyCellsReadAsNoValue()
    {
        // Tag A has no value at 4 s and 7 s. Markers on values and on the empty cells of A's
        // plot, read in one turn of the event loop: each cell shows its own marker's value, and
        // an empty cell reads "nan" (as the Data panel and a copy write it), never a value of
        // another marker.
        std::vector<float> a = MarkerPlotFixture::values(0);
        // The times start at 1 s in steps of one second, so index 3 is 4 s and index 6 is 7 s.
        a[3] = a[6] = std::numeric_limits<float>::quiet_NaN();
        MarkerModelFixture f(a);
        f.makeModel();
        const std::vector<Plottable *> plots = f.addGroup();
        QCOMPARE(plots.size(), std::size_t(2));
        // The values expected below are those of tag A, so the first plot must be the one that
        // shows it.
        QCOMPARE(plots[0]->verticalSource()->id(), f.data.tag(0));
        // Marker numbers start at 1, so markers 2 and 4 land on the empty cells at 4 s and 7 s,
        // each right after a marker with a value.
        const std::vector<double> xs{2, 4, 5, 7};
        for (std::size_t i = 0; i < xs.size(); ++i)
            QVERIFY(MarkerModelFixture::mark(*plots[0], Types::MarkerID(i + 1), xs[i]));
        QVERIFY(std::isnan(plots[0]->findMarker(2)->position().y));
        QCOMPARE(f.model->rowCount(), 1);
        QStringList texts;
        // Column 6 is the Y of marker 1, and the Y of each further marker follows two columns on.
        for (std::size_t i = 0; i < xs.size(); ++i)
            texts << f.cell(0, 6 + 2 * int(i));
        // Tag A has 10 at 2 s and 40 at 5 s. A value carried over from the previous marker would
        // show here as a second 10 or 40.
        QCOMPARE(texts, (QStringList{"10", "nan", "40", "nan"}));
    }
};

// The macro creates the application object before the first slot runs, which the widgets and fonts
// used in these tests need.
QTEST_MAIN(TestMarkerModel)
#include "tst_markermodel.moc"
