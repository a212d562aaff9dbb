/*
 * Edits a string in a single line edit. Text changes go through onLineEditValueChanged() to the
 * base class, and the node's default value determines how wide the editor asks to be.
 */
#include "plot/project/widgets/projectnodeeditorstring.h"

#include "plot/project/projectnode.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace Zv::Plot {

ProjectNodeEditorString::ProjectNodeEditorString(ProjectNode &node, QWidget *parent)
    : ProjectNodeEditorItem(node, parent)
    , m_lineEdit(new QLineEdit(this))
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    // QLineEdit also cuts text set by code: of 5000 characters passed to setValue(), the first
    // 4096 remain.
    m_lineEdit->setMaxLength(4096);
    // textChanged fires for setText() as well as for typing, so a value set by code that alters
    // the text is reported too.
    connect(m_lineEdit, &QLineEdit::textChanged, this,
            &ProjectNodeEditorString::onLineEditValueChanged);
    layout->addWidget(m_lineEdit);
    setLayout(layout);
}

QVariant ProjectNodeEditorString::value() const
{
    return QVariant(m_lineEdit->text());
}

bool ProjectNodeEditorString::setValue(const QVariant &value)
{
    if (!value.isValid() || !value.canConvert<QString>())
        return false;
    m_lineEdit->setText(value.toString());
    return true;
}

void ProjectNodeEditorString::applyReadOnly(bool readOnly)
{
    m_lineEdit->setReadOnly(readOnly);
}

int ProjectNodeEditorString::minimumEditorWidth() const
{
    const QVariant defaultValue = node().defaultValue();
    // A default that cannot be shown as text asks for no particular width.
    if (!defaultValue.canConvert<QString>())
        return 0;
    // Text width plus 8 pixels: a default 60 pixels wide asks for 68.
    return m_lineEdit->fontMetrics().horizontalAdvance(defaultValue.toString()) + 8;
}

void ProjectNodeEditorString::onLineEditValueChanged(QString text)
{
    onWidgetValueChanged(QVariant(text));
}

} // namespace Zv::Plot

#include "moc_projectnodeeditorstring.cpp"
