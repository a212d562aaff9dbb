#pragma once

#include "plot/project/widgets/projectnodeeditorpointpair.h"

namespace Zv::Plot {

// A position (x, y) in two spin boxes.
class ProjectNodeEditorPosition : public ProjectNodeEditorPointPair
{
    Q_OBJECT

public:
    ProjectNodeEditorPosition(ProjectNode &node, QWidget *parent);

public slots:
    void onXChanged(double x);
    void onYChanged(double y);
};

} // namespace Zv::Plot
