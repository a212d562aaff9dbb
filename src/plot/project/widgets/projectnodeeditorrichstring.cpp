/*
 * Edits formatted text with a control widget placed above a rich-text widget. HTML is the exchange
 * form in both directions: setValue() loads it, and each text change reads it back and reports it
 * to the base class.
 */
#include "plot/project/widgets/projectnodeeditorrichstring.h"

#include "plot/richtext/richtexteditorcontrolwidget.h"
#include "plot/richtext/richtexteditorwidget.h"
#include "plot/richtext/texteditwidget.h"

#include <QVBoxLayout>

namespace Zv::Plot {

ProjectNodeEditorRichString::ProjectNodeEditorRichString(ProjectNode &node, QWidget *parent)
    : ProjectNodeEditorItem(node, parent)
    , m_controlWidget(new RichTextEditorControlWidget(this))
    , m_editorWidget(nullptr)
{
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    m_controlWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The control widget is passed in here, so it has to exist already; it is created in the
    // initializer list, while this pointer is null up to this line.
    m_editorWidget = new RichTextEditorWidget(QSize(100, 40), m_controlWidget, this);
    connect(m_editorWidget, &RichTextEditorWidget::textChanged, this,
            &ProjectNodeEditorRichString::onTextEditValueChanged);
    // The controls have a fixed height, so extra vertical space goes to the text.
    m_editorWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    layout->addWidget(m_controlWidget);
    layout->addWidget(m_editorWidget);
    setLayout(layout);
}

QVariant ProjectNodeEditorRichString::value() const
{
    return QVariant(m_editorWidget->html());
}

bool ProjectNodeEditorRichString::setValue(const QVariant &value)
{
    // A refused value leaves the text as it was.
    if (!value.isValid() || !value.canConvert<QString>())
        return false;
    m_editorWidget->setHtml(value.toString());
    return true;
}

void ProjectNodeEditorRichString::applyReadOnly(bool readOnly)
{
    m_editorWidget->textEdit()->setReadOnly(readOnly);
}

void ProjectNodeEditorRichString::onTextEditValueChanged()
{
    onWidgetValueChanged(QVariant(m_editorWidget->html()));
}

void ProjectNodeEditorRichString::showEvent(QShowEvent *event)
{
    // The base class handles the event first; then the focus goes to whichever of the two text
    // fields is in use, HTML source or formatted text.
    ProjectNodeEditorItem::showEvent(event);
    if (m_editorWidget->displayAsHtml())
        m_editorWidget->htmlEdit()->setFocus();
    else
        m_editorWidget->textEdit()->setFocus();
}

} // namespace Zv::Plot

#include "moc_projectnodeeditorrichstring.cpp"
