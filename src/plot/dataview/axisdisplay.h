#pragma once

#include "plot/dataview/dataviewdisplay.h"
#include "plot/plot/sourceselection.h"
#include "plot/tables/dataviewtablecontext.h"
#include "plot/tables/selectiontypes.h"
#include "plot/types/axisselection.h"
#include "plot/types/sourceaxisselection.h"

#include <QPoint>

namespace Zv::Plot {

class AxisTable;

// The "Axes" panel of a data view: the tree of the plot's axes and their sources, whose
// selections it relays and sets; a gained focus goes on to the table. GUI thread only.
class AxisDisplay : public DataViewDisplay
{
    Q_OBJECT

public:
    // The context's subject is the data view's plot.
    AxisDisplay(const DataViewTableContext &context, QWidget *parent = nullptr);
    ~AxisDisplay() override;

    AxisTable *table() const { return m_table; }
    void onFocusChanged(bool hasFocus) override;

signals:
    void axisSelectionChanged(const Zv::Plot::AxisSelection &selected,
                              const Zv::Plot::AxisSelection &deselected);
    void sourceSelectionChanged(const Zv::Plot::SourceSelection &selected,
                                const Zv::Plot::SourceSelection &deselected);
    void axisTypeSelectionChanged(Zv::Plot::AxisTypeSelection selected,
                                  Zv::Plot::AxisTypeSelection deselected);
    void sourceAxisSelectionChanged(const Zv::Plot::SourceAxisSelection &selected,
                                    const Zv::Plot::SourceAxisSelection &deselected);
    void contextMenuRequested(QPoint point);

public slots:
    void setAxisSelection(Zv::Plot::AxisSelection selectedAxes);
    void setSourceSelection(Zv::Plot::SourceSelection selectedSources);
    void onCustomContextMenuRequested(QPoint point);

private:
    AxisTable *m_table = nullptr;
};

} // namespace Zv::Plot
