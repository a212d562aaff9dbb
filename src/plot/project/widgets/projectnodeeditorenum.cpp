/*
 * Lets the user pick a label from a combo box and converts between item index, node value and
 * label text. Both directions shift by the node's minimum.
 */
#include "plot/project/widgets/projectnodeeditorenum.h"

#include "plot/project/projectnodeenumbase.h"

#include <QComboBox>
#include <QHBoxLayout>

namespace Zv::Plot {

ProjectNodeEditorEnum::ProjectNodeEditorEnum(ProjectNodeEnumBase &node, QWidget *parent)
    : ProjectNodeEditorItem(node, parent)
    , m_enumNode(node)
    , m_comboBox(new QComboBox(this))
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    m_comboBox->setInsertPolicy(QComboBox::NoInsert);
    // The first item added becomes current and emits currentIndexChanged; filling the box before
    // the connection keeps this from counting as an edit.
    m_comboBox->addItems(node.enumLabels());
    connect(m_comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ProjectNodeEditorEnum::onComboBoxIndexChanged);
    layout->addWidget(m_comboBox);
    setLayout(layout);
}

QString ProjectNodeEditorEnum::labelAt(int index) const
{
    // With a minimum of 2, item 1 is value 3; without a minimum, index and value are equal.
    return m_enumNode.enumLabel(QVariant(index + m_enumNode.minimum().value_or(0)));
}

QVariant ProjectNodeEditorEnum::value() const
{
    return QVariant(labelAt(m_comboBox->currentIndex()));
}

bool ProjectNodeEditorEnum::setValue(const QVariant &value)
{
    if (!value.isValid() || !value.canConvert<QString>())
        return false;
    const QVariant parsed = m_enumNode.parseEnum(value);
    if (!parsed.isValid())
        return false;
    const int minimum = m_enumNode.minimum().value_or(0);
    // The reverse of labelAt(): value 3 with minimum 2 selects item 1. A value below the minimum
    // has no item and leaves the selection as it is.
    if (parsed.toInt() >= minimum)
        m_comboBox->setCurrentIndex(parsed.toInt() - minimum);
    return true;
}

void ProjectNodeEditorEnum::applyReadOnly(bool readOnly)
{
    m_comboBox->setEnabled(!readOnly);
}

void ProjectNodeEditorEnum::onComboBoxIndexChanged(int index)
{
    onWidgetValueChanged(QVariant(labelAt(index)));
}

} // namespace Zv::Plot

#include "moc_projectnodeeditorenum.cpp"
