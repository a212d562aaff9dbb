/*
 * Keeps a checkable command in step with the mouse marker mode of the data view's plot. The plot's
 * mode decides: the checked state is worked out from it on each query, and the command itself
 * stores only the mode to go back to. Triggering sets a mode on the view, and the view's
 * markerModeChanged signal leads back to refreshMarkerMode. That connection is made and dropped
 * together with the data view.
 */
#include "plot/actions/actionmousemarkermode.h"

#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/plot.h"

namespace Zv::Plot {

ActionMouseMarkerMode::ActionMouseMarkerMode(int id, Base::App::MainWindow *window)
    : ActionGraphInteraction(id, window, window)
{ }

Types::MarkerMode ActionMouseMarkerMode::plotMode() const
{
    // Either the view or its plot can be missing; both cases give 0, which matches none of the
    // kinds 2 to 4, so the command shows unchecked.
    DataView *view = dataView();
    const Plot *plot = view ? view->plot() : nullptr;
    return plot ? plot->markerMode() : 0;
}

bool ActionMouseMarkerMode::isChecked() const
{
    return plotMode() == kind;
}

bool ActionMouseMarkerMode::isCheckable() const
{
    return true;
}

QString ActionMouseMarkerMode::text() const
{
    switch (kind) {
    case 2:
        return tr("Enable Mouse &Multi Marker");
    case 3:
        return tr("Enable Mouse &Single Marker");
    default:
        return tr("Enable Mouse &Near Marker");
    }
}

QString ActionMouseMarkerMode::description() const
{
    switch (kind) {
    case 2:
        return tr("Permanently show a multi-marker near the mouse");
    case 3:
        return tr("Permanently show a single marker near the mouse");
    default:
        return tr("Show a marker when pointing at a data point");
    }
}

QKeySequence ActionMouseMarkerMode::defaultShortcut() const
{
    return QKeySequence();
}

void ActionMouseMarkerMode::refreshMarkerMode()
{
    // Modes 2, 3 and 4 all make 4 the mode to go back to; mode 0 leaves nothing to return to.
    m_returnMode = plotMode() != 0 ? 4 : 0;
    refreshChecked();
}

void ActionMouseMarkerMode::onTriggered()
{
    DataView *view = dataView();
    if (!view)
        return;
    // With kind 3 and the plot in mode 3, the view goes to m_returnMode, which is 4. Kind 4 needs
    // its own case: its return mode would be 4 as well, and the command could not be switched off.
    if (plotMode() != kind)
        view->setMarkerMode(kind);
    else
        view->setMarkerMode(kind == 4 ? 0 : m_returnMode);
    // QAction toggles the box itself; the plot's mode decides.
    refreshChecked();
}

void ActionMouseMarkerMode::initialize()
{
    ActionGraphInteraction::initialize();
    refreshMarkerMode();
}

void ActionMouseMarkerMode::connectDataView(DataView *view)
{
    ActionGraphInteraction::connectDataView(view);
    m_modeConnection = connect(view, &DataView::markerModeChanged, this,
                               &ActionMouseMarkerMode::refreshMarkerMode);
}

void ActionMouseMarkerMode::disconnectDataView(DataView *view)
{
    // Only one connection is kept, so the old view has to be released before another is connected,
    // or its changes would go on refreshing this command.
    disconnect(m_modeConnection);
    ActionGraphInteraction::disconnectDataView(view);
}

void ActionMouseMarkerMode::dataViewChanged(DataView *previous, DataView *next)
{
    ActionGraphInteraction::dataViewChanged(previous, next);
    // The next view may be in another mode without having signalled a change, so the mode is read
    // again here.
    refreshMarkerMode();
}

} // namespace Zv::Plot
