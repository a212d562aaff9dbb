/*
 * Drives the plottable group model of a fixture's plot and checks its rows, its drag payloads and
 * the signals it sends. Changes reach the rows either through the plot itself or by calling the
 * model's change methods directly, which also allows rows for groups and plots the plot does not
 * have. For drops, a payload is taken from the model or built by hand, offered to a row, and
 * judged by the request signal that comes out. The last tests follow changes between the plot, the
 * model and the marker and statistics tables.
 */
#include "groupplotfixture.h"

#include "plot/data/axismimetype.h"
#include "plot/data/plottablemimetype.h"
#include "plot/data/sourceandaxismimetype.h"
#include "plot/data/sourcemimetype.h"
#include "plot/statistics/statisticsmodel.h"

#include <QColor>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

using namespace Zv::Plot;
using namespace Zv::Plot::PlottableGroupModelNode;

namespace {

using Direction = Types::AxisDirection;
// The axis model's nodes have the same name, and other files of the batch use those.
using GroupAxisNode = PlottableGroupModelNode::AxisNode;

// Goes through the model's index, not the node. An invalid value also reads as an empty string, so
// a cell that must have no value is tested with isValid() instead.
QString textOf(const PlottableGroupModel &model, const PlotModelNode::Node *node, int column = 0)
{
    return model.indexOf(node, column).data().toString();
}

// The group's node and its parts.
struct GroupRows
{
    // Each lookup is skipped when the one it depends on gave null, so an unknown group leaves null
    // pointers instead of crashing. Members are initialised in the order they are declared, so
    // group must stay declared ahead of axes and plots, and axes ahead of the two axis rows.
    GroupRows(PlottableGroupModel &model, Types::PlottableGroupID id)
        : group(model.root().findGroupNode(id))
        , axes(group ? group->axesNode() : nullptr)
        , horizontal(axes ? axes->axisNode(Direction::Horizontal) : nullptr)
        , vertical(axes ? axes->axisNode(Direction::Vertical) : nullptr)
        , plots(group ? group->plotsNode() : nullptr)
    { }

    // Tells only that the rows exist; an axis row counts even when its group has no axis in that
    // direction.
    bool complete() const { return group && axes && horizontal && vertical && plots; }

    GroupNode *group;
    AxesNode *axes;
    GroupAxisNode *horizontal;
    GroupAxisNode *vertical;
    PlotsNode *plots;
};

// Keeps the requests from reaching the plot, so that a test sees only what the model asks.
void detachRequests(GroupPlotFixture &f)
{
    // A null receiver and slot cut every connection of the signal, a QSignalSpy included, so this
    // has to run before a test makes its spies for these requests.
    QObject::disconnect(f.model(), &PlottableGroupModel::addOrMoveSourceRequest, nullptr, nullptr);
    QObject::disconnect(f.model(), &PlottableGroupModel::addSourceRequest, nullptr, nullptr);
    QObject::disconnect(f.model(), &PlottableGroupModel::addOrMovePlottableRequest, nullptr,
                        nullptr);
    QObject::disconnect(f.model(), &PlottableGroupModel::assignAxisToGroupRequest, nullptr,
                        nullptr);
}

} // namespace

class TestPlottableGroupModel : public QObject
{
    Q_OBJECT

private slots:
    void newGroupShowsItsRowsWithoutAxes()
    {
        GroupPlotFixture f;
        PlottableGroup *group = f.plot->addPlottableGroup(Types::PlottableGroupID(3), nullptr,
                                                          nullptr)
                                        .second;
        QVERIFY(group);
        PlottableGroupModel &model = *f.model();
        QCOMPARE(model.rowCount(), 1);
        GroupRows rows(model, Types::PlottableGroupID(3));
        QVERIFY(rows.complete());
        QCOMPARE(textOf(model, rows.group), QStringLiteral("Group #3"));
        QCOMPARE(textOf(model, rows.axes), QStringLiteral("Axes"));
        QCOMPARE(textOf(model, rows.plots), QStringLiteral("Plots"));
        QCOMPARE(rows.axes->row(), 0);
        QCOMPARE(rows.plots->row(), 1);
        QCOMPARE(textOf(model, rows.horizontal), QStringLiteral("Horizontal: <none>"));
        QCOMPARE(textOf(model, rows.vertical), QStringLiteral("Vertical: <none>"));
        QCOMPARE(model.columnCount(), 2);
        QVERIFY(!model.indexOf(rows.group, 1).data().isValid());

        // A group the plot no longer has.
        model.changeGroups({Types::PlottableGroupID(9)}, {});
        // Group 9 exists in the model alone: the first argument of changeGroups adds rows, the
        // second removes them, and a row whose group cannot be found still shows a text.
        QCOMPARE(textOf(model, model.root().findGroupNode(Types::PlottableGroupID(9))),
                 QStringLiteral("Group <null>"));
        model.changeGroups({}, {Types::PlottableGroupID(9)});
        QCOMPARE(model.rowCount(), 1);

        f.plot->removePlottableGroup(Types::PlottableGroupID(3));
        QCOMPARE(model.rowCount(), 0);
    }

    void axisRowsFollowTheGroupsAxes()
    {
        GroupPlotFixture f;
        PlottableGroup *group = f.addGroup({0});
        QVERIFY(group);
        PlottableGroupModel &model = *f.model();
        GroupRows rows(model, group->id());
        QVERIFY(rows.complete());
        QVERIFY(rows.horizontal->hasAxis());
        const Axis *vertical = group->verticalAxis();
        QVERIFY(vertical);
        QCOMPARE(textOf(model, rows.vertical), QStringLiteral("Vertical: ") + vertical->name());
        QVERIFY(model.flags(model.indexOf(rows.vertical)) & Qt::ItemIsDropEnabled);

        // Long names are cut.
        f.plot->setAxisName(Direction::Vertical, vertical->id(), QString(40, QLatin1Char('v')));
        // The 40 letters are cut to 29 plus three dots, 32 characters in all; the prefix is not
        // counted in.
        QCOMPARE(textOf(model, rows.vertical),
                 QStringLiteral("Vertical: ") + QString(29, QLatin1Char('v'))
                         + QStringLiteral("..."));

        // A null axis: back to "<none>"; the row neither takes drops nor drags an axis.
        detachRequests(f);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.changeAxis(group->id(), Direction::Vertical, nullptr);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex(), model.indexOf(rows.vertical, 0));
        QCOMPARE(changed.at(0).at(1).toModelIndex(), model.indexOf(rows.vertical, 1));
        QCOMPARE(textOf(model, rows.vertical), QStringLiteral("Vertical: <none>"));
        // With no axis in the only selected row there is nothing to carry, so mimeData gives null,
        // on which a Qt view starts no drag.
        QCOMPARE(model.mimeData({model.indexOf(rows.vertical)}), nullptr);
        SourceMimeType sources;
        sources.addSource(Source{&f.data.dataSet, 1});
        // Row and column -1 are Qt's way of saying that the drop lands on the parent item itself
        // and not between its children.
        QVERIFY(!model.canDropMimeData(&sources, Qt::CopyAction, -1, -1,
                                       model.indexOf(rows.vertical)));
        QSignalSpy added(&model, &PlottableGroupModel::addSourceRequest);
        // The drop is tried even though canDropMimeData refused it, so dropMimeData has to refuse
        // by itself; the untouched spy shows that no request went out.
        QVERIFY(!model.dropMimeData(&sources, Qt::CopyAction, -1, -1, model.indexOf(rows.vertical)));
        QCOMPARE(added.count(), 0);
        // A group or axes node that is missing changes nothing.
        model.changeAxis(Types::PlottableGroupID(77), Direction::Vertical, nullptr);
        QCOMPARE(changed.count(), 1);
    }

    void plotsArriveOneRowAtATime()
    {
        GroupPlotFixture f;
        // The spy is created ahead of the group, so it also records insertions elsewhere in the
        // tree; the loop below picks out those whose parent is the Plots row.
        QSignalSpy inserted(f.model(), &QAbstractItemModel::rowsInserted);
        PlottableGroup *group = f.addGroup({0, 1});
        QVERIFY(group);
        PlottableGroupModel &model = *f.model();
        GroupRows rows(model, group->id());
        QVERIFY(rows.complete());
        const QModelIndex plots = model.indexOf(rows.plots);
        std::vector<int> plotRows;
        for (const QList<QVariant> &call : inserted)
            if (call.at(0).toModelIndex() == plots) {
                // Equal first and last rows mean that one signal carried one row; two plots thus
                // give two signals, for rows 0 and 1.
                QCOMPARE(call.at(1).toInt(), call.at(2).toInt());
                plotRows.push_back(call.at(1).toInt());
            }
        QCOMPARE(plotRows, (std::vector<int>{0, 1}));
        QCOMPARE(rows.plots->childCount(), 2);
        const auto *first = dynamic_cast<const PlotNode *>(rows.plots->childAt(0));
        QVERIFY(first);
        QVERIFY(first->plottableId() == f.plotOf(0));
        const Plottable *a = f.plot->findPlottable(group->id(), f.plotOf(0));
        QVERIFY(a);
        QCOMPARE(textOf(model, first), a->name());
        QCOMPARE(model.indexOf(first, 1).data(Qt::BackgroundRole).value<QColor>(), a->color());
        // Without this check two invalid colours would compare equal above, and a cell with no
        // colour would go unnoticed.
        QVERIFY(a->color().isValid());

        // A plot row whose plot has gone.
        model.changePlots(group->id(), {f.plotOf(7)}, {}, {});
        // Plot 7 is not in the group, only in the model's rows, so its name and colour cannot be
        // found: the text becomes "<null>" and the colour is absent.
        const PlotNode *gone = rows.plots->findPlotNode(f.plotOf(7));
        QVERIFY(gone);
        QCOMPARE(textOf(model, gone), QStringLiteral("<null>"));
        QVERIFY(!model.indexOf(gone, 1).data(Qt::BackgroundRole).isValid());
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // The three lists are the plots added, removed and changed. This call drops the row of
        // plot 7 and reports plot 0, so the child count falls from 3 to 2 and one dataChanged is
        // sent.
        model.changePlots(group->id(), {}, {f.plotOf(7)}, {f.plotOf(0)});
        QCOMPARE(rows.plots->childCount(), 2);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex(), model.indexOf(first, 0));

        Plot::ErrorList errors;
        QVERIFY(f.plot->removePlottable(group->id(), f.plotOf(0), errors));
        QCOMPARE(rows.plots->childCount(), 1);
        QCOMPARE(rows.plots->findPlotNode(f.plotOf(1))->row(), 0);
    }

    void plotsDroppedOnAGroupGoOntoItsAxes_data()
    {
        QTest::addColumn<bool>("withVertical");
        QTest::addColumn<bool>("onAxesRow");
        QTest::addColumn<int>("action");
        QTest::newRow("both axes, group row, move") << true << false << int(Qt::MoveAction);
        QTest::newRow("no vertical axis, axes row, copy") << false << true << int(Qt::CopyAction);
    }

    void plotsDroppedOnAGroupGoOntoItsAxes()
    {
        QFETCH(bool, withVertical);
        QFETCH(bool, onAxesRow);
        QFETCH(int, action);
        GroupPlotFixture f;
        PlottableGroup *source = f.addGroup({0, 1});
        PlottableGroup *target = f.addGroup({}, withVertical);
        QVERIFY(source && target);
        detachRequests(f);
        PlottableGroupModel &model = *f.model();
        GroupRows from(model, source->id());
        GroupRows to(model, target->id());
        QVERIFY(from.complete() && to.complete());
        const PlotNode *plot = rows0(from);
        QVERIFY(plot);
        // A plot row dragged together with an axis row gives plots only.
        std::unique_ptr<QMimeData> payload(
                model.mimeData({model.indexOf(plot), model.indexOf(from.horizontal)}));
        // The payload's class tells its kind, so the cast would fail if the axis row had turned it
        // into an axis payload.
        const auto *plottables = dynamic_cast<const PlottableMimeType *>(payload.get());
        QVERIFY(plottables);
        // The selection maps a group to the set of its dragged plots; the second plot of the
        // source group was not selected and must be missing.
        QVERIFY(plottables->selection() == (PlottableSelection{{source->id(), {plot->plottableId()}}}));
        QVERIFY(plottables->isFrom(f.plot.get()));

        const QModelIndex parent = model.indexOf(onAxesRow ? static_cast<PlotModelNode::Node *>(to.axes)
                                                           : to.group);
        const auto dropAction = Qt::DropAction(action);
        QVERIFY(model.canDropMimeData(payload.get(), dropAction, -1, -1, parent));
        QSignalSpy requests(&model, &PlottableGroupModel::addOrMovePlottableRequest);
        // False is expected although the drop is accepted, and the request signal is the sign of
        // success. A true result would tell a Qt view that the move is done, after which it may
        // remove the dragged rows itself.
        QVERIFY(!model.dropMimeData(payload.get(), dropAction, -1, -1, parent));
        QCOMPARE(requests.count(), 1);
        AxisSelection expected;
        // The axes named are those of the target group, not those the plot came from.
        expected[Direction::Horizontal].insert(to.horizontal->axisId());
        if (withVertical)
            expected[Direction::Vertical].insert(to.vertical->axisId());
        QVERIFY(requests.at(0).at(1).value<AxisSelection>() == expected);
        // The third argument is true for a copy and false for a move.
        QCOMPARE(requests.at(0).at(2).toBool(), dropAction == Qt::CopyAction);
    }

    void plotsDroppedOnAGroupWithoutAxes()
    {
        GroupPlotFixture f;
        PlottableGroup *source = f.addGroup({0});
        QVERIFY(source);
        QVERIFY(f.plot->addPlottableGroup(Types::PlottableGroupID(5), nullptr, nullptr).second);
        detachRequests(f);
        PlottableGroupModel &model = *f.model();
        GroupRows to(model, Types::PlottableGroupID(5));
        QVERIFY(to.complete());
        PlottableMimeType payload;
        payload.selection()[source->id()].insert(f.plotOf(0));
        payload.setOrigin(f.plot.get());
        QSignalSpy requests(&model, &PlottableGroupModel::addOrMovePlottableRequest);
        QVERIFY(!model.dropMimeData(&payload, Qt::MoveAction, -1, -1, model.indexOf(to.group)));
        QCOMPARE(requests.count(), 1);
        // The drop is not refused for want of axes: one request goes out, with an empty axis
        // selection.
        QVERIFY(requests.at(0).at(1).value<AxisSelection>().empty());
    }

    void axesDroppedOnAGroupAreAssigned_data()
    {
        QTest::addColumn<bool>("onAxesRow");
        QTest::addColumn<int>("action");
        QTest::newRow("group row, copy") << false << int(Qt::CopyAction);
        QTest::newRow("group row, move") << false << int(Qt::MoveAction);
        QTest::newRow("axes row, move") << true << int(Qt::MoveAction);
    }

    void axesDroppedOnAGroupAreAssigned()
    {
        QFETCH(bool, onAxesRow);
        QFETCH(int, action);
        GroupPlotFixture f;
        PlottableGroup *source = f.addGroup({0});
        PlottableGroup *target = f.addGroup({1});
        QVERIFY(source && target);
        detachRequests(f);
        PlottableGroupModel &model = *f.model();
        GroupRows from(model, source->id());
        GroupRows to(model, target->id());
        // An axis row dragged on its own gives an axis payload, unlike a selection that also holds
        // a plot row, where the axis is left out.
        std::unique_ptr<QMimeData> payload(model.mimeData({model.indexOf(from.vertical)}));
        const auto *axes = dynamic_cast<const AxisMimeType *>(payload.get());
        QVERIFY(axes);
        AxisSelection dragged;
        dragged[Direction::Vertical].insert(from.vertical->axisId());
        QVERIFY(axes->selection() == dragged);
        const QModelIndex parent =
                model.indexOf(onAxesRow ? static_cast<PlotModelNode::Node *>(to.axes) : to.group);
        QVERIFY(model.canDropMimeData(payload.get(), Qt::DropAction(action), -1, -1, parent));
        QSignalSpy requests(&model, &PlottableGroupModel::assignAxisToGroupRequest);
        QVERIFY(!model.dropMimeData(payload.get(), Qt::DropAction(action), -1, -1, parent));
        QCOMPARE(requests.count(), 1);
        QVERIFY(requests.at(0).at(0).value<AxisSelection>() == dragged);
        // The first argument is the axis that was dragged, the second the group it goes to; the
        // source group does not appear.
        QVERIFY(requests.at(0).at(1).value<GroupSelection>() == GroupSelection{target->id()});
    }

    void sourcesAndPlotsDroppedOnAnAxisRow()
    {
        GroupPlotFixture f;
        PlottableGroup *group = f.addGroup({0});
        QVERIFY(group);
        detachRequests(f);
        PlottableGroupModel &model = *f.model();
        GroupRows rows(model, group->id());
        const QModelIndex axisRow = model.indexOf(rows.vertical);
        // The expected target is the one axis of the row dropped on; the group's horizontal axis
        // must not come in.
        AxisSelection target;
        target[Direction::Vertical].insert(rows.vertical->axisId());
        QSignalSpy addOrMove(&model, &PlottableGroupModel::addOrMoveSourceRequest);
        QSignalSpy add(&model, &PlottableGroupModel::addSourceRequest);
        QSignalSpy plots(&model, &PlottableGroupModel::addOrMovePlottableRequest);

        SourceAndAxisMimeType ours;
        ours.selection()[f.data.tag(1)] = target;
        // The origin decides which request is sent: a payload from this plot gives
        // addOrMoveSourceRequest, the same payload from another object gives addSourceRequest,
        // even for a move.
        ours.setOrigin(f.plot.get());
        QVERIFY(model.canDropMimeData(&ours, Qt::MoveAction, -1, -1, axisRow));
        QVERIFY(!model.dropMimeData(&ours, Qt::MoveAction, -1, -1, axisRow));
        QCOMPARE(addOrMove.count(), 1);
        QVERIFY(addOrMove.at(0).at(1).value<AxisSelection>() == target);
        QCOMPARE(addOrMove.at(0).at(2).toBool(), false);

        // Sources off another data view's axes are only added.
        QObject elsewhere;
        SourceAndAxisMimeType theirs;
        theirs.selection()[f.data.tag(1)] = target;
        theirs.setOrigin(&elsewhere);
        QVERIFY(!model.dropMimeData(&theirs, Qt::MoveAction, -1, -1, axisRow));
        QCOMPARE(addOrMove.count(), 1);
        QCOMPARE(add.count(), 1);
        // Only the source tags are handed on; the axes they had in the other view are not part of
        // this argument.
        QVERIFY(add.at(0).at(0).value<SourceSelection>() == SourceSelection{f.data.tag(1)});

        // Plain sources carry no axes, so even without an origin set they can only be added; the
        // count goes from 1 to 2.
        SourceMimeType tags;
        tags.addSource(Source{&f.data.dataSet, 1});
        QVERIFY(!model.dropMimeData(&tags, Qt::CopyAction, -1, -1, axisRow));
        QCOMPARE(add.count(), 2);

        PlottableMimeType plottables;
        plottables.selection()[group->id()].insert(f.plotOf(0));
        plottables.setOrigin(f.plot.get());
        QVERIFY(!model.dropMimeData(&plottables, Qt::CopyAction, -1, -1, axisRow));
        QCOMPARE(plots.count(), 1);
        QCOMPARE(plots.at(0).at(2).toBool(), true);
    }

    void refusedDrops()
    {
        GroupPlotFixture f;
        PlottableGroup *group = f.addGroup({0});
        QVERIFY(group);
        detachRequests(f);
        PlottableGroupModel &model = *f.model();
        GroupRows rows(model, group->id());
        const PlotNode *plot = rows0(rows);
        QVERIFY(plot);
        PlottableMimeType plottables;
        plottables.selection()[group->id()].insert(f.plotOf(0));
        plottables.setOrigin(f.plot.get());
        AxisMimeType axes;
        axes.selection()[Direction::Vertical].insert(rows.vertical->axisId());
        axes.setOrigin(f.plot.get());
        QMimeData foreign;
        // The data announces the plottable format but is a plain QMimeData, so a check of the
        // format name alone would let it through.
        foreign.setData(PlottableMimeType::format(), QByteArray());
        PlottableMimeType empty;
        empty.setOrigin(f.plot.get());
        AxisMimeType emptyAxes;
        // Indexing without an insert leaves a direction with an empty set: the selection has an
        // entry, so the model has to look into the sets to find that there is nothing to assign.
        emptyAxes.selection()[Direction::Vertical];
        emptyAxes.setOrigin(f.plot.get());
        QObject elsewhere;
        PlottableMimeType otherPlot;
        // The IDs are those of a plot that exists here, so that nothing but the origin sets this
        // payload apart.
        otherPlot.selection()[group->id()].insert(f.plotOf(0));
        otherPlot.setOrigin(&elsewhere);

        struct Case
        {
            const char *name;
            const QMimeData *data;
            const PlotModelNode::Node *node;
            Qt::DropAction action;
        };
        // The link case uses a payload and a row that are accepted for a move, so the action alone
        // must cause the refusal.
        const Case cases[] = {
                {"plots on the Plots row", &plottables, rows.plots, Qt::MoveAction},
                {"axes on the Plots row", &axes, rows.plots, Qt::MoveAction},
                {"plots on a plot row", &plottables, plot, Qt::MoveAction},
                {"axes on an axis row", &axes, rows.vertical, Qt::MoveAction},
                {"link action", &plottables, rows.group, Qt::LinkAction},
                {"foreign class", &foreign, rows.group, Qt::MoveAction},
                {"empty plots", &empty, rows.group, Qt::MoveAction},
                {"empty axis sets", &emptyAxes, rows.group, Qt::MoveAction},
                {"another plot's plots", &otherPlot, rows.group, Qt::MoveAction},
                {"another plot's plots on an axis", &otherPlot, rows.vertical, Qt::MoveAction},
        };
        QSignalSpy plotRequests(&model, &PlottableGroupModel::addOrMovePlottableRequest);
        QSignalSpy axisRequests(&model, &PlottableGroupModel::assignAxisToGroupRequest);
        for (const Case &c : cases) {
            const QModelIndex parent = model.indexOf(c.node);
            QVERIFY2(!model.canDropMimeData(c.data, c.action, -1, -1, parent), c.name);
            QVERIFY2(!model.dropMimeData(c.data, c.action, -1, -1, parent), c.name);
        }
        // Counted after the loop, so a request from any of the ten cases shows up here.
        QCOMPARE(plotRequests.count(), 0);
        QCOMPARE(axisRequests.count(), 0);
        QVERIFY(!(model.flags(model.indexOf(rows.plots)) & Qt::ItemIsDropEnabled));
        QVERIFY(model.flags(model.indexOf(plot)) & Qt::ItemIsDragEnabled);
        QCOMPARE(model.mimeTypes(),
                 (QStringList{"curvalo/source-and-axis", "curvalo/source", "curvalo/plottable",
                              "curvalo/axis"}));
    }

    void visibilityAndHighlightAreRelayed()
    {
        GroupPlotFixture f;
        PlottableGroup *group = f.addGroup({0});
        QVERIFY(group);
        PlottableGroupModel &model = *f.model();
        QVERIFY(model.isPlottableVisible(group->id(), f.plotOf(0)));
        // A plot missing from the group counts as not visible, and an unknown group gives no
        // highlight states; neither lookup fails.
        QVERIFY(!model.isPlottableVisible(group->id(), f.plotOf(1)));
        QVERIFY(model.plottableHighlightStates(Types::PlottableGroupID(9), f.plotOf(0)).empty());
        QSignalSpy visibility(&model, &PlottableGroupModel::plottableVisibilityChanged);
        QSignalSpy highlight(&model, &PlottableGroupModel::plottableHighlightChanged);
        Plot::ErrorList errors;
        // The change is made on the plot, and the model's own signal passes it on with false for
        // the new visibility.
        QVERIFY(f.plot->setPlottableVisibility(group->id(), f.plotOf(0), Plot::HideRequest, errors));
        QCOMPARE(visibility.count(), 1);
        QCOMPARE(visibility.at(0).at(2).toBool(), false);
        QVERIFY(f.plot->setPlottableHighlightState(group->id(), f.plotOf(0),
                                                   Types::PlottableHighlightState::Line, true,
                                                   false, errors));
        QCOMPARE(highlight.count(), 1);
        QVERIFY(model.plottableHighlightStates(group->id(), f.plotOf(0)) == (std::set<Types::PlottableHighlightState>{Types::PlottableHighlightState::Line}));
        // The other direction: a setting given to the model must arrive at the plottable, here a
        // line width of 9.
        model.setPlottableSetting(group->id(), f.plotOf(0), Types::PlottableSettingId::LineWidth,
                                  QVariant(9));
        QCOMPARE(f.plot->findPlottable(group->id(), f.plotOf(0))->lineWidth(), 9);
    }

    // The program's parts make the models, give plottables their statistic items, and keep
    // the statistics rows in step with the marker rows.
    void tablePartsWireTheModels()
    {
        GroupPlotFixture f;
        PlottableGroup *group = f.addGroup({0, 1});
        QVERIFY(group);
        // QCOMPARE wants both sides to have the same type, hence the casts to the base class.
        QCOMPARE(f.plot->plottableGroupModel(), static_cast<QAbstractItemModel *>(f.model()));
        QCOMPARE(f.plot->markerModel(), static_cast<QAbstractItemModel *>(f.parts->markers()));
        QCOMPARE(f.plot->statisticsModel(),
                 static_cast<QAbstractItemModel *>(f.parts->statistics()));
        Plottable *b = f.plot->findPlottable(group->id(), f.plotOf(1));
        QVERIFY(b);
        QVERIFY(b->statisticItems());
        UniqueMarkerID created;
        QVERIFY(b->addMarker(6,
                             b->resolveMarkerPosition(Types::DoubleValue(2, true),
                                                      Types::DoubleValue(0, false)),
                             Types::MarkerGroupType::Line, created));
        MarkerModel &markers = *f.parts->markers();
        QVERIFY(markers.rowOfPlottable(group->id(), f.plotOf(1)) >= 0);
        // The marker row is expected at once, but the statistics rows may follow later:
        // QTRY_COMPARE runs the event loop and compares again until the counts agree or the time
        // is up.
        QTRY_COMPARE(f.parts->statistics()->rowCount(), markers.rowCount());
        b->removeMarker(6);
        QTRY_COMPARE(f.parts->statistics()->rowCount(), markers.rowCount());
    }

private:
    // Null when the Plots row is missing or its first child is not a plot row, so callers check
    // the result before using it.
    static const PlotNode *rows0(const GroupRows &rows)
    {
        return rows.plots ? dynamic_cast<const PlotNode *>(rows.plots->childAt(0)) : nullptr;
    }
};

QTEST_MAIN(TestPlottableGroupModel)
#include "tst_plottablegroupmodel.moc"
