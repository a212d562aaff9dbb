#pragma once

#include "plot/axes/axiseditor.h"

namespace Zv::Plot {

// An editor of one position on an axis: the begin or the end of its visible range, or a free
// location whose target a derived editor decides (the axis editor keeps it as the applied
// location; the marker location editors move markers to it). It follows the axis' visible
// range until the user edits it. TimeAxisLocationEditor and DataAxisLocationEditor supply the
// child widget.
class AxisLocationEditor : public AxisEditor
{
    Q_OBJECT

public:
    enum Mode : qint32 { BeginOfVisibleRange = 0, EndOfVisibleRange = 1, FreeLocation = 2 };

    ~AxisLocationEditor() override;

    Mode mode() const { return m_mode; }
    const Types::DoubleValue &location() const { return m_location; }
    const Types::DoubleValue &initialLocation() const { return m_initialLocation; }
    const Types::DoubleValue &appliedLocation() const { return m_appliedLocation; }

    // Takes the first value (from the visible range in modes 0 and 1, the given one in mode 2)
    // and starts reporting changes.
    virtual void initialize(const Types::DoubleValue &initial);

    bool canRestoreToOriginal() const override;
    void restoreToOriginal() override;

signals:
    void aboutToChangeLocation(Zv::Plot::Axis &axis, Zv::Plot::Types::DoubleValue location);
    void locationChanged(Zv::Plot::Axis &axis, Zv::Plot::Types::DoubleValue location);
    void limitsChanged(Zv::Plot::Axis &axis, Zv::Plot::Range limits);
    void readOnlyChanged(bool readOnly);

public slots:
    void setLocation(Zv::Plot::Types::DoubleValue location);
    void applyChanges() override;
    void onVisibleRangeChanged(Zv::Plot::Axis &axis, Zv::Plot::Range range);

protected:
    AxisLocationEditor(Axis &axis, Mode mode, QWidget *parent);

    virtual void applyLocation(const Types::DoubleValue &location);
    virtual void showLocation(const Types::DoubleValue &location) = 0;
    virtual bool differsFromTarget(const Types::DoubleValue &location) const;

    void setLocation(const Types::DoubleValue &location, Reason reason);
    // A value the user typed into the child widget, as a raw value of the first source.
    void editLocation(double raw);

    void checkValidity() override;
    bool computeHasChanges() const override;
    void showValue() override;
    void applyToTarget() override;

private:
    Mode m_mode;
    Types::DoubleValue m_location;
    Types::DoubleValue m_initialLocation;
    Types::DoubleValue m_appliedLocation;
    // Set while the child widget shows the stand-in 0 of an invalid location.
    bool m_showingStandIn = false;
};

} // namespace Zv::Plot
