/*
 * Keeps the state shared by the editors of axis positions and ranges: whether a value is pending,
 * whether it is valid, and which message explains a failure. Validity combines three results: the
 * check against the axis, the reading of the input, and the host's verdict. A new value passes
 * through refresh(), which has it checked and shown and then either clears the pending flag or
 * compares and auto-applies. Derived classes supply those steps and call markInitialized(), before
 * which no change is reported as pending.
 */
#include "plot/axes/axiseditor.h"

#include "base/util/widgets/widgetgeometry.h"
#include "plot/axes/axis.h"
#include "plot/types/nearlyequal.h"

namespace Zv::Plot {

AxisEditor::AxisEditor(Axis &axis, QWidget *parent)
    : QWidget(parent)
    , m_axis(&axis)
{ }

AxisEditor::~AxisEditor() = default;

Axis *AxisEditor::axis() const
{
    return m_axis.data();
}

void AxisEditor::setAxisVisibleRange(Axis &axis, const Range &range)
{
    if (m_visibleRangeSetter)
        m_visibleRangeSetter(axis, range);
    else
        axis.setVisibleRange(range);
}

void AxisEditor::setHasChanges(bool hasChanges)
{
    if (!m_initialized || hasChanges == m_hasChanges)
        return;
    m_hasChanges = hasChanges;
    onStateChanged();
    if (m_axis)
        emit hasChangesChanged(*m_axis, m_hasChanges);
}

void AxisEditor::setExternalValidity(const QString &message, bool valid)
{
    // Stored before updateValidity(), whose callbacks may already ask for the text. The message is
    // updated even if the flag stays the same, because a lasting failure can come with a new text.
    m_externalMessage = message;
    if (valid != m_externalValid) {
        m_externalValid = valid;
        updateValidity();
    }
    updateMessage();
}

void AxisEditor::setAutoApply(bool autoApply)
{
    if (autoApply == m_autoApply)
        return;
    m_autoApply = autoApply;
    if (m_autoApply)
        applyChanges();
}

void AxisEditor::updateMessage()
{
    if (m_valid) {
        m_shownMessage.clear();
        showMessage(QString());
        return;
    }
    // The order sets the priority: with check and input both failing, the check's message wins.
    // Since m_valid is false here, the last branch is reached only when the host's result is the
    // one that failed.
    if (!m_checkValid)
        m_shownMessage = m_checkMessage;
    else if (!m_inputValid)
        m_shownMessage = m_inputMessage;
    else
        m_shownMessage = m_externalMessage;
    showMessage(m_shownMessage);
}

void AxisEditor::applyValidityPalette(QWidget *widget)
{
    Base::Util::setValidityPalette(widget, m_valid, m_hasChanges);
}

void AxisEditor::notifyObjectChanged()
{
    emit objectChanged();
}

void AxisEditor::refresh(Reason reason)
{
    // A value read from the target has nothing pending and must not be applied back to it.
    // m_updating covers showValue(), so that a child widget reporting the new content can be told
    // apart from typing.
    if (reason == TakenFromTarget) {
        m_updating = true;
        checkValidity();
        showValue();
        clearHasChanges();
        m_updating = false;
        return;
    }
    // The check comes first because autoApplyStep() relies on m_valid, and the comparison comes
    // before that step because applying clears the flag again.
    checkValidity();
    showValue();
    updateHasChanges();
    autoApplyStep();
}

void AxisEditor::updateHasChanges()
{
    setHasChanges(computeHasChanges());
}

void AxisEditor::autoApplyStep()
{
    if (!m_autoApply || !m_valid || !m_axis)
        return;
    applyToTarget();
    clearHasChanges();
}

void AxisEditor::clearHasChanges()
{
    if (m_initialized && m_hasChanges)
        setHasChanges(false);
}

void AxisEditor::setCheckResult(bool ok, const QString &message)
{
    m_checkMessage = message;
    if (ok != m_checkValid) {
        m_checkValid = ok;
        updateValidity();
    }
    updateMessage();
}

void AxisEditor::setInputResult(bool ok, const QString &message)
{
    m_inputMessage = message;
    if (ok != m_inputValid) {
        m_inputValid = ok;
        updateValidity();
    }
    updateMessage();
}

void AxisEditor::updateValidity()
{
    const bool valid = m_checkValid && m_inputValid && m_externalValid;
    // A second failing result leaves the combination false, so it is not signalled again; nor is
    // the repair of one while another still fails.
    if (valid == m_valid)
        return;
    m_valid = valid;
    onStateChanged();
    if (m_axis)
        emit validityChanged(*m_axis, m_valid);
}

Types::DoubleValue AxisEditor::throughFirstSource(const Types::DoubleValue &value) const
{
    // Failures all return 0.0 with valid off, because equalValue() compares the numbers even when
    // both values are invalid.
    if (!value.valid || !m_axis)
        return Types::DoubleValue(0.0, false);
    const Types::DoubleValue raw = m_axis->firstSourceValue(value.value);
    if (!raw.valid)
        return Types::DoubleValue(0.0, false);
    const Types::DoubleValue back = m_axis->firstSourceCoordinate(raw.value);
    return back.valid ? back : Types::DoubleValue(0.0, false);
}

bool AxisEditor::sameLocation(const Types::DoubleValue &a, const Types::DoubleValue &b) const
{
    return equalValue(throughFirstSource(a), throughFirstSource(b));
}

bool AxisEditor::sameRange(const Range &a, const Range &b) const
{
    // An invalid range makes both of its bounds invalid locations, so the numbers stored in it
    // play no part in the comparison.
    return sameLocation(Types::DoubleValue(a.lower, a.valid), Types::DoubleValue(b.lower, b.valid))
            && sameLocation(Types::DoubleValue(a.upper, a.valid),
                            Types::DoubleValue(b.upper, b.valid));
}

bool AxisEditor::equalValue(const Types::DoubleValue &a, const Types::DoubleValue &b)
{
    return a.valid == b.valid && isNearlyEqual(a.value, b.value);
}

} // namespace Zv::Plot

#include "moc_axiseditor.cpp"
