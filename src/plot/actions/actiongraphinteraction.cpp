/*
 * Adds the visibility of the plot panel to the conditions of a data-view command and supplies the
 * matching reason text.
 */
#include "plot/actions/actiongraphinteraction.h"

#include "plot/dataview/dataview.h"

namespace Zv::Plot {

ActionGraphInteraction::ActionGraphInteraction(int id, Base::App::MainWindow *window,
                                               QObject *parent)
    : ActionDataViewInteraction(id, window, parent)
{ }

bool ActionGraphInteraction::checkEnabled()
{
    // The base check must run first, since dataView() is dereferenced here without a null test of
    // its own.
    return ActionDataViewInteraction::checkEnabled()
            && dataView()->isViewVisible(Types::DataViewViewId::View);
}

QString ActionGraphInteraction::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    if (ActionMainWindow::checkEnabled() && dataView())
        return QStringLiteral("Graph not visible");
    return ActionDataViewInteraction::determineEnableOrDisabledReason(false);
}

} // namespace Zv::Plot
