/*
 * Edits a color as text, with a button that shows the color and opens a color dialog. The line
 * edit's text is the working value: setValue and the dialog write to it, and its textChanged
 * signal reports the value and recolors the button. The node converts between text and color in
 * both directions.
 */
#include "plot/project/widgets/projectnodeeditorcolor.h"

#include "plot/project/projectnodecolor.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace Zv::Plot {

ProjectNodeEditorColor::ProjectNodeEditorColor(ProjectNodeColor &node, QWidget *parent)
    : ProjectNodeEditorItem(node, parent)
    , m_colorNode(node)
    , m_lineEdit(new QLineEdit(this))
    , m_button(new QPushButton(QStringLiteral("edit"), this))
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    m_lineEdit->setMaxLength(10);
    connect(m_lineEdit, &QLineEdit::textChanged, this,
            &ProjectNodeEditorColor::onLineEditValueChanged);
    connect(m_lineEdit, &QLineEdit::editingFinished, this,
            &ProjectNodeEditorColor::onLineEditEditingFinished);
    m_button->setAutoFillBackground(true);
    m_button->setFlat(true);
    m_button->setMaximumWidth(
            m_button->fontMetrics().size(Qt::TextShowMnemonic, QStringLiteral("edit")).width() + 8);
    // The line edit is still empty here, so no textChanged has colored the button yet.
    setButtonColor(node.value().value<QColor>());
    connect(m_button, &QPushButton::clicked, this, &ProjectNodeEditorColor::onButtonPressed);
    layout->addWidget(m_lineEdit);
    layout->addWidget(m_button);
    setLayout(layout);
}

QVariant ProjectNodeEditorColor::value() const
{
    return m_colorNode.textToValue(m_lineEdit->text());
}

bool ProjectNodeEditorColor::setValue(const QVariant &value)
{
    if (!value.isValid() || !value.canConvert<QColor>())
        return false;
    // The button is not touched here; if the text changes, onLineEditValueChanged recolors it.
    m_lineEdit->setText(m_colorNode.valueToText(QVariant(value.value<QColor>())));
    return true;
}

void ProjectNodeEditorColor::applyReadOnly(bool readOnly)
{
    m_lineEdit->setReadOnly(readOnly);
}

void ProjectNodeEditorColor::setButtonColor(const QColor &color)
{
    QPalette palette = m_button->palette();
    palette.setColor(QPalette::Button, color);
    m_button->setPalette(palette);
}

void ProjectNodeEditorColor::onLineEditValueChanged(QString text)
{
    // Reported on every keystroke, even when the text is not a color. The button keeps its last
    // valid color until the text can be read again.
    onWidgetValueChanged(value());
    const QVariant color = m_colorNode.textToValue(text);
    if (color.isValid())
        setButtonColor(color.value<QColor>());
}

// Unreadable text is replaced by the node's own value, not by the last valid text typed.
void ProjectNodeEditorColor::onLineEditEditingFinished()
{
    if (m_colorNode.textToValue(m_lineEdit->text()).isValid())
        onWidgetValueChanged(value());
    else
        setValue(m_colorNode.value());
}

// The dialog works as a live preview: each color tried in it goes straight into the line edit, and
// cancelling has to undo that.
void ProjectNodeEditorColor::onButtonPressed()
{
    QColorDialog dialog(this);
    dialog.setOption(QColorDialog::ShowAlphaChannel);
    connect(&dialog, &QColorDialog::colorSelected, this,
            &ProjectNodeEditorColor::onDialogColorSelected);
    connect(&dialog, &QColorDialog::currentColorChanged, this,
            &ProjectNodeEditorColor::onDialogColorChanged);
    const QVariant current = m_colorNode.textToValue(m_lineEdit->text());
    if (current.isValid()) {
        // Remembered before setCurrentColor, whose change signal is already connected and may
        // write to the line edit.
        m_colorBeforeDialog = current.value<QColor>();
        dialog.setCurrentColor(m_colorBeforeDialog);
    }
    if (dialog.exec() != QDialog::Accepted)
        setValue(QVariant(m_colorBeforeDialog));
}

void ProjectNodeEditorColor::onDialogColorSelected(QColor color)
{
    m_lineEdit->setText(m_colorNode.valueToText(QVariant(color)));
    // Setting an unchanged text emits no signal, so the button is also colored directly.
    setButtonColor(color);
}

// Previewed and accepted colors are handled alike, so accepting needs no further step after exec.
void ProjectNodeEditorColor::onDialogColorChanged(QColor color)
{
    onDialogColorSelected(color);
}

} // namespace Zv::Plot

#include "moc_projectnodeeditorcolor.cpp"
