/*
 * Deletes the selected connected markers, or all others, through the connected marker manager of
 * the current data view. The kind picks the texts and shortcut from a small table and is passed on
 * as the flag that inverts the selection.
 */
#include "plot/actions/actiondeleteconnectedmarker.h"

#include "base/app/shortcutregistry.h"
#include "plot/actions/markercommandsupport.h"
#include "plot/markers/connectedmarkermanager.h"

namespace Zv::Plot {

namespace {

const MarkerCommands::Variant &deleteConnectedVariant(qint32 kind)
{
    // QT_TRANSLATE_NOOP only marks the texts for extraction; text() and description() have them
    // translated when called.
    static const MarkerCommands::Variant variants[] = {
            {5291, QT_TRANSLATE_NOOP("ActionDeleteConnectedMarker", "&Delete Marker Items"),
             QT_TRANSLATE_NOOP("ActionDeleteConnectedMarker", "Delete selected marker items"),
             Base::App::DefaultShortcuts::deleteItem[5]},
            {5292, QT_TRANSLATE_NOOP("ActionDeleteConnectedMarker", "Delete &Other Marker Items"),
             QT_TRANSLATE_NOOP("ActionDeleteConnectedMarker",
                               "Delete all but the selected marker items"),
             nullptr},
    };
    return variants[kind == 1 ? 1 : 0];
}

} // namespace

ActionDeleteConnectedMarker::ActionDeleteConnectedMarker(int id, qint32 variant,
                                                         Base::App::MainWindow *window)
    : ActionSelectedDataInteraction(id, window, window)
    , kind(variant)
{ }

bool ActionDeleteConnectedMarker::checkEnabled()
{
    // Kind 1 stays enabled with an empty selection, and neither kind looks at the data view.
    return kind == 1 || !connectedMarkerSelection().empty();
}

QString ActionDeleteConnectedMarker::determineEnableOrDisabledReason(bool enabled)
{
    // Kind 1 is never disabled by checkEnabled, so this one reason is enough.
    return enabled ? QString() : QStringLiteral("No marker items selected");
}

QString ActionDeleteConnectedMarker::text() const
{
    return MarkerCommands::translated("ActionDeleteConnectedMarker",
                                      deleteConnectedVariant(kind).text);
}

QString ActionDeleteConnectedMarker::description() const
{
    return MarkerCommands::translated("ActionDeleteConnectedMarker",
                                      deleteConnectedVariant(kind).description);
}

QKeySequence ActionDeleteConnectedMarker::defaultShortcut() const
{
    return MarkerCommands::sequence(deleteConnectedVariant(kind).shortcut);
}

void ActionDeleteConnectedMarker::onTriggered()
{
    // The command can be enabled without a data view, so a null marker manager ends it here with
    // no effect.
    if (MarkerManager *markers = MarkerCommands::markerManagerOf(dataView()))
        markers->connectedMarkers().removeConnectedMarkers(connectedMarkerSelection(), kind == 1);
}

} // namespace Zv::Plot
