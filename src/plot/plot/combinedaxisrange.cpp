/*
 * Merges the axes of one direction into a single set of ranges in the reference axis's
 * coordinates, and spreads a new visible range back over the axes. Change notices only set flags
 * and schedule updateImpl; update then collects the axes again if needed, merges their data and
 * hands the result to setCombinedRanges, which derives the scroll and zoom ranges. Steps that
 * alter a published value set m_changed, and update emits one signal at its end if it is set.
 * setCombinedVisibleRange works the other way and changes the axes, not the stored ranges.
 */
#include "plot/plot/combinedaxisrange.h"

#include "base/util/depthguard.h"
#include "plot/axes/axis.h"
#include "plot/plot/lockedaxesmanager.h"
#include "plot/types/nearlyequal.h"

#include <set>

namespace Zv::Plot {

using Base::Util::DepthGuard;

namespace {

// Compares ids and axis objects, so a new axis under an old id counts as a change. The size check
// comes first because the loop tests only i for the end.
bool sameAxes(const Plot::CombinedAxes &a, const Plot::CombinedAxes &b)
{
    if (a.size() != b.size())
        return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || i->second.data() != j->second.data())
            return false;
    return true;
}

} // namespace

CombinedAxisRange::CombinedAxisRange(Plot &plot, Types::AxisDirection direction)
    : m_plot(plot)
    , m_direction(direction)
    , m_lockedAxes(std::make_unique<LockedAxesManager>(plot, direction))
{
    connect(m_lockedAxes.get(), &LockedAxesManager::lockedAxesChanged, this,
            &CombinedAxisRange::lockedAxesChanged);
}

CombinedAxisRange::~CombinedAxisRange() = default;

void CombinedAxisRange::scheduleUpdate()
{
    // The flag stays set until a running updateImpl has finished, so requests raised by a
    // scheduled update itself are dropped as well.
    if (m_updatePending)
        return;
    m_updatePending = true;
    m_delayedCalls.schedule(0, this, &CombinedAxisRange::updateImpl);
}

void CombinedAxisRange::onAxesChanged()
{
    m_axesDirty = true;
    scheduleUpdate();
}

void CombinedAxisRange::onAxisRemoved(Types::AxisID id)
{
    m_axesDirty = true;
    // setCombinedVisibleRange finds partners by the ids in the locking groups, so the removed id
    // has to leave its group.
    m_lockedAxes->unlockAxis(id);
    scheduleUpdate();
}

// Linear mapping: if from shows 0 to 10 and to shows 100 to 300, the scale is 20 and r = 2 to 5
// becomes 140 to 200. If one of the three ranges is invalid, the result is a default Range.
Range CombinedAxisRange::mapRange(const Range &r, const Axis &from, const Axis &to)
{
    const Range &f = from.visibleRange();
    const Range &t = to.visibleRange();
    if (!f.valid || !t.valid || !r.valid)
        return Range();
    const double scale = t.width() / f.width();
    return Range(t.lower + (r.lower - f.lower) * scale, t.lower + (r.upper - f.lower) * scale);
}

Plot::CombinedAxes CombinedAxisRange::collectAxes() const
{
    AxisIDSet ids;
    const auto selected = m_plot.selectedAxes().find(m_direction);
    // An entry with an empty set counts like no entry: all axes of the direction are taken.
    if (selected != m_plot.selectedAxes().end() && !selected->second.empty())
        ids = selected->second;
    else
        ids = m_plot.axisIDsOfDirection(m_direction);
    Plot::CombinedAxes axes;
    for (const Types::AxisID id : ids)
        if (Axis *axis = m_plot.findAxis(id, m_direction))
            axes.emplace(id, axis);
    return axes;
}

void CombinedAxisRange::setAxes(const Plot::CombinedAxes &axes)
{
    // The same axes again leave m_changed alone, so collecting them anew publishes nothing by
    // itself.
    if (sameAxes(axes, m_axes))
        return;
    m_axes = axes;
    m_changed = true;
}

// Keeps the current reference while it is selected and still the object combined under its id, so
// that the published coordinates do not jump when another axis joins. Otherwise the first combined
// axis takes over.
void CombinedAxisRange::chooseReferenceAxis()
{
    if (m_axes.empty()) {
        m_referenceAxis = nullptr;
        return;
    }
    if (m_referenceAxis && m_referenceAxis->isSelected()) {
        const auto it = m_axes.find(m_referenceAxis->id());
        if (it != m_axes.end() && it->second == m_referenceAxis)
            return;
    }
    m_referenceAxis = m_axes.begin()->second;
}

void CombinedAxisRange::updateImpl()
{
    // A call that arrives from within update is ignored.
    if (m_updateDepth >= 1)
        return;
    // Whatever happens below, the range is idle again afterwards.
    struct Finish
    {
        CombinedAxisRange &range;
        ~Finish()
        {
            range.m_updatePending = false;
            --range.m_updateDepth;
        }
    };
    ++m_updateDepth;
    const Finish finish{*this};
    update();
}

void CombinedAxisRange::update()
{
    if (m_axesDirty) {
        // Cleared before collecting, so that a change during the steps below marks the axes dirty
        // again.
        m_axesDirty = false;
        setAxes(collectAxes());
        chooseReferenceAxis();
        // Clears the bound on every axis of the direction, including those that have just left the
        // combination; the loop further down sets it again for the combined ones.
        const auto all = m_plot.axes().find(m_direction);
        if (all != m_plot.axes().end())
            for (const auto &[id, axis] : all->second) {
                Q_UNUSED(id)
                if (axis && axis->combinedDataRange().valid)
                    axis->setCombinedDataRange(Range());
            }
    }

    Axis *reference = m_referenceAxis;
    Range combinedData;
    if (reference) {
        Range data = reference->dataRange();
        const Range visible = reference->visibleRange();
        // A single axis, or a reference without data or a visible range, passes its own data on
        // unmerged.
        if (m_axes.size() >= 2 && data.valid && visible.valid) {
            for (const auto &[id, axis] : m_axes) {
                if (!axis || axis == reference)
                    continue;
                // If the reference shows 0 to 10 with data 0 to 20, and another axis shows 100 to
                // 200 with data 50 to 250, the latter maps to -5 to 15 and the merged data is -5
                // to 20.
                const Range mapped = mapRange(axis->dataRange(), *axis, *reference);
                if (!mapped.valid)
                    continue;
                if (mapped.lower < data.lower)
                    data = Range(mapped.lower, data.upper);
                if (mapped.upper > data.upper)
                    data = Range(data.lower, mapped.upper);
            }
        }
        setCombinedRanges(visible, data);
        combinedData = data;
    }

    for (const auto &[id, axis] : m_axes) {
        Q_UNUSED(id)
        if (!axis)
            continue;
        // Stays a default Range unless everything needed for the mapping is valid. In the example
        // above the other axis gets 50 to 300.
        Range own;
        if (reference && reference->visibleRange().valid && axis->visibleRange().valid
            && combinedData.valid)
            own = mapRange(combinedData, *reference, *axis);
        axis->setCombinedDataRange(own);
    }

    if (m_changed) {
        // Reset before the signal, so that a change made by a receiver counts for the next
        // publication.
        m_changed = false;
        emit combinedAxesRangeChanged(m_direction, m_axes, m_dataRange, m_visibleRange,
                                      m_scrollRange, m_zoomRange);
    }
}

void CombinedAxisRange::setCombinedRanges(const Range &visible, const Range &data)
{
    // Allows the outer call and one nested call; a third returns before it changes anything, which
    // ends the mutual calls with updateScrollRange.
    const DepthGuard guard(m_setRangesDepth);
    if (guard.depth() > 2)
        return;
    bool dataChanged = false;
    if (data != m_dataRange) {
        m_dataRange = data;
        m_changed = true;
        dataChanged = true;
    }
    if (visible == m_visibleRange && !dataChanged)
        return;
    // The scroll range depends only on the data and the visible width, so a mere shift needs no
    // new one.
    const bool sameWidth = isNearlyEqual(m_visibleRange.width(), visible.width());
    m_visibleRange = visible;
    m_changed = true;
    if (!sameWidth || dataChanged)
        updateScrollRange(data, visible);
    // If alignment moves the visible range, the aligned one goes through this method again and the
    // zoom range is left to that call.
    const Range aligned = visible.alignedWithin(m_scrollRange);
    if (aligned == visible)
        updateZoomRange(aligned, data);
    else
        setCombinedRanges(aligned, data);
}

void CombinedAxisRange::updateScrollRange(const Range &data, const Range &visible)
{
    Range scroll;
    // One visible width is added on each side: data 0 to 100 with a width of 20 gives -20 to 120.
    if (visible.valid && data.valid)
        scroll = Range(data.lower - visible.width(), data.upper + visible.width());
    const DepthGuard guard(m_scrollRangeDepth);
    if (guard.depth() > 2)
        return;
    if (scroll != m_scrollRange) {
        // Stored before the call below, which aligns against m_scrollRange and would otherwise use
        // the old one.
        m_scrollRange = scroll;
        m_changed = true;
        setCombinedRanges(visible.alignedWithin(scroll), data);
        updateZoomRange(visible, data);
    }
}

void CombinedAxisRange::updateZoomRange(const Range &visible, const Range &data)
{
    Range zoom;
    if (visible.valid && data.valid && m_referenceAxis) {
        const Range limit = m_referenceAxis->visibleRangeLimit();
        // Expresses the limit in multiples of the data width: a limit of 1 to 1000 with data 200
        // wide gives 0.005 to 5.
        if (limit.valid)
            zoom = Range(limit.lower / data.width(), limit.upper / data.width());
    }
    if (zoom != m_zoomRange) {
        m_zoomRange = zoom;
        m_changed = true;
    }
}

void CombinedAxisRange::setCombinedVisibleRange(const Range &range)
{
    const DepthGuard guard(m_setVisibleRangeDepth);
    // Without a shown range of some width there is nothing to scale or shift from.
    if (guard.depth() != 1 || !range.valid || !m_visibleRange.valid
        || !(m_visibleRange.width() > 0))
        return;

    // Keyed by id, so an axis that is both combined and a locked partner moves once. Being a copy
    // with guarded pointers, it outlasts changes to m_axes and deleted axes while the ranges are
    // set.
    std::map<Types::AxisID, QPointer<Axis>> targets(m_axes.begin(), m_axes.end());
    for (const auto &[id, axis] : m_axes) {
        Q_UNUSED(axis)
        const auto entry = m_lockedAxes->axisGroups().find(id);
        if (entry == m_lockedAxes->axisGroups().end())
            continue;
        const auto group = m_lockedAxes->groups().find(entry->second);
        if (group == m_lockedAxes->groups().end())
            continue;
        for (const Types::AxisID partner : group->second)
            if (!targets.count(partner))
                if (Axis *found = m_plot.findAxis(partner, m_direction))
                    targets.emplace(partner, found);
    }

    const double s0 = m_visibleRange.lower;
    const double s1 = m_visibleRange.upper;
    // Zoom and shift are taken relative to the shown width. Going from 0 to 10 to 5 to 10 gives a
    // ratio of 0.5 and a shift of 0.25, so an axis showing 100 to 200 gets centre 175 and half
    // width 25, that is 150 to 200.
    const double ratio = (range.upper - range.lower) / (s1 - s0);
    const double factor = ratio > 0 ? ratio : 0.0;
    const double shift = ((range.lower + range.upper) / 2 - (s0 + s1) / 2) / (s1 - s0);
    for (const auto &[id, axis] : targets) {
        Q_UNUSED(id)
        if (!axis)
            continue;
        const Range shown = axis->visibleRange();
        if (!shown.valid)
            continue;
        const double w = shown.width();
        const double centre = (shown.lower + shown.upper) / 2 + w * shift;
        const double half = w * factor / 2;
        // m_visibleRange is not written here; it follows when update next reads the reference
        // axis.
        axis->setVisibleRange(Range(centre - half, centre + half));
    }
}

} // namespace Zv::Plot

#include "moc_combinedaxisrange.cpp"
