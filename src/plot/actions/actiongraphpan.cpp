/*
 * Turns one action class into four pan commands by looking up kind in a table of texts and
 * shortcuts. The getters read the table on every call, so kind may still be set after
 * construction. Triggering casts the same number to a pan direction and hands it to the data view,
 * so the table rows and the values of Types::PanDirection need the same order.
 */
#include "plot/actions/actiongraphpan.h"

#include "base/app/shortcutregistry.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"

#include <QCoreApplication>

namespace Zv::Plot {

namespace {

struct PanVariant
{
    const char *text;
    const char *description;
    // Address of the shortcut constant rather than its text, so defaultShortcut() dereferences it
    // once more.
    const char *const *shortcut;
};

const PanVariant &panVariant(int kind)
{
    using namespace Base::App::DefaultShortcuts;
    static const PanVariant variants[] = {
            {QT_TRANSLATE_NOOP("ActionGraphPan", "Pan &Left"),
             QT_TRANSLATE_NOOP("ActionGraphPan",
                               "Pan the selected axes of the current data view to the left"),
             &panLeft},
            {QT_TRANSLATE_NOOP("ActionGraphPan", "Pan &Right"),
             QT_TRANSLATE_NOOP("ActionGraphPan",
                               "Pan the selected axes of the current data view to the right"),
             &panRight},
            {QT_TRANSLATE_NOOP("ActionGraphPan", "Pan &Up"),
             QT_TRANSLATE_NOOP("ActionGraphPan",
                               "Pan the selected axes of the current data view upwards"),
             &panUp},
            {QT_TRANSLATE_NOOP("ActionGraphPan", "Pan &Down"),
             QT_TRANSLATE_NOOP("ActionGraphPan",
                               "Pan the selected axes of the current data view downwards"),
             &panDown},
    };
    // A kind outside 0 to 3 falls back to the first row: kind 4, for instance, yields "Pan &Left".
    return variants[kind >= 0 && kind < 4 ? kind : 0];
}

} // namespace

ActionGraphPan::ActionGraphPan(int id, Base::App::MainWindow *window)
    : ActionGraphInteraction(id, window, window)
{ }

QString ActionGraphPan::text() const
{
    return QCoreApplication::translate("ActionGraphPan", panVariant(kind).text);
}

QString ActionGraphPan::description() const
{
    return QCoreApplication::translate("ActionGraphPan", panVariant(kind).description);
}

QKeySequence ActionGraphPan::defaultShortcut() const
{
    return QKeySequence(QString::fromLatin1(*panVariant(kind).shortcut));
}

void ActionGraphPan::onTriggered()
{
    // Without a current data view the trigger does nothing.
    if (DataView *view = dataView())
        view->pan(Types::PanDirection(kind));
}

} // namespace Zv::Plot
