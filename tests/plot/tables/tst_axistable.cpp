// The axis table: its four selection kinds, selections set from outside, pending source
// selections, the drag rules, the identifier widgets in axis rows, and drops that go through
// the plot.

#include "../plot/modaldriver.h"
#include "axisdirections.h"
#include "axisfixture.h"

#include "plot/data/axismimetype.h"
#include "plot/data/plottablemimetype.h"
#include "plot/data/sourceandaxismimetype.h"
#include "plot/data/sourcemimetype.h"
#include "plot/data/tagsmodel.h"
#include "plot/tables/axisidaxiscolorwidget.h"
#include "plot/tables/axisidwidget.h"
#include "plot/tables/axistable.h"
#include "plot/tables/selectiontypes.h"

#include "../../common/widgetfixture.h"

#include <QAbstractItemModelTester>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using namespace Zv::Plot;
using namespace Zv::Plot::AxisModelNode;
using Direction = Types::AxisDirection;

namespace {

// The direction entry is touched only inside the loop, so an empty id list gives back the
// selection as default-constructed. For example, axesOf(vertical, {0, 1}) holds axes 0 and 1 under
// vertical and nothing for horizontal.
AxisSelection axesOf(Direction direction, std::initializer_list<unsigned> ids)
{
    AxisSelection axes;
    for (const unsigned id : ids)
        axes[direction].insert(Types::AxisID(id));
    return axes;
}

// The table with its protected drag and drop handlers in reach (a drop is handed to the view's
// handler as the drag's target window would).
class ProbedAxisTable : public AxisTable
{
public:
    using AxisTable::AxisTable;
    using AxisTable::dragEnterEvent;
    using AxisTable::dropEvent;
    using AxisTable::startDrag;
};

// The data view's plot with the axes panel's table over it.
struct AxisTableFixture
{
    // The table is built while the tests have not yet added an axis, so the rows they look at
    // later arrive through model changes. The size leaves room for the rows that are clicked or
    // dropped on by their position.
    AxisTableFixture()
    {
        DataViewTableContext context;
        context.subject = plots.plot.get();
        table = std::make_unique<ProbedAxisTable>(context);
        table->resize(500, 600);
    }

    // The reference is mutable although the method is const, because a few tests change the model
    // directly instead of going through the plot.
    AxisModel &model() const { return *plots.model(); }
    // Column 0 carries the axis text and column 1 the identifier widget. An index goes stale when
    // rows move, so tests ask for it again after a change instead of keeping it.
    QModelIndex axisRow(Direction direction, unsigned id, int column = 0) const
    {
        return model().indexOf(model().findAxisNode(direction, Types::AxisID(id)), column);
    }
    // Looks up the source below one particular axis, since the same source can have a row under
    // several axes. With no such axis a null node goes to indexOf; tests read an invalid index as
    // "the source has no row here".
    QModelIndex sourceRow(Direction direction, unsigned id, const UniqueSourceID &source) const
    {
        const AxisNode *axis = model().findAxisNode(direction, Types::AxisID(id));
        return model().indexOf(axis ? axis->findSourceNode(source) : nullptr, 0);
    }
    // The "Time Axes" (time) or "Data Axes" row of a direction.
    QModelIndex typeRow(Direction direction, bool time) const
    {
        // The position in the tree is fixed: horizontal is top row 0 and vertical is top row 1,
        // and below each of them time is row 0 and data is row 1. So typeRow(vertical, false) is
        // row 1 below row 1.
        return model().index(time ? 0 : 1, 0, model().index(direction == horizontal ? 0 : 1, 0));
    }
    bool isSelected(const QModelIndex &index) const
    {
        return table->selectionModel()->isSelected(index);
    }
    // Goes through the plot, so the row in the model is a consequence of the plot's change.
    // Success is a status of 3; the error list is dropped, so callers wrap the call in QVERIFY to
    // stop at the first failure.
    bool plotOn(const SourceIDSet &sources, Direction direction, unsigned id)
    {
        qint32 status = 0;
        Plot::ErrorList errors;
        plots.plot->addOrRemoveSources(status, sources, axesOf(direction, {id}), true, errors);
        return status == 3;
    }
    // Sends a mouse click to the viewport, because visualRect is in viewport coordinates. The
    // table has to be shown and the row's parents expanded: a row below a collapsed parent has an
    // empty rectangle, and its centre hits nothing useful.
    void click(const QModelIndex &index, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers,
                          table->visualRect(index).center());
    }

    // Declared before the table so that it is destroyed after it: the table was given a plain
    // pointer to this plot.
    AxisPlotFixture plots;
    std::unique_ptr<ProbedAxisTable> table;
};

// Records the names of the table's selection signals in the order they come.
struct SignalOrder
{
    // The connections are direct, as everything runs in one thread, so names is already filled
    // when the call that changed the selection returns. The lambdas write through this, so the
    // recorder has to stay where it was constructed.
    explicit SignalOrder(AxisTable &table)
    {
        QObject::connect(&table, &AxisTable::axisSelectionChanged, &table,
                         [this] { names << QStringLiteral("axis"); });
        QObject::connect(&table, &AxisTable::sourceSelectionChanged, &table,
                         [this] { names << QStringLiteral("source"); });
        QObject::connect(&table, &AxisTable::sourceAxisSelectionChanged, &table,
                         [this] { names << QStringLiteral("source-axis"); });
        QObject::connect(&table, &AxisTable::axisTypeSelectionChanged, &table,
                         [this] { names << QStringLiteral("axis type"); });
    }
    // Tests clear this between steps, so that a comparison covers the signals of one step.
    QStringList names;
};

} // namespace

// The test functions that use a table build their own fixture, so plots, rows and selections do
// not carry over from one test to the next.
class TestAxisTable : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots. The signal spies keep arguments as QVariant and the tests
    // read them back with value<>(), which needs the selection types to be known to the meta-type
    // system.
    void initTestCase() { registerTableSelectionMetaTypes(); }

    void viewSettingsFollowThePanelsLook()
    {
        AxisTableFixture fixture;
        AxisTable &table = *fixture.table;
        QCOMPARE(table.model(), &fixture.model());
        QCOMPARE(table.selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(table.selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(table.defaultDropAction(), Qt::MoveAction);
        QVERIFY(table.dragEnabled());
        QVERIFY(table.acceptDrops());
        QVERIFY(table.header()->isHidden());
        QVERIFY(!table.header()->stretchLastSection());
        // Both colour groups are compared because a palette holds them separately: with just the
        // active one set, the background would change when the window loses focus.
        QCOMPARE(table.palette().color(QPalette::Active, QPalette::Base), QColor(252, 252, 252));
        QCOMPARE(table.palette().color(QPalette::Inactive, QPalette::Base), QColor(252, 252, 252));
        // The row is expanded although this test has added no axis below it, so an axis that comes
        // later is visible without a click.
        QVERIFY(table.isExpanded(fixture.typeRow(vertical, false)));
    }

    void clickingAnotherAxisReportsNewAndOldInOneSignal()
    {
        AxisTableFixture fixture;
        fixture.plots.addDataAxis(vertical, 0);
        fixture.plots.addDataAxis(vertical, 1);
        // The clicks below aim at row rectangles, which need a laid-out, exposed window.
        TestCommon::WidgetFixture shown(*fixture.table, QSize(500, 600));
        QVERIFY(shown.isExposed());
        QSignalSpy axes(fixture.table.get(), &AxisTable::axisSelectionChanged);
        SignalOrder order(*fixture.table);

        fixture.click(fixture.axisRow(vertical, 0));
        QCOMPARE(axes.count(), 1);
        // Argument 0 holds what was newly selected and argument 1 what was deselected. On the
        // first click nothing was selected before, so the second one is empty.
        QCOMPARE(axes[0][0].value<AxisSelection>(), axesOf(vertical, {0}));
        QVERIFY(axes[0][1].value<AxisSelection>().empty());

        fixture.click(fixture.axisRow(vertical, 1));
        QCOMPARE(axes.count(), 2);
        // A plain click in extended selection replaces the old row. The selection model reports
        // both halves in one change, and the table has to pass them on together: {1} as new and
        // {0} as old, not as two signals.
        QCOMPARE(axes[1][0].value<AxisSelection>(), axesOf(vertical, {1}));
        QCOMPARE(axes[1][1].value<AxisSelection>(), axesOf(vertical, {0}));
        QCOMPARE(fixture.table->axisSelection(), axesOf(vertical, {1}));
        // Two clicks give two names, both "axis", so a click on an axis row reports none of the
        // other three kinds.
        QCOMPARE(order.names, QStringList({"axis", "axis"}));
    }

    void oneChangeReportsItsKindsInOrder()
    {
        AxisTableFixture fixture;
        fixture.plots.addDataAxis(vertical, 0);
        fixture.plots.addTimeAxis(horizontal, 0);
        const UniqueSourceID a = fixture.plots.first.tag(0);
        QVERIFY(fixture.plotOn({a}, vertical, 0));
        SignalOrder order(*fixture.table);
        QSignalSpy types(fixture.table.get(), &AxisTable::axisTypeSelectionChanged);
        QSignalSpy sourceAxes(fixture.table.get(), &AxisTable::sourceAxisSelectionChanged);
        // The rows are selected through the selection model directly, so no window has to be shown
        // and several rows can change in one step.
        QItemSelectionModel &selection = *fixture.table->selectionModel();

        // A "Time Axes" row alone reports only its kind; a source row its source, then the
        // source on its axis.
        selection.select(fixture.typeRow(horizontal, true),
                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(order.names, QStringList({"axis type"}));
        AxisTypeSelection timeAxes;
        // The type selection is keyed by direction and holds source types: the "Time Axes" row
        // below horizontal becomes the time type there.
        timeAxes[horizontal].insert(SourceType::time());
        QCOMPARE(types[0][0].value<AxisTypeSelection>(), timeAxes);
        QCOMPARE(fixture.table->axisTypeSelection(), timeAxes);
        order.names.clear();
        selection.select(fixture.sourceRow(vertical, 0, a),
                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // One source row feeds two selections, the plain set of sources and the map from source to
        // axes, hence two signals for one row.
        QCOMPARE(order.names, QStringList({"source", "source-axis"}));
        SourceAxisSelection onAxis;
        onAxis[a] = axesOf(vertical, {0});
        QCOMPARE(sourceAxes[0][0].value<SourceAxisSelection>(), onAxis);
        QCOMPARE(fixture.table->sourceSelection(), SourceSelection({a}));

        // One change of every kind at once comes as axis, source, source-axis, axis type.
        selection.clearSelection();
        // Clearing the selection reports deselections too, so the names are emptied after it and
        // not before.
        order.names.clear();
        // Gathering the rows in one QItemSelection makes the selection model emit a single change.
        // Three separate select() calls would produce signals in the order of the calls. The rows
        // are gathered as type, source, axis, which differs from the order expected from the
        // table.
        QItemSelection all;
        for (const QModelIndex &row : {fixture.typeRow(vertical, false),
                                       fixture.sourceRow(vertical, 0, a),
                                       fixture.axisRow(vertical, 0)})
            all.select(row, row);
        selection.select(all, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(order.names, QStringList({"axis", "source", "source-axis", "axis type"}));
        QCOMPARE(fixture.table->axisSelection(), axesOf(vertical, {0}));
        QCOMPARE(fixture.table->sourceAxisSelection(), onAxis);
        AxisTypeSelection dataAxes;
        // Data axes are held under the tag value type, the counterpart of the time type used for
        // the horizontal row above.
        dataAxes[vertical].insert(SourceType::tagValues());
        QCOMPARE(fixture.table->axisTypeSelection(), dataAxes);
    }

    void setAxisSelectionSelectsOnlyTheDifference()
    {
        AxisTableFixture fixture;
        fixture.plots.addDataAxis(vertical, 0);
        fixture.plots.addDataAxis(vertical, 1);
        QSignalSpy axes(fixture.table.get(), &AxisTable::axisSelectionChanged);

        fixture.table->setAxisSelection(axesOf(vertical, {1}));
        QCOMPARE(axes.count(), 1);
        QVERIFY(fixture.isSelected(fixture.axisRow(vertical, 1)));
        // Column 1 is selected as well, so a selection set from outside covers the whole row just
        // as a click does.
        QVERIFY(fixture.isSelected(fixture.axisRow(vertical, 1, 1)));

        // The same selection again, or an axis without a row: nothing is selected or reported.
        fixture.table->setAxisSelection(axesOf(vertical, {1}));
        AxisSelection withUnknown = axesOf(vertical, {1});
        // Horizontal axis 7 was never added. It is neither reported nor kept: the selection read
        // back below is still {1}. Sources behave differently, as those without a row are
        // remembered until they get one.
        withUnknown[horizontal].insert(Types::AxisID(7));
        fixture.table->setAxisSelection(withUnknown);
        QCOMPARE(axes.count(), 1);
        QCOMPARE(fixture.table->axisSelection(), axesOf(vertical, {1}));

        fixture.table->setAxisSelection(axesOf(vertical, {0}));
        // Going from {1} to {0} takes two changes, one selecting axis 0 and one deselecting axis
        // 1, and each is reported: 1 + 2 = 3.
        QCOMPARE(axes.count(), 3); // one row at a time
        QCOMPARE(fixture.table->axisSelection(), axesOf(vertical, {0}));
        QVERIFY(!fixture.isSelected(fixture.axisRow(vertical, 1)));

        // A receiver that pushes a selection back while the table reports causes no echo.
        connect(fixture.table.get(), &AxisTable::axisSelectionChanged, fixture.table.get(),
                [&fixture] { fixture.table->setAxisSelection(axesOf(vertical, {0, 1})); });
        // Axis 0 is selected here, so clearing it reports a change, and the receiver pushes {0, 1}
        // back from inside that report. The pushed selection is the one that remains, although the
        // outer call asked for none.
        fixture.table->setAxisSelection({});
        QVERIFY(fixture.isSelected(fixture.axisRow(vertical, 1)));
        QCOMPARE(fixture.table->axisSelection(), axesOf(vertical, {0, 1}));
    }

    void aPendingSourceComesUpSelectedWhenItGetsARow()
    {
        AxisTableFixture fixture;
        // The tester follows the model's signals through the whole test and turns an inconsistent
        // insertion or removal into a test failure.
        QAbstractItemModelTester tester(&fixture.model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The axis object is kept because the model's changeSources() below takes it directly.
        Axis *axis = fixture.plots.addDataAxis(vertical, 0);
        const UniqueSourceID a = fixture.plots.first.tag(0);
        const UniqueSourceID b = fixture.plots.first.tag(1);
        const UniqueSourceID c = fixture.plots.second.tag(0);
        const UniqueSourceID d = fixture.plots.second.tag(1);
        QSignalSpy sources(fixture.table.get(), &AxisTable::sourceSelectionChanged);

        fixture.table->setSourceSelection({a, b, c});
        QCOMPARE(sources.count(), 0); // no rows yet
        // The getter already includes the pending sources although no row is selected and no
        // signal has come, so signals and getter differ until the rows exist.
        QCOMPARE(fixture.table->sourceSelection(), SourceSelection({a, b, c}));

        // Once the burst of changes is over (on the next turn of the event loop).
        QVERIFY(fixture.plotOn({a}, vertical, 0));
        // The retrying check runs the event loop, which the selection of new rows depends on; a
        // plain QVERIFY could look too early.
        QTRY_VERIFY(fixture.isSelected(fixture.sourceRow(vertical, 0, a)));
        QCOMPARE(sources.count(), 1);
        // The report names just a, the source that got its row. The sources b and c are still
        // pending and stay out of it.
        QCOMPARE(sources[0][0].value<SourceSelection>(), SourceSelection({a}));

        // Sources arriving in one insertion are selected (and deselected) in one change each.
        QSignalSpy changes(fixture.table->selectionModel(), &QItemSelectionModel::selectionChanged);
        // Goes to the model without the plot, so that three rows arrive together. Of these b and c
        // were pending and d was not, so one selection change has to pick out two of the three new
        // rows.
        fixture.model().changeSources(*axis, {b, c, d}, {}, {});
        QTRY_COMPARE(changes.count(), 1);
        QVERIFY(fixture.isSelected(fixture.sourceRow(vertical, 0, b)));
        QVERIFY(fixture.isSelected(fixture.sourceRow(vertical, 0, c)));
        QVERIFY(!fixture.isSelected(fixture.sourceRow(vertical, 0, d)));
        // One signal for a and one for b and c together, not one per source.
        QCOMPARE(sources.count(), 2);

        // A selection from outside selects and deselects the difference.
        fixture.table->setSourceSelection({d});
        QVERIFY(fixture.isSelected(fixture.sourceRow(vertical, 0, d)));
        QVERIFY(!fixture.isSelected(fixture.sourceRow(vertical, 0, a)));
        QCOMPARE(fixture.table->sourceSelection(), SourceSelection({d}));
        // The two signals before this call and two more from it make four.
        QCOMPARE(sources.count(), 4); // first the newly selected, then the deselected
        QCOMPARE(sources[2][0].value<SourceSelection>(), SourceSelection({d}));
        // The sources deselected are a, b and c, hence three. They come in the second argument of
        // the last signal, after d was reported in the first argument of the one before.
        QCOMPARE(sources[3][1].value<SourceSelection>().size(), std::size_t(3));
    }

    void aSourceOnTwoAxesIsHeldOnceAndOncePerAxis()
    {
        AxisTableFixture fixture;
        fixture.plots.addDataAxis(vertical, 0);
        fixture.plots.addDataAxis(vertical, 1);
        const UniqueSourceID a = fixture.plots.first.tag(0);
        QVERIFY(fixture.plotOn({a}, vertical, 0));
        QVERIFY(fixture.plotOn({a}, vertical, 1));
        // Both rows go into one selection, so the table has to merge two rows of the same source
        // within a single change.
        QItemSelection both;
        for (const unsigned id : {0u, 1u})
            both.select(fixture.sourceRow(vertical, id, a), fixture.sourceRow(vertical, id, a));
        fixture.table->selectionModel()->select(both, QItemSelectionModel::Select
                                                              | QItemSelectionModel::Rows);
        // Two selected rows but one source: the set of sources does not count rows, while the map
        // below keeps both axes under that one source.
        QCOMPARE(fixture.table->sourceSelection().size(), std::size_t(1));
        SourceAxisSelection expected;
        expected[a] = axesOf(vertical, {0, 1});
        QCOMPARE(fixture.table->sourceAxisSelection(), expected);

        fixture.table->selectionModel()->select(fixture.sourceRow(vertical, 0, a),
                                                QItemSelectionModel::Deselect
                                                        | QItemSelectionModel::Rows);
        // Deselecting the row on axis 0 removes that axis from the entry and leaves {1}. The entry
        // itself stays as long as an axis remains in it.
        expected[a] = axesOf(vertical, {1});
        QCOMPARE(fixture.table->sourceAxisSelection(), expected);
    }

    // A source plotted on two axes stays selected while one of its rows does: deselecting one
    // row, or clicking from one row to the other, reports no deselection of the source.
    void aSourceLeavesOnlyWithItsLastRow()
    {
        AxisTableFixture fixture;
        fixture.table->show();
        QVERIFY(QTest::qWaitForWindowExposed(fixture.table.get()));
        fixture.plots.addDataAxis(vertical, 0);
        fixture.plots.addDataAxis(vertical, 1);
        const UniqueSourceID a = fixture.plots.first.tag(0);
        const UniqueSourceID b = fixture.plots.first.tag(1);
        QVERIFY(fixture.plotOn({a, b}, vertical, 0));
        QVERIFY(fixture.plotOn({a}, vertical, 1));
        // Source rows sit below axis rows, which have to be open before visualRect gives a
        // position to click.
        fixture.table->expandAll();
        QSignalSpy sources(fixture.table.get(), &AxisTable::sourceSelectionChanged);
        // Gives the deselected half, argument 1, of the signal at the given position in the spy.
        const auto deselectedIn = [&sources](int at) {
            return sources.at(at).at(1).value<SourceSelection>();
        };

        // A click from a's row on axis 0 to its row on axis 1.
        fixture.click(fixture.sourceRow(vertical, 0, a));
        // The selection model reports a's first row as deselected and its second as selected in
        // one change. The source is in both halves, so the table must check for remaining rows
        // before it reports a as gone.
        fixture.click(fixture.sourceRow(vertical, 1, a));
        QVERIFY(fixture.table->sourceSelection().contains(a));
        for (int at = 0; at < sources.count(); ++at)
            QVERIFY(!deselectedIn(at).contains(a));

        // Both rows, then one of them deselected.
        fixture.click(fixture.sourceRow(vertical, 0, a), Qt::ControlModifier);
        // Control toggles the clicked row and leaves the others alone. The row on axis 1 was still
        // selected from the previous click, so now both rows of a are.
        QVERIFY(fixture.isSelected(fixture.sourceRow(vertical, 0, a)));
        // Drops the earlier signals, so the loop below looks just at what the next click reports.
        sources.clear();
        fixture.click(fixture.sourceRow(vertical, 1, a), Qt::ControlModifier);
        QVERIFY(!fixture.isSelected(fixture.sourceRow(vertical, 1, a)));
        QVERIFY(fixture.table->sourceSelection().contains(a));
        for (int at = 0; at < sources.count(); ++at)
            QVERIFY(!deselectedIn(at).contains(a));

        // The last row goes: so does the source.
        fixture.click(fixture.sourceRow(vertical, 0, b));
        // A plain click on b replaces the selection, and with it goes the row on axis 0, the one
        // row of a that was still selected.
        QVERIFY(!fixture.table->sourceSelection().contains(a));
        QVERIFY(fixture.table->sourceSelection().contains(b));
        // The deselection is expected in the latest signal. It names a once and nothing else,
        // since b was not selected before.
        QCOMPARE(deselectedIn(sources.count() - 1), SourceSelection({a}));
    }

    void dragsOfSourcesDeselectTheAxesFirst()
    {
        AxisTableFixture fixture;
        fixture.plots.addDataAxis(vertical, 0);
        const UniqueSourceID a = fixture.plots.first.tag(0);
        QVERIFY(fixture.plotOn({a}, vertical, 0));
        QSignalSpy axes(fixture.table.get(), &AxisTable::axisSelectionChanged);

        // Only axes selected: they stay.
        fixture.table->setAxisSelection(axesOf(vertical, {0}));
        // The handler is called directly, without a mouse press or movement. It works from the
        // current selection, so what is selected beforehand decides the outcome.
        fixture.table->startDrag(Qt::CopyAction | Qt::MoveAction);
        QCOMPARE(fixture.table->axisSelection(), axesOf(vertical, {0}));

        // Sources and axes selected: the axes are deselected and reported so.
        fixture.table->setSourceSelection({a});
        // Discards the report from selecting the axis, so the count below belongs to the drag
        // alone.
        axes.clear();
        fixture.table->startDrag(Qt::CopyAction | Qt::MoveAction);
        // A report here also shows that axis 0 was still selected when the drag began: setting the
        // source selection had not touched the axis selection.
        QCOMPARE(axes.count(), 1);
        QCOMPARE(axes[0][1].value<AxisSelection>(), axesOf(vertical, {0}));
        QVERIFY(fixture.table->axisSelection().empty());
        QVERIFY(fixture.isSelected(fixture.sourceRow(vertical, 0, a)));
    }

    // The number picks the kind of drag data built in the test. Data that carries sources, alone
    // or with their axes, clears the axis selection; axes and plots leave it as it was.
    void draggingSourcesOverTheTableDeselectsTheAxes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("deselects");
        QTest::newRow("tags") << 0 << true;
        QTest::newRow("sources with axes") << 1 << true;
        QTest::newRow("axes") << 2 << false;
        QTest::newRow("plots") << 3 << false;
    }
    void draggingSourcesOverTheTableDeselectsTheAxes()
    {
        QFETCH(int, kind);
        QFETCH(bool, deselects);
        AxisTableFixture fixture;
        fixture.plots.addDataAxis(vertical, 0);
        const UniqueSourceID a = fixture.plots.first.tag(0);
        QVERIFY(fixture.plotOn({a}, vertical, 0));
        // An axis has to be selected first, as the test reads the result from whether this
        // selection survives.
        fixture.table->setAxisSelection(axesOf(vertical, {0}));
        TagsModel &tags = *fixture.plots.first.dataSet.tagsModel();
        // The models' mimeData() hands ownership to the caller, so the pointer is taken over at
        // once and released at the end of the test.
        std::unique_ptr<QMimeData> data;
        if (kind == 0) {
            data.reset(tags.mimeData({tags.index(0, 0)}));
        } else if (kind == 1) {
            // The same model gives different data depending on the row: a source row yields the
            // source with its axis, an axis row yields the axis.
            data.reset(fixture.model().mimeData({fixture.sourceRow(vertical, 0, a)}));
        } else if (kind == 2) {
            data.reset(fixture.model().mimeData({fixture.axisRow(vertical, 0)}));
        } else {
            // Built by hand instead of by a model. It is filled through its own type first,
            // because selection() and setOrigin() are out of reach once it is held as plain
            // QMimeData.
            auto plots = std::make_unique<PlottableMimeType>();
            plots->selection()[Types::PlottableGroupID(0)].insert(
                    Types::PlottableID(fixture.plots.first.time(), a));
            plots->setOrigin(fixture.plots.plot.get());
            data = std::move(plots);
        }
        // An item model may return null when it has nothing to encode, and the event below would
        // then carry no data.
        QVERIFY(data);
        // The event keeps a plain pointer to the data, which therefore has to outlive it.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, data.get(),
                              Qt::LeftButton, Qt::NoModifier);
        fixture.table->dragEnterEvent(&enter);
        // Checks both the table's own record and the row in the view, as the two have to agree.
        QCOMPARE(fixture.table->axisSelection().empty(), deselects);
        QCOMPARE(fixture.isSelected(fixture.axisRow(vertical, 0)), !deselects);
    }

    void everyAxisRowHasItsWidgetAndNoOtherRowHasOne()
    {
        AxisTableFixture fixture; // built before any axis
        const UniqueSourceID a = fixture.plots.first.tag(0);
        fixture.plots.addDataAxis(vertical, 0);
        QVERIFY(fixture.plotOn({a}, vertical, 0));
        fixture.plots.addTimeAxis(horizontal, 3);
        // New axis rows get theirs once the burst of changes is over; a table built when axes
        // exist opens their widgets at once.
        QTRY_VERIFY(fixture.table->indexWidget(fixture.axisRow(horizontal, 3, 1)));
        // The second table sees both axes from the start, so it takes the other path: widgets
        // opened during construction, with no wait in between.
        DataViewTableContext context;
        context.subject = fixture.plots.plot.get();
        AxisTable later(context);
        // The cast gives both elements the type AxisTable *, without which the braced list has no
        // common type to deduce.
        for (AxisTable *table : {static_cast<AxisTable *>(fixture.table.get()), &later}) {
            for (const auto &[direction, id] : {std::pair(vertical, 0u), std::pair(horizontal, 3u)}) {
                auto *widget = qobject_cast<AxisIDWidget *>(
                        table->indexWidget(fixture.axisRow(direction, id, 1)));
                QVERIFY(widget);
                // The widget has to match its row in both id and direction, since ids are counted
                // per direction and the same number can occur in each.
                QCOMPARE(widget->axisId(), Types::AxisID(id));
                QCOMPARE(widget->direction(), direction);
                QVERIFY(!table->indexWidget(fixture.axisRow(direction, id, 0)));
            }
            // Covers the remaining levels of the tree: the two type rows, the horizontal direction
            // row at the top and a source row, in both columns.
            for (const QModelIndex &row : {fixture.typeRow(vertical, false),
                                           fixture.typeRow(horizontal, true),
                                           fixture.model().index(0, 0),
                                           fixture.sourceRow(vertical, 0, a)}) {
                QVERIFY(!table->indexWidget(row));
                QVERIFY(!table->indexWidget(row.siblingAtColumn(1)));
            }
        }
        // Two tables with two axes each make four. The counter is static and not tied to one
        // table, so a widget left alive elsewhere in the process would upset it.
        QCOMPARE(AxisIDWidget::instanceCount().load(), 4);
        QVERIFY(fixture.plots.plot->removeAxis(horizontal, Types::AxisID(3)));
        // Both tables lose one widget, 4 - 2 = 2. The check retries because a view may delete an
        // index widget only when the event loop runs again.
        QTRY_COMPARE(AxisIDWidget::instanceCount().load(), 2);
    }

    void tagsDroppedOnAnAxisRowArePlottedThere()
    {
        AxisTableFixture fixture;
        fixture.plots.addDataAxis(vertical, 0);
        fixture.plots.addDataAxis(vertical, 1);
        TestCommon::WidgetFixture shown(*fixture.table, QSize(500, 600));
        QVERIFY(shown.isExposed());
        TagsModel &tags = *fixture.plots.first.dataSet.tagsModel();
        // Two tags travel in one drag, so the drop has to plot more than a single source.
        std::unique_ptr<QMimeData> data(tags.mimeData({tags.index(0, 0), tags.index(1, 0)}));

        // The middle of axis 1's row in viewport coordinates; the drop position alone says which
        // axis is meant.
        const QPoint onRow = fixture.table->visualRect(fixture.axisRow(vertical, 1)).center();
        QDropEvent drop(onRow, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                        Qt::NoModifier);
        fixture.table->dropEvent(&drop);

        QVERIFY(fixture.sourceRow(vertical, 1, fixture.plots.first.tag(0)).isValid());
        QVERIFY(fixture.sourceRow(vertical, 1, fixture.plots.first.tag(1)).isValid());
        // Axis 0 stays without source rows, so the drop went to the row under the pointer and not
        // to the first axis.
        QCOMPARE(fixture.model().rowCount(fixture.axisRow(vertical, 0)), 0);
        // Asks the plot as well, because a row in the model alone would not show that the source
        // was really plotted.
        QVERIFY(fixture.plots.plot->findAxis(Types::AxisID(1), vertical)
                        ->hasSource(fixture.plots.first.tag(1)));
    }

    void aMovedSourceKeepsItsRowUntilThePlotReports()
    {
        AxisTableFixture fixture;
        fixture.plots.addDataAxis(vertical, 0);
        fixture.plots.addDataAxis(vertical, 1);
        const UniqueSourceID a = fixture.plots.first.tag(0);
        QVERIFY(fixture.plotOn({a}, vertical, 0));
        TestCommon::WidgetFixture shown(*fixture.table, QSize(500, 600));
        QVERIFY(shown.isExposed());
        std::unique_ptr<QMimeData> data(fixture.model().mimeData({fixture.sourceRow(vertical, 0, a)}));
        // The callback does nothing; the driver is here for its count, which has to be 0 at the
        // end, so the move opened no dialog.
        ModalDriver failures([](QDialog &) {});
        // When the old row goes, the plot has already taken the source off its axis.
        QStringList removals;
        // This signal comes while the row is still in the model, which makes it the moment to ask
        // whether the plot still has the source. Removals below other parents are ignored.
        connect(&fixture.model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [&](const QModelIndex &parent) {
                    if (parent == fixture.axisRow(vertical, 0))
                        removals << (fixture.plots.plot->findAxis(Types::AxisID(0), vertical)
                                                     ->hasSource(a)
                                             ? QStringLiteral("still on the axis")
                                             : QStringLiteral("off the axis"));
                });

        const QPoint onRow = fixture.table->visualRect(fixture.axisRow(vertical, 1)).center();
        QDropEvent drop(onRow, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        fixture.table->dropEvent(&drop);

        // The drop itself reports no success: a dragging view removes nothing.
        QVERIFY(!drop.isAccepted());
        // One entry means the row was removed once, and its text that the plot had changed before
        // the model did. A model that dropped its row first would record "still on the axis".
        QCOMPARE(removals, QStringList({"off the axis"}));
        QVERIFY(!fixture.sourceRow(vertical, 0, a).isValid());
        QVERIFY(fixture.sourceRow(vertical, 1, a).isValid());
        QCOMPARE(failures.seen(), 0);
    }

    void screenshotOfTheAxesPanel()
    {
        AxisTableFixture fixture;
        TestCommon::WidgetFixture shown(*fixture.table, QSize(540, 600));
        QVERIFY(shown.isExposed());
        Axis *time = fixture.plots.addTimeAxis(horizontal, 0);
        Axis *pressure = fixture.plots.addDataAxis(vertical, 0);
        Axis *flow = fixture.plots.addDataAxis(vertical, 1);
        QVERIFY(time && pressure && flow);
        // A time source goes on the time axis and tags go on the data axes. The first tag is
        // plotted on both vertical axes, so selecting it further down marks two rows.
        QVERIFY(fixture.plotOn({fixture.plots.first.time()}, horizontal, 0));
        QVERIFY(fixture.plotOn({fixture.plots.first.tag(0), fixture.plots.second.tag(0)}, vertical, 0));
        QVERIFY(fixture.plotOn({fixture.plots.first.tag(0), fixture.plots.first.tag(1)}, vertical, 1));
        fixture.plots.plot->setAxisName(vertical, Types::AxisID(0), QStringLiteral("Pressure"));
        fixture.plots.plot->setAxisName(vertical, Types::AxisID(1), QStringLiteral("Flow rate"));
        // Lock groups are shown counted from one: group 0 appears as "[LOCK 1]" in the row's text
        // checked below.
        pressure->setLockGroup(0);
        fixture.plots.plot->setAxisColor({vertical, Types::AxisID(0)}, QColor(20, 40, 160));
        fixture.plots.plot->setAxisColor({vertical, Types::AxisID(1)}, QColor(250, 220, 60));
        fixture.plots.plot->setGridColor({vertical, Types::AxisID(1)}, QColor(60, 60, 60));
        fixture.plots.plot->setAxesVisibility(axesOf(vertical, {1}), false, false);
        fixture.table->setSourceSelection({fixture.plots.first.tag(0)});
        // The widgets of new axis rows are made from the event loop, so the pending events have to
        // run before a widget is looked up. User input is left out to keep a stray click from
        // changing the picture.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

        auto *widget = qobject_cast<AxisIDWidget *>(
                fixture.table->indexWidget(fixture.axisRow(vertical, 0, 1)));
        QVERIFY(widget);
        QCOMPARE(widget->axisColorButton()->color(), QColor(20, 40, 160));
        QCOMPARE(fixture.model().data(fixture.axisRow(vertical, 0)).toString(),
                 QStringLiteral("Pressure [LOCK 1]"));
        // Every text fits its column: nothing is cut.
        QVERIFY(fixture.table->columnWidth(0)
                >= fixture.table->fontMetrics().horizontalAdvance(QStringLiteral("Pressure [LOCK 1]")));
        QVERIFY(widget->width() > 0);

        // The menu of the last axis row, open below its button; pictured into the table's shot
        // where it shows on the screen.
        auto *last = qobject_cast<AxisIDWidget *>(
                fixture.table->indexWidget(fixture.axisRow(vertical, 1, 1)));
        QVERIFY(last);
        // The text colour follows the brightness of the button's colour: black on the light axis
        // colour (250, 220, 60), white on the dark grid colour (60, 60, 60). The lengths 38 and 44
        // are those of the expected strings and have to change along with them.
        QCOMPARE(last->axisColorButton()->button()->styleSheet().left(38),
                 QStringLiteral("QToolButton { color: rgb(0,0,0); } QTo"));
        QCOMPARE(last->gridColorButton()->button()->styleSheet().left(44),
                 QStringLiteral("QToolButton { color: rgb(255,255,255); } QTo"));
        QMenu *menu = last->menu();
        // popup() returns at once, unlike exec(), so the test can go on and picture the open menu.
        menu->popup(last->menuButton()->mapToGlobal(last->menuButton()->rect().bottomLeft()));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QImage shot = shown.grab();
        {
            // The inner block ends the painter before the image is saved.
            QPainter painter(&shot);
            // The menu is a window of its own and its position is global, so the table's origin is
            // subtracted. With the table at (100, 50) and the menu at (400, 300), it is drawn at
            // (300, 250).
            painter.drawPixmap(menu->pos() - fixture.table->mapToGlobal(QPoint(0, 0)), menu->grab());
        }
        menu->hide();
        // Without the variable no file is written and the checks above still count. With it set,
        // the folder has to exist already, as saving does not create it and a failed save fails
        // the test.
        const QString folder = qEnvironmentVariable("CURVALO_SHOTS_DIR");
        if (!folder.isEmpty())
            QVERIFY(shot.save(folder + QStringLiteral("/axes-panel.png")));
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestAxisTable)
#include "tst_axistable.moc"
