/*
 * Edits an axis location through one spin box. Numbers typed there go to the base class through
 * editLocation, while the overrides bring its state back as the shown number, the palette and the
 * tooltip.
 */
#include "plot/axes/dataaxislocationeditor.h"

#include "base/util/widgets/doublespinbox.h"
#include "plot/axes/axis.h"

#include <QHBoxLayout>

#include <limits>

namespace Zv::Plot {

void setUpDataEditorSpinBox(Base::Util::DoubleSpinBox &spinBox)
{
    // Uses lowest() because min() is the smallest positive normal double and would shut out zero
    // and negative numbers.
    spinBox.setMinimum(std::numeric_limits<double>::lowest());
    spinBox.setMaximum(std::numeric_limits<double>::max());
    spinBox.setDigitCount(9);
}

DataAxisLocationEditor::DataAxisLocationEditor(Axis &axis, Mode mode, QWidget *parent)
    : AxisLocationEditor(axis, mode, parent)
    , m_spinBox(new Base::Util::DoubleSpinBox(this))
{
    setUpDataEditorSpinBox(*m_spinBox);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_spinBox);
    // Connected after the set-up, so that changes made by the set-up do not count as edits.
    connect(m_spinBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &DataAxisLocationEditor::onValueChanged);
}

DataAxisLocationEditor::~DataAxisLocationEditor() = default;

void DataAxisLocationEditor::onValueChanged(double value)
{
    editLocation(value);
}

void DataAxisLocationEditor::onStateChanged()
{
    applyValidityPalette(m_spinBox);
}

void DataAxisLocationEditor::showLocation(const Types::DoubleValue &location)
{
    const Axis *target = axis();
    const Types::DoubleValue raw = location.valid && target
            ? target->firstSourceValue(location.value)
            : Types::DoubleValue();
    // An invalid location, a missing axis or a first source without a value all show as 0.
    m_spinBox->setValue(raw.valid ? raw.value : 0.0);
}

void DataAxisLocationEditor::showMessage(const QString &message)
{
    m_spinBox->setToolTip(message);
}

} // namespace Zv::Plot

#include "moc_dataaxislocationeditor.cpp"
