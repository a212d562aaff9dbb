/*
 * Keeps one piece of content in two text edits: a formatted view, whose document is the authority,
 * and an HTML source view filled from it when shown. Typing in the source only marks it as edited;
 * it is parsed into the document when html() or document() is called or the view switches back.
 * Format, style and alignment are followed from the cursor and reported by signals, while requests
 * from a control row carry a flag that says whether the text is to change. Focus in the visible
 * view announces the editor through activated.
 */
#include "plot/richtext/richtexteditorwidget.h"

#include "plot/richtext/htmlhighlighter.h"
#include "plot/richtext/richtexteditorcontrolwidget.h"
#include "plot/richtext/texteditwidget.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QVBoxLayout>

namespace Zv::Plot {

namespace {

// Also becomes the control row's fallback font, since onEditorActivated copies the font of the
// text edit.
const QFont &editorFont()
{
    static const QFont font(QStringLiteral("Arial"), 10);
    return font;
}

bool isListStyle(RichTextStyle style)
{
    const int value = static_cast<int>(style);
    return value >= static_cast<int>(RichTextStyle::BulletListDisc)
            && value <= static_cast<int>(RichTextStyle::OrderedListRomanUpper);
}

// Pass list styles only: Normal, one below BulletListDisc, would give 0.
QTextListFormat::Style qtListStyle(RichTextStyle style)
{
    // Disc (-1) .. upper roman (-8) in the order of the list styles.
    return static_cast<QTextListFormat::Style>(
            -(static_cast<int>(style) - static_cast<int>(RichTextStyle::BulletListDisc) + 1));
}

// The reverse of qtListStyle: -1 becomes 2, which is BulletListDisc only as long as that
// enumerator has the value 2. Values outside -1 to -8 become None.
RichTextStyle styleFromList(QTextListFormat::Style style)
{
    const int value = -static_cast<int>(style);
    if (value >= 1 && value <= 8)
        return static_cast<RichTextStyle>(value + 1);
    return RichTextStyle::None;
}

} // namespace

// The control row is connected to activated alone; the row makes the other connections itself when
// this editor gets the focus. Without a control widget that link is simply not made.
RichTextEditorWidget::RichTextEditorWidget(const QSize &sizeHint,
                                           RichTextEditorControlWidget *controlWidget,
                                           QWidget *parent)
    : QWidget(parent)
    , m_sizeHint(sizeHint)
    , m_textEdit(new TextEditWidget(this))
    , m_htmlEdit(new TextEditWidget(this))
{
    m_textEdit->setVisible(true);
    m_htmlEdit->setVisible(false);
    m_highlighter = std::make_unique<HtmlHighLighter>(m_htmlEdit->document());
    m_textEdit->setFont(editorFont());

    connect(m_textEdit, &QTextEdit::textChanged, this, &RichTextEditorWidget::onTextChanged);
    connect(m_htmlEdit, &QTextEdit::textChanged, this, &RichTextEditorWidget::onHtmlChanged);
    connect(m_textEdit, &QTextEdit::currentCharFormatChanged, this,
            &RichTextEditorWidget::onCurrentCharFormatChanged);
    connect(m_textEdit, &TextEditWidget::focusReceived, this,
            &RichTextEditorWidget::onTextEditFocusReceived);
    connect(m_htmlEdit, &TextEditWidget::focusReceived, this,
            &RichTextEditorWidget::onHtmlEditFocusReceived);
    connect(m_textEdit, &QTextEdit::cursorPositionChanged, this,
            &RichTextEditorWidget::onCursorPositionChanged);
    connect(m_textEdit->document(), &QTextDocument::undoAvailable, this,
            &RichTextEditorWidget::onTextUndoAvailabilityChanged);
    connect(m_textEdit->document(), &QTextDocument::redoAvailable, this,
            &RichTextEditorWidget::onTextRedoAvailabilityChanged);
    connect(m_htmlEdit->document(), &QTextDocument::undoAvailable, this,
            &RichTextEditorWidget::onHtmlUndoAvailabilityChanged);
    connect(m_htmlEdit->document(), &QTextDocument::redoAvailable, this,
            &RichTextEditorWidget::onHtmlRedoAvailabilityChanged);

    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_textEdit);
    layout->addWidget(m_htmlEdit);
    setLayout(layout);

    m_state = m_textEdit->currentCharFormat();
    if (m_textEdit->document()->isEmpty() && m_style != m_defaultStyle)
        setStyleImpl(m_defaultStyle, true);
    if (controlWidget)
        connect(this, &RichTextEditorWidget::activated, controlWidget,
                &RichTextEditorControlWidget::onEditorActivated);
    onCurrentCharFormatChanged(m_textEdit->currentCharFormat());
    onCursorPositionChanged();
}

RichTextEditorWidget::~RichTextEditorWidget()
{
    // The highlighter goes before the edit whose document it colours.
    m_highlighter.reset();
}

// A negative width or height in the size given at construction means no preference, and the
// widget's usual hint applies.
QSize RichTextEditorWidget::sizeHint() const
{
    if (m_sizeHint.width() >= 0 && m_sizeHint.height() >= 0)
        return m_sizeHint;
    return QWidget::sizeHint();
}

// An empty document gives an empty string, not the HTML frame that toHtml writes even around no
// text.
QString RichTextEditorWidget::html()
{
    takeSourceEdits();
    if (m_textEdit->document()->isEmpty())
        return QString();
    return m_textEdit->toHtml();
}

void RichTextEditorWidget::setHtml(const QString &html)
{
    applyHtml(html);
    // The source view shows the document it edits.
    if (m_displayAsHtml)
        showSource();
}

void RichTextEditorWidget::applyHtml(const QString &html)
{
    QTextDocument *document = m_textEdit->document();
    // Read before the text is replaced and put back below if loading changed it.
    const QSizeF pageSize = document->pageSize();
    m_textEdit->setHtml(html);
    if (html.isEmpty())
        setStyleImpl(m_defaultStyle, true);
    const QSizeF now = document->pageSize();
    // qFuzzyCompare is relative and unfit for values near 0, so both sides are raised by 1: a
    // width of 0 is compared as 1.
    if (!qFuzzyCompare(now.width() + 1.0, pageSize.width() + 1.0)
        || !qFuzzyCompare(now.height() + 1.0, pageSize.height() + 1.0))
        document->setPageSize(pageSize);
}

// html() first takes in pending edits of the source view, so the replacement does not lose them.
// For an empty document the result is just the fragment.
void RichTextEditorWidget::appendHtml(const QString &fragment)
{
    setHtml(html() + fragment);
}

void RichTextEditorWidget::setDefaultStyle(RichTextStyle style)
{
    m_defaultStyle = style;
    if (m_textEdit->document()->isEmpty())
        setStyleImpl(style, true);
}

// With a selection the selected text changes; without one the format is kept for the text typed
// next.
void RichTextEditorWidget::mergeState(QTextCharFormat state)
{
    QTextCursor cursor = m_textEdit->textCursor();
    if (cursor.hasSelection())
        cursor.mergeCharFormat(state);
    else
        m_textEdit->mergeCurrentCharFormat(state);
}

void RichTextEditorWidget::mergeStateImpl(QTextCharFormat state, bool updateEditors)
{
    if (updateEditors)
        mergeState(state);
}

void RichTextEditorWidget::setStyle(RichTextStyle richTextStyle)
{
    setStyleImpl(richTextStyle, true);
}

// Applies a paragraph style at the cursor and reports it. With updateEditors false the text stays
// as it is and only m_style is recorded. A style already held returns at once, which ends the echo
// from the row.
void RichTextEditorWidget::setStyleImpl(RichTextStyle richTextStyle, bool updateEditors)
{
    if (richTextStyle == m_style)
        return;
    if (updateEditors) {
        // textCursor() returns a copy, so selecting the line further down does not alter the
        // selection the user sees. The edit block makes the changes one undo step.
        QTextCursor cursor = m_textEdit->textCursor();
        cursor.beginEditBlock();
        if (isListStyle(richTextStyle)) {
            QTextListFormat listFormat;
            if (QTextList *list = cursor.currentList()) {
                listFormat = list->format();
            } else {
                QTextBlockFormat blockFormat = cursor.blockFormat();
                // The paragraph's indent moves into the list, or the two would add up: a block at
                // indent 2 becomes a list at indent 3 with block indent 0.
                listFormat.setIndent(blockFormat.indent() + 1);
                blockFormat.setIndent(0);
                cursor.setBlockFormat(blockFormat);
            }
            listFormat.setStyle(qtListStyle(richTextStyle));
            cursor.createList(listFormat);
        } else {
            const int value = static_cast<int>(richTextStyle);
            const int level = (value >= static_cast<int>(RichTextStyle::Heading1)
                               && value <= static_cast<int>(RichTextStyle::Heading6))
                    ? value - static_cast<int>(RichTextStyle::Heading1) + 1
                    : 0;
            QTextBlockFormat blockFormat = cursor.blockFormat();
            blockFormat.setObjectIndex(-1);
            blockFormat.setHeadingLevel(level);
            cursor.setBlockFormat(blockFormat);
            if (QTextList *list = cursor.currentList())
                list->remove(cursor.block());
            QTextCharFormat charFormat = cursor.charFormat();
            // Heading 2, for instance, gets weight 75 and the adjustment 4 - 2 = +2.
            charFormat.setFontWeight(level > 0 ? 75 : 50);
            if (level > 0)
                charFormat.setProperty(QTextFormat::FontSizeAdjustment, 4 - level);
            else
                charFormat.clearProperty(QTextFormat::FontSizeAdjustment);
            cursor.select(QTextCursor::LineUnderCursor);
            cursor.setBlockCharFormat(charFormat);
            cursor.setCharFormat(charFormat);
            // An empty line has no text to select, so the format goes to the edit for what is
            // typed next.
            if (!cursor.hasSelection())
                m_textEdit->mergeCurrentCharFormat(charFormat);
        }
        cursor.endEditBlock();
    }
    m_style = richTextStyle;
    emit styleChanged(richTextStyle, false);
}

void RichTextEditorWidget::setAlignment(RichTextAlignment alignment)
{
    setAlignmentImpl(alignment, true);
}

// A call without the flag is dropped whole, unlike in setStyleImpl, which still records the value.
void RichTextEditorWidget::setAlignmentImpl(RichTextAlignment alignment, bool updateEditors)
{
    if (alignment == m_alignment || !updateEditors)
        return;
    switch (alignment) {
    case RichTextAlignment::Left:
        // AlignAbsolute keeps left and right physical; without it Qt swaps them in right-to-left
        // paragraphs.
        m_textEdit->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        break;
    case RichTextAlignment::Right:
        m_textEdit->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        break;
    case RichTextAlignment::Center:
        m_textEdit->setAlignment(Qt::AlignHCenter);
        break;
    case RichTextAlignment::Justify:
        m_textEdit->setAlignment(Qt::AlignJustify);
        break;
    default:
        return;
    }
    // The alignment now describes the cursor's paragraph; recording it keeps a second request
    // for the earlier alignment from being dropped.
    recordAlignment(alignment);
}

// A list item first tries to join a neighbouring list that already has the target indent, the one
// above before the one below; otherwise it starts a new list. From indent 1 with amount 1 the
// target is 2. A paragraph outside a list just changes its own block indent.
void RichTextEditorWidget::modifyIndentation(int amount)
{
    QTextCursor cursor = m_textEdit->textCursor();
    cursor.beginEditBlock();
    if (QTextList *list = cursor.currentList()) {
        QTextListFormat format = list->format();
        const int target = format.indent() + amount;
        const int selectionStart = cursor.selectionStart();
        const int selectionEnd = cursor.selectionEnd();
        QTextCursor above(m_textEdit->document());
        above.setPosition(selectionStart);
        // If there is no line above, this cursor stays in the item's own block, and the comparison
        // with list rules it out below.
        above.movePosition(QTextCursor::Up);
        QTextCursor below(m_textEdit->document());
        below.setPosition(selectionEnd);
        below.movePosition(QTextCursor::Down);
        // Adding a block to a list takes it out of its old one. The first block is added in any
        // case, so this also works without a selection. With blocks starting at 0, 20 and 40 and a
        // selection from 5 to 30, those at 0 and 20 move, and 40 > 30 ends the loop.
        const auto joinList = [&](QTextList *into) {
            QTextCursor walk(m_textEdit->document());
            walk.setPosition(selectionStart);
            const int stop = below.position();
            do {
                into->add(walk.block());
            } while (walk.movePosition(QTextCursor::NextBlock) && walk.position() < stop
                     && walk.block().position() <= selectionEnd);
        };
        QTextList *aboveList = above.currentList();
        QTextList *belowList = below.currentList();
        if (aboveList && aboveList != list && aboveList->format().indent() == target) {
            joinList(aboveList);
        } else if (belowList && belowList != list && belowList->format().indent() == target) {
            joinList(belowList);
        } else {
            format.setIndent(target);
            cursor.createList(format);
        }
    } else {
        QTextBlockFormat blockFormat = cursor.blockFormat();
        blockFormat.setIndent(blockFormat.indent() + amount);
        cursor.mergeBlockFormat(blockFormat);
    }
    cursor.endEditBlock();
}

// Each view has its own document with its own history; the visible one takes the step.
void RichTextEditorWidget::undo()
{
    if (m_displayAsHtml)
        m_htmlEdit->undo();
    else
        m_textEdit->undo();
}

void RichTextEditorWidget::redo()
{
    if (m_displayAsHtml)
        m_htmlEdit->redo();
    else
        m_textEdit->redo();
}

void RichTextEditorWidget::setDisplayAsHtml(bool displayAsHtml)
{
    if (displayAsHtml == m_displayAsHtml)
        return;
    // Set before the views are filled: on the way back setHtml must see false, or it would write
    // the source view again.
    m_displayAsHtml = displayAsHtml;
    if (displayAsHtml) {
        showSource();
    } else {
        m_sourceEdited = false;
        setHtml(m_htmlEdit->toPlainText());
    }
    m_htmlEdit->setVisible(displayAsHtml);
    m_textEdit->setVisible(!displayAsHtml);
    // The availability slots drop signals of the hidden document, so both values are read afresh
    // from the view now shown.
    QTextDocument *visible = displayAsHtml ? m_htmlEdit->document() : m_textEdit->document();
    m_undoAvailable = visible->isUndoAvailable();
    emit undoAvailabilityChanged(m_undoAvailable);
    m_redoAvailable = visible->isRedoAvailable();
    emit redoAvailabilityChanged(m_redoAvailable);
}

void RichTextEditorWidget::onTextChanged()
{
    emit textChanged();
}

QTextDocument *RichTextEditorWidget::document()
{
    takeSourceEdits();
    return m_textEdit->document();
}

void RichTextEditorWidget::onHtmlChanged()
{
    // What the user types in the source is the document for whoever reads it (OK, print, PDF,
    // HTML), whichever view is shown. It is parsed when it is read, not at every key: a report
    // takes long to parse.
    if (!m_displayAsHtml || m_showingSource)
        return;
    m_sourceEdited = true;
    emit textChanged();
}

void RichTextEditorWidget::showSource()
{
    // Makes onHtmlChanged ignore the change made here; otherwise opening the source would count as
    // an edit.
    m_showingSource = true;
    m_htmlEdit->setPlainText(m_textEdit->toHtml());
    m_showingSource = false;
    m_sourceEdited = false;
}

void RichTextEditorWidget::takeSourceEdits()
{
    if (!m_displayAsHtml || !m_sourceEdited)
        return;
    // Cleared before loading, which sends textChanged: a listener that calls html() from there
    // would otherwise start the same load again.
    m_sourceEdited = false;
    // The document takes the edited source as it does when the view is switched back; the
    // source view stays as the user typed it.
    applyHtml(m_htmlEdit->toPlainText());
}

void RichTextEditorWidget::onTextEditFocusReceived()
{
    if (m_displayAsHtml)
        return;
    // Format, style and alignment are brought up to date before activated is sent, because the row
    // copies them during that signal.
    onCurrentCharFormatChanged(m_textEdit->currentCharFormat());
    onCursorPositionChanged();
    emit activated(*this);
}

void RichTextEditorWidget::onHtmlEditFocusReceived()
{
    if (m_displayAsHtml)
        emit activated(*this);
}

void RichTextEditorWidget::onCurrentCharFormatChanged(QTextCharFormat format)
{
    if (format == m_state)
        return;
    m_state = format;
    emit stateChanged(m_state, false);
}

// Ignores flags such as AlignAbsolute; a value with no horizontal flag counts as Left.
RichTextAlignment RichTextEditorWidget::alignmentFromFlags(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignLeft)
        return RichTextAlignment::Left;
    if (alignment & Qt::AlignHCenter)
        return RichTextAlignment::Center;
    if (alignment & Qt::AlignRight)
        return RichTextAlignment::Right;
    if (alignment & Qt::AlignJustify)
        return RichTextAlignment::Justify;
    return RichTextAlignment::Left;
}

void RichTextEditorWidget::recordAlignment(RichTextAlignment alignment)
{
    if (alignment == m_alignment)
        return;
    // Stored before the signal: the row sends the value back with true, and setAlignmentImpl must
    // find it equal to stop.
    m_alignment = alignment;
    emit alignmentChanged(alignment, false);
}

// Derives alignment and style from the paragraph at the cursor. The list is asked first, so a list
// item with a heading level still reports its list style. Level 3 gives Heading1 + 3 - 1, which is
// Heading3; a level outside 0 to 6 gives None.
void RichTextEditorWidget::onCursorPositionChanged()
{
    recordAlignment(alignmentFromFlags(m_textEdit->alignment()));

    const QTextCursor cursor = m_textEdit->textCursor();
    RichTextStyle style = RichTextStyle::None;
    if (const QTextList *list = cursor.currentList()) {
        style = styleFromList(list->format().style());
    } else {
        const int level = cursor.blockFormat().headingLevel();
        if (level == 0)
            style = RichTextStyle::Normal;
        else if (level >= 1 && level <= 6)
            style = static_cast<RichTextStyle>(static_cast<int>(RichTextStyle::Heading1) + level - 1);
    }
    if (style != m_style) {
        // The text already has this style, so it is only recorded and reported with false.
        m_style = style;
        emit styleChanged(style, false);
    }
}

void RichTextEditorWidget::onAlignmentChanged(Qt::Alignment alignment)
{
    recordAlignment(alignmentFromFlags(alignment));
}

// Passed on only while the formatted view is shown; setDisplayAsHtml reads the current values when
// the view changes.
void RichTextEditorWidget::onTextUndoAvailabilityChanged(bool available)
{
    if (m_displayAsHtml)
        return;
    m_undoAvailable = available;
    emit undoAvailabilityChanged(available);
}

void RichTextEditorWidget::onTextRedoAvailabilityChanged(bool available)
{
    if (m_displayAsHtml)
        return;
    m_redoAvailable = available;
    emit redoAvailabilityChanged(available);
}

// The counterpart for the source view, silent while the formatted view is shown.
void RichTextEditorWidget::onHtmlUndoAvailabilityChanged(bool available)
{
    if (!m_displayAsHtml)
        return;
    m_undoAvailable = available;
    emit undoAvailabilityChanged(available);
}

void RichTextEditorWidget::onHtmlRedoAvailabilityChanged(bool available)
{
    if (!m_displayAsHtml)
        return;
    m_redoAvailable = available;
    emit redoAvailabilityChanged(available);
}

} // namespace Zv::Plot

#include "moc_richtexteditorwidget.cpp"
