/*
 * Shows a double with a limited number of significant digits, while the spin box itself stores it
 * with far more decimals.
 */
#include "base/util/widgets/doublespinbox.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace Zv::Base::Util {

DoubleSpinBox::DoubleSpinBox(QWidget *parent)
    : QDoubleSpinBox(parent)
{
    setStepType(QAbstractSpinBox::AdaptiveDecimalStepType);
    // Kept for good, so later changes of range or digits do not alter the size hint.
    m_initialSizeHint = QAbstractSpinBox::sizeHint();
    // The base class rounds values to its decimals; its default of 2 would turn 0.001 into 0.
    setDecimals(1024);
}

QSize DoubleSpinBox::sizeHint() const
{
    return m_initialSizeHint;
}

QString DoubleSpinBox::textFromValue(double value) const
{
    return QString::number(value, 'g', m_significantDigits);
}

void DoubleSpinBox::setDigitCount(int count)
{
    if (count == m_significantDigits)
        return;
    m_significantDigits = count;
    // The shown text follows the new count; the value stays.
    const QSignalBlocker blocker(this);
    setValue(value());
    lineEdit()->setText(textFromValue(value()));
    update();
}

} // namespace Zv::Base::Util

#include "moc_doublespinbox.cpp"
