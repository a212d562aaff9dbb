// The marker table over a real marker model: cell selections as plots and markers, selections
// set from outside, the coalesced width adjustment, the plot payload dragged over the table and
// a row dragged onto another row.

#include "common/eventturns.h"
#include "markerplotfixture.h"
#include "../../common/csvtext.h"

#include "plot/axes/axissource.h"
#include "plot/data/plottablemimetype.h"
#include "plot/markers/plottablemarkerparts.h"
#include "plot/plot/distinctcolorset.h"
#include "plot/plot/distinctscattershapeset.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/tables/markermodel.h"
#include "plot/tables/markertable.h"
#include "plot/tables/plotidwidget.h"
#include "plot/types/plotparts.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Zv::Plot;

namespace {

using Direction = Types::AxisDirection;

// Parts object that hands a plot a real set of marker parts and whichever marker model the test
// has set. The model is built from the plot, and the plot needs its parts first, so markerModel()
// answers null until the fixture fills in the pointer.
class MarkerTablePlotParts : public PlotParts
{
public:
    PlottableParts *plottableParts() const override { return &markers; }
    QAbstractItemModel *markerModel() const override { return model; }

    // Mutable because plottableParts() is const in the interface and still has to return a pointer
    // through which the parts can be changed.
    mutable PlottableMarkerParts markers;
    // Not owned. The fixture sets it once the model exists and sets it back to null before the
    // plot is destroyed.
    QAbstractItemModel *model = nullptr;
};

// Four plots in two groups of a plot of data view "0", each with markers M0 and M2 unless the
// test says otherwise, the plot's marker model (watched by a model tester) and a marker table
// over it in a shown window.
struct MarkerTableFixture
{
    // The order matters: the parts factory has to be in place before the plot is made, the model
    // needs the plot, and the parts need the model before the table is built, because the table is
    // given only the plot as its subject. With markAll false no plot is marked, and a plot has no
    // row until it carries a marker.
    explicit MarkerTableFixture(bool markAll = true)
        : data(1, MarkerPlotFixture::times(), MarkerPlotFixture::values(0),
               MarkerPlotFixture::values(1))
    {
        // Signal spies store arguments as QVariant, so the selection types in the table's signals
        // must be known to Qt's meta-type system before a spy records them.
        registerPlotWidgetMetaTypes();
        registerMarkerModelMetaTypes();
        PlotContext context;
        context.dataView = DataViewNodeRef(0, &project.config);
        context.colors = std::make_shared<DistinctColorSet>();
        context.shapes = std::make_shared<DistinctScatterShapeSet>();
        // The factory is static and captures this fixture, so it is installed for the construction
        // of one plot and emptied right after. Ownership of the parts leaves with the returned
        // pointer; the fixture keeps only a raw one for setting the model later.
        Plot::setPartsFactory([this](Plot &) {
            auto made = std::make_unique<MarkerTablePlotParts>();
            parts = made.get();
            return made;
        });
        plot = std::make_unique<Plot>(context);
        Plot::setPartsFactory({});
        plot->resize(900, 600);
        model = std::make_unique<MarkerModel>(plot.get());
        parts->model = model.get();
        // Attached while the model is still empty, so the groups, rows and columns added
        // afterwards are all checked. In this mode a broken model contract is reported as a
        // failure of the running test.
        tester = std::make_unique<QAbstractItemModelTester>(
                model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The model learns about markers through this connection, which the fixture makes itself.
        // It has to exist before the first mark() call, otherwise those markers would bring no
        // rows or columns.
        QObject::connect(plot.get(), &Plot::plottableGroupMarkersChanged, model.get(),
                         &MarkerModel::changeMarkers);
        plots = addGroup();
        const std::vector<Plottable *> more = addGroup();
        plots.insert(plots.end(), more.begin(), more.end());
        if (markAll)
            for (Plottable *plottable : plots)
                if (!mark(*plottable, 0, 2) || !mark(*plottable, 2, 6))
                    plots.clear();
        DataViewTableContext tableContext;
        tableContext.subject = plot.get();
        table = new MarkerTable(tableContext, &window);
        window.resize(900, 300);
        table->resize(900, 300);
    }

    // The table is a child of the window, and the window is a member that is destroyed only after
    // this body has run. Deleting the table here takes it out of the window's children and makes
    // sure it goes before the tester, the model and the plot it works on.
    ~MarkerTableFixture()
    {
        delete table;
        tester.reset();
        // Must come before the plot is reset, as the pointer to the parts may not be used after
        // that. The plot is then torn down while its parts no longer offer a model.
        parts->model = nullptr;
        plot.reset();
        model.reset();
    }

    std::vector<Plottable *> addGroup() { return MarkerPlotFixture::addGroup(*plot, data); }

    // Adds marker number at x and returns whether the plot accepted it. The identifier that
    // addMarker fills in is dropped, since markerOfRow() can build the same kind of identifier
    // from a row and a number.
    static bool mark(Plottable &plottable, Types::MarkerID number, double x)
    {
        const Plottable::MarkerPosition position = plottable.resolveMarkerPosition(
                Types::DoubleValue(x, true), Types::DoubleValue(0, false));
        UniqueMarkerID created;
        return plottable.addMarker(number, position, Types::MarkerGroupType::Line, created);
    }

    // The result of the lookup is not checked, so pass only rows below rowCount().
    UniquePlottableID plotOfRow(int row) const
    {
        UniquePlottableID id;
        model->plotOfRow(row, id);
        return id;
    }
    // Only puts an identifier together and does not check that the plot has such a marker.
    // selectionsSetFromOutside() relies on this to ask for marker 7, which no plot has.
    UniqueMarkerID markerOfRow(int row, Types::MarkerID number) const
    {
        UniqueMarkerID id;
        id.plottable = plotOfRow(row);
        id.markerId = number;
        return id;
    }
    // A selection maps a group to the identifiers of its selected plots, so two plots of one group
    // share one entry. No identifiers give an empty selection without any group entry, which
    // matters when selections are compared.
    static PlottableSelection plotSelection(const std::vector<UniquePlottableID> &ids)
    {
        PlottableSelection selection;
        for (const UniquePlottableID &id : ids)
            selection[id.group].insert(id.plottable);
        return selection;
    }

    // The selected columns of a row, left to right.
    std::vector<int> selectedColumns(int row) const
    {
        // Read from the selection model and not from the table's own plot and marker selections,
        // so a test can check the highlighted cells and the reported units independently.
        std::vector<int> columns;
        for (int column = 0; column < model->columnCount(); ++column)
            if (table->selectionModel()->isSelected(model->index(row, column)))
                columns.push_back(column);
        return columns;
    }

    // The rectangle is in viewport coordinates, so the click goes to the viewport. The cell has to
    // be laid out and in view, which is why tests that click show the window and wait for it
    // first.
    void click(int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QRect cell = table->visualRect(model->index(row, column));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, cell.center());
    }

    // Declared first and therefore destroyed last: the plot's data view reference points into the
    // project's configuration.
    ProjectFixture project;
    TwoTagDataSet data;
    MarkerTablePlotParts *parts = nullptr;
    std::unique_ptr<Plot> plot;
    std::unique_ptr<MarkerModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    // In order of creation, which need not be the row order. Tests that need the plot of a given
    // row ask plotOfRow().
    std::vector<Plottable *> plots;
    QWidget window;
    // Owned by the window as its parent until the destructor deletes it explicitly.
    MarkerTable *table = nullptr;
};

using Columns = std::vector<int>;

} // namespace

// Each test function builds its own fixture, so no selection, scroll position, column width or
// open widget carries over from one to the next. Tests that click, repaint or scroll show the
// window; the others work on the hidden table.
class TestMarkerTable : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test function, so both variables are set by the time the first
    // fixture is built.
    void initTestCase()
    {
        qputenv("LANG", "C");
        qputenv("TZ", "UTC");
    }

    void showsThePlotsMarkerModel()
    {
        MarkerTableFixture f;
        QCOMPARE(f.plots.size(), std::size_t(4));
        QCOMPARE(f.table->markerModel(), f.model.get());
        QCOMPARE(f.table->model(), f.model.get());
        QCOMPARE(f.model->rowCount(), 4);
        // Five columns for the plot, 0 to 4, and two for each marker number in use: 5 + 2 * 2 = 9.
        // M0 takes columns 5 and 6, M2 takes 7 and 8, and the column numbers in the other tests
        // rest on this.
        QCOMPARE(f.model->columnCount(), 9);
        QCOMPARE(f.table->palette().color(QPalette::Base), QColor(0xfc, 0xfc, 0xfc));
        QCOMPARE(f.table->horizontalHeader()->height(),
                 2 * f.table->verticalHeader()->minimumSectionSize());
        QCOMPARE(f.table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(f.table->defaultDropAction(), Qt::MoveAction);
    }

    // A copy of the table names each row's plot and has the captions the table shows.
    void copyNamesThePlotsUnderTheShownCaptions()
    {
        MarkerTableFixture f;
        QCOMPARE(f.plots.size(), std::size_t(4));
        f.table->selectAll();
        // Puts known text on the clipboard first, so a copy that does nothing leaves one record
        // and fails the count below, instead of passing on text from an earlier copy.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        f.table->copySelectionToClipboard();
        const QVector<QStringList> records
                = TestCommon::parseSeparatedText(QApplication::clipboard()->text());
        // One header record and four rows. A failed QCOMPARE leaves the function, so the at()
        // calls below stay in range.
        QCOMPARE(records.size(), 5);
        // The colour column holds no text and is not selectable.
        const QStringList header{"", "Plot", "Group", "X-Data", "Y-Data", "Description",
                                 "M0.X", "M0.Y", "M2.X", "M2.Y"};
        QCOMPARE(records.at(0), header);
        for (int row = 0; row < 4; ++row) {
            const QStringList &fields = records.at(row + 1);
            QCOMPARE(fields.size(), header.size());
            // The first field is the row number counted from 0, under an empty caption.
            QCOMPARE(fields.at(0), QString::number(row));
            const UniquePlottableID id = f.plotOfRow(row);
            const Plottable *plottable = f.plot->findPlottable(id.group, id.plottable);
            QVERIFY(plottable);
            // The names hold the separator: the copy keeps each in one field.
            QVERIFY(plottable->name().contains(QLatin1Char(',')));
            QCOMPARE(fields.at(1), plottable->name());
            // The row number and the plot name come before the model's columns, and column 0 is
            // left out, so model column c lands in field c + 1: Y-Data is column 3 and field 4,
            // M0.Y is column 6 and field 7.
            QCOMPARE(fields.at(header.indexOf("Y-Data")), f.model->index(row, 3).data().toString());
            QCOMPARE(fields.at(header.indexOf("M0.Y")), f.model->index(row, 6).data().toString());
        }
    }

    // A plot is selected as a unit: a click on one of the columns 1 to 4 selects all four, and
    // widening the selection must not cause a second report.
    void clickOnAPlotCellSelectsItsFourCellsOnce()
    {
        MarkerTableFixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // The spies start after the window is exposed, so they count only what the clicks cause.
        QSignalSpy plotsChanged(f.table, &MarkerTable::plottableSelectionChanged);
        QSignalSpy markersChanged(f.table, &MarkerTable::markerSelectionChanged);
        f.click(3, MarkerModel::verticalColumn);
        QCOMPARE(f.selectedColumns(3), (Columns{1, 2, 3, 4}));
        QCOMPARE(plotsChanged.count(), 1);
        // The first argument of a report holds what became selected, the second what was
        // deselected. The marker signal has the same layout.
        QVERIFY(plotsChanged.at(0).at(0).value<PlottableSelection>()
                == f.plotSelection({f.plotOfRow(3)}));
        QVERIFY(plotsChanged.at(0).at(1).value<PlottableSelection>().empty());
        QCOMPARE(markersChanged.count(), 0);
        QVERIFY(f.table->plottableSelection()
                == f.plotSelection({f.plotOfRow(3)}));

        // Another plain click moves the selection: one report with both sides.
        f.click(1, MarkerModel::groupColumn);
        QCOMPARE(plotsChanged.count(), 2);
        QVERIFY(plotsChanged.at(1).at(0).value<PlottableSelection>()
                == f.plotSelection({f.plotOfRow(1)}));
        QVERIFY(plotsChanged.at(1).at(1).value<PlottableSelection>()
                == f.plotSelection({f.plotOfRow(3)}));
        QCOMPARE(f.selectedColumns(3), Columns{});
        QCOMPARE(f.selectedColumns(1), (Columns{1, 2, 3, 4}));
    }

    // A marker is selected as a pair of columns, X and Y, whichever of the two is clicked. Marker
    // clicks are reported through the marker signal alone, so the plot spy must stay at zero.
    void clickOnAMarkerCellSelectsItsPairAndCtrlClickDeselectsIt()
    {
        MarkerTableFixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QCOMPARE(f.model->columnMarkers(), (std::vector<Types::MarkerID>{0, 2}));
        QSignalSpy plotsChanged(f.table, &MarkerTable::plottableSelectionChanged);
        QSignalSpy markersChanged(f.table, &MarkerTable::markerSelectionChanged);
        // M2.Y of row 1.
        f.click(1, 8);
        QCOMPARE(f.selectedColumns(1), (Columns{7, 8}));
        QCOMPARE(markersChanged.count(), 1);
        QCOMPARE(markersChanged.at(0).at(0).value<MarkerSelection>(),
                 MarkerSelection({f.markerOfRow(1, 2)}));
        QCOMPARE(plotsChanged.count(), 0);

        // Ctrl adds M0 of row 2, then Ctrl on M2.X of row 1 takes that marker away again.
        f.click(2, 5, Qt::ControlModifier);
        QCOMPARE(markersChanged.count(), 2);
        QCOMPARE(f.selectedColumns(2), (Columns{5, 6}));
        f.click(1, 7, Qt::ControlModifier);
        QCOMPARE(markersChanged.count(), 3);
        // Only one cell of the pair was clicked, yet the whole marker goes: the report adds
        // nothing and removes M2 of row 1, while M0 of row 2 from the click before stays selected.
        QVERIFY(markersChanged.at(2).at(0).value<MarkerSelection>().empty());
        QCOMPARE(markersChanged.at(2).at(1).value<MarkerSelection>(),
                 MarkerSelection({f.markerOfRow(1, 2)}));
        QCOMPARE(f.selectedColumns(1), Columns{});
        QCOMPARE(f.table->markerSelection(), MarkerSelection({f.markerOfRow(2, 0)}));
    }

    // A plain click on a cell of a unit selected among others (as every plot is after Ctrl+A in
    // the plots panel) leaves that unit selected, whole and alone, at the first click, and the
    // reports add up to the table's selection.
    void plainClickOnASelectedUnitKeepsItAlone_data()
    {
        // The first two columns say what is selected beforehand, row and column give the cell to
        // click, and firstColumn to lastColumn is the unit that must remain: columns 1 to 4 for a
        // plot, one X and Y pair for a marker.
        QTest::addColumn<bool>("allPlots");
        QTest::addColumn<bool>("allMarkers");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("firstColumn");
        QTest::addColumn<int>("lastColumn");
        // Copied into plain int because QTest checks each streamed value against the type its
        // column was declared with.
        const int group = MarkerModel::groupColumn;
        const int vertical = MarkerModel::verticalColumn;
        const int description = MarkerModel::descriptionColumn;
        QTest::newRow("plots, group cell") << true << false << 1 << group << group << description;
        QTest::newRow("plots, vertical cell") << true << false << 2 << vertical << group
                                              << description;
        QTest::newRow("plots, last row") << true << false << 3 << description << group
                                         << description;
        QTest::newRow("markers, M0.X") << false << true << 1 << 5 << 5 << 6;
        QTest::newRow("markers, M2.Y") << false << true << 2 << 8 << 7 << 8;
        // With both kinds selected, a click on one kind must also clear the other: the plot cell
        // drops all markers, and the marker cell in the next row drops all plots.
        QTest::newRow("both, plot cell") << true << true << 0 << vertical << group << description;
        QTest::newRow("both, marker cell") << true << true << 3 << 6 << 5 << 6;
    }

    void plainClickOnASelectedUnitKeepsItAlone()
    {
        QFETCH(bool, allPlots);
        QFETCH(bool, allMarkers);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, firstColumn);
        QFETCH(int, lastColumn);
        MarkerTableFixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // These two hold the selection the table starts from. After the click the reports are
        // applied to them, and the result has to match the table again.
        PlottableSelection plots;
        MarkerSelection markers;
        for (int r = 0; r < f.model->rowCount(); ++r) {
            if (allPlots)
                plots[f.plotOfRow(r).group].insert(f.plotOfRow(r).plottable);
            if (allMarkers) {
                markers.insert(f.markerOfRow(r, 0));
                markers.insert(f.markerOfRow(r, 2));
            }
        }
        f.table->setPlottableSelection(plots);
        f.table->setMarkerSelection(markers);
        // Setting the markers must not disturb the plots set just before, so both selections are
        // checked together before the click.
        QVERIFY(f.table->plottableSelection() == plots);
        QCOMPARE(f.table->markerSelection(), markers);

        QSignalSpy plotsChanged(f.table, &MarkerTable::plottableSelectionChanged);
        QSignalSpy markersChanged(f.table, &MarkerTable::markerSelectionChanged);
        f.click(row, column);

        Columns expected;
        for (int c = firstColumn; c <= lastColumn; ++c)
            expected.push_back(c);
        for (int r = 0; r < f.model->rowCount(); ++r)
            QCOMPARE(f.selectedColumns(r), r == row ? expected : Columns{});
        // Columns below firstMarkerColumn belong to the plot. For these the marker number computed
        // below has no meaning and is not used.
        const bool plotClicked = column < MarkerTable::firstMarkerColumn;
        QVERIFY(f.table->plottableSelection()
                == (plotClicked ? f.plotSelection({f.plotOfRow(row)}) : PlottableSelection{}));
        // Each plot has M0 and M2, in the column pairs 5-6 and 7-8.
        const auto number = Types::MarkerID((column - MarkerTable::firstMarkerColumn) / 2 * 2);
        // The integer division gives both columns of a pair the same number: column 6 gives 1 / 2
        // * 2 = 0 for M0, and column 8 gives 3 / 2 * 2 = 2 for M2. It works only because the
        // marked numbers are 0 and 2.
        QCOMPARE(f.table->markerSelection(),
                 plotClicked ? MarkerSelection{} : MarkerSelection({f.markerOfRow(row, number)}));

        // What the table reported, applied to where it started, is where it is.
        for (const QList<QVariant> &report : plotsChanged) {
            // Additions are applied before removals, so a unit listed on both sides of one report
            // ends up deselected here. If the table still had it selected, the comparison after
            // the loop would fail.
            for (const auto &[group, ids] : report.at(0).value<PlottableSelection>())
                plots[group].insert(ids.begin(), ids.end());
            for (const auto &[group, ids] : report.at(1).value<PlottableSelection>()) {
                for (const Types::PlottableID &id : ids)
                    plots[group].erase(id);
                // A group left with an empty set would make this selection differ from one that
                // has no entry for the group, so the entry is removed with its last plot.
                if (plots[group].empty())
                    plots.erase(group);
            }
        }
        QVERIFY(plots == f.table->plottableSelection());
        for (const QList<QVariant> &report : markersChanged) {
            for (const UniqueMarkerID &marker : report.at(0).value<MarkerSelection>())
                markers.insert(marker);
            for (const UniqueMarkerID &marker : report.at(1).value<MarkerSelection>())
                markers.erase(marker);
        }
        QCOMPARE(markers, f.table->markerSelection());
    }

    // The window is never shown here: setting selections from code does not depend on the table
    // being visible.
    void selectionsSetFromOutside()
    {
        MarkerTableFixture f;
        QSignalSpy plotsChanged(f.table, &MarkerTable::plottableSelectionChanged);
        QSignalSpy markersChanged(f.table, &MarkerTable::markerSelectionChanged);
        const PlottableSelection two = f.plotSelection({f.plotOfRow(0), f.plotOfRow(2)});
        f.table->setPlottableSelection(two);
        QCOMPARE(plotsChanged.count(), 1);
        QVERIFY(plotsChanged.at(0).at(0).value<PlottableSelection>()
                == two);
        QCOMPARE(f.selectedColumns(0), (Columns{1, 2, 3, 4}));
        QCOMPARE(f.selectedColumns(2), (Columns{1, 2, 3, 4}));
        // The same value again changes nothing and says nothing.
        f.table->setPlottableSelection(two);
        QCOMPARE(plotsChanged.count(), 1);
        // Only the difference moves.
        f.table->setPlottableSelection(f.plotSelection({f.plotOfRow(2)}));
        QCOMPARE(plotsChanged.count(), 2);
        QVERIFY(plotsChanged.at(1).at(0).value<PlottableSelection>().empty());
        QVERIFY(plotsChanged.at(1).at(1).value<PlottableSelection>()
                == f.plotSelection({f.plotOfRow(0)}));

        // Markers: one with a row is selected; one whose plot has no row, or whose number has no
        // columns, is left out.
        UniqueMarkerID rowless = f.markerOfRow(0, 0);
        // A default identifier in place of the plot's own gives a marker whose plot has no row.
        rowless.plottable.plottable = Types::PlottableID();
        const MarkerSelection wanted = {f.markerOfRow(3, 2), rowless, f.markerOfRow(1, 7)};
        f.table->setMarkerSelection(wanted);
        QCOMPARE(markersChanged.count(), 1);
        QCOMPARE(markersChanged.at(0).at(0).value<MarkerSelection>(),
                 MarkerSelection({f.markerOfRow(3, 2)}));
        QCOMPARE(f.selectedColumns(3), (Columns{7, 8}));
        // Silent although wanted still names two markers that are not selected. The ones that
        // cannot be shown must not count as a difference, or each repeated call would send another
        // report.
        f.table->setMarkerSelection(wanted);
        QCOMPARE(markersChanged.count(), 1);
        f.table->setMarkerSelection({});
        QCOMPARE(markersChanged.count(), 2);
        QCOMPARE(f.selectedColumns(3), Columns{});
    }

    // The first adjustment runs on the next turn; later ones at most once per 500 ms, and the
    // description keeps its width.
    void widthsFollowTheContentsCoalesced()
    {
        MarkerTableFixture f;
        QHeaderView &header = *f.table->horizontalHeader();
        // The first adjustment, on the next turn.
        emit f.model->dataChanged(f.model->index(0, 5), f.model->index(3, 6));
        QVERIFY(f.table->isAdjustPending());
        QTRY_VERIFY(!f.table->isAdjustPending());
        // The width the adjustment chose for the vertical column. That column is then squeezed to
        // 7 pixels so that the next adjustment has something to restore, and the description gets
        // 222, which has to survive.
        const int group = header.sectionSize(MarkerModel::verticalColumn);
        header.resizeSection(MarkerModel::descriptionColumn, 222);
        header.resizeSection(MarkerModel::verticalColumn, 7);
        // Created after the two manual resizes, so only the table's own resizing is counted.
        QSignalSpy resized(&header, &QHeaderView::sectionResized);
        const int runs = f.table->adjustRuns();
        for (int i = 0; i < 20; ++i)
            emit f.model->dataChanged(f.model->index(0, 5), f.model->index(3, 6));
        // One adjustment waits for the delay; the turns right after leave it waiting.
        QVERIFY(f.table->isAdjustPending());
        // The first adjustment needed no more than this. Now the run counter must not move, which
        // shows that the 20 changes wait for the delay.
        TestCommon::runPendingTurns();
        QVERIFY(f.table->isAdjustPending());
        QCOMPARE(f.table->adjustRuns(), runs);
        QTRY_COMPARE(header.sectionSize(MarkerModel::verticalColumn), group);
        QCOMPARE(header.sectionSize(MarkerModel::descriptionColumn), 222);
        QVERIFY(!f.table->isColumnHidden(MarkerModel::descriptionColumn));
        int verticalResizes = 0;
        for (const QList<QVariant> &report : resized)
            if (report.at(0).toInt() == MarkerModel::verticalColumn)
                ++verticalResizes;
        // The column goes from 7 straight back to its former width, and all 20 changes together
        // cost one more run.
        QCOMPARE(verticalResizes, 1);
        QCOMPARE(f.table->adjustRuns(), runs + 1);
    }

    // A marker moved on every plot: its cells show the new position at once (the model keeps a
    // turn's coordinate texts, by value) and after the table's repaint.
    void movedMarkersShowTheirNewPosition()
    {
        MarkerTableFixture f;
        QCOMPARE(f.model->columnCount(), 9);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // Column 7 is M2.X, and the fixture put M2 at 6. The expected texts come from the plot's
        // horizontal source with the same flags, so the test does not fix a number format.
        const QString before = f.model->index(0, 7).data().toString();
        QCOMPARE(before, f.plots[0]->horizontalSource()->valueText(6.0, {true, false, true, false}));
        for (Plottable *plottable : f.plots) {
            // Found without a check, so the test depends on the fixture having put M2 on every
            // plot.
            MarkerOnPlottable &marker = *plottable->markers().find(2)->second;
            QVERIFY(plottable->moveMarker(marker, Types::PointF(4.0, 0.0, true), false));
        }
        const QString moved = f.plots[0]->horizontalSource()->valueText(4.0, {true, false, true, false});
        // If 6 and 4 had the same text, the checks below would pass even with an outdated cell.
        QVERIFY(moved != before);
        // Read before any event is processed, so a text kept from earlier in the same turn would
        // show up here. The second loop repeats the check after the pending events, repaint
        // included, have run.
        for (int row = 0; row < 4; ++row)
            QCOMPARE(f.model->index(row, 7).data().toString(), moved);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        for (int row = 0; row < 4; ++row)
            QCOMPARE(f.model->index(row, 7).data().toString(), moved);
        // M0 was not moved and must still show 2.
        QCOMPARE(f.model->index(0, 5).data().toString(),
                 f.plots[0]->horizontalSource()->valueText(2.0, {true, false, true, false}));
    }

    void widthsFirstAdjustOnTheNextTurn()
    {
        MarkerTableFixture f(false);
        QHeaderView &header = *f.table->horizontalHeader();
        // Lets anything left over from building the table run first, so the pending adjustment
        // seen below comes from the new marker.
        QCoreApplication::processEvents();
        QVERIFY(MarkerTableFixture::mark(*f.plots[0], 0, 2));
        // The first marker brings the first row and one column pair: 5 + 2 = 7. Column 5 is new
        // and still has its unadjusted width, which the next line records.
        QCOMPARE(f.model->columnCount(), 7);
        const int before = header.sectionSize(5);
        QVERIFY(f.table->isAdjustPending());
        TestCommon::runPendingTurns();
        QVERIFY(!f.table->isAdjustPending());
        QVERIFY(header.sectionSize(5) != before);
    }

    // A plot payload over the table puts the plot selection aside; leaving brings it back.
    void dragOverAndOutRestoresThePlotSelection()
    {
        MarkerTableFixture f;
        const PlottableSelection selected = f.plotSelection({f.plotOfRow(1)});
        f.table->setPlottableSelection(selected);
        QSignalSpy plotsChanged(f.table, &MarkerTable::plottableSelectionChanged);
        PlottableMimeType payload;
        payload.selection() = f.plotSelection({f.plotOfRow(3)});
        // Names this plot as the origin of the payload, as in a drag that starts from the plot
        // itself.
        payload.setOrigin(f.plot.get());
        // The drag events are made by hand and sent straight to the viewport, so no real drag
        // session is needed. They only point to the payload, which has to outlive them.
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &payload, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(f.table->viewport(), &enter);
        QVERIFY(f.table->plottableSelection().empty());
        QCOMPARE(f.selectedColumns(1), Columns{});
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(f.table->viewport(), &leave);
        QVERIFY(f.table->plottableSelection()
                == selected);
        QCOMPARE(f.selectedColumns(1), (Columns{1, 2, 3, 4}));
        // One report for putting the selection aside and one for bringing it back.
        QCOMPARE(plotsChanged.count(), 2);

        // Other payloads leave the selection alone.
        QMimeData text;
        text.setText(QStringLiteral("A"));
        QDragEnterEvent other(QPoint(5, 5), Qt::MoveAction, &text, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(f.table->viewport(), &other);
        QVERIFY(f.table->plottableSelection()
                == selected);
    }

    // Row 0 dropped onto row 3 with the model's own payload: the model moves the row, and the
    // table keeps the dragged plot selected where it went.
    void rowDragReordersThePlots()
    {
        MarkerTableFixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        const UniquePlottableID dragged = f.plotOfRow(0);
        const UniquePlottableID target = f.plotOfRow(3);
        f.table->setPlottableSelection(f.plotSelection({dragged}));
        // mimeData() returns an object the caller owns, and it has to live until the drop has been
        // handled.
        std::unique_ptr<QMimeData> payload(f.model->mimeData({f.model->index(0, 1)}));
        QVERIFY(payload);
        // The middle of a cell means a drop onto row 3 and not between two rows.
        const QPoint on = f.table->visualRect(f.model->index(3, 2)).center();
        // Enter, move and drop follow each other as Qt delivers them, so the table goes through
        // its whole drag handling, including putting the selection aside on entry.
        QDragEnterEvent enter(on, Qt::MoveAction, payload.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.table->viewport(), &enter);
        QDragMoveEvent move(on, Qt::MoveAction, payload.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.table->viewport(), &move);
        QDropEvent drop(on, Qt::MoveAction, payload.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.table->viewport(), &drop);
        QVERIFY(!(f.plotOfRow(0) == dragged));
        // The exact landing row is left open. The plot must have left row 0, must still have a
        // row, and the selection is checked at the row it now has.
        const int landed = f.model->rowOfPlottable(dragged.group, dragged.plottable);
        QVERIFY(landed > 0);
        QVERIFY(f.model->rowOfPlottable(target.group, target.plottable) >= 0);
        QVERIFY(f.table->plottableSelection()
                == f.plotSelection({dragged}));
        QCOMPARE(f.selectedColumns(landed), (Columns{1, 2, 3, 4}));
        QCOMPARE(f.model->rowCount(), 4);
        // The widgets of re-inserted rows open on the next turn.
        for (int row = 0; row < 4; ++row)
            QTRY_VERIFY(dynamic_cast<PlotIDWidget *>(f.table->indexWidget(f.model->index(row, 0))));
    }

    // Every row shows its plot's identifier widget, also rows that come later.
    void rowsGetIdentifierWidgets()
    {
        MarkerTableFixture f;
        const auto widgetRows = [&f] {
            int rows = 0;
            for (int row = 0; row < f.model->rowCount(); ++row)
                if (dynamic_cast<PlotIDWidget *>(f.table->indexWidget(f.model->index(row, 0))))
                    ++rows;
            return rows;
        };
        // Rows that exist when the table is built have their widgets at once, before any event is
        // processed and without the window being shown.
        QCOMPARE(widgetRows(), 4);
        const std::vector<Plottable *> more = f.addGroup();
        QCOMPARE(more.size(), std::size_t(2));
        QVERIFY(MarkerTableFixture::mark(*more[1], 0, 4));
        // Two plots were added but only one was marked, so there is one new row: 4 + 1 = 5.
        // Marking the other one gives the sixth.
        QCOMPARE(f.model->rowCount(), 5);
        // A new row's widget opens on the next turn, together with those of other new rows.
        QTRY_COMPARE(widgetRows(), 5);
        QVERIFY(MarkerTableFixture::mark(*more[0], 1, 4));
        QCOMPARE(f.model->rowCount(), 6);
        QTRY_COMPARE(widgetRows(), 6);
        // A click on the identifier column never leaves it selected.
        f.table->selectionModel()->select(f.model->index(2, 0), QItemSelectionModel::Select);
        // The selection put on column 0 is moved to the plot's own cells, columns 1 to 4.
        QCOMPARE(f.selectedColumns(2), (Columns{1, 2, 3, 4}));
    }

    // Beyond the first rows, a row gets its widget when it comes into view: a table of many
    // plots holds widgets for what was shown, not for every plot.
    void rowsOutOfViewGetWidgetsWhenScrolledTo()
    {
        MarkerTableFixture f(false);
        // Each round adds a group until there are at least 40 plots more than the rows that get
        // widgets ahead of time, enough to leave rows that are never in view at first.
        while (f.plots.size() < std::size_t(MarkerTable::eagerWidgetRows + 40)) {
            const std::vector<Plottable *> more = f.addGroup();
            QVERIFY(!more.empty());
            f.plots.insert(f.plots.end(), more.begin(), more.end());
        }
        for (Plottable *plottable : f.plots)
            QVERIFY(MarkerTableFixture::mark(*plottable, 0, 4));
        const int rows = f.model->rowCount();
        QCOMPARE(rows, int(f.plots.size()));
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // The widget also has to sit in its row: both rectangles are in viewport coordinates, and
        // the widget's centre must lie inside the cell. A widget left behind at an old position
        // does not count.
        const auto hasWidget = [&f](int row) {
            const QModelIndex cell = f.model->index(row, 0);
            const QWidget *widget = f.table->indexWidget(cell);
            return dynamic_cast<const PlotIDWidget *>(widget)
                    && f.table->visualRect(cell).contains(widget->geometry().center());
        };
        const auto firstRowsHaveWidgets = [&] {
            for (int row = 0; row < MarkerTable::eagerWidgetRows; ++row)
                if (!hasWidget(row))
                    return false;
            return true;
        };
        QTRY_VERIFY(firstRowsHaveWidgets());
        // A condition the test needs: the last visible row is still one of the early ones, so the
        // missing widget checked next cannot be due to a row in view.
        QVERIFY(f.table->rowAt(f.table->viewport()->height() - 1) < MarkerTable::eagerWidgetRows);
        QVERIFY(!f.table->indexWidget(f.model->index(rows - 1, 0)));

        f.table->scrollToBottom();
        const int top = f.table->rowAt(0);
        // The same condition for the second half: after scrolling, the view holds only rows beyond
        // the early ones, whose widgets can come only from being shown.
        QVERIFY(top >= MarkerTable::eagerWidgetRows);
        const auto rowsInViewHaveWidgets = [&] {
            for (int row = top; row < rows; ++row)
                if (!hasWidget(row))
                    return false;
            return true;
        };
        QTRY_VERIFY(rowsInViewHaveWidgets());
        // Rows inserted at the top move the open widgets along with their rows.
        const std::vector<Plottable *> more = f.addGroup();
        QVERIFY(!more.empty());
        // New rows now go to the top, so marking one more plot shifts the existing rows down by
        // one. The former first and last plots are recorded to prove that shift before the widgets
        // are checked.
        QVERIFY(f.project.setOption(Types::NodeIds::MarkerWindowAddPos, QStringLiteral("AtBegin")));
        const UniquePlottableID formerTop = f.plotOfRow(0);
        const UniquePlottableID formerLast = f.plotOfRow(rows - 1);
        QVERIFY(MarkerTableFixture::mark(*more[0], 0, 4));
        QCOMPARE(f.model->rowCount(), rows + 1);
        QVERIFY(f.plotOfRow(1) == formerTop);
        QVERIFY(f.plotOfRow(rows) == formerLast);
        QTRY_VERIFY(hasWidget(0) && hasWidget(1) && hasWidget(rows));
    }

    // Rows and marker columns that arrive in a burst in a shown table leave every row's
    // identifier widget in its own row once the event loop has had its turn.
    void identifierWidgetsFollowTheirRows()
    {
        MarkerTableFixture f(false);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // True only if every row has its widget and each widget's centre lies inside its own cell.
        const auto placed = [&f] {
            for (int row = 0; row < f.model->rowCount(); ++row) {
                const QModelIndex cell = f.model->index(row, 0);
                const QWidget *widget = f.table->indexWidget(cell);
                if (!widget || !f.table->visualRect(cell).contains(widget->geometry().center()))
                    return false;
            }
            return true;
        };
        // Marked from the last plot to the first, two markers each, with no event processing in
        // between, so row and column insertions pile up before the table can place any widget.
        for (auto plot = f.plots.rbegin(); plot != f.plots.rend(); ++plot) {
            QVERIFY(MarkerTableFixture::mark(**plot, 0, 4));
            QVERIFY(MarkerTableFixture::mark(**plot, 1, 8));
        }
        QCOMPARE(f.model->rowCount(), int(f.plots.size()));
        QTRY_VERIFY(placed());
    }

    void verticalScrollIsReportedUnlessSetFromOutside()
    {
        MarkerTableFixture f;
        // Made too low for its rows so that there is something to scroll. The scroll range is
        // known only after the layout, hence the wait below.
        f.table->resize(400, 80);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QTRY_VERIFY(f.table->verticalScrollBar()->maximum() > 0);
        QSignalSpy scrolled(f.table, &MarkerTable::verticalScrollChanged);
        f.table->setVerticalScrollPosition(1);
        QCOMPARE(scrolled.count(), 0);
        // A scroll bar signals only a real change, so this report also proves that the silent call
        // before had moved it to 1. Had it stayed at 0, setting 0 would report nothing.
        f.table->verticalScrollBar()->setValue(0);
        QCOMPARE(scrolled.count(), 1);
    }
};

// Creates the QApplication that the widgets need and runs the private slots. The moc output is
// included below it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestMarkerTable)
#include "tst_markertable.moc"
