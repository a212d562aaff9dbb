/*
 * Keeps a command's copies of the selections in step with the current data view. connectDataView()
 * ties each selection signal to the update method of the same kind, which takes the view's shared
 * selection through take() and then asks for a new enabled check. Signals tell only of later
 * changes, so initialize() and dataViewChanged() refresh everything through onSelectionsChanged().
 */
#include "plot/actions/actionselecteddatainteraction.h"

#include "plot/dataview/dataview.h"

namespace Zv::Plot {

namespace {

// The copy shares the view's selection, which the view replaces rather than changes.
template<class T>
void take(SharedSelection<T> &field, const DataView *view,
          SharedSelection<T> (DataView::*shared)() const)
{
    // Without a view the field keeps its last value, so a filled copy is no proof that a view is
    // there.
    if (view)
        field = (view->*shared)();
}

} // namespace

ActionSelectedDataInteraction::ActionSelectedDataInteraction(int id, Base::App::MainWindow *window,
                                                             QObject *parent)
    : ActionDataViewInteraction(id, window, parent)
{ }

// Each step requests its own enabled check, so a check that runs before the last step can see
// copies of the new view beside copies of the previous one. A rule that combines several
// selections must bear this.
void ActionSelectedDataInteraction::updateAllSelections()
{
    updateSourceSelection();
    updateSourceAxisSelection();
    updateAxisInGroupSelection();
    updateAxisSelection();
    updateAxisTypeSelection();
    updateGroupSelection();
    updatePlottableSelection();
    updateDatasetSelection();
    updateMarkerSelection();
    updateConnectedMarkerSelection();
    updateStatisticSelection();
}

// Like its siblings, it replaces the copy first and requests the check second, since a subclass's
// rule reads the copy. The request is made even when there is no view and nothing was taken.
void ActionSelectedDataInteraction::updateSourceAxisSelection()
{
    take(m_sourceAxisSelection, dataView(), &DataView::sharedSourceAxisSelection);
    handleEnabledCheckerUpdateRequired();
}

void ActionSelectedDataInteraction::updateAxisInGroupSelection()
{
    take(m_axisInGroupSelection, dataView(), &DataView::sharedAxisInGroupSelection);
    handleEnabledCheckerUpdateRequired();
}

void ActionSelectedDataInteraction::updateSourceSelection()
{
    take(m_sourceSelection, dataView(), &DataView::sharedSourceSelection);
    handleEnabledCheckerUpdateRequired();
}

void ActionSelectedDataInteraction::updateAxisSelection()
{
    take(m_axisSelection, dataView(), &DataView::sharedAxisSelection);
    handleEnabledCheckerUpdateRequired();
}

void ActionSelectedDataInteraction::updateAxisTypeSelection()
{
    take(m_axisTypeSelection, dataView(), &DataView::sharedAxisTypeSelection);
    handleEnabledCheckerUpdateRequired();
}

void ActionSelectedDataInteraction::updateGroupSelection()
{
    take(m_groupSelection, dataView(), &DataView::sharedGroupSelection);
    handleEnabledCheckerUpdateRequired();
}

void ActionSelectedDataInteraction::updatePlottableSelection()
{
    take(m_plottableSelection, dataView(), &DataView::sharedPlottableSelection);
    handleEnabledCheckerUpdateRequired();
}

void ActionSelectedDataInteraction::updateDatasetSelection()
{
    take(m_datasetSelection, dataView(), &DataView::sharedDatasetSelection);
    handleEnabledCheckerUpdateRequired();
}

void ActionSelectedDataInteraction::updateMarkerSelection()
{
    take(m_markerSelection, dataView(), &DataView::sharedMarkerSelection);
    handleEnabledCheckerUpdateRequired();
}

void ActionSelectedDataInteraction::updateConnectedMarkerSelection()
{
    take(m_connectedMarkerSelection, dataView(), &DataView::sharedConnectedMarkerSelection);
    handleEnabledCheckerUpdateRequired();
}

void ActionSelectedDataInteraction::updateStatisticSelection()
{
    take(m_statisticSelection, dataView(), &DataView::sharedStatisticSelection);
    handleEnabledCheckerUpdateRequired();
}

// Runs at initialisation and after a change of view, but not for a single selection signal, which
// goes straight to its own update method.
void ActionSelectedDataInteraction::onSelectionsChanged()
{
    updateAllSelections();
}

void ActionSelectedDataInteraction::initialize()
{
    // The refresh calls virtual methods, so it belongs here and not in the constructor, where a
    // subclass's overrides would not be reached.
    ActionDataViewInteraction::initialize();
    onSelectionsChanged();
}

// Both arguments are ignored: take() is given dataView(), so this relies on dataView() already
// returning the new view when the call comes.
void ActionSelectedDataInteraction::dataViewChanged(DataView *, DataView *)
{
    onSelectionsChanged();
}

void ActionSelectedDataInteraction::connectDataView(DataView *view)
{
    ActionDataViewInteraction::connectDataView(view);
    using Self = ActionSelectedDataInteraction;
    // Assigning the list drops the old handles without cutting their connections, so
    // disconnectDataView() has to run before another view is connected.
    m_selectionConnections = {
            connect(view, &DataView::sourceSelectionChanged, this, &Self::updateSourceSelection),
            connect(view, &DataView::sourceAxisSelectionChanged, this,
                    &Self::updateSourceAxisSelection),
            connect(view, &DataView::axisInGroupSelectionChanged, this,
                    &Self::updateAxisInGroupSelection),
            connect(view, &DataView::axisSelectionChanged, this, &Self::updateAxisSelection),
            connect(view, &DataView::axisTypeSelectionChanged, this,
                    &Self::updateAxisTypeSelection),
            connect(view, &DataView::groupSelectionChanged, this, &Self::updateGroupSelection),
            connect(view, &DataView::plottableSelectionChanged, this,
                    &Self::updatePlottableSelection),
            connect(view, &DataView::datasetSelectionChanged, this, &Self::updateDatasetSelection),
            connect(view, &DataView::markerSelectionChanged, this, &Self::updateMarkerSelection),
            connect(view, &DataView::connectedMarkerSelectionChanged, this,
                    &Self::updateConnectedMarkerSelection),
            connect(view, &DataView::statisticSelectionChanged, this,
                    &Self::updateStatisticSelection)};
}

void ActionSelectedDataInteraction::disconnectDataView(DataView *view)
{
    // Cutting by handle ends only the connections made in connectDataView() above and leaves
    // others between the same view and command alone. The base follows last, the reverse of the
    // connecting order.
    for (const QMetaObject::Connection &connection : m_selectionConnections)
        disconnect(connection);
    m_selectionConnections.clear();
    ActionDataViewInteraction::disconnectDataView(view);
}

} // namespace Zv::Plot
