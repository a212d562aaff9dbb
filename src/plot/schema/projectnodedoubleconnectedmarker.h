#pragma once

#include "plot/schema/projectnodeconnectedmarker.h"

namespace Zv::Plot {

// A marker item attached to two markers (delta markers).
class ProjectNodeDoubleConnectedMarker : public ProjectNodeConnectedMarker
{
    Q_OBJECT

public:
    using ProjectNodeConnectedMarker::ProjectNodeConnectedMarker;

    int connectionCount() const override { return 2; }
};

} // namespace Zv::Plot
