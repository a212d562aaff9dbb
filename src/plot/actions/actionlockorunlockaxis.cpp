/*
 * Locks or unlocks the selected axes, treating each direction separately. Triggering fetches the
 * plot's combined range manager and passes the selected ids of a direction to the
 * LockedAxesManager of that direction. The results are merged into one flag, and if it ends up
 * false, the collected messages go into a single error box.
 */
#include "plot/actions/actionlockorunlockaxis.h"

#include "base/app/shortcutregistry.h"
#include "plot/actions/actionselectionrules.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/combinedaxisrange.h"
#include "plot/plot/combinedaxisrangemanager.h"
#include "plot/plot/lockedaxesmanager.h"
#include "plot/plot/operationerrors.h"
#include "plot/plot/plot.h"

namespace Zv::Plot {

ActionLockOrUnlockAxis::ActionLockOrUnlockAxis(int id, Base::App::MainWindow *window)
    : ActionSelectedDataInteraction(id, window, window)
{ }

bool ActionLockOrUnlockAxis::checkEnabled()
{
    const AxisSelection &axes = axisSelection();
    if (kind == 1)
        return SelectionRules::anyAxes(axes);
    // The two axes must share a direction: one horizontal and one vertical axis give counts of 1
    // and 1 and leave the command disabled, while two horizontal axes are enough.
    return SelectionRules::axisCount(axes, Types::AxisDirection::Horizontal) >= 2
            || SelectionRules::axisCount(axes, Types::AxisDirection::Vertical) >= 2;
}

QString ActionLockOrUnlockAxis::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    if (!ActionSelectedDataInteraction::checkEnabled())
        return ActionSelectedDataInteraction::determineEnableOrDisabledReason(false);
    if (kind == 0 && SelectionRules::anyAxes(axisSelection()))
        return QStringLiteral("At least 2 axes must be selected");
    return QStringLiteral("No axes selected");
}

QString ActionLockOrUnlockAxis::text() const
{
    return kind == 1 ? tr("&Unlock Axes") : tr("&Lock Axes");
}

QString ActionLockOrUnlockAxis::description() const
{
    return kind == 1 ? tr("Unlock selected axis") : tr("Lock selected axes");
}

QKeySequence ActionLockOrUnlockAxis::defaultShortcut() const
{
    return QKeySequence(QString::fromLatin1(kind == 1 ? Base::App::DefaultShortcuts::unlockAxis
                                                      : Base::App::DefaultShortcuts::lockAxis));
}

void ActionLockOrUnlockAxis::onTriggered()
{
    DataView *view = dataView();
    Plot *plot = view ? view->plot() : nullptr;
    if (!view)
        return;
    // Null when there is no plot or the part is not a CombinedAxisRangeManager. That counts as a
    // failure and shows the box with an empty list, whereas a missing data view returns silently
    // above.
    auto *ranges = plot ? qobject_cast<CombinedAxisRangeManager *>(
                                  plot->parts().combinedAxisRangeManager())
                        : nullptr;
    const AxisSelection &axes = axisSelection();
    // Yields an empty set for a direction without selected axes, so the loop below needs no
    // special case.
    const auto idsOf = [&axes](Types::AxisDirection direction) {
        const auto found = axes.find(direction);
        return found == axes.end() ? AxisIDSet() : found->second;
    };
    std::vector<std::string> messages;
    bool done = ranges != nullptr;
    if (ranges) {
        for (const Types::AxisDirection direction :
             {Types::AxisDirection::Horizontal, Types::AxisDirection::Vertical}) {
            LockedAxesManager &locks = ranges->range(direction).lockedAxes();
            const bool ok = kind == 0 ? locks.lockAxes(idsOf(direction), messages)
                                      : locks.unlockAxes(idsOf(direction));
            // The operation has already run when its result is merged, so a failure on the
            // horizontal axes does not keep the vertical ones from being processed.
            done = done && ok;
        }
    }
    if (done)
        return;
    // Only lockAxes() receives the message list, so a failed unlock shows its title with no
    // messages.
    Plot::ErrorList errors;
    for (const std::string &message : messages)
        errors.push_back(QString::fromStdString(message));
    showOperationErrors(mainWindow(),
                        QStringLiteral("%1 Axes Operation Failed")
                                .arg(kind == 1 ? QStringLiteral("Unlock") : QStringLiteral("Lock")),
                        errors);
}

} // namespace Zv::Plot
