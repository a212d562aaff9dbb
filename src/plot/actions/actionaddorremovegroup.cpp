/*
 * Adds an empty plot group or removes the selected ones, depending on kind. Triggering passes the
 * group selection to addOrRemoveGroups(), which works on the plot of the current data view. Adding
 * ignores the selection and picks the identifier itself, while removing reports only the last
 * group handled.
 */
#include "plot/actions/actionaddorremovegroup.h"

#include "base/app/shortcutregistry.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/plot.h"

namespace Zv::Plot {

ActionAddOrRemoveGroup::ActionAddOrRemoveGroup(int id, Base::App::MainWindow *window)
    : ActionSelectedDataInteraction(id, window, window)
{ }

bool ActionAddOrRemoveGroup::checkEnabled()
{
    // Adding needs no selection, so the reasons given below concern removal.
    return kind == 0 || !groupSelection().empty();
}

QString ActionAddOrRemoveGroup::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    if (!ActionSelectedDataInteraction::checkEnabled())
        return ActionSelectedDataInteraction::determineEnableOrDisabledReason(false);
    return QStringLiteral("No groups selected");
}

QString ActionAddOrRemoveGroup::text() const
{
    return kind == 1 ? tr("&Remove Group") : tr("&Add Group");
}

QString ActionAddOrRemoveGroup::description() const
{
    return kind == 1 ? tr("Remove selected plot groups") : tr("Add a plot group");
}

QKeySequence ActionAddOrRemoveGroup::defaultShortcut() const
{
    return kind == 1 ? QKeySequence(QString::fromLatin1(Base::App::DefaultShortcuts::deleteItem[2]))
                     : QKeySequence();
}

void ActionAddOrRemoveGroup::onTriggered()
{
    addOrRemoveGroups(groupSelection());
}

ActionAddOrRemoveGroup::Status ActionAddOrRemoveGroup::addOrRemoveGroups(
        const GroupSelection &groups)
{
    Status status(false, 0);
    DataView *view = dataView();
    Plot *plot = view ? view->plot() : nullptr;
    // Adding is enabled even without a data view, so this case can be reached from the menu; the
    // result is then (false, 0).
    if (!plot)
        return status;
    if (kind == 1) {
        // A copy, because removing a group may change the selection that the argument refers to.
        const GroupSelection toRemove = groups;
        for (const Types::PlottableGroupID id : toRemove)
            status = Status(plot->removePlottableGroup(id), qint32(id.value()));
        return status;
    }
    // The smallest identifier not in use: the groups are walked in ascending order while their
    // identifiers run on without a gap.
    quint32 free = 0;
    for (const auto &group : plot->groups()) {
        // With groups 0, 1 and 3 the count reaches 2, meets 3 and stops, so the new group becomes
        // 2. With no groups it stays 0, and with 0, 1 and 2 it ends at 3.
        if (group.first.value() != free)
            break;
        ++free;
    }
    const Plot::GroupResult added
            = plot->addPlottableGroup(Types::PlottableGroupID(free), nullptr, nullptr);
    // Success is judged by the returned group pointer, not by the identifier.
    status = Status(added.second != nullptr, qint32(added.first.value()));
    return status;
}

} // namespace Zv::Plot
