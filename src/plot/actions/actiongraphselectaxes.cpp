/*
 * Offers six commands that select or deselect axes, one for each value of kind. Signals of the
 * data view lead to refreshAxes(), which splits the plot's axes into selected and unselected sets.
 * target() picks one of these sets and narrows it by direction. Both the enabled check and the
 * trigger use that result, so a command is enabled only when its own target holds an axis.
 */
#include "plot/actions/actiongraphselectaxes.h"

#include "base/app/shortcutregistry.h"
#include "plot/actions/actionselectionrules.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/plot.h"

#include <QCoreApplication>

namespace Zv::Plot {

namespace {

struct SelectAxesVariant
{
    const char *text;
    const char *description;
    // Shown untranslated, unlike the two texts above, and used when the base check passes but
    // target() is empty.
    const char *reason;
};

// The rows follow the arithmetic of target(): 0 to 2 select, 3 to 5 deselect, and within each
// triple the order is all, horizontal, vertical.
const SelectAxesVariant &selectAxesVariant(int kind)
{
    static const SelectAxesVariant variants[] = {
            {QT_TRANSLATE_NOOP("ActionGraphSelectAxes", "Select &All Axes"),
             QT_TRANSLATE_NOOP("ActionGraphSelectAxes", "Select all axes"), "No axes to select"},
            {QT_TRANSLATE_NOOP("ActionGraphSelectAxes", "Select all &Horizontal Axes"),
             QT_TRANSLATE_NOOP("ActionGraphSelectAxes", "Select all horizontal axes"),
             "No horizontal axes to select"},
            {QT_TRANSLATE_NOOP("ActionGraphSelectAxes", "Select all &Vertical Axes"),
             QT_TRANSLATE_NOOP("ActionGraphSelectAxes", "Select all vertical axes"),
             "No vertical axes to select"},
            {QT_TRANSLATE_NOOP("ActionGraphSelectAxes", "Deselect &All Axes"),
             QT_TRANSLATE_NOOP("ActionGraphSelectAxes", "Deselect all axes"),
             "No axes to deselect"},
            {QT_TRANSLATE_NOOP("ActionGraphSelectAxes", "Deselect all &Horizontal Axes"),
             QT_TRANSLATE_NOOP("ActionGraphSelectAxes", "Deselect all horizontal axes"),
             "No horizontal axes to deselect"},
            {QT_TRANSLATE_NOOP("ActionGraphSelectAxes", "Deselect all &Vertical Axes"),
             QT_TRANSLATE_NOOP("ActionGraphSelectAxes", "Deselect all vertical axes"),
             "No vertical axes to deselect"},
    };
    return variants[kind >= 0 && kind < 6 ? kind : 0];
}

} // namespace

ActionGraphSelectAxes::ActionGraphSelectAxes(int id, Base::App::MainWindow *window)
    : ActionGraphInteraction(id, window, window)
{ }

AxisSelection ActionGraphSelectAxes::target() const
{
    // Example: kind 4 is not below 3, so the selected set is taken, and 4 % 3 = 1 keeps its
    // horizontal axes.
    const AxisSelection &axes = kind < 3 ? m_unselectedAxes : m_selectedAxes;
    switch (kind % 3) {
    case 1:
        return SelectionRules::axesOfDirection(axes, Types::AxisDirection::Horizontal);
    case 2:
        return SelectionRules::axesOfDirection(axes, Types::AxisDirection::Vertical);
    default:
        return axes;
    }
}

bool ActionGraphSelectAxes::checkEnabled()
{
    return ActionGraphInteraction::checkEnabled() && SelectionRules::anyAxes(target());
}

QString ActionGraphSelectAxes::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    // A hidden plot is reported before a lack of axes, because the row's own reason makes sense
    // only once the base check passes.
    if (!ActionGraphInteraction::checkEnabled())
        return ActionGraphInteraction::determineEnableOrDisabledReason(false);
    return QString::fromLatin1(selectAxesVariant(kind).reason);
}

QString ActionGraphSelectAxes::text() const
{
    return QCoreApplication::translate("ActionGraphSelectAxes", selectAxesVariant(kind).text);
}

QString ActionGraphSelectAxes::description() const
{
    return QCoreApplication::translate("ActionGraphSelectAxes",
                                       selectAxesVariant(kind).description);
}

QKeySequence ActionGraphSelectAxes::defaultShortcut() const
{
    return QKeySequence(QString::fromLatin1(
            Base::App::DefaultShortcuts::selectAxes[kind >= 0 && kind < 6 ? kind : 0]));
}

// Rebuilds the three sets. Without a data view they keep their former content; with a view but no
// plot, the plot's axes and the unselected ones become empty while the selection is still taken
// from the view.
void ActionGraphSelectAxes::refreshAxes()
{
    DataView *view = dataView();
    if (view) {
        Plot *plot = view->plot();
        m_plotAxes = plot ? plot->allAxes() : AxisSelection();
        m_selectedAxes = view->axisSelection();
        // The loop only inserts, so ids from the previous state would linger without this.
        m_unselectedAxes.clear();
        for (const auto &[direction, ids] : m_plotAxes) {
            const auto selected = m_selectedAxes.find(direction);
            for (const Types::AxisID id : ids) {
                // A direction missing from the selection has no selected axes, so all its ids
                // count as unselected; testing for end() first also keeps the iterator from being
                // dereferenced. With axes A, B and C in one direction and B selected, A and C are
                // inserted.
                if (selected == m_selectedAxes.end() || !selected->second.count(id))
                    m_unselectedAxes[direction].insert(id);
            }
        }
    }
    handleEnabledCheckerUpdateRequired();
}

void ActionGraphSelectAxes::onTriggered()
{
    DataView *view = dataView();
    if (!view)
        return;
    // target() returns a copy. This matters because a selection change signal runs refreshAxes(),
    // which rewrites the member sets.
    view->selectAxes(target(), kind < 3);
}

void ActionGraphSelectAxes::connectDataView(DataView *view)
{
    ActionGraphInteraction::connectDataView(view);
    // The assignment overwrites older handles without disconnecting them, so disconnectDataView()
    // has to run before another view is connected.
    m_axisConnections = {
            connect(view, &DataView::axesChanged, this, &ActionGraphSelectAxes::refreshAxes),
            connect(view, &DataView::axisSelectionChanged, this,
                    &ActionGraphSelectAxes::refreshAxes)};
}

void ActionGraphSelectAxes::disconnectDataView(DataView *view)
{
    for (const QMetaObject::Connection &connection : m_axisConnections)
        disconnect(connection);
    m_axisConnections.clear();
    ActionGraphInteraction::disconnectDataView(view);
}

void ActionGraphSelectAxes::dataViewChanged(DataView *previous, DataView *next)
{
    ActionGraphInteraction::dataViewChanged(previous, next);
    // The signals report later changes only, so the current axes of the new view are read here.
    refreshAxes();
}

} // namespace Zv::Plot
