#pragma once

#include "plot/richtext/richtextstyle.h"

#include <QSize>
#include <QTextCharFormat>
#include <QWidget>

#include <memory>

class QTextDocument;

namespace Zv::Plot {

class HtmlHighLighter;
class RichTextEditorControlWidget;
class TextEditWidget;

// Edits formatted text that is stored as HTML: a rich-text edit and an HTML-source edit (with
// syntax colouring) stacked in one place, exactly one of them visible. The widget has no
// buttons; a formatting row drives it through the slots below and follows its reports.
//
// The state, style and alignment signals carry updateEditors = false: they report what the
// document already is. Requests arriving with updateEditors = true change the document.
// GUI thread only.
class RichTextEditorWidget : public QWidget
{
    Q_OBJECT
    // The formatting row pairs its requests with the editor's protected Impl slots.
    friend class RichTextEditorControlWidget;

public:
    RichTextEditorWidget(const QSize &sizeHint, RichTextEditorControlWidget *controlWidget,
                         QWidget *parent);
    ~RichTextEditorWidget() override;

    QSize sizeHint() const override;

    TextEditWidget *textEdit() const { return m_textEdit; }
    TextEditWidget *htmlEdit() const { return m_htmlEdit; }
    bool displayAsHtml() const { return m_displayAsHtml; }

    // The document as HTML; empty for an empty document. What was typed in the HTML source
    // view is taken into the document first, so this is what the user last edited in either
    // view.
    QString html();
    // The rich-text document (the one printed and written), with what was typed in the HTML
    // source view taken in.
    QTextDocument *document();
    void setHtml(const QString &html);
    void appendHtml(const QString &fragment);
    void setDefaultStyle(RichTextStyle style);

    QTextCharFormat state() const { return m_state; }
    RichTextStyle style() const { return m_style; }
    RichTextStyle defaultStyle() const { return m_defaultStyle; }
    RichTextAlignment alignment() const { return m_alignment; }
    bool isUndoAvailable() const { return m_undoAvailable; }
    bool isRedoAvailable() const { return m_redoAvailable; }

signals:
    void activated(Zv::Plot::RichTextEditorWidget &editor);
    void textChanged();
    void stateChanged(QTextCharFormat format, bool updateEditors);
    void styleChanged(Zv::Plot::RichTextStyle style, bool updateEditors);
    void alignmentChanged(Zv::Plot::RichTextAlignment alignment, bool updateEditors);
    void undoAvailabilityChanged(bool available);
    void redoAvailabilityChanged(bool available);
    void displayAsHtmlChanged(bool displayAsHtml);

public slots:
    void mergeState(QTextCharFormat state);
    void setStyle(Zv::Plot::RichTextStyle richTextStyle);
    void setAlignment(Zv::Plot::RichTextAlignment alignment);
    void modifyIndentation(int amount);
    void undo();
    void redo();
    void setDisplayAsHtml(bool displayAsHtml);

protected slots:
    void onTextChanged();
    void onHtmlChanged();
    void onTextEditFocusReceived();
    void onHtmlEditFocusReceived();
    void onCurrentCharFormatChanged(QTextCharFormat format);
    void onCursorPositionChanged();
    void onAlignmentChanged(Qt::Alignment alignment);
    void onTextUndoAvailabilityChanged(bool available);
    void onTextRedoAvailabilityChanged(bool available);
    void onHtmlUndoAvailabilityChanged(bool available);
    void onHtmlRedoAvailabilityChanged(bool available);
    void mergeStateImpl(QTextCharFormat state, bool updateEditors);
    void setStyleImpl(Zv::Plot::RichTextStyle richTextStyle, bool updateEditors);
    void setAlignmentImpl(Zv::Plot::RichTextAlignment alignment, bool updateEditors);

private:
    static RichTextAlignment alignmentFromFlags(Qt::Alignment alignment);
    void recordAlignment(RichTextAlignment alignment);
    // Replaces the rich-text document, keeping its page size; an empty text gives an empty
    // document in the default style.
    void applyHtml(const QString &html);
    // Shows the document in the source edit without taking it back as an edit.
    void showSource();
    // Parses the source typed since the document was last shown or read into the document.
    void takeSourceEdits();

    QSize m_sizeHint;
    TextEditWidget *m_textEdit;
    TextEditWidget *m_htmlEdit;
    QTextCharFormat m_state;
    RichTextStyle m_style = RichTextStyle::Normal;
    RichTextStyle m_defaultStyle = RichTextStyle::Normal;
    RichTextAlignment m_alignment = RichTextAlignment::Left;
    bool m_undoAvailable = false;
    bool m_redoAvailable = false;
    bool m_displayAsHtml = false;
    bool m_showingSource = false;
    // The source view holds edits the document has not taken yet.
    bool m_sourceEdited = false;
    std::unique_ptr<HtmlHighLighter> m_highlighter;
};

} // namespace Zv::Plot

// Carried by the state signals of editors and formatting rows.
Q_DECLARE_METATYPE(QTextCharFormat)
