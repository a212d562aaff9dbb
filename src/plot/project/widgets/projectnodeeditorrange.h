#pragma once

#include "plot/project/widgets/projectnodeeditorpointpair.h"

namespace Zv::Plot {

// A range (minimum, maximum) in two spin boxes.
class ProjectNodeEditorRange : public ProjectNodeEditorPointPair
{
    Q_OBJECT

public:
    ProjectNodeEditorRange(ProjectNode &node, QWidget *parent);

public slots:
    void onMinChanged(double min);
    void onMaxChanged(double max);
};

} // namespace Zv::Plot
