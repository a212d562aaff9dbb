/*
 * Edits the visible range through its width in one spin box. Each change is turned into a range
 * and passed to editRange; a minus sign sets the direction while typing and is removed once
 * editing finishes.
 */
#include "plot/axes/dataaxisrangeeditor.h"

#include "base/util/widgets/doublespinbox.h"
#include "plot/axes/axis.h"
#include "plot/axes/dataaxislocationeditor.h"

#include <QHBoxLayout>

#include <cmath>

namespace Zv::Plot {

DataAxisRangeEditor::DataAxisRangeEditor(Axis &axis, QWidget *parent)
    : AxisRangeEditor(axis, parent)
    , m_spinBox(new Base::Util::DoubleSpinBox(this))
{
    setUpDataEditorSpinBox(*m_spinBox);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_spinBox);
    connect(m_spinBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &DataAxisRangeEditor::onValueChanged);
    connect(m_spinBox, &QAbstractSpinBox::editingFinished, this,
            &DataAxisRangeEditor::onEditingFinished);
}

DataAxisRangeEditor::~DataAxisRangeEditor() = default;

void DataAxisRangeEditor::onValueChanged(double value)
{
    Range range;
    // The sign travels as a separate flag: -5 asks for a width of 5 back from the upper bound. The
    // returned flag goes on to editRange together with the range.
    const bool resulting = rangeFromWidth(value, value < 0, range);
    editRange(resulting, range);
}

void DataAxisRangeEditor::onEditingFinished()
{
    bool ok = false;
    // Parsed with the box's own locale, so that its decimal separator is understood; text that is
    // no number leaves the box as it is.
    const double typed = m_spinBox->locale().toDouble(m_spinBox->cleanText(), &ok);
    if (ok && typed < 0)
        m_spinBox->setValue(std::fabs(typed));
}

void DataAxisRangeEditor::onStateChanged()
{
    applyValidityPalette(m_spinBox);
}

void DataAxisRangeEditor::showRange(const Range &range)
{
    const Axis *target = axis();
    const Types::DoubleValue raw = range.valid && target
            ? target->firstSourceValue(range.upper - range.lower)
            : Types::DoubleValue();
    // Shows 0 when the range is invalid, the axis is gone or the first source gives no value.
    m_spinBox->setValue(raw.valid ? raw.value : 0.0);
}

void DataAxisRangeEditor::showMessage(const QString &message)
{
    m_spinBox->setToolTip(message);
}

} // namespace Zv::Plot

#include "moc_dataaxisrangeeditor.cpp"
