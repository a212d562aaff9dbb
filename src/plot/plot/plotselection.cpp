// The plot's selections of plots (each change reported once) and of axes, the visibility of
// axes and plots, visible-range resets, the highlight states of plots and their integer settings.

#include "plot/plot/plot.h"

#include "plot/axes/axis.h"
#include "plot/axes/axisscaler.h"
#include "plot/plot/plotlayers.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/plot/sourcedisplayname.h"

#include <utility>

namespace Zv::Plot {

namespace {

// A direction missing from the map and an ID missing from its set both mean not selected, so an
// empty selection names no axis.
bool selectionNames(const AxisSelection &selection, Types::AxisDirection direction, Types::AxisID id)
{
    const auto it = selection.find(direction);
    return it != selection.end() && it->second.count(id) > 0;
}

// "Group: g, X: x, Y: y", how messages name a plot.
QString plotText(Types::PlottableGroupID group, const Types::PlottableID &id)
{
    return QStringLiteral("Group: ") + QString::number(group.value()) + QStringLiteral(", X: ")
            + sourceDisplayName(id.horizontal) + QStringLiteral(", Y: ") + sourceDisplayName(id.vertical);
}

// Calls single for every (group, plot) of the selection in order; true when the selection was
// not empty and every call succeeded.
template<typename Single>
bool forEachPlot(const PlottableSelection &selection, Single single)
{
    // Tells an empty selection from a full success: with no targets all stays true, yet the result
    // must be false.
    bool any = false;
    bool all = true;
    // A copy: the calls may change the plot's own selections, which may be the argument.
    const PlottableSelection targets = selection;
    for (const auto &[group, ids] : targets)
        for (const Types::PlottableID &id : ids) {
            any = true;
            // The call stands left of && so that it also runs after an earlier plot failed; the
            // other way round, the first failure would skip all later plots.
            all = single(group, id) && all;
        }
    return any && all;
}

// Adds the plots of items to into, and takes them out of against where they were there: a plot
// selected and deselected again within one change is no change.
void addPlotsTo(PlottableSelection &into, PlottableSelection &against,
                Types::PlottableGroupID group, const PlottableIDSet &items)
{
    for (const Types::PlottableID &plottable : items) {
        // Looked up anew for each plot, because erasing the emptied group below invalidates the
        // iterator.
        const auto other = against.find(group);
        if (other != against.end() && other->second.erase(plottable)) {
            // Dropping the emptied group lets empty() on the whole map tell whether any plot
            // changed, which setPlottableSelection relies on.
            if (other->second.empty())
                against.erase(other);
            continue;
        }
        into[group].insert(plottable);
    }
}

} // namespace

// Makes the selection of all groups equal to the given one. A group it does not name gets an empty
// set and so loses its selected plots; an ID without a group is ignored, as the loop runs over
// m_groups.
void Plot::setPlottableSelection(PlottableSelection selection)
{
    // A call that arrives while a change is being applied or reported, say from a receiver of
    // plottableSelectionChanged, has no effect.
    if (m_selectionGuard)
        return;
    m_selectionGuard = true;
    // The groups report one by one; the change goes out once, as a whole, still under the guard.
    m_collectedSelection.emplace();
    {
        // The selected plots' layers go on top in one reorder, before the change goes out.
        const PlotLayers::RaiseBatch raises(m_layers.get());
        const PlottableIDSet none;
        for (const auto &[id, group] : m_groups) {
            const auto wanted = selection.find(id);
            group->setPlottableSelection(wanted == selection.end() ? none : wanted->second);
        }
    }
    // Taken out and reset before the signal, so that a group's report arriving while receivers run
    // goes out by itself instead of joining a change already being sent.
    const SelectionChange change = std::move(*m_collectedSelection);
    m_collectedSelection.reset();
    if (!change.first.empty() || !change.second.empty())
        emit plottableSelectionChanged(change.first, change.second);
    m_selectionGuard = false;
}

// Keeps m_selectedPlottables in step with the groups and passes on real differences alone: a plot
// reported as selected that is already recorded, or as deselected that is not, is dropped. During
// setPlottableSelection the differences are collected, otherwise they are emitted at once.
void Plot::onPlottableGroupPlottableSelectionChanged(PlottableGroup &group, PlottableIDSet selected,
                                                     PlottableIDSet deselected)
{
    const Types::PlottableGroupID id = group.id();
    PlottableIDSet newlySelected;
    PlottableIDSet newlyDeselected;
    for (const Types::PlottableID &plottable : selected)
        if (m_selectedPlottables[id].insert(plottable).second)
            newlySelected.insert(plottable);
    for (const Types::PlottableID &plottable : deselected) {
        const auto it = m_selectedPlottables.find(id);
        if (it != m_selectedPlottables.end() && it->second.erase(plottable))
            newlyDeselected.insert(plottable);
    }
    // The map keeps no group without selected plots; the loops above can leave an empty set
    // behind.
    const auto it = m_selectedPlottables.find(id);
    if (it != m_selectedPlottables.end() && it->second.empty())
        m_selectedPlottables.erase(it);
    if (newlySelected.empty() && newlyDeselected.empty())
        return;
    if (m_collectedSelection) {
        // The two calls mirror each other. A plot deselected by one report and selected by a later
        // one is taken out of second and not added to first.
        addPlotsTo(m_collectedSelection->first, m_collectedSelection->second, id, newlySelected);
        addPlotsTo(m_collectedSelection->second, m_collectedSelection->first, id, newlyDeselected);
        return;
    }
    // A group is entered only with a non-empty set, so receivers find no group without plots in
    // either map.
    PlottableSelection on;
    PlottableSelection off;
    if (!newlySelected.empty())
        on[id] = std::move(newlySelected);
    if (!newlyDeselected.empty())
        off[id] = std::move(newlyDeselected);
    emit plottableSelectionChanged(on, off);
}

// Runs over the axes that exist, so an axis the selection does not name is deselected and an ID
// without an axis is ignored.
void Plot::setAxisSelection(AxisSelection selection)
{
    // Copies of the identifiers: reports of the axes may change the axis maps.
    const AxisSelection present = allAxes();
    for (const auto &[direction, ids] : present)
        for (const Types::AxisID id : ids) {
            Axis *axis = findAxis(id, direction);
            const bool wanted = selectionNames(selection, direction, id);
            if (axis && axis->isSelected() != wanted)
                axis->setSelected(wanted);
        }
}

// An empty selection means all axes. The given scaler goes before the axis's own default one; with
// neither, the axis gets a default-constructed range.
void Plot::resetVisibleRange(const AxisSelection &selection, const AxisScaler *scaler)
{
    const AxisSelection targets = selection.empty() ? allAxes() : selection;
    for (const auto &[direction, ids] : targets)
        for (const Types::AxisID id : ids) {
            Axis *axis = findAxis(id, direction);
            if (!axis)
                continue;
            const AxisScaler *use = scaler ? scaler : axis->defaultScaler();
            axis->setVisibleRange(use ? use->scale(*axis) : Range());
        }
}

// True only if the plot's visibility changed. Hiding a hidden plot or showing a shown one adds a
// message; an unknown plot or request gives false without one.
bool Plot::setPlottableVisibility(Types::PlottableGroupID group,
                                  const Types::PlottableID &plottable, qint32 request,
                                  ErrorList &errors)
{
    Plottable *plot = findPlottable(group, plottable);
    if (!plot)
        return false;
    const bool visible = plot->isVisible();
    switch (request) {
    case HideRequest:
        if (visible)
            return plot->setVisible(false);
        errors.push_back(QStringLiteral("Failed to hide plot: ") + plotText(group, plottable)
                         + QStringLiteral(". Plot is already hidden."));
        return false;
    case ShowRequest:
        if (!visible)
            return plot->setVisible(true);
        errors.push_back(QStringLiteral("Failed to show plot: ") + plotText(group, plottable)
                         + QStringLiteral(". Plot is already shown."));
        return false;
    case ToggleRequest:
        return plot->setVisible(!visible);
    default:
        return false;
    }
}

// Every plot is tried. Hiding three plots of which one is already hidden hides the other two, adds
// one message and returns false.
bool Plot::setPlottablesVisibility(const PlottableSelection &selection, qint32 request,
                                   ErrorList &errors)
{
    return forEachPlot(selection, [&](Types::PlottableGroupID group, const Types::PlottableID &id) {
        return setPlottableVisibility(group, id, request, errors);
    });
}

// Tries to set the state first. If the plot refuses, the request either falls back to toggling its
// highlight as a whole, when toggle is set, or is reported as already fulfilled.
bool Plot::setPlottableHighlightState(Types::PlottableGroupID group,
                                      const Types::PlottableID &plottable,
                                      Types::PlottableHighlightState state, bool on, bool toggle,
                                      ErrorList &errors)
{
    Plottable *plot = findPlottable(group, plottable);
    if (!plot)
        return false;
    if (plot->setHighlightState(state, on, toggle))
        return true;
    if (!toggle) {
        errors.push_back(QStringLiteral("Failed to change highlight state to ")
                         + Types::toString(state) + QStringLiteral(". Plot: ")
                         + plotText(group, plottable)
                         + QStringLiteral(". Plot already has this highlight state."));
        return false;
    }
    if (plot->toggleHighlight())
        return true;
    errors.push_back(QStringLiteral("Failed to toggle highlight state of plot: ")
                     + plotText(group, plottable));
    return false;
}

bool Plot::setPlottablesHighlightState(const PlottableSelection &selection,
                                       Types::PlottableHighlightState state, bool on, bool toggle,
                                       ErrorList &errors)
{
    return forEachPlot(selection, [&](Types::PlottableGroupID group, const Types::PlottableID &id) {
        return setPlottableHighlightState(group, id, state, on, toggle, errors);
    });
}

// Stores an integer setting and redraws just what depends on it. False for an unknown plot,
// another setting, a value that is no integer, or one equal to the present value.
bool Plot::setPlottableSetting(Types::PlottableGroupID group, const Types::PlottableID &plottable,
                               Types::PlottableSettingId id, const QVariant &value)
{
    Plottable *plot = findPlottable(group, plottable);
    if (!plot || !value.isValid())
        return false;
    if (id != Types::PlottableSettingId::FillAlpha && id != Types::PlottableSettingId::LineWidth)
        return false;
    bool converted = false;
    const int number = value.toInt(&converted);
    if (!converted)
        return false;
    if (id == Types::PlottableSettingId::FillAlpha) {
        if (number == plot->fillAlpha())
            return false;
        plot->setFillAlpha(number);
        // The brush comes first, because the decorator then copies it.
        plot->updateBrush();
        plot->updateDecoratorBrush();
    } else {
        if (number == plot->lineWidth())
            return false;
        plot->setLineWidth(number);
        plot->refreshLineStyle();
    }
    // Sent on the plot's own signal with the converted integer, so a text value such as "12"
    // reaches receivers as the number 12.
    emit plot->plottableSettingChanged(id, QVariant(number));
    return true;
}

// An unchanged value counts as a failure: setting width 3 on two plots, one of which already has
// it, changes the other and returns false.
bool Plot::setPlottablesSetting(const PlottableSelection &selection, Types::PlottableSettingId id,
                                const QVariant &value)
{
    return forEachPlot(selection, [&](Types::PlottableGroupID group, const Types::PlottableID &p) {
        return setPlottableSetting(group, p, id, value);
    });
}

// An invalid QVariant stands for an unknown plot or setting; setPlottableSetting refuses such a
// value when it is handed back.
QVariant Plot::plottableSetting(Types::PlottableGroupID group, const Types::PlottableID &plottable,
                                Types::PlottableSettingId id) const
{
    const Plottable *plot = findPlottable(group, plottable);
    if (!plot)
        return QVariant();
    switch (id) {
    case Types::PlottableSettingId::FillAlpha:
        return QVariant(plot->fillAlpha());
    case Types::PlottableSettingId::LineWidth:
        return QVariant(plot->lineWidth());
    }
    return QVariant();
}

} // namespace Zv::Plot
