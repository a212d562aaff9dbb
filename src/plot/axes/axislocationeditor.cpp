/*
 * Holds one location and keeps it in step with a bound of the axis' visible range, or with a free
 * target. Values come from setLocation(), from a range change of the axis, or from typing through
 * editLocation(). In all three cases aboutToChangeLocation is emitted before the value is stored
 * and locationChanged after it was processed. Applying replaces one bound of the visible range, or
 * records the applied location in FreeLocation mode.
 */
#include "plot/axes/axislocationeditor.h"

#include "plot/axes/axis.h"

namespace Zv::Plot {

AxisLocationEditor::AxisLocationEditor(Axis &axis, Mode mode, QWidget *parent)
    : AxisEditor(axis, parent)
    , m_mode(mode)
{
    connect(&axis, &Axis::visibleRangeChanged, this, &AxisLocationEditor::onVisibleRangeChanged);
}

AxisLocationEditor::~AxisLocationEditor() = default;

void AxisLocationEditor::initialize(const Types::DoubleValue &initial)
{
    Types::DoubleValue value = initial;
    if (const Axis *target = axis()) {
        // Read even when the visible range is invalid: its bounds are then 0.
        if (m_mode == BeginOfVisibleRange)
            value = Types::DoubleValue(target->visibleRange().lower, true);
        else if (m_mode == EndOfVisibleRange)
            value = Types::DoubleValue(target->visibleRange().upper, true);
    }
    setLocation(value, TakenFromTarget);
    m_initialLocation = value;
    // Only FreeLocation compares with the applied location; the other two modes compare with the
    // axis' current range and leave this one at its default.
    m_appliedLocation = m_mode == FreeLocation ? value : Types::DoubleValue();
    markInitialized();
}

void AxisLocationEditor::setLocation(Types::DoubleValue location)
{
    setLocation(location, SetDirectly);
}

void AxisLocationEditor::setLocation(const Types::DoubleValue &location, Reason reason)
{
    Axis *target = axis();
    // This also ends the round trip when a bound applied from here comes back through
    // onVisibleRangeChanged().
    if (!target || equalValue(location, m_location))
        return;
    emit aboutToChangeLocation(*target, location);
    m_location = location;
    refresh(reason);
    // The axis is fetched again because slots run in between may have deleted it. m_location is
    // sent rather than the argument, since a nested call may have replaced it.
    if (Axis *still = axis())
        emit locationChanged(*still, m_location);
}

void AxisLocationEditor::editLocation(double raw)
{
    Axis *target = axis();
    // The widget echoing the 0 shown for an invalid location is no value of the user's.
    if (!target || m_showingStandIn)
        return;
    const Types::DoubleValue location = target->firstSourceCoordinate(raw);
    if (equalValue(location, m_location))
        return;
    emit aboutToChangeLocation(*target, location);
    m_location = location;
    // Unlike refresh(), this does not call showValue(), which would rewrite the field during
    // typing. While a value taken from the target is being shown, the widget's version of it is
    // stored but neither compared nor applied, so its rounding does not travel back to the axis.
    if (!isUpdating()) {
        checkValidity();
        updateHasChanges();
        autoApplyStep();
    }
    if (Axis *still = axis())
        emit locationChanged(*still, m_location);
}

void AxisLocationEditor::onVisibleRangeChanged(Axis &changed, Range range)
{
    Q_UNUSED(changed)
    Q_UNUSED(range)
    // The stored range is read, not the argument: a nested change may have replaced it.
    const Axis *target = axis();
    if (!target)
        return;
    if (m_mode == BeginOfVisibleRange)
        setLocation(Types::DoubleValue(target->visibleRange().lower, true), TakenFromTarget);
    else if (m_mode == EndOfVisibleRange)
        setLocation(Types::DoubleValue(target->visibleRange().upper, true), TakenFromTarget);
    // Sent even if the location stayed the same or the mode is FreeLocation, since the range has
    // changed in any case.
    notifyObjectChanged();
}

void AxisLocationEditor::checkValidity()
{
    // Handed over even when the check passes; updateMessage() uses it only after a failed check.
    QString message = QStringLiteral("Invalid location");
    bool ok = m_location.valid;
    const Axis *target = axis();
    // Without a valid data range, a valid location passes as it is. For data from 10 to 20, a
    // begin of 5 passes and 21 fails, an end of 25 passes and 9 fails, and a free location must
    // lie within 10 to 20, both included.
    if (ok && target && target->dataRange().valid) {
        const Range &data = target->dataRange();
        const double at = m_location.value;
        switch (m_mode) {
        case BeginOfVisibleRange:
            ok = data.upper >= at;
            if (!ok)
                message = QStringLiteral("Begin above maximum data");
            break;
        case EndOfVisibleRange:
            ok = at >= data.lower;
            if (!ok)
                message = QStringLiteral("End below minimum data");
            break;
        case FreeLocation:
            ok = data.lower <= at && at <= data.upper;
            if (!ok)
                message = QStringLiteral("Location out of range");
            break;
        }
    }
    setCheckResult(ok, message);
}

bool AxisLocationEditor::computeHasChanges() const
{
    return differsFromTarget(m_location);
}

bool AxisLocationEditor::differsFromTarget(const Types::DoubleValue &location) const
{
    const Axis *target = axis();
    // With no axis or no valid visible range there is nothing to match, so the location counts as
    // different, in FreeLocation mode too.
    if (!target || !target->visibleRange().valid)
        return true;
    const Range &visible = target->visibleRange();
    switch (m_mode) {
    case BeginOfVisibleRange:
        return !sameLocation(location, Types::DoubleValue(visible.lower, true));
    case EndOfVisibleRange:
        return !sameLocation(location, Types::DoubleValue(visible.upper, true));
    case FreeLocation:
        return !sameLocation(location, m_appliedLocation);
    }
    return true;
}

void AxisLocationEditor::showValue()
{
    // The flag makes editLocation() ignore what the widget reports while it is being filled. It is
    // dropped right afterwards, so it covers only reports made during the showLocation() call.
    m_showingStandIn = !m_location.valid;
    showLocation(m_location);
    m_showingStandIn = false;
}

void AxisLocationEditor::applyToTarget()
{
    applyLocation(m_location);
}

void AxisLocationEditor::applyLocation(const Types::DoubleValue &location)
{
    Axis *target = axis();
    if (!target)
        return;
    const Range visible = target->visibleRange();
    // The opposite bound is kept: with 10 to 20 visible, a begin of 12 gives 12 to 20. An invalid
    // location gives the axis a default Range instead.
    switch (m_mode) {
    case BeginOfVisibleRange:
        setAxisVisibleRange(*target,
                            location.valid ? Range(location.value, visible.upper) : Range());
        break;
    case EndOfVisibleRange:
        setAxisVisibleRange(*target,
                            location.valid ? Range(visible.lower, location.value) : Range());
        break;
    case FreeLocation:
        // Recorded first, because setLocation() may work out has-changes against it. When the
        // argument is m_location itself, setLocation() finds it equal and returns, so auto-apply
        // does not recurse.
        m_appliedLocation = location;
        setLocation(location, SetDirectly);
        break;
    }
}

void AxisLocationEditor::applyChanges()
{
    if (!hasChanges() || !isValid())
        return;
    applyLocation(m_location);
    // Needed because an axis that takes the bound unchanged reports a value equal to m_location,
    // and setLocation() then returns before refreshing the flag.
    clearHasChanges();
}

bool AxisLocationEditor::canRestoreToOriginal() const
{
    if (!m_initialLocation.valid)
        return false;
    if (!sameLocation(m_location, m_initialLocation))
        return true;
    return differsFromTarget(m_initialLocation);
}

void AxisLocationEditor::restoreToOriginal()
{
    // Set directly, so a restored location that differs from the target is pending until
    // auto-apply or applyChanges() passes it on.
    if (m_initialLocation.valid)
        setLocation(m_initialLocation, SetDirectly);
}

} // namespace Zv::Plot

#include "moc_axislocationeditor.cpp"
