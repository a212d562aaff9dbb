#pragma once

#include "plot/project/widgets/projectnodeeditoritem.h"

class QDoubleSpinBox;

namespace Zv::Plot {

class ProjectNodeDouble;

// Floating-point value in a spin box with 9 decimals and adaptive steps.
class ProjectNodeEditorDouble : public ProjectNodeEditorItem
{
    Q_OBJECT

public:
    ProjectNodeEditorDouble(ProjectNodeDouble &node, QWidget *parent);

    QDoubleSpinBox *spinBox() const { return m_spinBox; }
    QVariant value() const override;
    bool setValue(const QVariant &value) override;
    void applyReadOnly(bool readOnly) override;

public slots:
    void onSpinBoxValueChanged(double value);

private:
    QDoubleSpinBox *m_spinBox;
};

} // namespace Zv::Plot
