#pragma once

#include "base/util/instance.h"

#include <QDoubleSpinBox>

namespace Zv::Base::Util {

// A double spin box that never rounds its value to a fixed number of
// decimals and shows up to 15 significant digits.
class DoubleSpinBox : public QDoubleSpinBox, public InstanceOf<DoubleSpinBox>
{
    Q_OBJECT

public:
    explicit DoubleSpinBox(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QString textFromValue(double value) const override;

    // The significant digits of the shown text; setting it repaints the box.
    int digitCount() const { return m_significantDigits; }
    void setDigitCount(int count);

private:
    QSize m_initialSizeHint;
    int m_significantDigits = 15;
};

} // namespace Zv::Base::Util
