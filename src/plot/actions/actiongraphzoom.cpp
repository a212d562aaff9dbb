/*
 * Runs four zoom commands from one class: kind picks a table row for the text, description and
 * shortcut, and is cast to the zoom direction given to the data view. Nothing is cached, so a kind
 * assigned after construction takes effect at the next query. The rows have to stay in the order
 * of the values of Types::ZoomDirection.
 */
#include "plot/actions/actiongraphzoom.h"

#include "base/app/shortcutregistry.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"

#include <QCoreApplication>

namespace Zv::Plot {

namespace {

struct ZoomVariant
{
    const char *text;
    const char *description;
    // Points at the shortcut constant itself, hence the extra dereference in defaultShortcut().
    const char *const *shortcut;
};

const ZoomVariant &zoomVariant(int kind)
{
    using namespace Base::App::DefaultShortcuts;
    static const ZoomVariant variants[] = {
            {QT_TRANSLATE_NOOP("ActionGraphZoom", "Zoom In &Horizontal"),
             QT_TRANSLATE_NOOP("ActionGraphZoom", "The selected axes of the current data view "
                                                  "are horizontally zoomed in"),
             &zoomInHorizontal},
            {QT_TRANSLATE_NOOP("ActionGraphZoom", "Zoom Out H&orizontal"),
             QT_TRANSLATE_NOOP("ActionGraphZoom", "The selected axes of the current data view "
                                                  "are horizontally zoomed out"),
             &zoomOutHorizontal},
            {QT_TRANSLATE_NOOP("ActionGraphZoom", "Zoom In &Vertical"),
             QT_TRANSLATE_NOOP("ActionGraphZoom", "The selected axes of the current data view "
                                                  "are vertically zoomed in"),
             &zoomInVertical},
            {QT_TRANSLATE_NOOP("ActionGraphZoom", "Zoom Out V&ertical"),
             QT_TRANSLATE_NOOP("ActionGraphZoom", "The selected axes of the current data view "
                                                  "are vertically zoomed out"),
             &zoomOutVertical},
    };
    // Kinds out of range use row 0, so -1 and 4 both give the texts of the horizontal zoom in. The
    // table is static, which keeps the returned reference valid.
    return variants[kind >= 0 && kind < 4 ? kind : 0];
}

} // namespace

ActionGraphZoom::ActionGraphZoom(int id, Base::App::MainWindow *window)
    : ActionGraphInteraction(id, window, window)
{ }

QString ActionGraphZoom::text() const
{
    // The table holds source texts; translating at each call lets the result follow the installed
    // translator. The context must equal the one in the QT_TRANSLATE_NOOP markers, or the lookup
    // finds nothing.
    return QCoreApplication::translate("ActionGraphZoom", zoomVariant(kind).text);
}

QString ActionGraphZoom::description() const
{
    return QCoreApplication::translate("ActionGraphZoom", zoomVariant(kind).description);
}

QKeySequence ActionGraphZoom::defaultShortcut() const
{
    return QKeySequence(QString::fromLatin1(*zoomVariant(kind).shortcut));
}

void ActionGraphZoom::onTriggered()
{
    if (DataView *view = dataView())
        view->zoom(Types::ZoomDirection(kind));
}

} // namespace Zv::Plot
