/*
 * Runs the plot-group table on a live plot and checks which rows it selects, which signals it
 * emits and where it places its identifier widgets. Every test builds its own fixture, adds groups
 * to the plot, and goes from group to model node to index, so selections and checks use the same
 * model the table displays. The signal spies keep accumulating within a test, so each expected
 * count includes the reports of the steps before it. Expansion and selection are checked directly
 * after a call, while widgets in the shown table are polled for, because they may need turns of
 * the event loop.
 */
#include "groupplotfixture.h"

#include "common/widgetfixture.h"

#include "plot/axes/axis.h"
#include "plot/data/plottablemimetype.h"
#include "plot/tables/plotidwidget.h"
#include "plot/tables/plottablegrouptable.h"

#include <QDragEnterEvent>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QSignalSpy>
#include <QTest>

using namespace Zv::Plot;
using namespace Zv::Plot::PlottableGroupModelNode;

namespace {

using Direction = Types::AxisDirection;
// The axis model's nodes have the same name, and other files of the batch use those.
using GroupAxisNode = PlottableGroupModelNode::AxisNode;

// The plot-group table of the fixture's plot, shown offscreen.
struct GroupTableFixture : GroupPlotFixture
{
    // The context carries only a raw pointer to the plot, which stays owned by the base part of
    // the fixture.
    GroupTableFixture()
    {
        DataViewTableContext context;
        context.subject = plot.get();
        table = std::make_unique<PlottableGroupTable>(context);
        // The size decides which rows are in view; the scrolling test needs its last rows to lie
        // outside this height.
        table->resize(400, 500);
        table->show();
    }

    // The table goes first, while the plot and the model it points to still exist in the base
    // part.
    ~GroupTableFixture() { table.reset(); }

    // A null group gives a null node, which lets the two lookups below chain without checks of
    // their own.
    GroupNode *groupNode(const PlottableGroup *group) const
    {
        return group ? model()->root().findGroupNode(group->id()) : nullptr;
    }
    // Walks from the group node over its axes node to the row of the direction, and gives null as
    // soon as one step is absent.
    GroupAxisNode *axisNode(const PlottableGroup *group, Direction direction) const
    {
        GroupNode *node = groupNode(group);
        AxesNode *axes = node ? node->axesNode() : nullptr;
        return axes ? axes->axisNode(direction) : nullptr;
    }
    // The search stays within one group, because the same tag can have a plot row in several
    // groups, as tag 0 does in identifierWidgetsFollowTheirRows.
    PlotNode *plotNode(const PlottableGroup *group, quint32 tag)
    {
        GroupNode *node = groupNode(group);
        PlotsNode *plots = node ? node->plotsNode() : nullptr;
        return plots ? plots->findPlotNode(plotOf(tag)) : nullptr;
    }
    // Select adds to what is already selected instead of replacing it, so rows chosen by earlier
    // calls stay selected. The Rows flag extends the change from the node's index to its whole
    // row.
    void select(const PlotModelNode::Node *node, bool on = true)
    {
        table->selectionModel()->select(model()->indexOf(node),
                                        (on ? QItemSelectionModel::Select
                                            : QItemSelectionModel::Deselect)
                                                | QItemSelectionModel::Rows);
    }
    bool isSelected(const PlotModelNode::Node *node) const
    {
        return table->selectionModel()->isSelected(model()->indexOf(node));
    }

    std::unique_ptr<PlottableGroupTable> table;
};

} // namespace

// The slots share no members, so they can run alone or in any order.
class TestPlottableGroupTable : public QObject
{
    Q_OBJECT

private slots:
    // Group, axis and plot rows each report through their own signal, and a change in one kind
    // leaves the counts of the other two alone.
    void rowSelectionsBecomeThreeKinds()
    {
        GroupTableFixture f;
        PlottableGroup *group = f.addGroup({0, 1});
        PlottableGroup *bare = f.addGroup({}, false);
        QVERIFY(group && bare);
        QSignalSpy groups(f.table.get(), &PlottableGroupTable::groupSelectionChanged);
        QSignalSpy axes(f.table.get(), &PlottableGroupTable::axisInGroupSelectionChanged);
        QSignalSpy plots(f.table.get(), &PlottableGroupTable::plottableSelectionChanged);

        f.select(f.groupNode(group));
        QCOMPARE(groups.count(), 1);
        // Argument 0 of a report holds what became selected; argument 1, checked further down,
        // holds what was deselected.
        QVERIFY(groups.at(0).at(0).value<GroupSelection>() == GroupSelection{group->id()});
        QCOMPARE(axes.count() + plots.count(), 0);
        QVERIFY(f.table->groupSelection() == GroupSelection{group->id()});

        const GroupAxisNode *vertical = f.axisNode(group, Direction::Vertical);
        f.select(vertical);
        QCOMPARE(axes.count(), 1);
        AxisInGroupSelection expected;
        // The selection is keyed by group, then by direction, and ends in a set of axis
        // identifiers; the index operators create the missing levels.
        expected[group->id()][Direction::Vertical].insert(vertical->axisId());
        QVERIFY(axes.at(0).at(0).value<AxisInGroupSelection>() == expected);
        QVERIFY(f.table->axisInGroupSelection() == expected);

        f.select(f.plotNode(group, 1));
        QCOMPARE(plots.count(), 1);
        QVERIFY(plots.at(0).at(0).value<PlottableSelection>() == (PlottableSelection{{group->id(), {f.plotOf(1)}}}));
        // The group and axis rows are still selected, but only the change is reported, so their
        // counts stay at 1.
        QCOMPARE(groups.count(), 1);
        QCOMPARE(axes.count(), 1);

        // The vertical row of a group without a vertical axis stands for nothing.
        f.select(f.axisNode(bare, Direction::Vertical));
        // Still one report of each kind, 1 + 1 + 1 = 3.
        QCOMPARE(groups.count() + axes.count() + plots.count(), 3);

        // Deselecting gives a second axis report that names the axis in argument 1, and the
        // selected plot is left as it was.
        f.select(vertical, false);
        QCOMPARE(axes.count(), 2);
        QVERIFY(axes.at(1).at(1).value<AxisInGroupSelection>() == expected);
        QVERIFY(f.table->axisInGroupSelection().empty());
        QVERIFY(f.table->plottableSelection() == (PlottableSelection{{group->id(), {f.plotOf(1)}}}));
    }

    // Selections set by identifier must reach the matching rows, read back as the same value, and
    // be reported only when something changes.
    void selectionsSetFromOutside()
    {
        GroupTableFixture f;
        PlottableGroup *first = f.addGroup({0, 1});
        QVERIFY(first);
        // A second group on the first group's time axis.
        Axis *time = first->horizontalAxis();
        const Plot::AxisResult v = f.plot->addAxis(f.plot->nextFreeAxisID(Direction::Vertical),
                                                   SourceType::tagValues(), Direction::Vertical);
        // The result pairs success with the new axis identifier, so the flag is checked before the
        // identifier is used.
        QVERIFY(v.first);
        PlottableGroup *second =
                f.plot->createPlottableGroup(time, f.plot->findAxis(v.second, Direction::Vertical))
                        .second;
        QVERIFY(second);
        QSignalSpy axes(f.table.get(), &PlottableGroupTable::axisInGroupSelectionChanged);

        // This selection names an axis without naming a group, so it matches the axis row of both
        // groups. Reading it back gives the one axis, while the selection by group has two
        // entries.
        AxisSelection wanted;
        wanted[Direction::Horizontal].insert(time->id());
        f.table->setAxisSelection(wanted);
        QVERIFY(f.isSelected(f.axisNode(first, Direction::Horizontal)));
        QVERIFY(f.isSelected(f.axisNode(second, Direction::Horizontal)));
        QVERIFY(!f.isSelected(f.axisNode(first, Direction::Vertical)));
        QVERIFY(f.table->axisSelection() == wanted);
        QCOMPARE(f.table->axisInGroupSelection().size(), std::size_t(2));
        // Both rows of the axis change in one step, reported once.
        QCOMPARE(axes.count(), 1);

        QSignalSpy groups(f.table.get(), &PlottableGroupTable::groupSelectionChanged);
        f.table->setGroupSelection({second->id()});
        QCOMPARE(groups.count(), 1);
        QVERIFY(f.isSelected(f.groupNode(second)));
        // Setting the same group again changes nothing, so the count stays at 1.
        f.table->setGroupSelection({second->id()});
        QCOMPARE(groups.count(), 1);
        QVERIFY(f.table->groupSelection() == GroupSelection{second->id()});

        // Two plots set at once come back in one report, and so does their going.
        QSignalSpy plots(f.table.get(), &PlottableGroupTable::plottableSelectionChanged);
        const PlottableSelection both{{first->id(), {f.plotOf(0), f.plotOf(1)}}};
        f.table->setPlottableSelection(both);
        QVERIFY(f.isSelected(f.plotNode(first, 0)) && f.isSelected(f.plotNode(first, 1)));
        QCOMPARE(plots.count(), 1);
        QVERIFY(plots.at(0).at(0).value<PlottableSelection>() == both);
        // An empty selection deselects both plots, and the report lists them in argument 1.
        f.table->setPlottableSelection({});
        QVERIFY(!f.isSelected(f.plotNode(first, 0)));
        QCOMPARE(plots.count(), 2);
        QVERIFY(plots.at(1).at(1).value<PlottableSelection>() == both);
        QVERIFY(f.table->plottableSelection().empty());
        f.table->setAxisSelection({});
        QVERIFY(!f.isSelected(f.axisNode(second, Direction::Horizontal)));
        QVERIFY(f.table->axisInGroupSelection().empty());
    }

    void newGroupsAndPlotsComeUpOpen()
    {
        GroupTableFixture f;
        PlottableGroup *group = f.addGroup({0, 1});
        QVERIFY(group);
        PlottableGroupModel &model = *f.model();
        GroupNode *node = f.groupNode(group);
        QVERIFY(node);
        // Nothing is polled here: the rows must be open by the time addGroup has returned.
        QVERIFY(f.table->isExpanded(model.indexOf(node)));
        QVERIFY(f.table->isExpanded(model.indexOf(node->axesNode())));
        QVERIFY(f.table->isExpanded(model.indexOf(node->plotsNode())));
        // New plot rows get their widgets once the burst of changes is over.
        for (const quint32 tag : {0u, 1u}) {
            const PlotNode *plot = f.plotNode(group, tag);
            QVERIFY(plot);
            const QModelIndex cell = model.indexOf(plot, PlottableGroupTable::plottableColumn);
            // The check is repeated while events are processed, until the widget exists or the
            // wait times out.
            QTRY_VERIFY(f.table->indexWidget(cell));
            auto *widget = dynamic_cast<PlotIDWidget *>(f.table->indexWidget(cell));
            QVERIFY(widget);
            QVERIFY(widget->plottableId() == f.plotOf(tag));
        }
        // Identifier widgets belong to plot rows; the group's own row has none in this column.
        QCOMPARE(f.table->indexWidget(model.indexOf(node, 1)), nullptr);
        QCOMPARE(f.table->palette().color(QPalette::Base), QColor(252, 252, 252));

        // A table made for a plot that already has plots opens their widgets too.
        DataViewTableContext context;
        context.subject = f.plot.get();
        PlottableGroupTable late(context);
        // The second table is never shown and no events are processed, so its widgets must already
        // exist when the constructor returns. Indexes from the fixture's model work here because
        // both tables show that same model.
        QVERIFY(dynamic_cast<PlotIDWidget *>(late.indexWidget(
                model.indexOf(f.plotNode(group, 1), PlottableGroupTable::plottableColumn))));
        QVERIFY(late.isExpanded(model.indexOf(node->plotsNode())));
    }

    // A drag that carries plots drops the axis selection as soon as it enters, before anything is
    // dropped.
    void plotsEnteringClearTheAxisRows()
    {
        GroupTableFixture f;
        PlottableGroup *group = f.addGroup({0});
        QVERIFY(group);
        f.select(f.axisNode(group, Direction::Vertical));
        QVERIFY(!f.table->axisInGroupSelection().empty());

        PlottableMimeType payload;
        payload.selection()[group->id()].insert(f.plotOf(0));
        payload.setOrigin(f.plot.get());
        // The event keeps only a pointer to the payload, which therefore has to outlive it.
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &payload, Qt::LeftButton,
                              Qt::NoModifier);
        // Item views receive drag events through their viewport. Sending the event directly means
        // it is handled before the next line runs.
        QCoreApplication::sendEvent(f.table->viewport(), &enter);
        QVERIFY(f.table->axisInGroupSelection().empty());
        QVERIFY(!f.isSelected(f.axisNode(group, Direction::Vertical)));

        // Other payloads leave them.
        f.select(f.axisNode(group, Direction::Vertical));
        QMimeData text;
        text.setText(QStringLiteral("x"));
        QDragEnterEvent other(QPoint(5, 5), Qt::MoveAction, &text, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(f.table->viewport(), &other);
        QVERIFY(!f.table->axisInGroupSelection().empty());
    }

    // Plots that arrive in a burst, also above rows that have their widgets, leave every plot's
    // widget in its own cell once the event loop has had its turn.
    void identifierWidgetsFollowTheirRows()
    {
        GroupTableFixture f;
        PlottableGroup *first = f.addGroup({0});
        PlottableGroup *second = f.addGroup({0, 1});
        QVERIFY(first && second && first->verticalAxis());
        // Holds only if every listed plot has a widget whose centre lies inside its cell. Both
        // rectangles are in viewport coordinates, so they can be compared directly.
        const auto placed = [&f](std::initializer_list<std::pair<PlottableGroup *, quint32>> plots) {
            for (const auto &[group, tag] : plots) {
                // The index is looked up again on every try, since inserted rows move the cells
                // between tries.
                const QModelIndex cell = f.model()->indexOf(f.plotNode(group, tag),
                                                            PlottableGroupTable::plottableColumn);
                const QWidget *widget = f.table->indexWidget(cell);
                if (!cell.isValid() || !widget
                    || !f.table->visualRect(cell).contains(widget->geometry().center()))
                    return false;
            }
            return true;
        };
        QTRY_VERIFY(placed({{first, 0}, {second, 0}, {second, 1}}));
        // The new row of the first group pushes the second group's rows down.
        first->verticalAxis()->addSource(f.data.tag(1));
        // The row itself exists at once; only its widget and the positions of the widgets below it
        // are waited for.
        QVERIFY(f.plotNode(first, 1));
        QTRY_VERIFY(placed({{first, 0}, {first, 1}, {second, 0}, {second, 1}}));
    }

    // The first plots get their widgets at once, the later ones when their rows come into view:
    // a tree of many plots holds widgets for what was shown, not for every plot.
    void plotsOutOfViewGetWidgetsWhenScrolledTo()
    {
        GroupTableFixture f;
        std::vector<PlottableGroup *> groups;
        // Each group brings two plots, so the loop ends with at least 16 plots more than get
        // widgets at once. Were that limit 40, it would stop at 28 groups, 8 of them beyond the
        // first 20.
        while (int(groups.size()) * 2 < PlottableGroupTable::eagerWidgetPlots + 16) {
            groups.push_back(f.addGroup({0, 1}));
            QVERIFY(groups.back());
        }
        const auto hasWidget = [&f](PlottableGroup *group, quint32 tag) {
            const QModelIndex cell = f.model()->indexOf(f.plotNode(group, tag),
                                                        PlottableGroupTable::plottableColumn);
            const QWidget *widget = f.table->indexWidget(cell);
            return cell.isValid() && dynamic_cast<const PlotIDWidget *>(widget)
                    && f.table->visualRect(cell).contains(widget->geometry().center());
        };
        // Two plots per group, so half the limit; an odd limit rounds down, as 41 gives 20, which
        // keeps every counted group within it.
        const std::size_t eagerGroups = std::size_t(PlottableGroupTable::eagerWidgetPlots) / 2;
        const auto firstPlotsHaveWidgets = [&] {
            for (std::size_t i = 0; i < eagerGroups; ++i)
                if (!hasWidget(groups[i], 0) || !hasWidget(groups[i], 1))
                    return false;
            return true;
        };
        // Without this wait, the last plot's missing widget would prove nothing, as no widget at
        // all might have been made yet.
        QTRY_VERIFY(firstPlotsHaveWidgets());
        PlottableGroup *last = groups.back();
        const QModelIndex lastCell = f.model()->indexOf(f.plotNode(last, 1),
                                                        PlottableGroupTable::plottableColumn);
        // Confirms the precondition that the last row really is out of view.
        QVERIFY(!f.table->viewport()->rect().intersects(f.table->visualRect(lastCell)));
        QVERIFY(!f.table->indexWidget(lastCell));

        f.table->scrollToBottom();
        QTRY_VERIFY(hasWidget(last, 0) && hasWidget(last, 1));
        // The early widgets are kept after scrolling away and have moved along with their cells.
        QVERIFY(firstPlotsHaveWidgets());
    }

    // Two groups, the second without a vertical axis, coloured plots, one highlighted, and the
    // highlight menu of that plot open; with CURVALO_SHOTS_DIR set the picture is kept.
    void highlightMenuOverThePanel()
    {
        GroupTableFixture f;
        PlottableGroup *first = f.addGroup({0, 1});
        PlottableGroup *second = f.addGroup({1}, false);
        QVERIFY(first && second);
        Plot::ErrorList errors;
        QVERIFY(f.plot->setPlottableHighlightState(first->id(), f.plotOf(1),
                                                   Types::PlottableHighlightState::Fill, true,
                                                   false, errors));
        // The fixture has already shown the table, so it is hidden before being handed over to be
        // shown at another size.
        f.table->hide();
        TestCommon::WidgetFixture shown(*f.table, QSize(360, 300));
        QVERIFY(shown.isExposed());
        const QModelIndex cell = f.model()->indexOf(f.plotNode(first, 1),
                                                    PlottableGroupTable::plottableColumn);
        QTRY_VERIFY(f.table->indexWidget(cell));
        auto *widget = dynamic_cast<PlotIDWidget *>(f.table->indexWidget(cell));
        QVERIFY(widget);
        // The tooltip tells what a click would do, so a highlighted plot offers to unhighlight.
        QCOMPARE(widget->highlightButton()->toolTip(), QStringLiteral("Click to unhighlight plot"));
        QVERIFY(!widget->highlightButton()->icon().isNull());
        // The buttons are shown whole in their cell.
        const QRect cellRect = f.table->visualRect(cell);
        // A cell narrower than the widget's size hint would cut off its buttons.
        QVERIFY(cellRect.width() >= widget->sizeHint().width());
        // The other plot is not highlighted, yet its row has a background of its own.
        QVERIFY(f.model()->indexOf(f.plotNode(first, 0), 1).data(Qt::BackgroundRole).isValid());

        QMenu *menu = widget->menu();
        // The lower left corner of the button, in table coordinates, so that the menu opens
        // directly beneath it.
        const QPoint below = widget->highlightButton()->mapTo(
                f.table.get(), QPoint(0, widget->highlightButton()->height()));
        // popup returns at once, whereas exec would block the test until the menu closed.
        menu->popup(f.table->mapToGlobal(below));
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(widget->highlightAction(Types::PlottableHighlightState::Fill)->isChecked());
        QVERIFY(!widget->highlightAction(Types::PlottableHighlightState::None)->isChecked());

        // The menu is a window of its own and is missing from the grabbed panel, so the two
        // pictures are taken separately and joined.
        QImage picture = shown.grab();
        const QImage menuPicture = menu->grab().toImage();
        const QPoint at = f.table->mapFromGlobal(menu->pos());
        // The canvas grows where the menu reaches past the panel: a panel 360 wide with a menu 200
        // wide at x = 250 needs max(360, 450) = 450.
        QImage composed(std::max(picture.width(), at.x() + menuPicture.width()),
                        std::max(picture.height(), at.y() + menuPicture.height()),
                        QImage::Format_ARGB32);
        composed.fill(Qt::white);
        {
            // The inner block ends the painter before the image is used again.
            QPainter painter(&composed);
            painter.drawImage(0, 0, picture);
            painter.drawImage(at, menuPicture);
        }
        menu->hide();
        QVERIFY(!composed.isNull());
        const QString folder = qEnvironmentVariable("CURVALO_SHOTS_DIR");
        if (!folder.isEmpty())
            QVERIFY(composed.save(folder + QStringLiteral("/plotspanel-highlight-menu.png")));
    }

    void axisLabelChangesRedrawItsRows()
    {
        GroupTableFixture f;
        PlottableGroup *first = f.addGroup({0});
        PlottableGroup *second = f.addGroup({1});
        QVERIFY(first && second);
        const GroupAxisNode *vertical = f.axisNode(first, Direction::Vertical);
        // The spy starts after the groups are added, so their own model changes are not counted.
        QSignalSpy changed(f.model(), &QAbstractItemModel::dataChanged);
        f.table->updateAxisRows(Direction::Vertical, vertical->axisId());
        QCOMPARE(changed.count(), 1);
        // The first argument of dataChanged is the top left index, here the row of the changed
        // axis.
        QCOMPARE(changed.at(0).at(0).toModelIndex(), f.model()->indexOf(vertical));
        // No row shows an axis with this identifier, so nothing is redrawn and the count stays at
        // 1.
        f.table->updateAxisRows(Direction::Vertical, Types::AxisID(99));
        QCOMPARE(changed.count(), 1);
    }
};

// Supplies main with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPlottableGroupTable)
#include "tst_plottablegrouptable.moc"
