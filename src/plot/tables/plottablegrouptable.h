#pragma once

#include "plot/tables/dataviewtablecontext.h"
#include "plot/tables/selectiontypes.h"
#include "plot/types/axisdirection.h"
#include "plot/types/axisselection.h"
#include "plot/types/plottableselection.h"

#include <QTreeView>

namespace Zv::Plot {

// The tree of the plot groups of a data view's plot with their axes and plots, over the plot's
// plot-group model (none while the plot offers none). It keeps the selected groups, axis rows
// per group and plots; a selection set from outside replaces the held one and is reported by
// its difference. The axes of the axis-row selection form the table's axis selection.
// GUI thread only.
class PlottableGroupTable : public QTreeView
{
    Q_OBJECT

public:
    PlottableGroupTable(const DataViewTableContext &context, QWidget *parent = nullptr);
    ~PlottableGroupTable() override;

    const GroupSelection &groupSelection() const { return m_groups; }
    const AxisInGroupSelection &axisInGroupSelection() const { return m_axesInGroups; }
    const PlottableSelection &plottableSelection() const { return m_plottables; }
    AxisSelection axisSelection() const;

    // Redraws the rows of the axis.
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
    // Selects the axis rows of the axes in every group of the plot that holds them.
    void setAxisSelection(Zv::Plot::AxisSelection selectedAxes);
    void setGroupSelection(Zv::Plot::GroupSelection selectedGroups);
    void setPlottableSelection(Zv::Plot::PlottableSelection selectedPlottables);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    DataViewTableContext m_context;
    GroupSelection m_groups;
    AxisInGroupSelection m_axesInGroups;
    PlottableSelection m_plottables;
};

} // namespace Zv::Plot
