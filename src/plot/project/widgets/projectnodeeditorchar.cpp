/*
 * Edits one character as quoted text, converting between the node's code and that text on each
 * read and write. The line edit's text is the only working copy.
 */
#include "plot/project/widgets/projectnodeeditorchar.h"

#include "base/util/widgets/charedit.h"
#include "base/util/formatting.h"
#include "plot/project/projectnodechar.h"

#include <QHBoxLayout>

namespace Zv::Plot {

namespace {

// The step through uchar keeps codes above 127 intact where char is signed: 233 is stored as -23
// and comes back as 233.
QVariant codeToValue(char character)
{
    return QVariant(QChar(static_cast<uchar>(character)));
}

} // namespace

ProjectNodeEditorChar::ProjectNodeEditorChar(ProjectNodeChar &node, QWidget *parent)
    : ProjectNodeEditorItem(node, parent)
    , m_charEdit(new Base::Util::CharEdit(this, true))
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    setFixedWidth(72);
    connect(m_charEdit, &QLineEdit::textChanged, this, &ProjectNodeEditorChar::onLineEditTextChanged);
    layout->addWidget(m_charEdit);
    setLayout(layout);
}

// Gives an invalid variant while the text cannot be read as a character.
QVariant ProjectNodeEditorChar::value() const
{
    char character = 0;
    if (!Base::Util::charFromQuotedText(m_charEdit->text(), character))
        return QVariant();
    return codeToValue(character);
}

bool ProjectNodeEditorChar::setValue(const QVariant &value)
{
    // Codes outside 1..255 are refused rather than shown as code 0.
    int code = 0;
    if (!value.isValid() || !ProjectNodeChar::characterCode(value, code))
        return false;
    const char character = static_cast<char>(static_cast<uchar>(code));
    const QString text = Base::Util::quotedTextFromChar(character);
    // Skipping an equal text keeps the cursor position and undo history.
    if (text != m_charEdit->text())
        m_charEdit->setText(text);
    return true;
}

void ProjectNodeEditorChar::applyReadOnly(bool readOnly)
{
    m_charEdit->setReadOnly(readOnly);
}

void ProjectNodeEditorChar::onLineEditTextChanged()
{
    char character = '?';
    Base::Util::charFromQuotedText(m_charEdit->text(), character);
    // Runs for typed text and for setText alike, so setValue also reports a change.
    onWidgetValueChanged(codeToValue(character));
}

} // namespace Zv::Plot

#include "moc_projectnodeeditorchar.cpp"
