#pragma once

#include "plot/dataview/dataviewdisplay.h"
#include "plot/tables/dataviewtablecontext.h"
#include "plot/tables/selectiontypes.h"
#include "plot/types/axisselection.h"
#include "plot/types/plottableselection.h"

#include <QPoint>

namespace Zv::Plot {

class PlottableGroupTable;

// The "Plots" panel of a data view: the tree of the plot groups with their axes and plots,
// whose selections it relays and sets; a gained focus goes on to the table. GUI thread only.
class PlottableGroupDisplay : public DataViewDisplay
{
    Q_OBJECT

public:
    // The context's subject is the data view's plot.
    PlottableGroupDisplay(const DataViewTableContext &context, QWidget *parent = nullptr);
    ~PlottableGroupDisplay() override;

    PlottableGroupTable *table() const { return m_table; }
    void onFocusChanged(bool hasFocus) override;

signals:
    void groupSelectionChanged(Zv::Plot::GroupSelection selected,
                               Zv::Plot::GroupSelection deselected);
    void axisInGroupSelectionChanged(const Zv::Plot::AxisInGroupSelection &selected,
                                     const Zv::Plot::AxisInGroupSelection &deselected);
    void plottableSelectionChanged(const Zv::Plot::PlottableSelection &selected,
                                   const Zv::Plot::PlottableSelection &deselected);
    void contextMenuRequested(QPoint point);

public slots:
    void setAxisSelection(Zv::Plot::AxisSelection selectedAxes);
    void setGroupSelection(Zv::Plot::GroupSelection selectedGroups);
    void setPlottableSelection(Zv::Plot::PlottableSelection selectedPlottables);
    void onCustomContextMenuRequested(QPoint point);

private:
    PlottableGroupTable *m_table = nullptr;
};

} // namespace Zv::Plot
