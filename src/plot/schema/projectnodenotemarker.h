#pragma once

#include "plot/schema/projectnodesingleconnectedmarker.h"

namespace Zv::Plot {

// A note marker item (element 64): marker identifier 173, label position 184 and text 182.
class ProjectNodeNoteMarker : public ProjectNodeSingleConnectedMarker
{
    Q_OBJECT

public:
    ProjectNodeNoteMarker(ProjectModelHooks *model, const QString &uniqueId,
                          Types::ProjectNodeApplyState applyState);

    // Adds 184, then 182; true when both were added.
    bool createChildNodes(ProjectModelHooks *model);
};

} // namespace Zv::Plot
