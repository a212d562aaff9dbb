// The axis model: where axes and sources land in the tree, what the rows show, and what drags
// and drops in the Axes panel make of the payloads.

#include "axisdirections.h"
#include "axisfixture.h"

#include "plot/data/axismimetype.h"
#include "plot/data/plottablemimetype.h"
#include "plot/data/sourceandaxismimetype.h"
#include "plot/data/sourcemimetype.h"
#include "plot/data/tagsmodel.h"
#include "plot/tables/selectiontypes.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Zv::Plot;
using namespace Zv::Plot::AxisModelNode;
using Direction = Types::AxisDirection;

namespace {

// Relies on the fixed top rows, horizontal first and vertical second. A change of that order in
// the model has to be repeated here, since most lookups below start from this index.
QModelIndex directionIndex(const AxisModel &model, Direction direction)
{
    return model.index(direction == horizontal ? 0 : 1, 0);
}

// The "Time Axes" (row 0) or "Data Axes" (row 1) row of a direction.
QModelIndex typeIndex(const AxisModel &model, Direction direction, bool time)
{
    return model.index(time ? 0 : 1, 0, directionIndex(model, direction));
}

// Finds the row by the axis' identifier, wherever it stands, so tests need not know the row
// number. Column 0 has the name; column 1 is the second column of the same row.
QModelIndex axisIndex(const AxisModel &model, Direction direction, unsigned id, int column = 0)
{
    const AxisNode *node = model.findAxisNode(direction, Types::AxisID(id));
    return model.indexOf(node, column);
}

QString text(const AxisModel &model, const QModelIndex &index)
{
    return model.data(index, Qt::DisplayRole).toString();
}

// The sources of an axis row, in row order.
std::vector<UniqueSourceID> sourcesOfRow(const AxisModel &model, const QModelIndex &axis)
{
    std::vector<UniqueSourceID> sources;
    // Rows that are not source nodes are left out, so a wrong kind of row shows up as a missing
    // source when the lists are compared.
    for (int row = 0; row < model.rowCount(axis); ++row)
        if (const auto *node = dynamic_cast<SourceNode *>(PlotModel::nodeOf(model.index(row, 0, axis))))
            sources.push_back(node->source());
    return sources;
}

// Only the given direction gets an entry. That matters where the result is compared as a whole
// with a selection the model made.
AxisSelection oneAxis(Direction direction, unsigned id)
{
    AxisSelection axes;
    axes[direction].insert(Types::AxisID(id));
    return axes;
}

// Adds through the plot and not on the axis directly, so a model wired to the plot hears of it.
// The error list is dropped: success is judged by the status alone.
bool addSources(Plot &plot, const SourceIDSet &sources, Direction direction, unsigned id)
{
    qint32 status = 0;
    Plot::ErrorList errors;
    plot.addOrRemoveSources(status, sources, oneAxis(direction, id), true, errors);
    return status == 3;
}

// What the payload kinds of the refusal table are made of.
enum class Payload {
    SourcesAndAxes,
    // Same kind of payload as the one before, but dragged from the model of a second plot, so only
    // the origin differs.
    SourcesAndAxesOfAnotherPlot,
    Tags,
    Axes,
    PlottablesOfThisPlot,
    PlottablesOfAnotherPlot,
    EmptySourcesAndAxes,
    EmptyPlottables,
    // Both directions have an entry, but no axis in it. This differs from a selection without any
    // entry.
    EmptyDirectionSets,
    // A plain QMimeData that carries the right format name without being the class that normally
    // goes with it.
    ForeignDataWithPlottableFormat,
};

} // namespace

// The test table stores its values as QVariant, so the enum has to be known to the meta type
// system before addColumn and QFETCH use it. The macro has to stand outside any namespace, hence
// its place here.
Q_DECLARE_METATYPE(Payload)

class TestAxisModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerTableSelectionMetaTypes();
        // Signal spies store arguments by meta type. The grid mode test spies on a signal of the
        // axis that reports this type, so it is registered under its fully qualified name before
        // the tests run.
        qRegisterMetaType<Types::AxisGridShowMode>("Zv::Plot::Types::AxisGridShowMode");
    }

    void fixedRowsNameDirectionsAndAxisTypes()
    {
        AxisPlotFixture fixture;
        const AxisModel &model = *fixture.model();
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(text(model, directionIndex(model, horizontal)), QStringLiteral("Horizontal Axes"));
        QCOMPARE(text(model, directionIndex(model, vertical)), QStringLiteral("Vertical Axes"));
        for (const Direction direction : {horizontal, vertical}) {
            QCOMPARE(model.rowCount(directionIndex(model, direction)), 2);
            QCOMPARE(text(model, typeIndex(model, direction, true)), QStringLiteral("Time Axes"));
            QCOMPARE(text(model, typeIndex(model, direction, false)), QStringLiteral("Data Axes"));
            QCOMPARE(model.rowCount(typeIndex(model, direction, true)), 0);
            // Fixed rows have text in column 0 only; column 1 gives an invalid variant, not an
            // empty string.
            QVERIFY(!model.data(directionIndex(model, direction).siblingAtColumn(1)).isValid());
        }
        // Fixed rows neither drag nor take drops.
        const Qt::ItemFlags flags = model.flags(typeIndex(model, vertical, false));
        QVERIFY(!(flags & (Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEditable)));
    }

    void axesArePlacedUnderTheirType_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("time");
        // The direction travels as int so that the column needs no meta type of its own, and is
        // cast back in the test.
        QTest::newRow("horizontal time axis") << int(horizontal) << true;
        QTest::newRow("horizontal data axis") << int(horizontal) << false;
        QTest::newRow("vertical time axis") << int(vertical) << true;
        QTest::newRow("vertical data axis") << int(vertical) << false;
    }
    void axesArePlacedUnderTheirType()
    {
        QFETCH(int, direction);
        QFETCH(bool, time);
        const auto dir = Direction(direction);
        AxisPlotFixture fixture;
        const AxisModel &model = *fixture.model();
        // The source type given here decides the parent row: time sources lead to "Time Axes", tag
        // values to "Data Axes". Identifier 4 comes before 2 so that order of arrival and order of
        // identifiers differ.
        QVERIFY(fixture.addAxis(dir, 4, time ? SourceType::time() : SourceType::tagValues()));
        QVERIFY(fixture.addAxis(dir, 2, time ? SourceType::time() : SourceType::tagValues()));

        const QModelIndex type = typeIndex(model, dir, time);
        QCOMPARE(model.rowCount(type), 2);
        QCOMPARE(model.rowCount(typeIndex(model, dir, !time)), 0);
        // In the order the axes were added, not by identifier.
        const auto *firstAxis = dynamic_cast<AxisNode *>(PlotModel::nodeOf(model.index(0, 0, type)));
        QVERIFY(firstAxis);
        QCOMPARE(firstAxis->axisId(), Types::AxisID(4));
        QCOMPARE(firstAxis->direction(), dir);
        QCOMPARE(axisIndex(model, dir, 2).row(), 1);
        QCOMPARE(model.parent(axisIndex(model, dir, 2)), type);
        const Direction other = dir == horizontal ? vertical : horizontal;
        // Identifiers count per direction: axis 4 of one direction must not be found when the
        // other direction is asked for it.
        QCOMPARE(model.findAxisNode(other, Types::AxisID(4)), nullptr);
        // Axis rows can be dragged and take drops, unlike the fixed rows above them, but their
        // name cannot be edited in place.
        const Qt::ItemFlags flags = model.flags(axisIndex(model, dir, 4));
        QVERIFY(flags & Qt::ItemIsDragEnabled);
        QVERIFY(flags & Qt::ItemIsDropEnabled);
        QVERIFY(!(flags & Qt::ItemIsEditable));
    }

    void theSameAxisInBothSetsIsAddedThenRemoved()
    {
        // With false the fixture leaves the plot and the model unconnected. The test's own model
        // then changes only through the calls made here, so the signal counts below are exact.
        AxisPlotFixture fixture(false);
        AxisModel model(fixture.plot.get());
        QVERIFY(fixture.addDataAxis(vertical, 3));
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

        // The first set is added, then the second removed, so one insertion and one removal leave
        // no row. In the opposite order the removal would find nothing and the axis would stay in
        // the tree.
        model.changeAxes(vertical, {Types::AxisID(3)}, {Types::AxisID(3)});
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(model.rowCount(typeIndex(model, vertical, false)), 0);

        // Axes the plot does not know add no row.
        model.changeAxes(vertical, {Types::AxisID(9)}, {});
        QCOMPARE(inserted.count(), 1);
    }

    void sourcesArriveInOneInsertionInAscendingOrder()
    {
        AxisPlotFixture fixture(false);
        AxisModel model(fixture.plot.get());
        Axis *axis = fixture.addDataAxis(vertical, 0);
        model.changeAxes(vertical, {Types::AxisID(0)}, {});
        // Written out of order on purpose. The set sorts its members, and the model is expected to
        // follow the set's order.
        const SourceIDSet sources = {fixture.second.tag(0), fixture.first.tag(1),
                                     fixture.first.tag(0)};
        for (const UniqueSourceID &source : sources)
            QVERIFY(axis->addSource(source));
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

        // The axis already holds all three sources at this point; the call only brings the model
        // up to date with it.
        model.changeSources(*axis, sources, {}, {});

        QCOMPARE(inserted.count(), 1);
        const QModelIndex axisRow = axisIndex(model, vertical, 0);
        QCOMPARE(inserted[0][0].toModelIndex(), axisRow);
        // Three sources in one insertion span rows 0 to 2. Adding them one by one would give three
        // signals with equal first and last rows.
        QCOMPARE(inserted[0][1].toInt(), 0);
        QCOMPARE(inserted[0][2].toInt(), 2);
        QCOMPARE(sourcesOfRow(model, axisRow),
                 std::vector<UniqueSourceID>(sources.begin(), sources.end()));
        // Every source row names its axis and shows the source.
        const auto *row0 = dynamic_cast<SourceNode *>(PlotModel::nodeOf(model.index(0, 0, axisRow)));
        QCOMPARE(row0->axisId(), Types::AxisID(0));
        QCOMPARE(row0->direction(), vertical);
        // The expected texts come from the source object the axis owns, so the test does not
        // depend on how a source builds its name and description.
        const AxisSource &shown = *axis->sources().at(row0->source());
        QCOMPARE(text(model, model.index(0, 0, axisRow)), shown.displayName());
        QCOMPARE(text(model, model.index(0, 1, axisRow)), shown.description());
        // A source row can be dragged but takes no drops; those belong on the axis row above it.
        QVERIFY(model.flags(model.index(0, 0, axisRow)) & Qt::ItemIsDragEnabled);
        QVERIFY(!(model.flags(model.index(0, 0, axisRow)) & Qt::ItemIsDropEnabled));
    }

    void aRemovalRenumbersAndALaterRefreshHitsTheNewRow()
    {
        AxisPlotFixture fixture(false);
        AxisModel model(fixture.plot.get());
        Axis *axis = fixture.addDataAxis(horizontal, 0);
        model.changeAxes(horizontal, {Types::AxisID(0)}, {});
        const UniqueSourceID a = fixture.first.tag(0);
        const UniqueSourceID b = fixture.first.tag(1);
        const UniqueSourceID c = fixture.second.tag(0);
        const SourceIDSet all = {a, b, c};
        // The set decides the row order, so the rows are addressed through this copy: ordered[1]
        // is the middle row whichever of the three sources that is.
        const std::vector<UniqueSourceID> ordered(all.begin(), all.end());
        model.changeSources(*axis, all, {}, {});
        // The index stays usable throughout, because the axis row itself does not move while rows
        // below it go.
        const QModelIndex axisRow = axisIndex(model, horizontal, 0);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        // Taking out the middle one of rows 0, 1 and 2 leaves ordered[0] in row 0 and moves
        // ordered[2] from row 2 up to row 1.
        model.changeSources(*axis, {}, {ordered[1]}, {});
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed[0][1].toInt(), 1);
        QCOMPARE(sourcesOfRow(model, axisRow),
                 std::vector<UniqueSourceID>({ordered[0], ordered[2]}));
        // The node has to know its new row. If it still held 2, the refresh below would report a
        // row that no longer exists.
        QCOMPARE(model.findAxisNode(horizontal, Types::AxisID(0))->findSourceNode(ordered[2])->row(),
                 1);

        // The third set refreshes rows without inserting or removing. The report covers both
        // columns of the one row.
        model.changeSources(*axis, {}, {}, {ordered[2]});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed[0][0].toModelIndex(), model.index(1, 0, axisRow));
        QCOMPARE(changed[0][1].toModelIndex(), model.index(1, 1, axisRow));

        // Unknown sources and axes are skipped.
        model.changeSources(*axis, {}, {ordered[1]}, {ordered[1]});
        // The source taken out earlier is named again, both as removed and as changed. Neither may
        // cause a signal, so the counts stay at one each.
        QCOMPARE(removed.count(), 1);
        QCOMPARE(changed.count(), 1);
    }

    void axisRowsShowNameAndLockText()
    {
        AxisPlotFixture fixture;
        const AxisModel &model = *fixture.model();
        Axis *axis = fixture.addDataAxis(vertical, 0);
        QSignalSpy changed(fixture.model(), &QAbstractItemModel::dataChanged);

        fixture.plot->setAxisName(vertical, Types::AxisID(0), QStringLiteral("Pressure"));
        QVERIFY(!changed.isEmpty()); // the plot's name change reaches the row
        // The report names a single row over both columns, which is the range a widget in column 1
        // needs in order to see it.
        QCOMPARE(changed.last()[0].toModelIndex(), axisIndex(model, vertical, 0));
        QCOMPARE(changed.last()[1].toModelIndex(), axisIndex(model, vertical, 0, 1));
        QCOMPARE(text(model, axisIndex(model, vertical, 0)), QStringLiteral("Pressure"));
        QVERIFY(!model.data(axisIndex(model, vertical, 0, 1)).isValid());
        QVERIFY(!model.data(axisIndex(model, vertical, 0), Qt::ToolTipRole).isValid());

        // Lock groups count from zero and are shown counting from one, so group 2 reads "LOCK 3".
        // Group 0 is a real group; only an empty optional means unlocked. The text is read
        // directly, so no change report is needed here.
        axis->setLockGroup(2);
        QCOMPARE(text(model, axisIndex(model, vertical, 0)), QStringLiteral("Pressure [LOCK 3]"));
        axis->setLockGroup(0);
        QCOMPARE(text(model, axisIndex(model, vertical, 0)), QStringLiteral("Pressure [LOCK 1]"));
        axis->setLockGroup(std::nullopt);

        // These are 26 letters and 6 digits, 32 characters in all, the longest text shown in full.
        const QString exact = QStringLiteral("abcdefghijklmnopqrstuvwxyz012345");
        fixture.plot->setAxisName(vertical, Types::AxisID(0), exact);
        QCOMPARE(text(model, axisIndex(model, vertical, 0)), exact);
        fixture.plot->setAxisName(vertical, Types::AxisID(0), exact + QStringLiteral("6"));
        // With 33 characters the text is cut to the first 29 and three dots are added, which makes
        // 32 again.
        QCOMPARE(text(model, axisIndex(model, vertical, 0)),
                 QStringLiteral("abcdefghijklmnopqrstuvwxyz012..."));
        // The lock text counts towards the length.
        fixture.plot->setAxisName(vertical, Types::AxisID(0), QStringLiteral("Temperature of oil"));
        // The name has 18 characters and " [LOCK 12]" has 10, so the 28 together still fit.
        axis->setLockGroup(11);
        QCOMPARE(text(model, axisIndex(model, vertical, 0)),
                 QStringLiteral("Temperature of oil [LOCK 12]"));
        fixture.plot->setAxisName(vertical, Types::AxisID(0),
                                  QStringLiteral("Temperature of the oils"));
        // The name has 23 characters, which makes 33 with the lock text. The cut after 29 falls
        // inside the lock text and leaves " [LOCK" before the dots.
        QCOMPARE(text(model, axisIndex(model, vertical, 0)),
                 QStringLiteral("Temperature of the oils [LOCK..."));
    }

    void rowsOfObjectsThatHaveGoneShowNull()
    {
        AxisPlotFixture fixture(false);
        AxisModel model(fixture.plot.get());
        Axis *axis = fixture.addDataAxis(vertical, 1);
        fixture.addDataAxis(vertical, 2);
        model.changeAxes(vertical, {Types::AxisID(1), Types::AxisID(2)}, {});
        const UniqueSourceID a = fixture.first.tag(0);
        const UniqueSourceID b = fixture.first.tag(1);
        QVERIFY(axis->addSource(a));
        QVERIFY(axis->addSource(b));
        model.changeSources(*axis, {a, b}, {}, {});
        const QModelIndex axisRow = axisIndex(model, vertical, 1);
        // Node and index are fetched while everything still exists; the checks below use them
        // after the objects behind them have gone.
        const auto *bNode = model.findAxisNode(vertical, Types::AxisID(1))->findSourceNode(b);

        // A source that left the axis before the model heard of it.
        axis->takeSource(b).reset();
        // The source was taken off the axis and destroyed at once, while its row is still in the
        // tree. The row has to look the source up anew and show a placeholder when it is not
        // found.
        QCOMPARE(text(model, model.indexOf(bNode, 0)), QStringLiteral("<null>"));
        QCOMPARE(text(model, model.indexOf(bNode, 1)), QStringLiteral("<null>"));

        // The plot deleted the axis; its removal has not reached the model.
        QVERIFY(fixture.plot->removeAxis(vertical, Types::AxisID(1)));
        // The axis object no longer exists, so the rows must not reach it through a kept pointer.
        // The axis row and the source rows below it fall back to the placeholder in both columns.
        QCOMPARE(text(model, axisRow), QStringLiteral("<null>"));
        QCOMPARE(text(model, axisRow.siblingAtColumn(1)), QStringLiteral("<null>"));
        QCOMPARE(text(model, model.index(0, 0, axisRow)), QStringLiteral("<null>"));
        QCOMPARE(text(model, model.index(0, 1, axisRow)), QStringLiteral("<null>"));
        // The other axis is still there, so its row must not be caught up in the fallback.
        QVERIFY(text(model, axisIndex(model, vertical, 2)) != QStringLiteral("<null>"));

        // The late report still has to remove the row, although the plot no longer knows the axis.
        // The source rows go with it, and axis 2 moves up from row 1 to row 0.
        model.changeAxes(vertical, {}, {Types::AxisID(1)});
        QCOMPARE(model.rowCount(typeIndex(model, vertical, false)), 1);
        QCOMPARE(axisIndex(model, vertical, 2).row(), 0);
    }

    void sourceRowsDragWithTheirAxesAndAxisRowsAsAxes()
    {
        AxisPlotFixture fixture;
        AxisModel &model = *fixture.model();
        fixture.addDataAxis(vertical, 0);
        fixture.addDataAxis(vertical, 1);
        // The same source sits on both axes, so the payload has to say which of them it was
        // dragged from.
        const UniqueSourceID a = fixture.first.tag(0);
        QVERIFY(addSources(*fixture.plot, {a}, vertical, 0));
        QVERIFY(addSources(*fixture.plot, {a}, vertical, 1));
        const QModelIndex axis0 = axisIndex(model, vertical, 0);
        const QModelIndex axis1 = axisIndex(model, vertical, 1);
        const QModelIndex sourceOn1 = model.index(0, 0, axis1);

        // A source row with an axis row (both columns of each, as a row drag gives them).
        std::unique_ptr<QMimeData> both(model.mimeData(
                {axis0, axis0.siblingAtColumn(1), sourceOn1, sourceOn1.siblingAtColumn(1)}));
        // When source and axis rows are dragged together, the source rows decide the kind of
        // payload and the axis rows are left out.
        const auto *sourceAxes = dynamic_cast<SourceAndAxisMimeType *>(both.get());
        QVERIFY(sourceAxes);
        QVERIFY(sourceAxes->hasSourcesAndAxes());
        QVERIFY(sourceAxes->isFrom(fixture.plot.get()));
        // Only axis 1 is expected, the parent of the dragged source row. Axis 0 was selected as a
        // row of its own and must not appear, and the second column of the source row adds
        // nothing.
        SourceAxisSelection expected;
        expected[a] = oneAxis(vertical, 1);
        QCOMPARE(sourceAxes->selection(), expected);
        QCOMPARE(both->formats(), QStringList({SourceAndAxisMimeType::format()}));

        // Axis rows alone give the axis payload. They are passed in reverse, which makes no
        // difference to the selection.
        std::unique_ptr<QMimeData> axes(model.mimeData({axis1, axis0}));
        const auto *axisPayload = dynamic_cast<AxisMimeType *>(axes.get());
        QVERIFY(axisPayload);
        QVERIFY(axisPayload->isFrom(fixture.plot.get()));
        AxisSelection bothAxes = oneAxis(vertical, 0);
        bothAxes[vertical].insert(Types::AxisID(1));
        QCOMPARE(axisPayload->selection(), bothAxes);

        // Fixed rows give no payload.
        QVERIFY(!model.mimeData({directionIndex(model, vertical), typeIndex(model, vertical, false)}));
        // The list of formats says what the model knows, not what a row accepts: the axis format
        // is in it, yet the table below expects axes dropped on an axis to be refused.
        QCOMPARE(model.mimeTypes(),
                 QStringList({"curvalo/source-and-axis", "curvalo/source", "curvalo/axis",
                              "curvalo/plottable"}));
        QCOMPARE(model.supportedDropActions(), Qt::CopyAction | Qt::MoveAction);
        QCOMPARE(model.supportedDragActions(), Qt::CopyAction | Qt::MoveAction);
    }

    void payloadsAreAcceptedOrRefusedOnAxisRows_data()
    {
        QTest::addColumn<Payload>("payload");
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("accepted");
        // Names the one signal a drop has to cause, followed by "add" or "move" where the signal
        // carries that choice. It is empty for refused payloads, which are not dropped at all.
        QTest::addColumn<QString>("request");
        const int copy = Qt::CopyAction;
        const int move = Qt::MoveAction;
        const int link = Qt::LinkAction;
        QTest::newRow("sources with axes, copied") << Payload::SourcesAndAxes << copy << true
                                                   << "addOrMoveSource add";
        QTest::newRow("sources with axes, moved") << Payload::SourcesAndAxes << move << true
                                                  << "addOrMoveSource move";
        QTest::newRow("sources with axes, linked") << Payload::SourcesAndAxes << link << false
                                                   << "";
        // Although the action is a move, the expected request is a plain addition: this plot
        // cannot take the source off an axis of the other plot.
        QTest::newRow("sources off another plot's axes") << Payload::SourcesAndAxesOfAnotherPlot
                                                         << move << true << "addSource";
        QTest::newRow("tags") << Payload::Tags << copy << true << "addSource";
        // Tags are not on an axis yet, so there is nothing to move them from; copying and moving
        // both end in an addition.
        QTest::newRow("tags, moved") << Payload::Tags << move << true << "addSource";
        QTest::newRow("axes") << Payload::Axes << move << false << "";
        QTest::newRow("plots, moved") << Payload::PlottablesOfThisPlot << move << true
                                      << "addOrMovePlottable move";
        QTest::newRow("plots, copied") << Payload::PlottablesOfThisPlot << copy << true
                                       << "addOrMovePlottable add";
        // Plots are accepted only from the plot the model belongs to, unlike sources, which may
        // come from another one.
        QTest::newRow("plots of another plot") << Payload::PlottablesOfAnotherPlot << move
                                               << false << "";
        QTest::newRow("empty sources with axes") << Payload::EmptySourcesAndAxes << copy << false
                                                 << "";
        QTest::newRow("empty plots") << Payload::EmptyPlottables << copy << false << "";
        QTest::newRow("axes of empty directions") << Payload::EmptyDirectionSets << copy << false
                                                  << "";
        QTest::newRow("foreign data with the plot format")
                << Payload::ForeignDataWithPlottableFormat << copy << false << "";
    }
    void payloadsAreAcceptedOrRefusedOnAxisRows()
    {
        QFETCH(Payload, payload);
        QFETCH(int, action);
        QFETCH(bool, accepted);
        QFETCH(QString, request);
        // Two plots with axis models of their own, not wired to their plots: the requests are
        // only looked at.
        AxisPlotFixture fixture(false);
        AxisPlotFixture otherFixture(false);
        AxisModel model(fixture.plot.get());
        AxisModel other(otherFixture.plot.get());
        const UniqueSourceID a = fixture.first.tag(0);
        Axis *axis = fixture.addDataAxis(vertical, 0);
        Axis *otherAxis = otherFixture.addDataAxis(vertical, 0);
        model.changeAxes(vertical, {Types::AxisID(0)}, {});
        other.changeAxes(vertical, {Types::AxisID(0)}, {});
        QVERIFY(axis->addSource(a));
        // The same source goes on an axis with the same identifier in both plots, so a payload
        // from the other model differs from an own one by its origin alone.
        QVERIFY(otherAxis->addSource(a));
        model.changeSources(*axis, {a}, {}, {});
        other.changeSources(*otherAxis, {a}, {}, {});
        const QModelIndex target = axisIndex(model, vertical, 0);
        TagsModel &tags = *fixture.first.dataSet.tagsModel();

        std::unique_ptr<QMimeData> data;
        switch (payload) {
        case Payload::SourcesAndAxes:
            data.reset(model.mimeData({model.index(0, 0, target)}));
            break;
        case Payload::SourcesAndAxesOfAnotherPlot: {
            const QModelIndex otherAxisRow = axisIndex(other, vertical, 0);
            data.reset(other.mimeData({other.index(0, 0, otherAxisRow)}));
            break;
        }
        case Payload::Tags:
            // Row 1 is passed before row 0 so that the check further down can tell selection order
            // from sorted order.
            data.reset(tags.mimeData({tags.index(1, 0), tags.index(0, 0)}));
            break;
        case Payload::Axes:
            data.reset(model.mimeData({target}));
            break;
        case Payload::PlottablesOfThisPlot:
        case Payload::PlottablesOfAnotherPlot: {
            auto plots = std::make_unique<PlottableMimeType>();
            // Only the origin set below differs between the two plottable cases; the selection is
            // the same.
            plots->selection()[Types::PlottableGroupID(0)].insert(Types::PlottableID(fixture.first.time(), a));
            plots->setOrigin(payload == Payload::PlottablesOfThisPlot ? fixture.plot.get()
                                                                      : otherFixture.plot.get());
            data = std::move(plots);
            break;
        }
        case Payload::EmptySourcesAndAxes:
            // Neither a selection nor an origin is set, so there is nothing a drop could act on.
            data = std::make_unique<SourceAndAxisMimeType>();
            break;
        case Payload::EmptyPlottables: {
            auto plots = std::make_unique<PlottableMimeType>();
            plots->setOrigin(fixture.plot.get());
            data = std::move(plots);
            break;
        }
        case Payload::EmptyDirectionSets: {
            auto axes = std::make_unique<AxisMimeType>();
            // Indexing alone creates the entry for the direction with an empty set in it.
            axes->selection()[horizontal];
            axes->selection()[vertical];
            axes->setOrigin(fixture.plot.get());
            data = std::move(axes);
            break;
        }
        case Payload::ForeignDataWithPlottableFormat:
            data = std::make_unique<QMimeData>();
            // The format name is there, but the object is not a PlottableMimeType. Judging by the
            // format name alone would wrongly accept it.
            data->setData(PlottableMimeType::format(), QByteArray());
            break;
        }
        QVERIFY(data);
        const auto dropAction = Qt::DropAction(action);
        // Row and column of -1 with the axis as parent is how Qt describes a drop onto the item
        // itself rather than between its children.
        QCOMPARE(model.canDropMimeData(data.get(), dropAction, -1, -1, target), accepted);
        // Direction, axis-type and source rows refuse every payload.
        for (const QModelIndex &row : {directionIndex(model, vertical),
                                       typeIndex(model, vertical, false), model.index(0, 0, target)})
            QVERIFY(!model.canDropMimeData(data.get(), dropAction, -1, -1, row));

        // The spies have to be in place before the drop below, or its signal would be missed.
        QSignalSpy sourceMoves(&model, &AxisModel::addOrMoveSourceRequest);
        QSignalSpy sourceAdds(&model, &AxisModel::addSourceRequest);
        QSignalSpy plotMoves(&model, &AxisModel::addOrMovePlottableRequest);
        if (!accepted)
            return; // a view does not drop what the model refused
        // The model only sends a request and reports false, which tells the view that it took in
        // no data itself. A view that started a move then has no accepted drop after which to
        // remove the dragged rows; the tree changes once the request has been carried out.
        QVERIFY(!model.dropMimeData(data.get(), dropAction, -1, -1, target));
        const AxisSelection targetAxes = oneAxis(vertical, 0);
        // The requests of all three spies are gathered in one list, so the comparison at the end
        // also shows that no second signal of another kind was sent.
        QStringList made;
        for (const QList<QVariant> &args : sourceMoves) {
            QCOMPARE(args[1].value<AxisSelection>(), targetAxes);
            // The third argument is true for a copy, which keeps the source where it was, and
            // false for a move.
            made << (args[2].toBool() ? "addOrMoveSource add" : "addOrMoveSource move");
            SourceAxisSelection from;
            from[a] = oneAxis(vertical, 0);
            QCOMPARE(args[0].value<SourceAxisSelection>(), from);
        }
        for (const QList<QVariant> &args : sourceAdds) {
            QCOMPARE(args[1].value<AxisSelection>(), targetAxes);
            made << "addSource";
            const auto sources = args[0].value<SourceSelection>();
            // The tags were passed as rows 1 and 0, so tag 1 has to come first. A sorted set would
            // give them the other way round and lose the order of the selection.
            if (payload == Payload::Tags)
                QCOMPARE(sources.inSelectionOrder(),
                         std::vector<UniqueSourceID>({fixture.first.tag(1), a}));
            else
                QCOMPARE(sources, SourceSelection({a}));
        }
        for (const QList<QVariant> &args : plotMoves) {
            QCOMPARE(args[1].value<AxisSelection>(), targetAxes);
            made << (args[2].toBool() ? "addOrMovePlottable add" : "addOrMovePlottable move");
        }
        QCOMPARE(made, QStringList({request}));
    }

    void theModelStaysConsistentWhileAxesAndSourcesComeAndGo()
    {
        AxisPlotFixture fixture;
        AxisModel &model = *fixture.model();
        // The tester checks the model's structure and signals on every change and reports
        // violations as test failures. It has to be created before the first axis is added to
        // follow them all.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        fixture.addTimeAxis(horizontal, 0);
        fixture.addDataAxis(vertical, 0);
        fixture.addDataAxis(vertical, 1);
        fixture.addDataAxis(horizontal, 5);
        const SourceIDSet tags = {fixture.first.tag(0), fixture.first.tag(1),
                                  fixture.second.tag(0), fixture.second.tag(1)};
        // A time axis takes the time sources of both datasets, so its row has two children when
        // the axis is removed further down.
        QVERIFY(addSources(*fixture.plot, {fixture.first.time(), fixture.second.time()},
                           horizontal, 0));
        QVERIFY(addSources(*fixture.plot, tags, vertical, 0));
        QVERIFY(addSources(*fixture.plot, {fixture.first.tag(0)}, vertical, 1));
        QCOMPARE(model.rowCount(axisIndex(model, vertical, 0)), 4);
        QCOMPARE(model.rowCount(axisIndex(model, horizontal, 0)), 2);

        qint32 status = 0;
        Plot::ErrorList errors;
        fixture.plot->addOrRemoveSources(status, {fixture.first.tag(1), fixture.second.tag(0)},
                                         oneAxis(vertical, 0), false, errors);
        // The false in the call above makes it a removal: two of the four sources go, one from
        // each dataset.
        QCOMPARE(model.rowCount(axisIndex(model, vertical, 0)), 2);
        QVERIFY(fixture.plot->removeAxis(vertical, Types::AxisID(1)));
        QCOMPARE(model.rowCount(typeIndex(model, vertical, false)), 1);
        QVERIFY(fixture.plot->removeAxis(horizontal, Types::AxisID(0)));
        // The axis still had its two source rows when it was removed; they have to go along with
        // it, leaving the type row empty.
        QCOMPARE(model.rowCount(typeIndex(model, horizontal, true)), 0);
        fixture.addDataAxis(vertical, 1);
        // Identifier 1 is used again after its removal. The new axis goes to the end, behind axis
        // 0, as any other new one would.
        QCOMPARE(axisIndex(model, vertical, 1).row(), 1);
    }

    void theGridShowModeIsSetOnTheOneAxis()
    {
        AxisPlotFixture fixture;
        AxisModel &model = *fixture.model();
        Axis *axis = fixture.addDataAxis(vertical, 0);
        Axis *neighbour = fixture.addDataAxis(vertical, 1);
        QSignalSpy modes(axis, &Axis::gridShowModeChanged);
        QSignalSpy redraws(axis, &Axis::redrawRequested);

        // Set through the model, as a row's menu does, and then checked on the axis object.
        model.setAxisGridShowMode(vertical, Types::AxisID(0), Types::AxisGridShowMode::ShowNever);
        QCOMPARE(static_cast<int>(axis->gridShowMode()),
                 static_cast<int>(Types::AxisGridShowMode::ShowNever));
        QCOMPARE(modes.count(), 1);
        QVERIFY(!redraws.isEmpty());
        // The second axis keeps the default mode, so the change went to the named axis and not to
        // the whole direction.
        QCOMPARE(static_cast<int>(neighbour->gridShowMode()),
                 static_cast<int>(Types::AxisGridShowMode::ShowWhenSelected));

        // Unchanged modes and unknown axes are left alone.
        model.setAxisGridShowMode(vertical, Types::AxisID(0), Types::AxisGridShowMode::ShowNever);
        model.setAxisGridShowMode(vertical, Types::AxisID(7), Types::AxisGridShowMode::ShowAlways);
        // Setting the same mode again sends no second signal, and axis 7, which was not added, is
        // ignored.
        QCOMPARE(modes.count(), 1);
    }
};

QTEST_MAIN(TestAxisModel)
#include "tst_axismodel.moc"
