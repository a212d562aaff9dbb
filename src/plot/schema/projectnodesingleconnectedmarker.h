#pragma once

#include "plot/schema/projectnodeconnectedmarker.h"

namespace Zv::Plot {

// A marker item attached to one marker (note markers).
class ProjectNodeSingleConnectedMarker : public ProjectNodeConnectedMarker
{
    Q_OBJECT

public:
    using ProjectNodeConnectedMarker::ProjectNodeConnectedMarker;

    int connectionCount() const override { return 1; }
};

} // namespace Zv::Plot
