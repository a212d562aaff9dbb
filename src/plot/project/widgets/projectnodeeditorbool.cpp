/*
 * Edits a bool node in a check box, which itself holds the working value. User clicks and setValue
 * both end in the toggled signal, which forwards the new state to onWidgetValueChanged.
 */
#include "plot/project/widgets/projectnodeeditorbool.h"

#include "plot/project/projectnodebool.h"

#include <QCheckBox>
#include <QHBoxLayout>

namespace Zv::Plot {

ProjectNodeEditorBool::ProjectNodeEditorBool(ProjectNodeBool &node, QWidget *parent)
    : ProjectNodeEditorItem(node, parent)
    , m_checkBox(new QCheckBox(this))
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    connect(m_checkBox, &QCheckBox::toggled, this, &ProjectNodeEditorBool::onCheckBoxValueToggled);
    layout->addWidget(m_checkBox);
    setLayout(layout);
}

QVariant ProjectNodeEditorBool::value() const
{
    return QVariant(m_checkBox->isChecked());
}

bool ProjectNodeEditorBool::setValue(const QVariant &value)
{
    // A refused value leaves the box as it was.
    if (!value.isValid() || !value.canConvert<bool>())
        return false;
    // Qt emits toggled only on a real change, so setting the current state again reports nothing.
    m_checkBox->setChecked(value.toBool());
    return true;
}

void ProjectNodeEditorBool::applyReadOnly(bool readOnly)
{
    // A check box has no read-only mode, so it is disabled instead.
    m_checkBox->setEnabled(!readOnly);
}

void ProjectNodeEditorBool::onCheckBoxValueToggled(bool checked)
{
    onWidgetValueChanged(QVariant(checked));
}

} // namespace Zv::Plot

#include "moc_projectnodeeditorbool.cpp"
