/*
 * Runs six visibility commands on the axes of one plot from a single class, with kind choosing the
 * text, the enable rule and the effect. A trigger copies the axis selection, goes through one of
 * the virtual methods to setVisibility() and then refreshes m_hiddenAxes. That copy also follows
 * the view's visibility signal and a change of view, and a difference in it asks for a new enabled
 * check. checkEnabled() and the reason for a disabled command both rest on selectionProblem(),
 * where an empty string means that nothing stands in the way.
 */
#include "plot/actions/actionshowhideaxes.h"

#include "plot/actions/actionselectionrules.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/plot.h"

#include <QCoreApplication>

namespace Zv::Plot {

namespace {

struct ShowHideAxesVariant
{
    const char *text;
    const char *description;
};

// The position in the table is the kind, so the order of the entries must not change. A kind
// outside 0 to 5, such as 6 or -1, gets entry 0, "&Hide Axes".
const ShowHideAxesVariant &showHideAxesVariant(int kind)
{
    static const ShowHideAxesVariant variants[] = {
            {QT_TRANSLATE_NOOP("ActionShowHideAxes", "&Hide Axes"),
             QT_TRANSLATE_NOOP("ActionShowHideAxes", "Hide the selected axes")},
            {QT_TRANSLATE_NOOP("ActionShowHideAxes", "Hide &Other Axes"),
             QT_TRANSLATE_NOOP("ActionShowHideAxes", "Hide all but the selected axes")},
            {QT_TRANSLATE_NOOP("ActionShowHideAxes", "&Show Axes"),
             QT_TRANSLATE_NOOP("ActionShowHideAxes", "Show the selected axes")},
            {QT_TRANSLATE_NOOP("ActionShowHideAxes", "Show O&ther Axes"),
             QT_TRANSLATE_NOOP("ActionShowHideAxes", "Show all but the selected axes")},
            {QT_TRANSLATE_NOOP("ActionShowHideAxes", "Show &All Axes"),
             QT_TRANSLATE_NOOP("ActionShowHideAxes", "Show all axes")},
            {QT_TRANSLATE_NOOP("ActionShowHideAxes", "Hide A&ll Axes"),
             QT_TRANSLATE_NOOP("ActionShowHideAxes", "Hide all axes")},
    };
    return variants[kind >= 0 && kind < 6 ? kind : 0];
}

} // namespace

ActionShowHideAxes::ActionShowHideAxes(int id, Base::App::MainWindow *window)
    : ActionSelectedDataInteraction(id, window, window)
{ }

QString ActionShowHideAxes::selectionProblem() const
{
    if (kind <= 3)
        return SelectionRules::anyAxes(axisSelection()) ? QString()
                                                        : QStringLiteral("No axes selected");
    if (kind == 4)
        return SelectionRules::anyAxes(m_hiddenAxes) ? QString()
                                                     : QStringLiteral("No hidden axes");
    // Some axis of the plot is not hidden.
    DataView *view = dataView();
    const Plot *plot = view ? view->plot() : nullptr;
    if (plot) {
        for (const auto &[direction, ids] : plot->allAxes()) {
            const auto hidden = m_hiddenAxes.find(direction);
            for (const Types::AxisID id : ids) {
                // An axis counts as visible when its direction has no entry in the copy or its id
                // is not in that entry. With axes 1 and 2 in a direction and only 1 hidden, the
                // loop stops at 2 and reports no problem.
                if (hidden == m_hiddenAxes.end() || !hidden->second.count(id))
                    return QString();
            }
        }
    }
    return QStringLiteral("No visible axes");
}

bool ActionShowHideAxes::checkEnabled()
{
    // Showing every axis needs only hidden axes.
    if (kind == 4)
        return selectionProblem().isEmpty();
    return ActionSelectedDataInteraction::checkEnabled() && selectionProblem().isEmpty();
}

QString ActionShowHideAxes::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    // The base class's reason comes first; the selection text is given only when the base check
    // passes.
    if (!ActionSelectedDataInteraction::checkEnabled())
        return ActionSelectedDataInteraction::determineEnableOrDisabledReason(false);
    return selectionProblem();
}

QString ActionShowHideAxes::text() const
{
    return QCoreApplication::translate("ActionShowHideAxes", showHideAxesVariant(kind).text);
}

QString ActionShowHideAxes::description() const
{
    return QCoreApplication::translate("ActionShowHideAxes",
                                       showHideAxesVariant(kind).description);
}

QKeySequence ActionShowHideAxes::defaultShortcut() const
{
    return QKeySequence();
}

// With others set, the change applies to the axes that are not in the given selection. A view
// without a plot makes this a no-op.
void ActionShowHideAxes::setVisibility(const AxisSelection &axes, bool visible, bool others)
{
    DataView *view = dataView();
    if (Plot *plot = view ? view->plot() : nullptr)
        plot->setAxesVisibility(axes, visible, others);
}

void ActionShowHideAxes::hideAxes(const AxisSelection &axes)
{
    setVisibility(axes, false, false);
}

void ActionShowHideAxes::hideOtherAxes(const AxisSelection &axes)
{
    setVisibility(axes, false, true);
}

void ActionShowHideAxes::showAxes(const AxisSelection &axes)
{
    setVisibility(axes, true, false);
}

void ActionShowHideAxes::showOtherAxes(const AxisSelection &axes)
{
    setVisibility(axes, true, true);
}

void ActionShowHideAxes::showAllAxes()
{
    // Nothing is excluded by an empty selection, so "all others" comes out as all axes.
    setVisibility(AxisSelection(), true, true);
}

void ActionShowHideAxes::hideAllAxes()
{
    setVisibility(AxisSelection(), false, true);
}

void ActionShowHideAxes::onTriggered()
{
    // A copy: hiding axes may change the selection.
    const AxisSelection axes = axisSelection();
    switch (kind) {
    case 0:
        hideAxes(axes);
        break;
    case 1:
        hideOtherAxes(axes);
        break;
    case 2:
        showAxes(axes);
        break;
    case 3:
        showOtherAxes(axes);
        break;
    case 4:
        showAllAxes();
        break;
    case 5:
        hideAllAxes();
        break;
    default:
        break;
    }
    // If the view's signal has already refreshed the copy during the switch, this call finds it
    // equal and returns early.
    updateHiddenAxes();
}

void ActionShowHideAxes::updateHiddenAxes()
{
    DataView *view = dataView();
    const Plot *plot = view ? view->plot() : nullptr;
    if (!plot)
        return;
    AxisSelection hidden;
    for (const auto &[direction, ids] : plot->hiddenAxes()) {
        // Directions without hidden axes are dropped, so a plot that reports an empty set for a
        // direction compares equal to a copy without that direction.
        if (!ids.empty())
            hidden[direction] = ids;
    }
    if (hidden == m_hiddenAxes)
        return;
    // The copy must be stored before the update is requested, because checkEnabled() reads it.
    m_hiddenAxes = hidden;
    handleEnabledCheckerUpdateRequired();
}

void ActionShowHideAxes::connectDataView(DataView *view)
{
    ActionSelectedDataInteraction::connectDataView(view);
    m_visibilityConnection = connect(view, &DataView::axisVisibilityChanged, this,
                                     &ActionShowHideAxes::updateHiddenAxes);
}

void ActionShowHideAxes::disconnectDataView(DataView *view)
{
    disconnect(m_visibilityConnection);
    ActionSelectedDataInteraction::disconnectDataView(view);
}

void ActionShowHideAxes::dataViewChanged(DataView *previous, DataView *next)
{
    ActionSelectedDataInteraction::dataViewChanged(previous, next);
    updateHiddenAxes();
}

} // namespace Zv::Plot
