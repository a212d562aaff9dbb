/*
 * Opens the position dialog for the marker numbers found in the selection. The selection only
 * supplies the numbers: the trigger then walks the plottables of the plot's groups and gathers the
 * markers that carry one of them, filed by number and then by horizontal axis. The dialog is
 * handed that collection and runs until it is closed.
 */
#include "plot/actions/actionsetmarkerpos.h"

#include "base/app/shortcutregistry.h"
#include "plot/actions/markercommandsupport.h"
#include "plot/dialogs/setmarkerposdialog.h"
#include "plot/markers/plottablemarker.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"

#include <QPointer>

#include <set>

namespace Zv::Plot {

ActionSetMarkerPos::ActionSetMarkerPos(Base::App::MainWindow *window)
    : ActionSelectedDataInteraction(5347, window, window)
{ }

bool ActionSetMarkerPos::checkEnabled()
{
    return ActionSelectedDataInteraction::checkEnabled() && !markerSelection().empty();
}

QString ActionSetMarkerPos::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    if (!ActionSelectedDataInteraction::checkEnabled())
        return ActionSelectedDataInteraction::determineEnableOrDisabledReason(false);
    return QStringLiteral("No marker selected");
}

QString ActionSetMarkerPos::text() const
{
    return tr("Set Marker &Pos");
}

QString ActionSetMarkerPos::description() const
{
    return tr("Set the position of the selected markers");
}

QKeySequence ActionSetMarkerPos::defaultShortcut() const
{
    return MarkerCommands::sequence(Base::App::DefaultShortcuts::setMarkerPosition);
}

void ActionSetMarkerPos::onTriggered()
{
    Plot *plot = MarkerCommands::plotOf(dataView());
    if (!plot)
        return;
    const QString title = QStringLiteral("%1 Failed").arg(QStringLiteral("Set Marker Position"));
    // A set, so a number selected on several plots counts once: five selected markers numbered 1,
    // 1, 1, 2 and 2 leave two.
    std::set<Types::MarkerID> numbers;
    for (const UniqueMarkerID &id : markerSelection())
        numbers.insert(id.markerId);
    // Sixteen distinct numbers still pass; seventeen bring the warning.
    if (numbers.size() > std::size_t(maxMarkerIds)) {
        MarkerCommands::ask(mainWindow(), QMessageBox::Warning, title,
                            QStringLiteral("Too many markers selected."));
        return;
    }
    // Every marker of each number on every plot, not only the selected ones.
    SetMarkerPosDialog::Input input;
    for (const auto &groupEntry : plot->groups()) {
        for (const auto &plottableEntry : groupEntry.second->plottables()) {
            Plottable &plottable = *plottableEntry.second;
            Axis *axis = plottable.horizontalAxis();
            // Markers are filed by horizontal axis, so a plottable without one has no place in the
            // input.
            if (!axis)
                continue;
            // The cast gives null for a null lookup result and for a marker of another type, and
            // both are skipped.
            for (const Types::MarkerID number : numbers)
                if (auto *marker = dynamic_cast<PlottableMarker *>(plottable.findMarker(number)))
                    input[number][axis].insert(marker);
        }
    }
    // The guarded pointer turns null if the dialog is destroyed while exec runs its event loop,
    // and the delete below then does nothing.
    QPointer<SetMarkerPosDialog> dialog = new SetMarkerPosDialog(mainWindow(), input);
    if (!dialog) {
        MarkerCommands::ask(mainWindow(), QMessageBox::Critical, title,
                            QStringLiteral("Failed to set range."));
        return;
    }
    dialog->exec();
    delete dialog.data();
}

} // namespace Zv::Plot
