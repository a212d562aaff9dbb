#pragma once

#include "plot/dataview/dataviewdisplay.h"
#include "plot/tables/dataviewtablecontext.h"
#include "plot/types/markerselection.h"
#include "plot/types/plottableselection.h"

#include <QPoint>

namespace Zv::Plot {

class MarkerTable;

// The "Markers" panel of a data view: the table of the markers per plot, whose selections it
// relays and sets; a gained focus goes on to the table. GUI thread only.
class MarkerDisplay : public DataViewDisplay
{
    Q_OBJECT

public:
    // The context's subject is the data view's plot.
    MarkerDisplay(const DataViewTableContext &context, QWidget *parent = nullptr);
    ~MarkerDisplay() override;

    MarkerTable *table() const { return m_table; }
    void onFocusChanged(bool hasFocus) override;

signals:
    void contextMenuRequested(QPoint point);
    void plottableSelectionChanged(const Zv::Plot::PlottableSelection &selected,
                                   const Zv::Plot::PlottableSelection &deselected);
    void markerSelectionChanged(const Zv::Plot::MarkerSelection &selected,
                                const Zv::Plot::MarkerSelection &deselected);

public slots:
    void setPlottableSelection(Zv::Plot::PlottableSelection selectedPlottables);
    void setMarkerSelection(Zv::Plot::MarkerSelection markerSelection);
    void onCustomContextMenuRequested(QPoint point);

private:
    MarkerTable *m_table = nullptr;
};

} // namespace Zv::Plot
