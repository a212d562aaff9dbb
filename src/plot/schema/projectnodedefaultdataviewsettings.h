#pragma once

#include "plot/project/projectnodegroup.h"

namespace Zv::Plot {

// The settings group "default-data-view" (212): what a new data view starts with (panel
// visibilities, show-data-points mode, legend, background colour), the colours and grid mode
// of new axes and the default statistic columns. Every child is a GUI-only command-line option
// whose long name differs from its key ("--default-view-color" for "background-color" ...).
class ProjectNodeDefaultDataViewSettings : public ProjectNodeGroup
{
    Q_OBJECT

public:
    explicit ProjectNodeDefaultDataViewSettings(ProjectModelHooks *model);

    // Creates the fifteen settings and attaches them in order; stops at the first refused
    // child (the rest are destroyed). True when all were attached.
    bool createChildNodes(ProjectModelHooks *model);
};

} // namespace Zv::Plot
