/*
 * Toggles the legend of the current plot and keeps the check mark in step with it. The state is
 * not stored here: isChecked() reads it from the plot surface, triggering asks the data view for
 * the opposite, and the data view's signal leads back to refreshLegend().
 */
#include "plot/actions/actiongraphshowhidelegend.h"

#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/plot.h"

#include "qcustomplot.h"

namespace Zv::Plot {

ActionGraphShowHideLegend::ActionGraphShowHideLegend(int id, Base::App::MainWindow *window)
    : ActionGraphInteraction(id, window, window)
{ }

bool ActionGraphShowHideLegend::isChecked() const
{
    // Each link from the data view to the legend may be null, and a null at any of them reads as
    // unchecked.
    DataView *view = dataView();
    const Plot *plot = view ? view->plot() : nullptr;
    const FPSPlot *surface = plot ? plot->surface() : nullptr;
    return surface && surface->legend && surface->legend->visible();
}

bool ActionGraphShowHideLegend::isCheckable() const
{
    return true;
}

QString ActionGraphShowHideLegend::text() const
{
    return tr("Show &Legend");
}

QString ActionGraphShowHideLegend::description() const
{
    return tr("Toggle the visibility of the view legend");
}

QKeySequence ActionGraphShowHideLegend::defaultShortcut() const
{
    return QKeySequence();
}

void ActionGraphShowHideLegend::refreshLegend()
{
    handleEnabledCheckerUpdateRequired();
    refreshChecked();
}

void ActionGraphShowHideLegend::onTriggered()
{
    if (DataView *view = dataView())
        view->setLegendVisible(!isChecked());
    // QAction toggles the box itself; the legend decides.
    refreshChecked();
}

void ActionGraphShowHideLegend::connectDataView(DataView *view)
{
    ActionGraphInteraction::connectDataView(view);
    m_legendConnection = connect(view, &DataView::legendVisibilityChanged, this,
                                 &ActionGraphShowHideLegend::refreshLegend);
}

void ActionGraphShowHideLegend::disconnectDataView(DataView *view)
{
    // Keeps legend changes in the former view from refreshing this action.
    disconnect(m_legendConnection);
    ActionGraphInteraction::disconnectDataView(view);
}

void ActionGraphShowHideLegend::dataViewChanged(DataView *previous, DataView *next)
{
    ActionGraphInteraction::dataViewChanged(previous, next);
    // Picks up the state of the new view at once, since the signal reports later changes only.
    refreshLegend();
}

} // namespace Zv::Plot
