#pragma once

#include "plot/actions/actiondataviewinteraction.h"
#include "plot/plot/viewselections.h"

#include <vector>

namespace Zv::Plot {

// A data-view command that keeps its own copies of the eleven selections of the current data
// view and re-evaluates its enabled state whenever one of them changes. After a change of data
// view every copy belongs to the new view; without a view the copies keep what they held.
//
// The copies share the data view's selections, which the view never changes once made: with a
// hundred commands following a view, a selection of thousands of tags is not copied a hundred
// times on every change. Shares the meta-object of ActionDataViewInteraction.
class ActionSelectedDataInteraction : public ActionDataViewInteraction
{
public:
    ActionSelectedDataInteraction(int id, Base::App::MainWindow *window, QObject *parent);

    const SourceSelection &sourceSelection() const { return m_sourceSelection; }
    const SourceAxisSelection &sourceAxisSelection() const { return m_sourceAxisSelection; }
    const AxisInGroupSelection &axisInGroupSelection() const { return m_axisInGroupSelection; }
    const AxisSelection &axisSelection() const { return m_axisSelection; }
    const AxisTypeSelection &axisTypeSelection() const { return m_axisTypeSelection; }
    const GroupSelection &groupSelection() const { return m_groupSelection; }
    const PlottableSelection &plottableSelection() const { return m_plottableSelection; }
    const DatasetSelection &datasetSelection() const { return m_datasetSelection; }
    const MarkerSelection &markerSelection() const { return m_markerSelection; }
    const ConnectedMarkerSelection &connectedMarkerSelection() const
    {
        return m_connectedMarkerSelection;
    }
    const StatisticSelection &statisticSelection() const { return m_statisticSelection; }

protected:
    // The shared copies themselves: whether a later copy is the very same selection.
    const SharedSelection<SourceAxisSelection> &sharedSourceAxisSelection() const
    {
        return m_sourceAxisSelection;
    }
    const SharedSelection<AxisSelection> &sharedAxisSelection() const { return m_axisSelection; }
    const SharedSelection<PlottableSelection> &sharedPlottableSelection() const
    {
        return m_plottableSelection;
    }

    // Every copy operation, in the order source, source-axis, axis-in-group, axis, axis-type,
    // group, plottable, dataset, marker, connected-marker, statistic.
    virtual void updateAllSelections();
    // Each takes the current data view's selection of its kind (when there is a view) and
    // re-evaluates the enabled state.
    virtual void updateSourceAxisSelection();
    virtual void updateAxisInGroupSelection();
    virtual void updateSourceSelection();
    virtual void updateAxisSelection();
    virtual void updateAxisTypeSelection();
    virtual void updateGroupSelection();
    virtual void updatePlottableSelection();
    virtual void updateDatasetSelection();
    virtual void updateMarkerSelection();
    virtual void updateConnectedMarkerSelection();
    virtual void updateStatisticSelection();
    virtual void onSelectionsChanged();

    void initialize() override;
    void dataViewChanged(DataView *previous, DataView *next) override;
    void disconnectDataView(DataView *view) override;
    void connectDataView(DataView *view) override;

private:
    SharedSelection<SourceSelection> m_sourceSelection;
    SharedSelection<SourceAxisSelection> m_sourceAxisSelection;
    SharedSelection<AxisInGroupSelection> m_axisInGroupSelection;
    SharedSelection<AxisSelection> m_axisSelection;
    SharedSelection<AxisTypeSelection> m_axisTypeSelection;
    SharedSelection<GroupSelection> m_groupSelection;
    SharedSelection<PlottableSelection> m_plottableSelection;
    SharedSelection<DatasetSelection> m_datasetSelection;
    SharedSelection<MarkerSelection> m_markerSelection;
    SharedSelection<ConnectedMarkerSelection> m_connectedMarkerSelection;
    SharedSelection<StatisticSelection> m_statisticSelection;
    std::vector<QMetaObject::Connection> m_selectionConnections;
};

} // namespace Zv::Plot
