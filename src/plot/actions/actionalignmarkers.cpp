/*
 * Lines up the selected markers, either by changing the axes or by moving the markers themselves.
 * Two values fixed at construction select the variant: kind separates moving from aligning, and
 * equalizeRange matters for aligning alone. They choose the texts and shortcut from a table and
 * the plot operation to run, whose errors are shown if it fails.
 */
#include "plot/actions/actionalignmarkers.h"

#include "base/app/shortcutregistry.h"
#include "plot/actions/markercommandsupport.h"
#include "plot/plot/operationerrors.h"

namespace Zv::Plot {

namespace {

const MarkerCommands::Variant &alignVariant(qint32 kind, bool equalize)
{
    static const MarkerCommands::Variant variants[] = {
            {5262, QT_TRANSLATE_NOOP("ActionAlignMarkers", "&Align Markers and Equalize Range"),
             QT_TRANSLATE_NOOP("ActionAlignMarkers", "Align selected markers by scrolling the "
                                                     "axes and equalizing the axis ranges."),
             Base::App::DefaultShortcuts::alignMarkers[0]},
            {5263, QT_TRANSLATE_NOOP("ActionAlignMarkers", "Align Markers but &Keep Range"),
             QT_TRANSLATE_NOOP("ActionAlignMarkers", "Align selected markers by scrolling the "
                                                     "axes but keep the axis ranges the same."),
             Base::App::DefaultShortcuts::alignMarkers[1]},
            {5264, QT_TRANSLATE_NOOP("ActionAlignMarkers", "&Move Markers to Marker"),
             QT_TRANSLATE_NOOP("ActionAlignMarkers",
                               "Move selected markers so they are in the same position."),
             Base::App::DefaultShortcuts::alignMarkers[2]},
    };
    // Kind 1 gives the last entry whatever equalize says. For other kinds, true gives the first
    // entry and false the second, so the order of the rows matters.
    return kind == 1 ? variants[2] : variants[equalize ? 0 : 1];
}

} // namespace

ActionAlignMarkers::ActionAlignMarkers(int id, qint32 variant, bool equalize,
                                       Base::App::MainWindow *window)
    : ActionSelectedDataInteraction(id, window, window)
    , kind(variant)
    , equalizeRange(equalize)
{ }

bool ActionAlignMarkers::checkEnabled()
{
    // One marker is enough to enable the command, and the base class's conditions are not asked.
    return !markerSelection().empty();
}

QString ActionAlignMarkers::determineEnableOrDisabledReason(bool enabled)
{
    // An empty selection is the only thing that disables the command, so one reason covers every
    // case.
    return enabled ? QString() : QStringLiteral("No markers selected");
}

QString ActionAlignMarkers::text() const
{
    return MarkerCommands::translated("ActionAlignMarkers", alignVariant(kind, equalizeRange).text);
}

QString ActionAlignMarkers::description() const
{
    return MarkerCommands::translated("ActionAlignMarkers",
                                      alignVariant(kind, equalizeRange).description);
}

QKeySequence ActionAlignMarkers::defaultShortcut() const
{
    // Shortcuts come from the same row as the texts, so a variant cannot show one command's text
    // with another's key.
    return MarkerCommands::sequence(alignVariant(kind, equalizeRange).shortcut);
}

void ActionAlignMarkers::onTriggered()
{
    Plot *plot = MarkerCommands::plotOf(dataView());
    // Since only the selection enables the command, the plot may be absent here; it then ends
    // without a message.
    if (!plot)
        return;
    Plot::ErrorList errors;
    // Both operations report into the same list, and equalizeRange is passed on only when
    // aligning.
    const bool done = kind == 1 ? plot->moveMarkersToMarker(markerSelection(), errors)
                                : plot->alignMarkers(markerSelection(), equalizeRange, errors);
    // The list is shown only on failure; whatever it holds after a success is dropped.
    if (!done)
        showOperationErrors(mainWindow(), QStringLiteral("Plot Operation Failed"), errors);
}

} // namespace Zv::Plot
