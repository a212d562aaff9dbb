#pragma once

#include "base/app/widgets/mdisubwindow.h"
#include "plot/axes/range.h"
#include "plot/dataview/dataviewcontext.h"
#include "plot/plot/viewselections.h"
#include "plot/types/axisdirection.h"
#include "plot/types/axisselection.h"
#include "plot/types/dataviewid.h"
#include "plot/types/id1.h"
#include "plot/types/plottableselection.h"
#include "plot/types/settingenums.h"
#include "plot/types/uniquesourceid.h"

#include <QPointer>

#include <map>

class QDropEvent;

namespace Zv::Base::App {
class MainWindow;
}

namespace Zv::Plot {

class DataViewHost;
class Plot;

// One data view: an MDI sub-window of the main window, named by its identifier. It tells the
// main window (its DataViewHost) when its initialisation has finished and, from its destructor,
// that it goes, and reports the changes of its plot's axes, groups, sources and visible ranges
// with the signals the main window relays. GUI thread only.
class DataView : public Base::App::MdiSubWindow
{
    Q_OBJECT

public:
    // The main window is the parent widget and, when it is a DataViewHost, the registry the
    // data view reports to.
    DataView(Types::DataViewID id, DataViewContext context, Base::App::MainWindow *mainWindow);
    ~DataView() override;

    Types::DataViewID id() const { return m_id; }
    const DataViewContext &context() const { return m_context; }
    System *system() const { return m_context.system; }

    // ---- panels and selections, as the commands follow them ----
    // The stored visibility of a panel; a panel without an entry counts as hidden.
    bool isViewVisible(Types::DataViewViewId id) const;
    bool isViewFocused(Types::DataViewViewId id) const;
    // The plot of the view panel; null while there is none.
    Plot *plot() const;
    void setPlot(Plot *plot);

    // The current selection of each kind. A selection is replaced, never changed, so the
    // shared forms may be kept by the commands without copying.
    const SourceSelection &sourceSelection() const { return m_selections.source; }
    SharedSelection<SourceSelection> sharedSourceSelection() const { return m_selections.source; }
    void setSourceSelection(SourceSelection selection);
    const SourceAxisSelection &sourceAxisSelection() const { return m_selections.sourceAxis; }
    SharedSelection<SourceAxisSelection> sharedSourceAxisSelection() const
    {
        return m_selections.sourceAxis;
    }
    void setSourceAxisSelection(SourceAxisSelection selection);
    const AxisInGroupSelection &axisInGroupSelection() const { return m_selections.axisInGroup; }
    SharedSelection<AxisInGroupSelection> sharedAxisInGroupSelection() const
    {
        return m_selections.axisInGroup;
    }
    void setAxisInGroupSelection(AxisInGroupSelection selection);
    const AxisSelection &axisSelection() const { return m_selections.axis; }
    SharedSelection<AxisSelection> sharedAxisSelection() const { return m_selections.axis; }
    void setAxisSelection(AxisSelection selection);
    const AxisTypeSelection &axisTypeSelection() const { return m_selections.axisType; }
    SharedSelection<AxisTypeSelection> sharedAxisTypeSelection() const
    {
        return m_selections.axisType;
    }
    void setAxisTypeSelection(AxisTypeSelection selection);
    const GroupSelection &groupSelection() const { return m_selections.group; }
    SharedSelection<GroupSelection> sharedGroupSelection() const { return m_selections.group; }
    void setGroupSelection(GroupSelection selection);
    const PlottableSelection &plottableSelection() const { return m_selections.plottable; }
    SharedSelection<PlottableSelection> sharedPlottableSelection() const
    {
        return m_selections.plottable;
    }
    void setPlottableSelection(PlottableSelection selection);
    const DatasetSelection &datasetSelection() const { return m_selections.dataset; }
    SharedSelection<DatasetSelection> sharedDatasetSelection() const
    {
        return m_selections.dataset;
    }
    void setDatasetSelection(DatasetSelection selection);
    const MarkerSelection &markerSelection() const { return m_selections.marker; }
    SharedSelection<MarkerSelection> sharedMarkerSelection() const { return m_selections.marker; }
    void setMarkerSelection(MarkerSelection selection);
    const ConnectedMarkerSelection &connectedMarkerSelection() const
    {
        return m_selections.connectedMarker;
    }
    SharedSelection<ConnectedMarkerSelection> sharedConnectedMarkerSelection() const
    {
        return m_selections.connectedMarker;
    }
    void setConnectedMarkerSelection(ConnectedMarkerSelection selection);
    const StatisticSelection &statisticSelection() const { return m_selections.statistic; }
    SharedSelection<StatisticSelection> sharedStatisticSelection() const
    {
        return m_selections.statistic;
    }
    void setStatisticSelection(StatisticSelection selection);

public slots:
    void setViewVisible(Zv::Plot::Types::DataViewViewId id, bool visible);
    void focusView(Zv::Plot::Types::DataViewViewId id);

signals:
    void plotDropEventUnhandled(QDropEvent *event);
    void activatedChanged(Zv::Plot::DataView &view, bool activated);
    void axesChanged(Zv::Plot::Types::AxisDirection direction, Zv::Plot::AxisIDSet added,
                     Zv::Plot::AxisIDSet removed);
    void groupsChanged(Zv::Plot::GroupIDSet added, Zv::Plot::GroupIDSet removed);
    void sourcesChanged(Zv::Plot::Types::AxisDirection direction, Zv::Plot::Types::AxisID axis,
                        Zv::Plot::SourceIDSet added, Zv::Plot::SourceIDSet removed,
                        Zv::Plot::SourceIDSet changed);
    void axisVisibleRangeChanged(Zv::Plot::Types::AxisDirection direction,
                                 Zv::Plot::Types::AxisID axis, Zv::Plot::Range range);
    void viewVisibilityChanged(Zv::Plot::Types::DataViewViewId id, bool visible);
    void viewFocusChanged(Zv::Plot::Types::DataViewViewId id, bool focused);
    void sourceSelectionChanged();
    void sourceAxisSelectionChanged();
    void axisInGroupSelectionChanged();
    void axisSelectionChanged();
    void axisTypeSelectionChanged();
    void groupSelectionChanged();
    void plottableSelectionChanged();
    void datasetSelectionChanged();
    void markerSelectionChanged();
    void connectedMarkerSelectionChanged();
    void statisticSelectionChanged();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void onBaseActivatedChanged(bool activated);
    DataViewHost *host() const;

    Types::DataViewID m_id;
    DataViewContext m_context;
    bool m_reportedInitialized = false;

    // ---- panels and selections ----
    struct Selections
    {
        SharedSelection<SourceSelection> source;
        SharedSelection<SourceAxisSelection> sourceAxis;
        SharedSelection<AxisInGroupSelection> axisInGroup;
        SharedSelection<AxisSelection> axis;
        SharedSelection<AxisTypeSelection> axisType;
        SharedSelection<GroupSelection> group;
        SharedSelection<PlottableSelection> plottable;
        SharedSelection<DatasetSelection> dataset;
        SharedSelection<MarkerSelection> marker;
        SharedSelection<ConnectedMarkerSelection> connectedMarker;
        SharedSelection<StatisticSelection> statistic;
    };
    std::map<Types::DataViewViewId, bool> m_viewVisibility;
    bool m_hasFocusedView = false;
    Types::DataViewViewId m_focusedView = Types::DataViewViewId::Datasets;
    QPointer<Plot> m_plot;
    Selections m_selections;
};

} // namespace Zv::Plot
