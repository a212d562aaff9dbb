/*
 * Connects both spin boxes of the pair editor so that a change of either coordinate reports the
 * whole point.
 */
#include "plot/project/widgets/projectnodeeditorposition.h"

#include <QDoubleSpinBox>

namespace Zv::Plot {

ProjectNodeEditorPosition::ProjectNodeEditorPosition(ProjectNode &node, QWidget *parent)
    : ProjectNodeEditorPointPair(node, parent)
{
    // QOverload picks the signal carrying a double, which keeps the connection unambiguous where
    // valueChanged is overloaded.
    connect(firstSpinBox(), QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ProjectNodeEditorPosition::onXChanged);
    connect(secondSpinBox(), QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ProjectNodeEditorPosition::onYChanged);
}

void ProjectNodeEditorPosition::onXChanged(double)
{
    // The argument is not needed, because reportPair() reads both boxes.
    reportPair();
}

void ProjectNodeEditorPosition::onYChanged(double)
{
    reportPair();
}

} // namespace Zv::Plot

#include "moc_projectnodeeditorposition.cpp"
