#pragma once

#include "plot/project/projectnodegroup.h"

namespace Zv::Plot {

struct MarkerIdIndices;

// The identifier of the n-th marker (n = 0 or 1) a marker item is attached to: group 173 + n
// "connected-marker-id-n" with the read-only ints 175 to 180.
class ProjectNodeConnectedMarkerId : public ProjectNodeGroup
{
    Q_OBJECT

public:
    ProjectNodeConnectedMarkerId(ProjectModelHooks *model, int n);

    // Adds 175 to 180; stops at the first refused child. True when all were added.
    bool createChildNodes(ProjectModelHooks *model);

    // Reads the six values. False (out unchanged) when one is missing or no integer, when the
    // group id, a dataset index or the marker id is negative, or a tag index is below -1.
    bool readIndices(MarkerIdIndices &out) const;
};

} // namespace Zv::Plot
