#pragma once

#include "base/util/instance.h"
#include "plot/axes/doublevalue.h"
#include "plot/axes/range.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

namespace Zv::Plot {

class Axis;

// The base of the small editors with which the user types a position on an axis or a whole
// visible range. An editor checks what was typed against its axis, shows a problem as a
// coloured field with a tool tip, and applies the value to its target at once (auto-apply) or
// on request. Its has-changes and validity flags drive the buttons of the dialog that hosts it.
//
// The axis is not owned. When it is deleted while the editor lives, the editor keeps its value
// and does nothing further. GUI thread only.
class AxisEditor : public QWidget, public Base::Util::InstanceOf<AxisEditor>
{
    Q_OBJECT

public:
    ~AxisEditor() override;

    // Null once the axis was deleted.
    Axis *axis() const;
    bool hasChanges() const { return m_hasChanges; }
    bool isValid() const { return m_valid; }
    bool autoApply() const { return m_autoApply; }
    bool isInitialized() const { return m_initialized; }
    // The message of the last check against the axis, of the last input problem, and the one
    // shown (empty while valid).
    const QString &checkMessage() const { return m_checkMessage; }
    const QString &inputMessage() const { return m_inputMessage; }
    const QString &shownMessage() const { return m_shownMessage; }

    virtual bool canRestoreToOriginal() const = 0;
    virtual void restoreToOriginal() = 0;

    // How the editor's visible ranges reach its axis: Axis::setVisibleRange unless the host
    // routes them (the range dialog moves the axes locked to it along).
    using VisibleRangeSetter = std::function<void(Axis &axis, const Range &range)>;
    void setVisibleRangeSetter(VisibleRangeSetter setter)
    {
        m_visibleRangeSetter = std::move(setter);
    }

    // Stores the flag and reports it, once the editor is initialized.
    void setHasChanges(bool hasChanges);

    // What a host that checks several editors together (begin, end and width of one axis)
    // found: the editor is valid only while its own check, its input and this result all
    // pass, and shows message when only this result fails.
    void setExternalValidity(const QString &message, bool valid);
    // Whether the child widget's content gives a value at all (only range editors can fail).
    bool isInputValid() const { return m_inputValid; }
    const QString &externalMessage() const { return m_externalMessage; }

signals:
    void hasChangesChanged(Zv::Plot::Axis &axis, bool hasChanges);
    void validityChanged(Zv::Plot::Axis &axis, bool valid);
    void objectChanged();

public slots:
    // Turning auto-apply on applies pending changes.
    void setAutoApply(bool autoApply);
    virtual void applyChanges() = 0;

protected:
    AxisEditor(Axis &axis, QWidget *parent);

    virtual void checkValidity() = 0;
    virtual void updateMessage();
    virtual bool computeHasChanges() const = 0;
    virtual void applyValidityPalette(QWidget *widget);
    virtual void onStateChanged() = 0;
    virtual void showValue() = 0;
    virtual void applyToTarget() = 0;
    virtual void showMessage(const QString &message) = 0;
    virtual void notifyObjectChanged();

    // Why a value is being set: directly (by the dialog, a restore, the range editor's
    // initialization), or taken from the axis or from markers.
    enum Reason { SetDirectly = 0, TakenFromTarget = 2 };
    // The refresh after a new value was stored.
    void refresh(Reason reason);
    // The has-changes flag follows computeHasChanges.
    void updateHasChanges();
    // With auto-apply on, a valid value goes to its target at once.
    void autoApplyStep();
    // After the value reached its target: has-changes off.
    void clearHasChanges();
    // The result of a check against the axis, and the result of reading the child widget.
    void setCheckResult(bool ok, const QString &message);
    void setInputResult(bool ok, const QString &message);
    void markInitialized() { m_initialized = true; }
    // Gives the axis a visible range through the host's setter, if any.
    void setAxisVisibleRange(Axis &axis, const Range &range);
    bool isUpdating() const { return m_updating; }

    // Locations and ranges compared as the axis' first source shows them: each value is taken
    // to the source's raw value and back.
    bool sameLocation(const Types::DoubleValue &a, const Types::DoubleValue &b) const;
    bool sameRange(const Range &a, const Range &b) const;
    // Same validity and nearly equal values.
    static bool equalValue(const Types::DoubleValue &a, const Types::DoubleValue &b);

private:
    Types::DoubleValue throughFirstSource(const Types::DoubleValue &value) const;
    void updateValidity();

    QPointer<Axis> m_axis;
    bool m_hasChanges = false;
    bool m_valid = true;
    bool m_autoApply = false;
    bool m_updating = false;
    bool m_checkValid = true;
    bool m_inputValid = true;
    QString m_checkMessage;
    QString m_inputMessage;
    QString m_shownMessage;
    bool m_externalValid = true;
    QString m_externalMessage;
    bool m_initialized = false;
    VisibleRangeSetter m_visibleRangeSetter;
};

} // namespace Zv::Plot
