/*
 * Connects the two spin boxes of the pair editor, the first as minimum and the second as maximum.
 */
#include "plot/project/widgets/projectnodeeditorrange.h"

#include <QDoubleSpinBox>

namespace Zv::Plot {

ProjectNodeEditorRange::ProjectNodeEditorRange(ProjectNode &node, QWidget *parent)
    : ProjectNodeEditorPointPair(node, parent)
{
    connect(firstSpinBox(), QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ProjectNodeEditorRange::onMinChanged);
    connect(secondSpinBox(), QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ProjectNodeEditorRange::onMaxChanged);
}

void ProjectNodeEditorRange::onMinChanged(double)
{
    // Reports both ends although one changed: raising 2 to 3 in (2, 5) gives (3, 5).
    reportPair();
}

void ProjectNodeEditorRange::onMaxChanged(double)
{
    reportPair();
}

} // namespace Zv::Plot

#include "moc_projectnodeeditorrange.cpp"
