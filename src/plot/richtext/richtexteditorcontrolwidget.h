#pragma once

#include "plot/richtext/richtextstyle.h"

#include <QFont>
#include <QTextCharFormat>
#include <QWidget>

#include <vector>

class QAbstractButton;
class QComboBox;
class QFontComboBox;
class QPushButton;
class QToolButton;

namespace Zv::Plot {

class RichTextColorIndicator;
class RichTextEditorWidget;

// The formatting row of rich-text editors: character format, paragraph style and alignment,
// indentation, undo/redo and the switch to the HTML source. It serves one editor at a time,
// the one that last announced itself with its activated signal. Buttons react to user clicks
// only, so showing the editor's state never sends a request back. GUI thread only.
class RichTextEditorControlWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RichTextEditorControlWidget(QWidget *parent);
    ~RichTextEditorControlWidget() override;

    RichTextEditorWidget *currentEditor() const { return m_currentEditor; }
    QTextCharFormat state() const { return m_state; }
    RichTextStyle style() const { return m_style; }
    RichTextAlignment alignment() const { return m_alignment; }
    bool displayAsHtml() const { return m_displayAsHtml; }

    // The buttons in their fixed order: Bold, Italic, Underline, Strikethrough, Subscript,
    // Superscript, text colour, background colour, Increase Indent, Decrease Indent, Undo,
    // Redo, Align Left, Align Right, Align Center, Align Justify, HTML toggle.
    const std::vector<QAbstractButton *> &buttons() const { return m_buttons; }
    QFontComboBox *fontFamilyBox() const { return m_fontFamilyBox; }
    QComboBox *fontSizeBox() const { return m_fontSizeBox; }
    QComboBox *styleBox() const { return m_styleBox; }
    RichTextColorIndicator *textColorIndicator() const { return m_textColorIndicator; }
    RichTextColorIndicator *backgroundColorIndicator() const { return m_backgroundColorIndicator; }

signals:
    void stateMergeRequested(QTextCharFormat state, bool updateEditors);
    void styleChanged(Zv::Plot::RichTextStyle style, bool updateEditors);
    void alignmentChanged(Zv::Plot::RichTextAlignment alignment, bool updateEditors);
    void modifyIndentationRequest(int amount);
    void displayAsHtmlChanged(bool displayAsHtml);
    void undoRequest();
    void redoRequest();

public slots:
    void setState(QTextCharFormat state);
    void setStyle(Zv::Plot::RichTextStyle style);
    void setAlignment(Zv::Plot::RichTextAlignment alignment);
    void setDisplayAsHtml(bool displayHtml);

protected slots:
    void setStateImpl(QTextCharFormat state, bool updateEditors);
    void setStyleImpl(Zv::Plot::RichTextStyle style, bool updateEditors);
    void setAlignmentImpl(Zv::Plot::RichTextAlignment alignment, bool updateEditors);
    void setDisplayAsHtmlImpl(bool displayHtml, bool updateEditors);
    void setDisplayAsHtmlFromGUI(bool displayHtml);
    void setUndoAvailable(bool available);
    void setRedoAvailable(bool available);
    void setStyleFromGUI(int index);
    void setTextBold(bool on);
    void setTextItalic(bool on);
    void setTextUnderline(bool on);
    void setTextStrikeThrough(bool on);
    void setTextSubscript(bool on);
    void setTextSuperscript(bool on);
    void setTextFontFamily(QString fontFamily);
    void setTextFontSize(QString fontSize);
    void setAlignLeft(bool on);
    void setAlignRight(bool on);
    void setAlignCenter(bool on);
    void setAlignJustify(bool on);
    void onSetForegroundColorClicked();
    void onClearForegroundColorClicked();
    void onSetBackgroundColorClicked();
    void onClearBackgroundColorClicked();
    void increaseIndent();
    void decreaseIndent();

public slots:
    void onEditorActivated(Zv::Plot::RichTextEditorWidget &editor);

private:
    enum ButtonIndex {
        Bold, Italic, Underline, Strikethrough, Subscript, Superscript, TextColor,
        BackgroundColor, IncreaseIndent, DecreaseIndent, Undo, Redo, AlignLeft, AlignRight,
        AlignCenter, AlignJustify, ToggleHtml, ButtonCount
    };

    QPushButton *pushButton(ButtonIndex index) const;
    void updateFromFormat(const QTextCharFormat &format);
    void applySizeBoxRule();
    void applyDisplayAsHtml(bool displayHtml);
    void requestMerge(const QTextCharFormat &format);
    void connectEditor(RichTextEditorWidget &editor);
    void disconnectEditor(RichTextEditorWidget &editor);
    int sizeIndex(qreal pointSize) const;
    // The format's point size truncated, the fallback font's when the format has none.
    int shownPointSize(const QTextCharFormat &format) const;

    QFont m_fallbackFont;
    QTextCharFormat m_state;
    RichTextStyle m_style = RichTextStyle::Normal;
    RichTextAlignment m_alignment = RichTextAlignment::Left;
    bool m_displayAsHtml = false;
    RichTextEditorWidget *m_currentEditor = nullptr;
    std::vector<QAbstractButton *> m_buttons;
    std::vector<QMetaObject::Connection> m_editorConnections;
    RichTextColorIndicator *m_textColorIndicator = nullptr;
    RichTextColorIndicator *m_backgroundColorIndicator = nullptr;
    QFontComboBox *m_fontFamilyBox = nullptr;
    QComboBox *m_fontSizeBox = nullptr;
    QComboBox *m_styleBox = nullptr;
};

} // namespace Zv::Plot
