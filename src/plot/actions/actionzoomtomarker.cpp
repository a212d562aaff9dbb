/*
 * Moves the view to selected markers, either zooming to the range between two or centring on one.
 * The kind picks the menu entry, the plot method and the wording of the requirement. Enabling is
 * deliberately loose, and the plot's return value decides at trigger time whether the selection
 * fitted.
 */
#include "plot/actions/actionzoomtomarker.h"

#include "base/app/shortcutregistry.h"
#include "plot/actions/markercommandsupport.h"

namespace Zv::Plot {

namespace {

const MarkerCommands::Variant &zoomToMarkerVariant(qint32 kind)
{
    static const MarkerCommands::Variant variants[] = {
            {5293, QT_TRANSLATE_NOOP("ActionZoomToMarker", "&Zoom to Markers"),
             QT_TRANSLATE_NOOP("ActionZoomToMarker",
                               "Zoom the view to a range specified by a begin and end marker"),
             Base::App::DefaultShortcuts::zoomToMarker[0]},
            {5294, QT_TRANSLATE_NOOP("ActionZoomToMarker", "&Center on Marker"),
             QT_TRANSLATE_NOOP("ActionZoomToMarker",
                               "Pan the view so that the selected marker is in the center"),
             Base::App::DefaultShortcuts::zoomToMarker[1]},
    };
    // Kind 1 picks the second entry and any other value the first, so the index stays inside the
    // table.
    return variants[kind == 1 ? 1 : 0];
}

// Serves as the reason for a disabled command and as the last line of the failure message.
QString zoomToMarkerNeed(qint32 kind)
{
    return kind == 1 ? QStringLiteral("Exactly one selected marker required")
                     : QStringLiteral("Exactly two selected markers required");
}

} // namespace

ActionZoomToMarker::ActionZoomToMarker(int id, qint32 variant, Base::App::MainWindow *window)
    : ActionSelectedDataInteraction(id, window, window)
    , kind(variant)
{ }

bool ActionZoomToMarker::checkEnabled()
{
    // Three selected markers enable both kinds although neither can use them; the trigger then
    // reports the failure.
    return !markerSelection().empty();
}

QString ActionZoomToMarker::determineEnableOrDisabledReason(bool enabled)
{
    return enabled ? QString() : zoomToMarkerNeed(kind);
}

QString ActionZoomToMarker::text() const
{
    // The context string must match the one in QT_TRANSLATE_NOOP, or the lookup finds no
    // translation.
    return MarkerCommands::translated("ActionZoomToMarker", zoomToMarkerVariant(kind).text);
}

QString ActionZoomToMarker::description() const
{
    return MarkerCommands::translated("ActionZoomToMarker", zoomToMarkerVariant(kind).description);
}

QKeySequence ActionZoomToMarker::defaultShortcut() const
{
    return MarkerCommands::sequence(zoomToMarkerVariant(kind).shortcut);
}

void ActionZoomToMarker::onTriggered()
{
    Plot *plot = MarkerCommands::plotOf(dataView());
    // Without a plot the command ends silently, with no failure message.
    if (!plot)
        return;
    const bool done = kind == 1 ? plot->centerOnMarker(markerSelection())
                                : plot->zoomToMarkers(markerSelection());
    if (!done)
        MarkerCommands::ask(mainWindow(), QMessageBox::Warning,
                            QStringLiteral("Zoom to Marker Failed"),
                            QStringLiteral("Unable to perform operation.\nPlease check marker "
                                           "selection.\n%1")
                                    .arg(zoomToMarkerNeed(kind)));
}

} // namespace Zv::Plot
