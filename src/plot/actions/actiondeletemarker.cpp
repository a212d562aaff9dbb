/*
 * Deletes the selected plottable markers, or all but those, through the plottable marker manager
 * of the current data view. One class serves both commands: the kind selects the table row with
 * texts and shortcut, and tells the manager whether to invert the selection.
 */
#include "plot/actions/actiondeletemarker.h"

#include "base/app/shortcutregistry.h"
#include "plot/actions/markercommandsupport.h"
#include "plot/markers/plottablemarkermanager.h"

namespace Zv::Plot {

namespace {

const MarkerCommands::Variant &deleteMarkerVariant(qint32 kind)
{
    static const MarkerCommands::Variant variants[] = {
            {5289, QT_TRANSLATE_NOOP("ActionDeleteMarker", "&Delete Marker"),
             QT_TRANSLATE_NOOP("ActionDeleteMarker", "Delete selected markers"),
             Base::App::DefaultShortcuts::deleteItem[4]},
            {5290, QT_TRANSLATE_NOOP("ActionDeleteMarker", "Delete &Other Markers"),
             QT_TRANSLATE_NOOP("ActionDeleteMarker", "Delete all but the selected markers"),
             nullptr},
    };
    // Any kind other than 1 falls back to the first row, so the index stays within the table.
    return variants[kind == 1 ? 1 : 0];
}

} // namespace

ActionDeleteMarker::ActionDeleteMarker(int id, qint32 variant, Base::App::MainWindow *window)
    : ActionSelectedDataInteraction(id, window, window)
    , kind(variant)
{ }

// Selection only: the data view is not consulted.
bool ActionDeleteMarker::checkEnabled()
{
    return kind == 1 || !markerSelection().empty();
}

QString ActionDeleteMarker::determineEnableOrDisabledReason(bool enabled)
{
    // Only an empty selection with a kind other than 1 disables the command, so no other reason is
    // needed.
    return enabled ? QString() : QStringLiteral("No markers selected");
}

QString ActionDeleteMarker::text() const
{
    return MarkerCommands::translated("ActionDeleteMarker", deleteMarkerVariant(kind).text);
}

QString ActionDeleteMarker::description() const
{
    return MarkerCommands::translated("ActionDeleteMarker", deleteMarkerVariant(kind).description);
}

QKeySequence ActionDeleteMarker::defaultShortcut() const
{
    return MarkerCommands::sequence(deleteMarkerVariant(kind).shortcut);
}

void ActionDeleteMarker::onTriggered()
{
    // As checkEnabled ignores the data view, there may be none to act on; the command then does
    // nothing.
    if (MarkerManager *markers = MarkerCommands::markerManagerOf(dataView()))
        markers->plottableMarkers().deleteMarkers(markerSelection(), kind == 1);
}

} // namespace Zv::Plot
