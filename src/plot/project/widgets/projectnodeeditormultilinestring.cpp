/*
 * Edits a string node in a plain-text box, optionally at a fixed height. Each text change is read
 * back from the box and handed to the base class, which sorts user edits from loads.
 */
#include "plot/project/widgets/projectnodeeditormultilinestring.h"

#include <QHBoxLayout>
#include <QTextDocument>
#include <QTextEdit>

namespace Zv::Plot {

ProjectNodeEditorMultiLineString::ProjectNodeEditorMultiLineString(ProjectNode &node,
                                                                   std::optional<int> lineHint,
                                                                   QWidget *parent)
    : ProjectNodeEditorItem(node, parent)
    , m_textEdit(new QTextEdit(this))
    , m_lineHint(lineHint)
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    connect(m_textEdit, &QTextEdit::textChanged, this,
            &ProjectNodeEditorMultiLineString::onTextEditValueChanged);
    layout->addWidget(m_textEdit);
    setLayout(layout);
    // No hint, or one of zero or less, leaves the height free. With a line spacing of 16, a hint
    // of 3, a document margin of 4 and content margins of 1, the height is 48 + 8 + 2 = 58.
    if (m_lineHint && *m_lineHint > 0) {
        const QMargins margins = m_textEdit->contentsMargins();
        const double height = m_textEdit->fontMetrics().lineSpacing() * *m_lineHint
                + 2 * m_textEdit->document()->documentMargin() + margins.top() + margins.bottom();
        m_textEdit->setFixedHeight(static_cast<int>(height));
        // Keeps the layout from stretching the editor around the fixed box.
        setSizePolicy(sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    }
}

QVariant ProjectNodeEditorMultiLineString::value() const
{
    return QVariant(m_textEdit->toPlainText());
}

// The change signal fires from here too, so outside loadFromNode() the new text counts as a user
// edit.
bool ProjectNodeEditorMultiLineString::setValue(const QVariant &value)
{
    if (!value.isValid() || !value.canConvert<QString>())
        return false;
    // Plain text: a value that looks like HTML must stay the text it is.
    m_textEdit->setPlainText(value.toString());
    return true;
}

void ProjectNodeEditorMultiLineString::applyReadOnly(bool readOnly)
{
    m_textEdit->setReadOnly(readOnly);
}

// textChanged carries no text, so it is fetched from the box.
void ProjectNodeEditorMultiLineString::onTextEditValueChanged()
{
    onWidgetValueChanged(QVariant(m_textEdit->toPlainText()));
}

} // namespace Zv::Plot

#include "moc_projectnodeeditormultilinestring.cpp"
