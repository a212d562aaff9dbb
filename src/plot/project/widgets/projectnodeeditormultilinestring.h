#pragma once

#include "plot/project/widgets/projectnodeeditoritem.h"

#include <optional>

class QTextEdit;

namespace Zv::Plot {

// Multi-line plain text. With a line hint the edit is exactly that many lines high.
class ProjectNodeEditorMultiLineString : public ProjectNodeEditorItem
{
    Q_OBJECT

public:
    ProjectNodeEditorMultiLineString(ProjectNode &node, std::optional<int> lineHint,
                                     QWidget *parent);

    QTextEdit *textEdit() const { return m_textEdit; }
    QVariant value() const override;
    bool setValue(const QVariant &value) override;
    void applyReadOnly(bool readOnly) override;

public slots:
    void onTextEditValueChanged();

private:
    QTextEdit *m_textEdit;
    std::optional<int> m_lineHint;
};

} // namespace Zv::Plot
