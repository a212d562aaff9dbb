#include "base/util/widgets/doublespinbox.h"

namespace Zv::Base::Util {

DoubleSpinBox::DoubleSpinBox(QWidget *parent)
    : QDoubleSpinBox(parent)
{
    setStepType(QAbstractSpinBox::AdaptiveDecimalStepType);
    m_initialSizeHint = QAbstractSpinBox::sizeHint();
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

} // namespace Zv::Base::Util
