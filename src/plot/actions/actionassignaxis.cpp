/*
 * Links the selected axes to the selected groups of the plot or takes the links away, as kind
 * says. One private selection test both enables the command and supplies the reason text while it
 * is disabled, so the two answers agree. Triggering hands the three current selections to the
 * plot, which makes the change and answers through a status value; only an assignment then selects
 * its axes and groups again.
 */
#include "plot/actions/actionassignaxis.h"

#include "base/app/shortcutregistry.h"
#include "plot/actions/actionselectionrules.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/plot.h"

namespace Zv::Plot {

ActionAssignAxis::ActionAssignAxis(int id, Base::App::MainWindow *window)
    : ActionSelectedDataInteraction(id, window, window)
{ }

QString ActionAssignAxis::selectionProblem() const
{
    // An axis selected under its group already names both sides of the link, so unassigning needs
    // neither of the other two selections.
    if (kind == 1 && !axisInGroupSelection().empty())
        return QString();
    if (!SelectionRules::anyAxes(axisSelection()))
        return QStringLiteral("No axes selected");
    if (groupSelection().empty())
        return QStringLiteral("No groups selected");
    return QString();
}

bool ActionAssignAxis::checkEnabled()
{
    return ActionSelectedDataInteraction::checkEnabled() && selectionProblem().isEmpty();
}

QString ActionAssignAxis::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    // Tests in the same order as checkEnabled, so the reason given belongs to the first test that
    // failed.
    if (!ActionSelectedDataInteraction::checkEnabled())
        return ActionSelectedDataInteraction::determineEnableOrDisabledReason(false);
    return selectionProblem();
}

QString ActionAssignAxis::text() const
{
    return kind == 1 ? tr("&Unassign Axis from Group") : tr("&Assign Axis to Group");
}

QString ActionAssignAxis::description() const
{
    return kind == 1 ? tr("Unassign selected axes from selected groups")
                     : tr("Assign selected axes to selected groups");
}

QKeySequence ActionAssignAxis::defaultShortcut() const
{
    return kind == 1 ? QKeySequence(QString::fromLatin1(Base::App::DefaultShortcuts::deleteItem[3]))
                     : QKeySequence();
}

void ActionAssignAxis::onTriggered()
{
    assignAxes(axisSelection(), groupSelection(), axisInGroupSelection(), true);
}

bool ActionAssignAxis::assignAxes(const AxisSelection &axes, const GroupSelection &groups,
                                  const AxisInGroupSelection &axesInGroups, bool replace)
{
    DataView *view = dataView();
    Plot *plot = view ? view->plot() : nullptr;
    if (!plot)
        return false;
    // Copies: the change renews the selections the arguments may refer to.
    const AxisSelection axisCopy = axes;
    const GroupSelection groupCopy = groups;
    // A status the plot leaves untouched counts as no change, and the method returns false.
    qint32 status = Plot::AssignNothingExamined;
    plot->assignAxes(status, axisCopy, groupCopy, axesInGroups, kind == 0, replace);
    if (kind == 0) {
        view->selectAxes(axisCopy, true);
        view->selectGroups(groupCopy, true);
    }
    return status == Plot::AssignDone;
}

} // namespace Zv::Plot
