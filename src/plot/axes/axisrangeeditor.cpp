/*
 * Holds an edited copy of an axis' visible range and carries it both ways between the axis and a
 * child widget. Changes of the axis arrive through onVisibleRangeChanged and setRange, which
 * refresh the widget; typed input arrives through editRange, which stores the range, checks it and
 * may apply it. applyChanges writes the copy back to the axis. The axis can disappear at any time,
 * so methods fetch it anew through axis() and cope with null.
 */
#include "plot/axes/axisrangeeditor.h"

#include "plot/axes/axis.h"

#include <cmath>

namespace Zv::Plot {

AxisRangeEditor::AxisRangeEditor(Axis &axis, QWidget *parent)
    : AxisEditor(axis, parent)
{
    connect(&axis, &Axis::visibleRangeChanged, this, &AxisRangeEditor::onVisibleRangeChanged);
}

AxisRangeEditor::~AxisRangeEditor() = default;

void AxisRangeEditor::initialize()
{
    // The range is taken over before the editor is marked initialized, and the copy kept in
    // m_initialRange is what restoreToOriginal goes back to.
    const Axis *target = axis();
    const Range visible = target ? target->visibleRange() : Range();
    setRange(visible, SetDirectly);
    markInitialized();
    m_initialRange = visible;
}

void AxisRangeEditor::setRange(Range range)
{
    setRange(range, SetDirectly);
}

void AxisRangeEditor::setRange(const Range &range, Reason reason)
{
    Axis *target = axis();
    if (!target || isNearlyEqualRange(range, m_range))
        return;
    // Emitted before m_range is assigned, so a slot can still read the old range through range().
    emit aboutToChangeRange(*target, range);
    m_range = range;
    refresh(reason);
    // The axis is fetched again because a slot or the refresh may have led to its deletion.
    if (Axis *still = axis())
        emit rangeChanged(*still, m_range);
}

bool AxisRangeEditor::rangeFromWidth(double width, bool fromUpper, Range &result) const
{
    const Axis *target = axis();
    if (!target)
        return false;
    const Types::DoubleValue c = target->firstSourceCoordinate(width);
    if (!c.valid)
        return false;
    // With a current range of 10 to 30, a coordinate of 5 gives 10 to 15 from the lower bound and
    // 25 to 30 from the upper one. Only the upper case drops the sign.
    result = fromUpper ? Range(m_range.upper - std::fabs(c.value), m_range.upper)
                       : Range(m_range.lower, m_range.lower + c.value);
    return true;
}

void AxisRangeEditor::editRange(bool resulting, const Range &range)
{
    Axis *target = axis();
    // The widget echoing the stand-in shown for an invalid range is no value of the user's.
    if (!target || m_showingStandIn)
        return;
    if (resulting && range != m_range) {
        emit aboutToChangeRange(*target, range);
        m_range = range;
        // During an update the new range is stored and signalled, but the check and the automatic
        // apply are left out.
        if (!isUpdating()) {
            checkValidity();
            updateHasChanges();
            autoApplyStep();
        }
        if (Axis *still = axis())
            emit rangeChanged(*still, m_range);
    }
    // The input problem stays apart from the check against the width limit.
    setInputResult(resulting, resulting ? QString() : QStringLiteral("Invalid range"));
    // Needed for input that gives no range too, since the block above is then skipped.
    updateHasChanges();
}

void AxisRangeEditor::onVisibleRangeChanged(Axis &changed, Range range)
{
    // The arguments are ignored in favour of the axis' present range, which may have moved on
    // since the signal was emitted.
    Q_UNUSED(changed)
    Q_UNUSED(range)
    if (const Axis *target = axis())
        setRange(target->visibleRange(), TakenFromTarget);
    notifyObjectChanged();
}

void AxisRangeEditor::checkValidity()
{
    QString message = QStringLiteral("Invalid range");
    bool ok = m_range.valid;
    const Axis *target = axis();
    if (ok && target) {
        // The limit is a range of widths, not of positions: with a limit of 1 to 100, a range from
        // 0 to 0.5 is too small and one from 0 to 200 too large. Widths equal to a limit pass.
        const Range limit = target->visibleRangeLimit();
        if (limit.valid) {
            const double width = m_range.upper - m_range.lower;
            if (limit.lower > width) {
                ok = false;
                message = QStringLiteral("Range too small");
            } else if (width > limit.upper) {
                ok = false;
                message = QStringLiteral("Range too large");
            }
        }
    }
    setCheckResult(ok, message);
}

bool AxisRangeEditor::computeHasChanges() const
{
    return differsFromAxis(m_range);
}

bool AxisRangeEditor::differsFromAxis(const Range &range) const
{
    // Without an axis, or while its range is invalid, there is nothing to match, so every range
    // counts as different.
    const Axis *target = axis();
    if (!target || !target->visibleRange().valid)
        return true;
    return !sameRange(range, target->visibleRange());
}

void AxisRangeEditor::showValue()
{
    // The flag is up only while showRange runs, so that a change signal the widget sends from
    // within that call is dropped by editRange.
    m_showingStandIn = !m_range.valid;
    showRange(m_range);
    m_showingStandIn = false;
}

void AxisRangeEditor::applyToTarget()
{
    if (Axis *target = axis())
        setAxisVisibleRange(*target, m_range);
}

void AxisRangeEditor::applyChanges()
{
    if (!hasChanges() || !isValid())
        return;
    applyToTarget();
    clearHasChanges();
}

bool AxisRangeEditor::canRestoreToOriginal() const
{
    if (!m_initialRange.valid)
        return false;
    // Either the edited range or the axis' own range having left the initial one is enough.
    if (!sameRange(m_range, m_initialRange))
        return true;
    return differsFromAxis(m_initialRange);
}

void AxisRangeEditor::restoreToOriginal()
{
    if (m_initialRange.valid)
        setRange(m_initialRange, SetDirectly);
}

} // namespace Zv::Plot

#include "moc_axisrangeeditor.cpp"
