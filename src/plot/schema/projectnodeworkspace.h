#pragma once

#include "plot/project/projectnodegroup.h"

#include <QRect>

namespace Zv::Plot {

// The part of the tree a project file stores (group 1 "workspace"): project file name, path
// and modified flag, project information, datasets, data views and the main window's geometry
// and layout.
class ProjectNodeWorkspace : public ProjectNodeGroup
{
    Q_OBJECT

public:
    explicit ProjectNodeWorkspace(ProjectModelHooks *model);

    // Creates every child and adds them in order; stops at the first refused child (the rest
    // are destroyed). True when all were added.
    bool createChildNodes(ProjectModelHooks *model);

    // The default main-window geometry: 50, 50, 1024 x 768, or, in a GUI application without
    // the fixed-geometry flag, 95 % by 90 % of the work area of the screen under the cursor,
    // centred (offsets relative to the desktop origin).
    static QRect defaultMainWindowGeometry(bool fixedGeometry);
};

} // namespace Zv::Plot
