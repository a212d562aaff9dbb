/*
 * Links a floating-point node to a spin box: setValue() fills the box, and changes in it go
 * through onSpinBoxValueChanged() to the base class.
 */
#include "plot/project/widgets/projectnodeeditordouble.h"

#include "plot/project/projectnodedouble.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>

#include <limits>

namespace Zv::Plot {

ProjectNodeEditorDouble::ProjectNodeEditorDouble(ProjectNodeDouble &node, QWidget *parent)
    : ProjectNodeEditorItem(node, parent)
    , m_spinBox(new QDoubleSpinBox(this))
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    m_spinBox->setStepType(QAbstractSpinBox::AdaptiveDecimalStepType);
    // Values are rounded to this precision on the way in: 0.1234567891 is held as 0.123456789.
    m_spinBox->setDecimals(9);
    // A missing limit becomes the largest double, as the spin box would otherwise clamp to its
    // default range of 0 to 99.99. The range is set before the signal is connected, so a minimum
    // of 1 that moves the initial 0 to 1 is not reported as a change.
    m_spinBox->setMinimum(node.minimum().value_or(-std::numeric_limits<double>::max()));
    m_spinBox->setMaximum(node.maximum().value_or(std::numeric_limits<double>::max()));
    connect(m_spinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ProjectNodeEditorDouble::onSpinBoxValueChanged);
    layout->addWidget(m_spinBox);
    setLayout(layout);
}

QVariant ProjectNodeEditorDouble::value() const
{
    return QVariant(m_spinBox->value());
}

bool ProjectNodeEditorDouble::setValue(const QVariant &value)
{
    if (!value.isValid() || !value.canConvert<double>())
        return false;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return false;
    // The spin box clamps this to its range, so true means that the value was a number, not that
    // it was taken unchanged.
    m_spinBox->setValue(number);
    return true;
}

void ProjectNodeEditorDouble::applyReadOnly(bool readOnly)
{
    m_spinBox->setReadOnly(readOnly);
}

void ProjectNodeEditorDouble::onSpinBoxValueChanged(double value)
{
    onWidgetValueChanged(QVariant(value));
}

} // namespace Zv::Plot

#include "moc_projectnodeeditordouble.cpp"
