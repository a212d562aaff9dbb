#pragma once

#include "plot/plot/sourceselection.h"
#include "plot/tables/dataviewtablecontext.h"
#include "plot/tables/selectiontypes.h"
#include "plot/types/axisselection.h"
#include "plot/types/sourceaxisselection.h"

#include <QTreeView>

namespace Zv::Plot {

// The tree of the axes of a data view's plot with their sources, over the plot's axis model
// (none while the plot offers none). It keeps the selected axes, axis-type rows, sources and
// source-on-axis rows; a selection set from outside replaces the held one and is reported by
// its difference like a user's change. GUI thread only.
class AxisTable : public QTreeView
{
    Q_OBJECT

public:
    AxisTable(const DataViewTableContext &context, QWidget *parent = nullptr);
    ~AxisTable() override;

    const AxisSelection &axisSelection() const { return m_axes; }
    const AxisTypeSelection &axisTypeSelection() const { return m_axisTypes; }
    const SourceSelection &sourceSelection() const { return m_sources; }
    const SourceAxisSelection &sourceAxisSelection() const { return m_sourceAxes; }

signals:
    void axisSelectionChanged(Zv::Plot::AxisSelection selected, Zv::Plot::AxisSelection deselected);
    void axisTypeSelectionChanged(Zv::Plot::AxisTypeSelection selected,
                                  Zv::Plot::AxisTypeSelection deselected);
    void sourceSelectionChanged(Zv::Plot::SourceSelection selected,
                                Zv::Plot::SourceSelection deselected);
    void sourceAxisSelectionChanged(Zv::Plot::SourceAxisSelection selected,
                                    Zv::Plot::SourceAxisSelection deselected);
    void focusChanged(bool focused);

public slots:
    void setAxisSelection(Zv::Plot::AxisSelection selectedAxes);
    void setSourceSelection(Zv::Plot::SourceSelection selectedSources);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    DataViewTableContext m_context;
    AxisSelection m_axes;
    AxisTypeSelection m_axisTypes;
    SourceSelection m_sources;
    SourceAxisSelection m_sourceAxes;
};

} // namespace Zv::Plot
