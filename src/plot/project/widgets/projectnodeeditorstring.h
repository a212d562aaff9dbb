#pragma once

#include "plot/project/widgets/projectnodeeditoritem.h"

class QLineEdit;

namespace Zv::Plot {

// Single-line text (also file paths and element identifiers), at most 4096 characters.
class ProjectNodeEditorString : public ProjectNodeEditorItem
{
    Q_OBJECT

public:
    ProjectNodeEditorString(ProjectNode &node, QWidget *parent);

    QLineEdit *lineEdit() const { return m_lineEdit; }
    QVariant value() const override;
    bool setValue(const QVariant &value) override;
    void applyReadOnly(bool readOnly) override;
    // Wide enough for the default text.
    int minimumEditorWidth() const override;

public slots:
    void onLineEditValueChanged(QString text);

private:
    QLineEdit *m_lineEdit;
};

} // namespace Zv::Plot
