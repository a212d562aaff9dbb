#pragma once

#include "plot/project/widgets/projectnodeeditoritem.h"

class QDoubleSpinBox;

namespace Zv::Plot {

// Two numbers side by side in unbounded spin boxes with 9 decimals; the value is a QPointF.
// The range and position editors name the two numbers.
class ProjectNodeEditorPointPair : public ProjectNodeEditorItem
{
    Q_OBJECT

public:
    ProjectNodeEditorPointPair(ProjectNode &node, QWidget *parent);

    QDoubleSpinBox *firstSpinBox() const { return m_first; }
    QDoubleSpinBox *secondSpinBox() const { return m_second; }
    QVariant value() const override;
    bool setValue(const QVariant &value) override;
    void applyReadOnly(bool readOnly) override;

protected:
    void reportPair();

private:
    QDoubleSpinBox *m_first;
    QDoubleSpinBox *m_second;
};

} // namespace Zv::Plot
