/*
 * Lets the plot edit the notes among the selected connected markers and warns when that fails. The
 * command needs the base rule to hold and at least one connected marker to be selected;
 * onTriggered hands the plot its own copy of that selection.
 */
#include "plot/actions/actioneditnotemarker.h"

#include "plot/actions/markercommandsupport.h"

#include <QPointer>

namespace Zv::Plot {

ActionEditNoteMarker::ActionEditNoteMarker(Base::App::MainWindow *window)
    : ActionSelectedDataInteraction(5343, window, window)
{ }

bool ActionEditNoteMarker::checkEnabled()
{
    return ActionSelectedDataInteraction::checkEnabled() && !connectedMarkerSelection().empty();
}

QString ActionEditNoteMarker::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    // The base rule's reason comes first; the marker text is right only once that rule holds.
    if (!ActionSelectedDataInteraction::checkEnabled())
        return ActionSelectedDataInteraction::determineEnableOrDisabledReason(false);
    return QStringLiteral("No marker items selected");
}

QString ActionEditNoteMarker::text() const
{
    return tr("Edit Note");
}

QString ActionEditNoteMarker::description() const
{
    return tr("Edit selected notes");
}

QKeySequence ActionEditNoteMarker::defaultShortcut() const
{
    return QKeySequence();
}

void ActionEditNoteMarker::onTriggered()
{
    Plot *plot = MarkerCommands::plotOf(dataView());
    if (!plot)
        return;
    // The action can be destroyed while the dialog runs events. The pointer then turns null and
    // the failure box, which needs mainWindow(), is skipped.
    QPointer<ActionEditNoteMarker> self(this);
    // A copy: the dialog lets events run, which may change the selection.
    const ConnectedMarkerSelection selection = connectedMarkerSelection();
    const bool done = plot->editNoteMarkers(selection);
    if (!done && self)
        MarkerCommands::ask(mainWindow(), QMessageBox::Warning,
                            QStringLiteral("Edit Note Marker"),
                            QStringLiteral("Failed to edit note marker item"));
}

} // namespace Zv::Plot
