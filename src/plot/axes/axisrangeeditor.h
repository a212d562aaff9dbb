#pragma once

#include "plot/axes/axiseditor.h"

namespace Zv::Plot {

// An editor of an axis' whole visible range, typed as its width: a positive width counts from
// the range's lower bound, a negative one back from its upper bound. It follows the axis'
// visible range until the user edits it. TimeAxisRangeEditor and DataAxisRangeEditor supply the
// child widget.
class AxisRangeEditor : public AxisEditor
{
    Q_OBJECT

public:
    ~AxisRangeEditor() override;

    const Range &range() const { return m_range; }
    const Range &initialRange() const { return m_initialRange; }

    // Takes the axis' visible range and starts reporting changes.
    virtual void initialize();

    bool canRestoreToOriginal() const override;
    void restoreToOriginal() override;

signals:
    void aboutToChangeRange(Zv::Plot::Axis &axis, Zv::Plot::Range range);
    void rangeChanged(Zv::Plot::Axis &axis, Zv::Plot::Range range);

public slots:
    void setRange(Zv::Plot::Range range);
    void applyChanges() override;
    void onVisibleRangeChanged(Zv::Plot::Axis &axis, Zv::Plot::Range range);

protected:
    explicit AxisRangeEditor(Axis &axis, QWidget *parent);

    virtual void showRange(const Range &range) = 0;
    virtual bool differsFromAxis(const Range &range) const;

    void setRange(const Range &range, Reason reason);
    // The range a typed width gives (a raw width of the first source); none when the width has
    // no coordinate.
    bool rangeFromWidth(double width, bool fromUpper, Range &result) const;
    // The edit of the child widget: resulting is false when the input gives no range.
    void editRange(bool resulting, const Range &range);

    void checkValidity() override;
    bool computeHasChanges() const override;
    void showValue() override;
    void applyToTarget() override;

private:
    Range m_range;
    Range m_initialRange;
    // Set while the child widget shows the stand-in of an invalid range (0 or "---").
    bool m_showingStandIn = false;
};

} // namespace Zv::Plot
