/*
 * Hangs a text note on the single selected marker. Triggering the command looks the marker up in
 * its plottable group to propose a text, lets the user edit it, and then passes the marker's
 * identifier and the text to the plot. Because the dialog runs events, nothing found before it is
 * used afterwards without a check.
 */
#include "plot/actions/actionaddnotemarker.h"

#include "plot/actions/markercommandsupport.h"
#include "plot/markers/notemarker.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/plottablegroup.h"

#include <QPointer>

namespace Zv::Plot {

ActionAddNoteMarker::ActionAddNoteMarker(Base::App::MainWindow *window)
    : ActionSelectedDataInteraction(5342, window, window)
{ }

bool ActionAddNoteMarker::checkEnabled()
{
    return ActionSelectedDataInteraction::checkEnabled() && markerSelection().size() == 1;
}

QString ActionAddNoteMarker::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    if (!ActionSelectedDataInteraction::checkEnabled())
        return ActionSelectedDataInteraction::determineEnableOrDisabledReason(false);
    return QStringLiteral("Exactly one selected point required");
}

QString ActionAddNoteMarker::text() const
{
    return tr("Add Note");
}

QString ActionAddNoteMarker::description() const
{
    return tr("Add a note to the selected marker");
}

QKeySequence ActionAddNoteMarker::defaultShortcut() const
{
    return QKeySequence();
}

void ActionAddNoteMarker::onTriggered()
{
    Plot *plot = MarkerCommands::plotOf(dataView());
    if (plot && markerSelection().size() == 1) {
        // A copy, so that the identifier stays usable if the selection changes while the dialog is
        // open.
        const UniqueMarkerID id = *markerSelection().begin();
        PlottableGroup *group = plot->findPlottableGroup(id.plottable.group);
        // The marker serves only to build the proposed text; after the dialog the plot is given
        // the identifier, not this pointer.
        MarkerOnPlottable *marker =
                group ? group->findMarker(id.plottable.plottable, id.markerId) : nullptr;
        if (marker) {
            QString text = defaultNoteText(&marker->marker());
            QPointer<Plot> guard(plot);
            QPointer<ActionAddNoteMarker> self(this);
            const bool accepted = editNoteText(text, plot);
            // The note dialog lets events run: the plot or this command may be gone.
            if (!self || !guard)
                return;
            // Cancelling is no failure, so this returns before the warning below.
            if (!accepted || text.isEmpty())
                return;
            // A refusal falls through to the warning, as do a missing plot, group or marker and a
            // selection of any size but one.
            if (guard->addNoteMarker(id, text))
                return;
        }
    }
    MarkerCommands::ask(mainWindow(), QMessageBox::Warning, QStringLiteral("Add Marker Item"),
                        QStringLiteral("Failed to add marker item"));
}

} // namespace Zv::Plot
