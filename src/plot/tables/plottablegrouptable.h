#pragma once

#include "plot/tables/dataviewtablecontext.h"
#include "plot/tables/selectiontypes.h"
#include "plot/types/axisdirection.h"
#include "plot/types/axisselection.h"
#include "plot/types/plottableselection.h"

#include <QItemSelection>
#include <QPersistentModelIndex>
#include <QTreeView>

#include <memory>
#include <vector>

namespace Zv::Plot {

class PlotIDDelegate;
class PlottableGroupModel;
class RowRuns;

// The tree of the plot groups of a data view's plot with their axes and plots, over the plot's
// plot-group model (none while the plot offers none). Plot rows carry a PlotIDWidget in column
// 1, kept open once made: the first eagerWidgetPlots plots get theirs at once, the others when
// their row comes into view (thousands of widgets would each be placed, painted and laid out
// with the tree). Selected rows become three kinds of selection (groups, axis rows per group,
// plots), each reported as what was selected and what was deselected; a selection set from
// outside selects and deselects the rows that differ, in one change that then reports like a
// user's (each kind guarded while it is being reported). New groups come up expanded with their
// "Axes"; a group's "Plots" opens when plots arrive. Dragging or dropping plots first deselects
// every axis row, so that a drag of plots never carries axes. Inserted rows lay the tree out
// (and size its columns to their contents) once on a later turn, not once per insertion.
//
// GUI thread only.
class PlottableGroupTable : public QTreeView
{
    Q_OBJECT

public:
    static constexpr QRgb baseRgb = 0xFFFCFCFC;
    static constexpr int plottableColumn = 1;
    // The plots, in the order of the tree, that get their widget even when out of view.
    static constexpr int eagerWidgetPlots = 64;

    PlottableGroupTable(const DataViewTableContext &context, QWidget *parent = nullptr);
    ~PlottableGroupTable() override;

    PlottableGroupModel *plottableGroupModel() const { return m_model; }
    const GroupSelection &groupSelection() const { return m_groups; }
    const AxisInGroupSelection &axisInGroupSelection() const { return m_axesInGroups; }
    const PlottableSelection &plottableSelection() const { return m_plottables; }
    // The axes of the selected axis rows, without their groups.
    AxisSelection axisSelection() const;

    // Redraws the rows that show the axis (its label changed).
    void updateAxisRows(Types::AxisDirection direction, Types::AxisID axis);

signals:
    void groupSelectionChanged(Zv::Plot::GroupSelection selected,
                               Zv::Plot::GroupSelection deselected);
    void axisInGroupSelectionChanged(Zv::Plot::AxisInGroupSelection selected,
                                     Zv::Plot::AxisInGroupSelection deselected);
    void plottableSelectionChanged(Zv::Plot::PlottableSelection selected,
                                   Zv::Plot::PlottableSelection deselected);
    void focusChanged(bool focused);

public slots:
    // Selects the rows of the axes in every group that shows them, and no other axis row.
    void setAxisSelection(Zv::Plot::AxisSelection selectedAxes);
    void setGroupSelection(Zv::Plot::GroupSelection selectedGroups);
    void setPlottableSelection(Zv::Plot::PlottableSelection selectedPlottables);
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

protected slots:
    void rowsInserted(const QModelIndex &parent, int start, int end) override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void setPlottableGroupModel(PlottableGroupModel *model);
    void onRowsInserted(const QModelIndex &parent, int first, int last);
    void onRowsRemoved(const QModelIndex &parent, int first, int last);
    // Deselects and selects the rows of a setter's change, each in one call.
    void applyRowSelection(RowRuns &toSelect, RowRuns &toDeselect);
    // Expands the row at once and scrolls to it on the next turn of the event loop: scrolling
    // lays out the whole tree, which a scroll per inserted plot would do once per plot.
    void showRow(const QModelIndex &index);
    // Plot rows get their widgets on the next turn of the event loop, for the same reason:
    // opening an editor places it, which lays out the tree.
    void updateLater();
    void onUpdateLater();
    // Opens the widgets of the first eagerWidgetPlots plots and of the plot rows in view.
    void openEditorsInView();
    void openEditor(const QModelIndex &index);

    DataViewTableContext m_context;
    PlottableGroupModel *m_model = nullptr;
    GroupSelection m_groups;
    AxisInGroupSelection m_axesInGroups;
    PlottableSelection m_plottables;
    bool m_reportingGroups = false;
    bool m_reportingAxes = false;
    bool m_reportingPlottables = false;
    std::unique_ptr<PlotIDDelegate> m_delegate;
    QPersistentModelIndex m_scrollTarget;
    bool m_updatePending = false;
};

} // namespace Zv::Plot
