/*
 * Adds an axis for each selected axis type or removes the selected axes, depending on kind. One
 * rule on the selection enables both variants, and triggering hands both selections to
 * addOrRemoveAxes(), which reads just the one its kind needs. The work is done on copies of the
 * selections, since changing axes can change what is selected.
 */
#include "plot/actions/actionaddorremoveaxis.h"

#include "base/app/shortcutregistry.h"
#include "plot/actions/actionselectionrules.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/plot.h"

namespace Zv::Plot {

ActionAddOrRemoveAxis::ActionAddOrRemoveAxis(int id, Base::App::MainWindow *window)
    : ActionSelectedDataInteraction(id, window, window)
{ }

bool ActionAddOrRemoveAxis::selectionHolds() const
{
    if (kind == 1)
        return SelectionRules::anyAxes(axisSelection());
    // The selection is grouped by direction, and a direction may be present with no types in it,
    // so a map that is not empty proves nothing by itself.
    for (const auto &direction : axisTypeSelection()) {
        if (!direction.second.empty())
            return true;
    }
    return false;
}

bool ActionAddOrRemoveAxis::checkEnabled()
{
    // The base class's conditions are not asked here; they only matter for the reason text.
    return selectionHolds();
}

QString ActionAddOrRemoveAxis::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    // If the base class refuses as well, its reason is shown in place of the one about the
    // selection.
    if (!ActionSelectedDataInteraction::checkEnabled())
        return ActionSelectedDataInteraction::determineEnableOrDisabledReason(false);
    return kind == 1 ? QStringLiteral("No axis selected") : QStringLiteral("No axis type selected");
}

QString ActionAddOrRemoveAxis::text() const
{
    return kind == 1 ? tr("&Remove Axis") : tr("&Add Axis");
}

QString ActionAddOrRemoveAxis::description() const
{
    return kind == 1 ? tr("Remove selected axis") : tr("Add axis of the selected type");
}

QKeySequence ActionAddOrRemoveAxis::defaultShortcut() const
{
    return kind == 1 ? QKeySequence(QString::fromLatin1(Base::App::DefaultShortcuts::deleteItem[1]))
                     : QKeySequence();
}

void ActionAddOrRemoveAxis::onTriggered()
{
    addOrRemoveAxes(axisTypeSelection(), axisSelection());
}

ActionAddOrRemoveAxis::Status ActionAddOrRemoveAxis::addOrRemoveAxes(const AxisTypeSelection &types,
                                                                     const AxisSelection &axes)
{
    // This value is returned unchanged when there is no plot or the selection is empty.
    Status status(false, 0);
    DataView *view = dataView();
    Plot *plot = view ? view->plot() : nullptr;
    if (!plot)
        return status;
    if (kind == 1) {
        // A copy: removing an axis may change the selection the argument refers to.
        const AxisSelection toRemove = axes;
        for (const auto &[direction, ids] : toRemove) {
            // Each removal overwrites the status: if the first one fails and the last one, of axis
            // 2, succeeds, the result is (true, 2).
            for (const Types::AxisID id : ids)
                status = Status(plot->removeAxis(direction, id), qint32(id.value()));
        }
        return status;
    }
    // Copied so that the loops stay valid if adding an axis changes the selection.
    const AxisTypeSelection toAdd = types;
    for (const auto &[direction, sourceTypes] : toAdd) {
        for (const SourceType &type : sourceTypes) {
            // The free identifier is asked for anew in each round, so that it takes account of the
            // axes added in the rounds before.
            const Plot::AxisResult added
                    = plot->addAxis(plot->nextFreeAxisID(direction), type, direction);
            status = Status(added.first, qint32(added.second.value()));
        }
    }
    return status;
}

} // namespace Zv::Plot
