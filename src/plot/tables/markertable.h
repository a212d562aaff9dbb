#pragma once

#include "plot/tables/dataviewtablecontext.h"
#include "plot/types/markerselection.h"
#include "plot/types/plottableselection.h"

#include <QTableView>

namespace Zv::Plot {

// The table of the markers of a data view's plot, one row per plot, over the plot's marker
// model (none while the plot offers none). It keeps the selected plots and markers; a selection
// set from outside replaces the held one and is reported by its difference. A user's vertical
// scrolling is reported so that the statistics table can follow. GUI thread only.
class MarkerTable : public QTableView
{
    Q_OBJECT

public:
    static constexpr QRgb baseRgb = 0xFFFCFCFC;

    MarkerTable(const DataViewTableContext &context, QWidget *parent = nullptr);
    ~MarkerTable() override;

    const PlottableSelection &plottableSelection() const { return m_plottables; }
    const MarkerSelection &markerSelection() const { return m_markers; }

signals:
    void focusChanged(bool focused);
    void plottableSelectionChanged(Zv::Plot::PlottableSelection selected,
                                   Zv::Plot::PlottableSelection deselected);
    void markerSelectionChanged(Zv::Plot::MarkerSelection selected,
                                Zv::Plot::MarkerSelection deselected);
    void verticalScrollChanged(int value);

public slots:
    void setPlottableSelection(Zv::Plot::PlottableSelection selectedPlottables);
    void setMarkerSelection(Zv::Plot::MarkerSelection markerSelection);
    // Not reported back with verticalScrollChanged.
    void setVerticalScrollPosition(int value);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    DataViewTableContext m_context;
    PlottableSelection m_plottables;
    MarkerSelection m_markers;
    bool m_settingScroll = false;
};

} // namespace Zv::Plot
