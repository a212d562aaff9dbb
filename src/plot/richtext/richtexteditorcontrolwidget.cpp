/*
 * Builds two rows of formatting controls and ties them to one rich-text editor at a time. A
 * character button writes its change into the stored format and asks the bound editor to merge it;
 * style, alignment, indentation, undo and the view switch have signals of their own. What the
 * editor reports comes back through slots that store the value and redraw the controls. The
 * setters for format, style, alignment and view return when they already hold the value, which
 * ends the exchange. onEditorActivated drops the old editor's connections, copies the new editor's
 * values and only then connects it.
 */
#include "plot/richtext/richtexteditorcontrolwidget.h"

#include "plot/richtext/richtextcolorindicator.h"
#include "plot/richtext/richtexteditorwidget.h"
#include "plot/richtext/texteditwidget.h"
#include "plot/types/icons.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace Zv::Plot {

namespace {

struct ButtonSpec
{
    const char *name;
    const char *icon;
    QKeySequence shortcut;
};

// The resource name counts only while the slot is still null; a later call with another name for
// the same index gets the first icon. at() throws for an index outside 0 to 16.
const QIcon &buttonIcon(int index, const char *resource)
{
    // Each icon is loaded once per process and shared by every row.
    static std::array<QIcon, 17> icons;
    QIcon &icon = icons.at(static_cast<std::size_t>(index));
    if (icon.isNull())
        icon = QIcon(QStringLiteral(":/images/Resources/") + QLatin1String(resource));
    return icon;
}

// The position of an entry is its ButtonIndex value, as the constructor reads entry i for button
// i: entry 6 is the text colour button. A change of order here needs the same change in the enum.
// The standard Undo and Redo keys take the platform's binding.
const std::array<ButtonSpec, 17> &buttonSpecs()
{
    static const std::array<ButtonSpec, 17> specs = {{
            {"Bold", "icons8-bold-40.png", QKeySequence(QStringLiteral("Ctrl+B"))},
            {"Italic", "icons8-italic-40.png", QKeySequence(QStringLiteral("Ctrl+I"))},
            {"Underline", "icons8-underline-40.png", QKeySequence(QStringLiteral("Ctrl+U"))},
            {"Strikethrough", "icons8-strikethrough-40.png", QKeySequence(QStringLiteral("Ctrl+T"))},
            {"Subscript", "icons8-subscript-40.png", QKeySequence(QStringLiteral("Ctrl+S"))},
            {"Superscript", "icons8-superscript-40.png",
             QKeySequence(QStringLiteral("Ctrl+Alt+S"))},
            {"Text Color", "icons8-crayon-40.png", QKeySequence()},
            {"Text Background Color", "icons8-chisel-tip-marker-40.png", QKeySequence()},
            {"Increase Indent Level", "icons8-increase-indent-40.png",
             QKeySequence(QStringLiteral("Ctrl+Alt+Right"))},
            {"Decrease Indent Level", "icons8-decrease-indent-40.png",
             QKeySequence(QStringLiteral("Ctrl+Alt+Left"))},
            {"Undo", "icons8-undo-40.png", QKeySequence(QKeySequence::Undo)},
            {"Redo", "icons8-redo-40.png", QKeySequence(QKeySequence::Redo)},
            {"Align Left", "icons8-align-left-40.png", QKeySequence(QStringLiteral("Ctrl+L"))},
            {"Align Right", "icons8-align-right-40.png", QKeySequence(QStringLiteral("Ctrl+R"))},
            {"Align Center", "icons8-align-center-40.png", QKeySequence(QStringLiteral("Ctrl+E"))},
            {"Align Justify", "icons8-align-justify-40.png",
             QKeySequence(QStringLiteral("Ctrl+J"))},
            {"Toggle HTML display", "icons8-html-filetype-40.png",
             QKeySequence(QStringLiteral("Ctrl+H"))},
    }};
    return specs;
}

// Follows the numeric order of RichTextStyle from Normal on. The constructor stores Normal plus
// the position as item data, so a label moved here without the enum would make the box send
// another style than it shows.
const char *const styleLabels[] = {
        "Normal",
        "Bullet List (Disc)",
        "Bullet List (Circle)",
        "Bullet List (Square)",
        "Ordered List (Decimal)",
        "Ordered List (Alpha lower)",
        "Ordered List (Alpha upper)",
        "Ordered List (Roman lower)",
        "Ordered List (Roman upper)",
        "Heading 1",
        "Heading 2",
        "Heading 3",
        "Heading 4",
        "Heading 5",
        "Heading 6",
};

bool isHeading(RichTextStyle style)
{
    return static_cast<int>(style) >= static_cast<int>(RichTextStyle::Heading1)
            && static_cast<int>(style) <= static_cast<int>(RichTextStyle::Heading6);
}

// The point size a heading of this style is drawn at over the base font: the document scales
// the base by the heading's size adjustment (Heading 1 is +3), so a probe document tells.
qreal headingPointSize(const QFont &base, RichTextStyle style)
{
    // Levels run from 1 to 6, so the adjustment runs from +3 down to -2, with 0 for Heading 4.
    // RichTextEditorWidget uses the same formula for the text itself, and the two must stay alike.
    const int level = static_cast<int>(style) - static_cast<int>(RichTextStyle::Heading1) + 1;
    QTextDocument probe;
    probe.setDefaultFont(base);
    QTextCharFormat format;
    format.setProperty(QTextFormat::FontSizeAdjustment, 4 - level);
    QTextCursor cursor(&probe);
    cursor.insertText(QStringLiteral("x"), format);
    // The cursor stands behind the inserted character and reports its format with the default font
    // resolved into it. A base font set in pixels has no point size, so the caller tests for a
    // positive result.
    return cursor.charFormat().font().pointSizeF();
}

// Hands the layout back through the reference parameter for the caller to fill; the container owns
// it. Zero margins and spacing let nested containers sit flush in the row.
QWidget *rowContainer(QWidget *parent, QHBoxLayout *&layout)
{
    auto *container = new QWidget(parent);
    layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return container;
}

} // namespace

// Connects the buttons to the slots of this widget once; the link to an editor comes later, in
// onEditorActivated. Until then Courier New at 8 points serves as the fallback font.
RichTextEditorControlWidget::RichTextEditorControlWidget(QWidget *parent)
    : QWidget(parent)
    , m_fallbackFont(QStringLiteral("Courier New"), 8)
{
    const auto &specs = buttonSpecs();
    m_buttons.resize(ButtonCount, nullptr);
    for (int i = 0; i < ButtonCount; ++i) {
        // A new ButtonIndex without an entry in the table of 17 makes at() throw here.
        const ButtonSpec &spec = specs.at(static_cast<std::size_t>(i));
        QAbstractButton *button = nullptr;
        // The two colour buttons are tool buttons that open their menu on a click and have no
        // action of their own. The others are push buttons, and pushButton() depends on this
        // split.
        if (i == TextColor || i == BackgroundColor) {
            auto *tool = new QToolButton(this);
            tool->setPopupMode(QToolButton::InstantPopup);
            auto *menu = new QMenu(this);
            const bool text = i == TextColor;
            QAction *set = menu->addAction(Icons::colorWheelIcon(),
                                           text ? QStringLiteral("Set Text Color")
                                                : QStringLiteral("Set Text Background Color"));
            QAction *clear = menu->addAction(Icons::deleteIcon(),
                                             text ? QStringLiteral("Default Text Color")
                                                  : QStringLiteral("No Text Background Color"));
            connect(set, &QAction::triggered, this,
                    text ? &RichTextEditorControlWidget::onSetForegroundColorClicked
                         : &RichTextEditorControlWidget::onSetBackgroundColorClicked);
            connect(clear, &QAction::triggered, this,
                    text ? &RichTextEditorControlWidget::onClearForegroundColorClicked
                         : &RichTextEditorControlWidget::onClearBackgroundColorClicked);
            tool->setMenu(menu);
            button = tool;
        } else {
            auto *push = new QPushButton(this);
            push->setCheckable(true);
            // In a dialog a push button is auto-default unless told otherwise, and Enter could
            // then press a formatting button.
            push->setAutoDefault(false);
            button = push;
        }
        button->setIcon(buttonIcon(i, spec.icon));
        if (!spec.shortcut.isEmpty())
            button->setShortcut(spec.shortcut);
        button->setToolTip(QStringLiteral("%1 %2").arg(
                QLatin1String(spec.name), spec.shortcut.toString(QKeySequence::PortableText)));
        button->setFixedSize(32, 32);
        button->setIconSize(QSize(24, 24));
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // A click must leave the keyboard focus in the editor, or the user would have to click
        // back into the text before typing on.
        button->setFocusPolicy(Qt::NoFocus);
        m_buttons[static_cast<std::size_t>(i)] = button;
    }
    for (ButtonIndex plain : {IncreaseIndent, DecreaseIndent, Undo, Redo})
        pushButton(plain)->setCheckable(false);

    // clicked passes the new checked state, which reaches the slots as their bool. toggled would
    // also fire when updateFromFormat sets a mark, and the editor's own format would go back to it
    // as a merge.
    connect(pushButton(Bold), &QPushButton::clicked, this, &RichTextEditorControlWidget::setTextBold);
    connect(pushButton(Italic), &QPushButton::clicked, this,
            &RichTextEditorControlWidget::setTextItalic);
    connect(pushButton(Underline), &QPushButton::clicked, this,
            &RichTextEditorControlWidget::setTextUnderline);
    connect(pushButton(Strikethrough), &QPushButton::clicked, this,
            &RichTextEditorControlWidget::setTextStrikeThrough);
    connect(pushButton(Subscript), &QPushButton::clicked, this,
            &RichTextEditorControlWidget::setTextSubscript);
    connect(pushButton(Superscript), &QPushButton::clicked, this,
            &RichTextEditorControlWidget::setTextSuperscript);
    connect(pushButton(IncreaseIndent), &QPushButton::clicked, this,
            &RichTextEditorControlWidget::increaseIndent);
    connect(pushButton(DecreaseIndent), &QPushButton::clicked, this,
            &RichTextEditorControlWidget::decreaseIndent);
    connect(pushButton(Undo), &QPushButton::clicked, this,
            &RichTextEditorControlWidget::undoRequest);
    connect(pushButton(Redo), &QPushButton::clicked, this,
            &RichTextEditorControlWidget::redoRequest);
    connect(pushButton(AlignLeft), &QPushButton::clicked, this,
            &RichTextEditorControlWidget::setAlignLeft);
    connect(pushButton(AlignRight), &QPushButton::clicked, this,
            &RichTextEditorControlWidget::setAlignRight);
    connect(pushButton(AlignCenter), &QPushButton::clicked, this,
            &RichTextEditorControlWidget::setAlignCenter);
    connect(pushButton(AlignJustify), &QPushButton::clicked, this,
            &RichTextEditorControlWidget::setAlignJustify);
    connect(pushButton(ToggleHtml), &QPushButton::clicked, this,
            &RichTextEditorControlWidget::setDisplayAsHtmlFromGUI);
    pushButton(AlignLeft)->setChecked(true);
    pushButton(Undo)->setEnabled(false);
    pushButton(Redo)->setEnabled(false);

    m_textColorIndicator = new RichTextColorIndicator(this);
    m_backgroundColorIndicator = new RichTextColorIndicator(this);
    const auto colorContainer = [this](QAbstractButton *button, RichTextColorIndicator *indicator) {
        QHBoxLayout *layout = nullptr;
        QWidget *container = rowContainer(this, layout);
        container->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        layout->addWidget(button);
        layout->addWidget(indicator);
        return container;
    };
    QWidget *textColor = colorContainer(m_buttons[TextColor], m_textColorIndicator);
    QWidget *backgroundColor =
            colorContainer(m_buttons[BackgroundColor], m_backgroundColorIndicator);

    QHBoxLayout *rowOneLayout = nullptr;
    QWidget *rowOne = rowContainer(this, rowOneLayout);
    for (ButtonIndex index : {Bold, Italic, Underline, Strikethrough, Subscript, Superscript})
        rowOneLayout->addWidget(m_buttons[index]);
    rowOneLayout->addWidget(textColor);
    rowOneLayout->addWidget(backgroundColor);
    // The order on screen differs from the enum: Align Center stands before Align Right, and undo
    // and redo follow the alignments. m_buttons keeps the enum order.
    for (ButtonIndex index : {IncreaseIndent, DecreaseIndent, AlignLeft, AlignCenter, AlignRight,
                              AlignJustify, Undo, Redo})
        rowOneLayout->addWidget(m_buttons[index]);
    rowOneLayout->addStretch(1);
    rowOneLayout->addWidget(m_buttons[ToggleHtml]);
    rowOneLayout->addStretch(0);

    m_fontFamilyBox = new QFontComboBox(this);
    m_fontFamilyBox->setToolTip(QStringLiteral("Font Family"));
    // The activated signals of the boxes report user choices only, so setCurrentText and
    // setCurrentIndex in the update code start no request.
    connect(m_fontFamilyBox, &QComboBox::textActivated, this,
            &RichTextEditorControlWidget::setTextFontFamily);
    m_fontSizeBox = new QComboBox(this);
    m_fontSizeBox->setEditable(true);
    const QList<int> sizes = QFontDatabase::standardSizes();
    for (int size : sizes)
        m_fontSizeBox->addItem(QString::number(size));
    m_fontSizeBox->setCurrentIndex(sizeIndex(QApplication::font().pointSizeF()));
    m_fontSizeBox->setToolTip(QStringLiteral("Font Size"));
    connect(m_fontSizeBox, &QComboBox::textActivated, this,
            &RichTextEditorControlWidget::setTextFontSize);
    m_styleBox = new QComboBox(this);
    m_styleBox->setToolTip(QStringLiteral("Style"));
    // Each item carries its style as an integer. setStyleFromGUI and setStyleImpl translate
    // through this data, not through the item's index.
    int styleValue = static_cast<int>(RichTextStyle::Normal);
    for (const char *label : styleLabels)
        m_styleBox->addItem(QLatin1String(label), QVariant(styleValue++));
    connect(m_styleBox, QOverload<int>::of(&QComboBox::activated), this,
            &RichTextEditorControlWidget::setStyleFromGUI);

    QHBoxLayout *rowTwoLayout = nullptr;
    QWidget *rowTwo = rowContainer(this, rowTwoLayout);
    rowTwoLayout->addWidget(m_styleBox);
    rowTwoLayout->addWidget(m_fontFamilyBox);
    rowTwoLayout->addWidget(m_fontSizeBox);
    rowTwoLayout->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rowOne);
    layout->addWidget(rowTwo);
}

RichTextEditorControlWidget::~RichTextEditorControlWidget() = default;

// The cast is unchecked: never pass TextColor or BackgroundColor, whose entries are QToolButton
// objects, or ButtonCount, which is past the end.
QPushButton *RichTextEditorControlWidget::pushButton(ButtonIndex index) const
{
    return static_cast<QPushButton *>(m_buttons[index]);
}

// Looks the size up by its text after cutting the fraction, so 10.5 is searched as 10. Returns -1
// when no item has that text, which leaves the box with no item chosen.
int RichTextEditorControlWidget::sizeIndex(qreal pointSize) const
{
    return m_fontSizeBox->findData(QString::number(static_cast<int>(pointSize)), Qt::DisplayRole,
                                   Qt::MatchFixedString);
}

void RichTextEditorControlWidget::setState(QTextCharFormat state)
{
    setStateImpl(state, true);
}

// Slot for the editor's stateChanged; it sends nothing on, so the flag has no use here. The
// comparison spares a redraw of the controls for a format the row already holds.
void RichTextEditorControlWidget::setStateImpl(QTextCharFormat state, bool)
{
    if (state == m_state)
        return;
    m_state = state;
    updateFromFormat(m_state);
}

void RichTextEditorControlWidget::setStyle(RichTextStyle style)
{
    setStyleImpl(style, true);
}

// Serves both directions. A request from code comes with true and makes the editor change its
// text. A report from the editor comes with false and is emitted again with false; the editor
// stops it because its own style already equals the value.
void RichTextEditorControlWidget::setStyleImpl(RichTextStyle style, bool updateEditors)
{
    if (style == m_style)
        return;
    m_style = style;
    // The items hold integers, which MatchFixedString compares as text. A style without an item
    // gives -1, and the box then shows no choice.
    m_styleBox->setCurrentIndex(m_styleBox->findData(QVariant(static_cast<int>(style)), Qt::UserRole,
                                                     Qt::MatchFixedString));
    // The size of a heading comes from its level: keep the size box in step with the style.
    applySizeBoxRule();
    emit styleChanged(style, updateEditors);
}

void RichTextEditorControlWidget::setAlignment(RichTextAlignment alignment)
{
    setAlignmentImpl(alignment, true);
}

// Marks the button of the new alignment and passes the value on with true, whatever flag the
// caller gave. When the change came from the editor, the signal finds the same value recorded
// there and ends.
void RichTextEditorControlWidget::setAlignmentImpl(RichTextAlignment alignment, bool)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    pushButton(AlignLeft)->setChecked(alignment == RichTextAlignment::Left);
    pushButton(AlignCenter)->setChecked(alignment == RichTextAlignment::Center);
    pushButton(AlignRight)->setChecked(alignment == RichTextAlignment::Right);
    pushButton(AlignJustify)->setChecked(alignment == RichTextAlignment::Justify);
    emit alignmentChanged(alignment, true);
}

void RichTextEditorControlWidget::setDisplayAsHtml(bool displayHtml)
{
    applyDisplayAsHtml(displayHtml);
}

void RichTextEditorControlWidget::setDisplayAsHtmlImpl(bool displayHtml, bool)
{
    applyDisplayAsHtml(displayHtml);
}

void RichTextEditorControlWidget::setDisplayAsHtmlFromGUI(bool displayHtml)
{
    applyDisplayAsHtml(displayHtml);
}

void RichTextEditorControlWidget::applyDisplayAsHtml(bool displayHtml)
{
    if (displayHtml == m_displayAsHtml)
        return;
    // Stored before updateFromFormat runs, because that method reads the flag to decide which
    // buttons are enabled.
    m_displayAsHtml = displayHtml;
    pushButton(ToggleHtml)->setChecked(displayHtml);
    updateFromFormat(m_state);
    emit displayAsHtmlChanged(displayHtml);
}

void RichTextEditorControlWidget::setUndoAvailable(bool available)
{
    pushButton(Undo)->setEnabled(available);
}

void RichTextEditorControlWidget::setRedoAvailable(bool available)
{
    pushButton(Redo)->setEnabled(available);
}

// Leaves the style box alone, since the user's choice is already shown there. A negative index, an
// item without data or the style already held ends without a signal.
void RichTextEditorControlWidget::setStyleFromGUI(int index)
{
    if (index < 0)
        return;
    const QVariant data = m_styleBox->itemData(index, Qt::UserRole);
    if (!data.isValid())
        return;
    const auto style = static_cast<RichTextStyle>(data.toInt());
    if (style == m_style)
        return;
    // Set before the signal: the editor answers with styleChanged, and setStyleImpl must find the
    // value equal and stop.
    m_style = style;
    applySizeBoxRule();
    emit styleChanged(style, true);
}

// The last step of the character slots. They first record the change in m_state, then pass a
// format that holds only the changed property: merged into a selection of mixed text, it leaves
// the other properties of each piece as they are.
void RichTextEditorControlWidget::requestMerge(const QTextCharFormat &format)
{
    emit stateMergeRequested(format, true);
}

void RichTextEditorControlWidget::setTextBold(bool on)
{
    const int weight = on ? 75 : 50;
    m_state.setFontWeight(weight);
    QTextCharFormat format;
    format.setFontWeight(weight);
    requestMerge(format);
}

void RichTextEditorControlWidget::setTextItalic(bool on)
{
    m_state.setFontItalic(on);
    QTextCharFormat format;
    format.setFontItalic(on);
    requestMerge(format);
}

void RichTextEditorControlWidget::setTextUnderline(bool on)
{
    m_state.setFontUnderline(on);
    QTextCharFormat format;
    format.setFontUnderline(on);
    requestMerge(format);
}

void RichTextEditorControlWidget::setTextStrikeThrough(bool on)
{
    m_state.setFontStrikeOut(on);
    QTextCharFormat format;
    format.setFontStrikeOut(on);
    requestMerge(format);
}

void RichTextEditorControlWidget::setTextSubscript(bool on)
{
    // Switching off writes AlignNormal instead of leaving the property out, since a merge changes
    // only properties that are present.
    const auto alignment = on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal;
    m_state.setVerticalAlignment(alignment);
    QTextCharFormat format;
    format.setVerticalAlignment(alignment);
    requestMerge(format);
}

void RichTextEditorControlWidget::setTextSuperscript(bool on)
{
    const auto alignment = on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal;
    m_state.setVerticalAlignment(alignment);
    QTextCharFormat format;
    format.setVerticalAlignment(alignment);
    requestMerge(format);
}

void RichTextEditorControlWidget::setTextFontFamily(QString fontFamily)
{
    m_state.setFontFamily(fontFamily);
    QTextCharFormat format;
    format.setFontFamily(fontFamily);
    requestMerge(format);
}

void RichTextEditorControlWidget::setTextFontSize(QString fontSize)
{
    // Text that is no number converts to 0 and is dropped, as are negative sizes. The negated test
    // also rejects NaN, for which size > 0 is false.
    const float size = fontSize.toFloat();
    if (!(size > 0.0f))
        return;
    m_state.setFontPointSize(size);
    QTextCharFormat format;
    format.setFontPointSize(size);
    requestMerge(format);
}

void RichTextEditorControlWidget::setAlignLeft(bool)
{
    setAlignmentImpl(RichTextAlignment::Left, true);
}

void RichTextEditorControlWidget::setAlignRight(bool)
{
    setAlignmentImpl(RichTextAlignment::Right, true);
}

void RichTextEditorControlWidget::setAlignCenter(bool)
{
    setAlignmentImpl(RichTextAlignment::Center, true);
}

void RichTextEditorControlWidget::setAlignJustify(bool)
{
    setAlignmentImpl(RichTextAlignment::Justify, true);
}

void RichTextEditorControlWidget::onSetForegroundColorClicked()
{
    const QBrush current = m_textColorIndicator->brush();
    const QColor initial = current.style() != Qt::NoBrush ? current.color() : QColor(Qt::black);
    const QColor picked = QColorDialog::getColor(initial, this, QString());
    // Cancelling the dialog gives an invalid colour; neither the stored format nor the text
    // changes then.
    if (!picked.isValid())
        return;
    const QBrush brush(picked, Qt::SolidPattern);
    m_state.setForeground(brush);
    // The bar is updated here and does not wait for the editor's answer: m_state already holds the
    // new brush, so setStateImpl may find the formats equal and skip the redraw.
    m_textColorIndicator->setBrush(brush);
    QTextCharFormat format;
    format.setForeground(brush);
    requestMerge(format);
}

void RichTextEditorControlWidget::onClearForegroundColorClicked()
{
    // NoBrush is merged as an explicit value. A merge leaves absent properties alone, so an empty
    // format would keep the old colour.
    const QBrush brush(Qt::NoBrush);
    m_state.setForeground(brush);
    m_textColorIndicator->setBrush(brush);
    QTextCharFormat format;
    format.setForeground(brush);
    requestMerge(format);
}

void RichTextEditorControlWidget::onSetBackgroundColorClicked()
{
    const QBrush current = m_backgroundColorIndicator->brush();
    // Works like the text colour, but the dialog starts on yellow when there is no background yet.
    const QColor initial = current.style() != Qt::NoBrush ? current.color() : QColor(Qt::yellow);
    const QColor picked = QColorDialog::getColor(initial, this, QString());
    if (!picked.isValid())
        return;
    const QBrush brush(picked, Qt::SolidPattern);
    m_state.setBackground(brush);
    m_backgroundColorIndicator->setBrush(brush);
    QTextCharFormat format;
    format.setBackground(brush);
    requestMerge(format);
}

void RichTextEditorControlWidget::onClearBackgroundColorClicked()
{
    const QBrush brush(Qt::NoBrush);
    m_state.setBackground(brush);
    m_backgroundColorIndicator->setBrush(brush);
    QTextCharFormat format;
    format.setBackground(brush);
    requestMerge(format);
}

void RichTextEditorControlWidget::increaseIndent()
{
    emit modifyIndentationRequest(1);
}

void RichTextEditorControlWidget::decreaseIndent()
{
    emit modifyIndentationRequest(-1);
}

// Locks the size box while the style is a heading and frees it afterwards. It runs after m_style
// changes and after updateFromFormat has set the box's index, which it overrides for a heading.
void RichTextEditorControlWidget::applySizeBoxRule()
{
    if (isHeading(m_style)) {
        // Index -1 also empties the edit text, so the heading's size has to be written after it.
        m_fontSizeBox->setCurrentIndex(-1);
        m_fontSizeBox->setEnabled(false);
        // No item is chosen, but the disabled box still shows the size the heading has.
        const qreal size = headingPointSize(m_fallbackFont, m_style);
        // Four significant digits keep a fraction: 13.5 shows as 13.5 and 16 as 16.
        if (size > 0)
            m_fontSizeBox->setEditText(QString::number(size, 'g', 4));
    } else if (!m_fontSizeBox->isEnabled()) {
        // Leaving a heading: the box shows the size of the state again.
        m_fontSizeBox->setEnabled(true);
        m_fontSizeBox->setCurrentIndex(sizeIndex(shownPointSize(m_state)));
    }
}

int RichTextEditorControlWidget::shownPointSize(const QTextCharFormat &format) const
{
    const int size = static_cast<int>(format.fontPointSize());
    return size == 0 ? static_cast<int>(m_fallbackFont.pointSizeF()) : size;
}

// Redraws the controls from a format without sending a request. It also runs when the view
// switches, because the enabled state of the buttons depends on m_displayAsHtml.
void RichTextEditorControlWidget::updateFromFormat(const QTextCharFormat &format)
{
    const QFont font = format.font();
    pushButton(Bold)->setChecked(font.bold());
    pushButton(Italic)->setChecked(font.italic());
    pushButton(Underline)->setChecked(font.underline());
    pushButton(Strikethrough)->setChecked(font.strikeOut());
    pushButton(Subscript)->setChecked(format.verticalAlignment()
                                      == QTextCharFormat::AlignSubScript);
    pushButton(Superscript)->setChecked(format.verticalAlignment()
                                        == QTextCharFormat::AlignSuperScript);
    m_textColorIndicator->setBrush(format.foreground());
    m_backgroundColorIndicator->setBrush(format.background());
    // Read from the format and not from the font: an empty name tells that the format sets no
    // family, where the font would give some default.
    QString family = format.fontFamily();
    if (family.isEmpty())
        family = m_fallbackFont.family();
    m_fontFamilyBox->setCurrentText(family);
    m_fontSizeBox->setCurrentIndex(sizeIndex(shownPointSize(format)));
    applySizeBoxRule();
    // The formatting buttons act on the formatted view, so they are disabled while the source is
    // shown. The toggle stays usable for the way back, and undo and redo follow the editor's
    // availability reports.
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        if (i == ToggleHtml || i == Undo || i == Redo)
            continue;
        m_buttons[i]->setEnabled(!m_displayAsHtml);
    }
}

// Moves the row to another editor. The old connections go first, so that signals sent while values
// are copied do not change the editor being left. The new ones come last, so that the same signals
// do not reach the new editor as requests. A repeated activation of the bound editor returns at
// once.
void RichTextEditorControlWidget::onEditorActivated(RichTextEditorWidget &editor)
{
    if (&editor == m_currentEditor)
        return;
    if (m_currentEditor)
        disconnectEditor(*m_currentEditor);
    m_currentEditor = &editor;
    // Must be set before updateFromFormat, which falls back to this font for a missing family or
    // size.
    m_fallbackFont = editor.textEdit()->font();
    // Covers an editor whose format equals m_state: updateFromFormat is not called for it,
    // although its fallback font may differ.
    m_fontFamilyBox->setCurrentText(m_fallbackFont.family());
    m_fontSizeBox->setCurrentIndex(sizeIndex(m_fallbackFont.pointSizeF()));
    if (editor.state() != m_state) {
        m_state = editor.state();
        updateFromFormat(m_state);
    }
    setStyleImpl(editor.style(), false);
    setAlignmentImpl(editor.alignment(), false);
    pushButton(Undo)->setEnabled(editor.isUndoAvailable());
    pushButton(Redo)->setEnabled(editor.isRedoAvailable());
    applyDisplayAsHtml(editor.displayAsHtml());
    connectEditor(editor);
}

// Keeps the handle of each connection so that disconnectEditor undoes exactly these links and
// leaves other listeners of the row or the editor in place.
void RichTextEditorControlWidget::connectEditor(RichTextEditorWidget &editor)
{
    m_editorConnections = {
            connect(&editor, &RichTextEditorWidget::stateChanged, this,
                    &RichTextEditorControlWidget::setStateImpl),
            connect(this, &RichTextEditorControlWidget::stateMergeRequested, &editor,
                    &RichTextEditorWidget::mergeStateImpl),
            connect(&editor, &RichTextEditorWidget::styleChanged, this,
                    &RichTextEditorControlWidget::setStyleImpl),
            connect(this, &RichTextEditorControlWidget::styleChanged, &editor,
                    &RichTextEditorWidget::setStyleImpl),
            connect(this, &RichTextEditorControlWidget::modifyIndentationRequest, &editor,
                    &RichTextEditorWidget::modifyIndentation),
            connect(&editor, &RichTextEditorWidget::alignmentChanged, this,
                    &RichTextEditorControlWidget::setAlignmentImpl),
            connect(this, &RichTextEditorControlWidget::alignmentChanged, &editor,
                    &RichTextEditorWidget::setAlignmentImpl),
            connect(this, &RichTextEditorControlWidget::undoRequest, &editor,
                    &RichTextEditorWidget::undo),
            connect(this, &RichTextEditorControlWidget::redoRequest, &editor,
                    &RichTextEditorWidget::redo),
            connect(&editor, &RichTextEditorWidget::undoAvailabilityChanged, this,
                    &RichTextEditorControlWidget::setUndoAvailable),
            connect(&editor, &RichTextEditorWidget::redoAvailabilityChanged, this,
                    &RichTextEditorControlWidget::setRedoAvailable),
            connect(this, &RichTextEditorControlWidget::displayAsHtmlChanged, &editor,
                    &RichTextEditorWidget::setDisplayAsHtml),
            connect(&editor, &RichTextEditorWidget::displayAsHtmlChanged, this,
                    &RichTextEditorControlWidget::setDisplayAsHtml),
            // A bound editor is meant to die with its row; should it go first, forget it.
            connect(&editor, &QObject::destroyed, this,
                    [this] {
                        // Clearing the handles disconnects nothing; Qt drops the links of a
                        // destroyed object itself. The null pointer matters because a new editor
                        // may get the same address, and onEditorActivated would take it for the
                        // one already bound.
                        m_editorConnections.clear();
                        m_currentEditor = nullptr;
                    }),
    };
}

// Works from the stored handles, not from the editor passed in, and leaves m_currentEditor for the
// caller to set.
void RichTextEditorControlWidget::disconnectEditor(RichTextEditorWidget &)
{
    for (const QMetaObject::Connection &connection : m_editorConnections)
        disconnect(connection);
    m_editorConnections.clear();
}

} // namespace Zv::Plot

#include "moc_richtexteditorcontrolwidget.cpp"
