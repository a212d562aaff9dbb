#pragma once

#include "plot/project/widgets/projectnodeeditoritem.h"

class QSpinBox;

namespace Zv::Plot {

class ProjectNodeInt;

// Integer value in a spin box spanning the node's bounds (the full int range without them).
class ProjectNodeEditorInt : public ProjectNodeEditorItem
{
    Q_OBJECT

public:
    ProjectNodeEditorInt(ProjectNodeInt &node, QWidget *parent);

    QSpinBox *spinBox() const { return m_spinBox; }
    QVariant value() const override;
    bool setValue(const QVariant &value) override;
    void applyReadOnly(bool readOnly) override;

public slots:
    void onSpinBoxValueChanged(int value);

private:
    QSpinBox *m_spinBox;
};

} // namespace Zv::Plot
