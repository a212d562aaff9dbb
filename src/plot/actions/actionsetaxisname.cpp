/*
 * Hands the selected axes to the plot of the current data view for renaming. The enabled check
 * needs the inherited rule to hold and at least one axis in either direction, and the reason for
 * being disabled is worked out in that same order. Triggering fetches the plot anew and does
 * nothing when there is no view or no plot.
 */
#include "plot/actions/actionsetaxisname.h"

#include "plot/actions/actionselectionrules.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/plot.h"

namespace Zv::Plot {

ActionSetAxisName::ActionSetAxisName(int id, Base::App::MainWindow *window)
    : ActionSelectedDataInteraction(id, window, window)
{ }

bool ActionSetAxisName::checkEnabled()
{
    return ActionSelectedDataInteraction::checkEnabled()
            && SelectionRules::anyAxes(axisSelection());
}

QString ActionSetAxisName::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    // Once the inherited rule holds, a missing axis is the only cause left.
    if (!ActionSelectedDataInteraction::checkEnabled())
        return ActionSelectedDataInteraction::determineEnableOrDisabledReason(false);
    return QStringLiteral("No axes selected");
}

QString ActionSetAxisName::text() const
{
    return tr("Set &Name");
}

QString ActionSetAxisName::description() const
{
    return tr("Set the name of the selected axes");
}

QKeySequence ActionSetAxisName::defaultShortcut() const
{
    return QKeySequence();
}

void ActionSetAxisName::onTriggered()
{
    DataView *view = dataView();
    if (Plot *plot = view ? view->plot() : nullptr) {
        // A copy: the dialog lets events run, which may replace the selection.
        const AxisSelection axes = axisSelection();
        plot->editAxisName(axes);
    }
}

} // namespace Zv::Plot
