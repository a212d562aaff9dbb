/*
 * Keeps a line edit on one quoted character by checking each text change. An accepted text is
 * remembered and announced; otherwise the character before the cursor is quoted and set, which
 * runs the check again, or the last accepted text comes back. The focus and selection handlers
 * keep the part between the apostrophes selected, so the next key replaces it.
 */
#include "base/util/widgets/charedit.h"

#include "base/util/formatting.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QRegExpValidator>
#include <QSignalBlocker>

namespace Zv::Base::Util {

namespace {

// Printable Latin-1 without digits, double quote and apostrophe.
const QString quotableCharacters = QStringLiteral("!#-&(-/:-~\\x00A0-\\x00FF");

QRegExp lineExpression()
{
    // What may be typed: quotable characters, apostrophes, blank and tab.
    return QRegExp(QStringLiteral("[\\t '") + quotableCharacters + QStringLiteral("]*"));
}

QRegExp quotedExpression()
{
    // A bare blank or tab between apostrophes does not match; they have to be spelled '<space>'
    // and '<tab>'.
    return QRegExp(QStringLiteral("'[") + quotableCharacters
                   + QStringLiteral("]'|'<tab>'|'<space>'"));
}

} // namespace

CharEdit::CharEdit(QWidget *parent, bool tabAllowed)
    : QLineEdit(parent)
    , m_tabAllowed(tabAllowed)
    , m_quotedValidator(new QRegExpValidator(quotedExpression(), this))
{
    // This loose validator filters typing and lets unquoted text through; the strict one is asked
    // only by isAcceptable().
    setValidator(new QRegExpValidator(lineExpression(), this));
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    connect(this, &QLineEdit::textChanged, this, &CharEdit::onTextChanged);
    connect(this, &QLineEdit::selectionChanged, this, &CharEdit::onSelectionChanged);
}

bool CharEdit::isAcceptable(const QString &text) const
{
    QString copy = text;
    int pos = 0;
    return m_quotedValidator->validate(copy, pos) == QValidator::Acceptable;
}

void CharEdit::onTextChanged(const QString &text)
{
    if (isAcceptable(text)) {
        m_lastAcceptedText = text;
        emit textChangedAndAcceptable(text);
        return;
    }
    if (text.isEmpty())
        return;
    // The typed character stands just before the cursor. A blank typed over the a in 'a' leaves
    // the cursor at 2, so index 1 is the blank. The bounds keep the index inside the text.
    const int index = qMin(text.size() - 1, qMax(cursorPosition() - 1, 0));
    const QChar typed = text.at(index);
    const QString quoted = typed.unicode() < 256
            ? quotedTextFromChar(static_cast<char>(typed.unicode()))
            : QString();
    if (isAcceptable(quoted))
        setText(quoted);
    else
        restoreText(text);
}

void CharEdit::restoreText(const QString &text)
{
    // A character that cannot be edited was typed: keep the last good value.
    if (m_lastAcceptedText.isEmpty() || m_lastAcceptedText == text)
        return;
    // The restored value was announced before, so it must not be emitted again. This also silences
    // selectionChanged, hence the explicit selection below.
    const QSignalBlocker blocker(this);
    setText(m_lastAcceptedText);
    if (hasFocus())
        selectInnerPart();
}

void CharEdit::onSelectionChanged()
{
    if (hasFocus())
        selectInnerPart();
}

void CharEdit::selectInnerPart()
{
    const int length = text().size();
    // setSelection() emits selectionChanged, which leads back here; this check ends the recursion.
    // For '<tab>' with length 7, start 1 plus 5 selected characters equals 6.
    if (hasSelectedText() && selectionStart() == 1
        && selectionStart() + selectedText().size() == length - 1)
        return;
    setCursorPosition(1);
    setSelection(1, qMax(length - 2, 1));
}

bool CharEdit::event(QEvent *event)
{
    // Tab would move the focus before keyPressEvent sees it.
    if (m_tabAllowed && event->type() == QEvent::KeyPress) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (keyEvent->key() == Qt::Key_Tab && keyEvent->modifiers() == Qt::NoModifier) {
            keyPressEvent(keyEvent);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CharEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
        // The raw tab reaches onTextChanged(), which replaces it with its quoted form.
        if (m_tabAllowed)
            setText(QStringLiteral("\t"));
        event->accept();
        return;
    // Swallowed, since deleting would leave no character between the apostrophes.
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        event->accept();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void CharEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // QLineEdit may select the whole text when focus arrives by Tab, so the inner selection is
    // made afterwards.
    selectInnerPart();
}

void CharEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // The focus is already gone, so onSelectionChanged() does not select the text again.
    deselect();
}

} // namespace Zv::Base::Util

#include "moc_charedit.cpp"
