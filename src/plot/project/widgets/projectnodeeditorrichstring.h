/*
 * Declares a value editor that joins a formatting control widget and a rich-text widget and
 * exchanges its value as HTML.
 */
#pragma once

#include "plot/project/widgets/projectnodeeditoritem.h"

namespace Zv::Plot {

class RichTextEditorControlWidget;
class RichTextEditorWidget;

// Formatted text stored as HTML: a formatting row above a rich-text editor.
class ProjectNodeEditorRichString : public ProjectNodeEditorItem
{
    Q_OBJECT

public:
    ProjectNodeEditorRichString(ProjectNode &node, QWidget *parent);

    RichTextEditorControlWidget *controlWidget() const { return m_controlWidget; }
    RichTextEditorWidget *editorWidget() const { return m_editorWidget; }
    QVariant value() const override;
    bool setValue(const QVariant &value) override;
    void applyReadOnly(bool readOnly) override;
    int rowStretch() const override { return 1; }

public slots:
    void onTextEditValueChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Both widgets are children of this editor and are deleted with it. The control widget comes
    // first because the other is constructed with a pointer to it.
    RichTextEditorControlWidget *m_controlWidget;
    RichTextEditorWidget *m_editorWidget;
};

} // namespace Zv::Plot
