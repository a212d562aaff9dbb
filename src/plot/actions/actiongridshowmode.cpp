/*
 * Sets when the grids of the selected axes are drawn. Triggering maps kind to one of three virtual
 * setters, and these meet in applyMode(), which passes the selection and the mode to the plot. The
 * command needs both a passing base check and at least one selected axis.
 */
#include "plot/actions/actiongridshowmode.h"

#include "plot/actions/actionselectionrules.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/plot.h"

namespace Zv::Plot {

ActionGridShowMode::ActionGridShowMode(int id, Base::App::MainWindow *window)
    : ActionSelectedDataInteraction(id, window, window)
{ }

bool ActionGridShowMode::checkEnabled()
{
    return ActionSelectedDataInteraction::checkEnabled()
            && SelectionRules::anyAxes(axisSelection());
}

QString ActionGridShowMode::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    // The base reason wins, so the text about missing axes appears only when the base has no
    // objection.
    if (!ActionSelectedDataInteraction::checkEnabled())
        return ActionSelectedDataInteraction::determineEnableOrDisabledReason(false);
    return QStringLiteral("No axes selected");
}

QString ActionGridShowMode::text() const
{
    switch (kind) {
    case 1:
        return tr("Show &Always");
    case 2:
        return tr("Show &Never");
    default:
        return tr("&Show when Selected");
    }
}

QString ActionGridShowMode::description() const
{
    switch (kind) {
    case 1:
        return tr("Always show the grid of the selected axes");
    case 2:
        return tr("Never show the grid of the selected axes");
    default:
        return tr("Show the grid of the selected axes when those axes are selected");
    }
}

QKeySequence ActionGridShowMode::defaultShortcut() const
{
    return QKeySequence();
}

void ActionGridShowMode::setShowWhenSelected()
{
    applyMode(0);
}

void ActionGridShowMode::setShowAlways()
{
    applyMode(1);
}

void ActionGridShowMode::setShowNever()
{
    applyMode(2);
}

// The mode is cast without a range check, so callers must pass 0 to 2, as the three setters do.
void ActionGridShowMode::applyMode(qint32 mode)
{
    DataView *view = dataView();
    if (Plot *plot = view ? view->plot() : nullptr)
        plot->setAxisGridShowMode(axisSelection(), Types::AxisGridShowMode(mode));
}

void ActionGridShowMode::onTriggered()
{
    // Goes through the virtual setters rather than straight to applyMode(), so an override in a
    // subclass takes effect.
    switch (kind) {
    case 1:
        setShowAlways();
        break;
    case 2:
        setShowNever();
        break;
    default:
        setShowWhenSelected();
        break;
    }
}

} // namespace Zv::Plot
