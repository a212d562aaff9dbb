/*
 * Edits an integer node in a spin box. Changes in the box go through onSpinBoxValueChanged() to
 * the base class, which decides whether they count as the user's.
 */
#include "plot/project/widgets/projectnodeeditorint.h"

#include "plot/project/projectnodeint.h"

#include <QHBoxLayout>
#include <QSpinBox>

#include <limits>

namespace Zv::Plot {

ProjectNodeEditorInt::ProjectNodeEditorInt(ProjectNodeInt &node, QWidget *parent)
    : ProjectNodeEditorItem(node, parent)
    , m_spinBox(new QSpinBox(this))
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    // The range comes before the connection: a minimum of 5 moves the box from 0 to 5, and a
    // connected slot would report that as a user edit.
    m_spinBox->setMinimum(node.minimum().value_or(std::numeric_limits<int>::min()));
    m_spinBox->setMaximum(node.maximum().value_or(std::numeric_limits<int>::max()));
    connect(m_spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &ProjectNodeEditorInt::onSpinBoxValueChanged);
    layout->addWidget(m_spinBox);
    setLayout(layout);
}

QVariant ProjectNodeEditorInt::value() const
{
    return QVariant(m_spinBox->value());
}

bool ProjectNodeEditorInt::setValue(const QVariant &value)
{
    if (!value.isValid() || !value.canConvert<int>())
        return false;
    // canConvert() judges only the type: a string passes it even when its text is no number, so
    // the conversion itself is checked too.
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok)
        return false;
    m_spinBox->setValue(number);
    return true;
}

void ProjectNodeEditorInt::applyReadOnly(bool readOnly)
{
    m_spinBox->setReadOnly(readOnly);
}

void ProjectNodeEditorInt::onSpinBoxValueChanged(int value)
{
    onWidgetValueChanged(QVariant(value));
}

} // namespace Zv::Plot

#include "moc_projectnodeeditorint.cpp"
