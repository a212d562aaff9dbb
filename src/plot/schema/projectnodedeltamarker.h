#pragma once

#include "plot/project/projectnodeenum.h"
#include "plot/schema/projectnodedoubleconnectedmarker.h"
#include "plot/types/settingenums.h"

#include <memory>

namespace Zv::Plot {

class ProjectNodeArgument;

// A delta marker item (element 65): marker identifiers 173 and 174 and the read-only delta
// type 183.
class ProjectNodeDeltaMarker : public ProjectNodeDoubleConnectedMarker
{
    Q_OBJECT

public:
    ProjectNodeDeltaMarker(ProjectModelHooks *model, const QString &uniqueId,
                           Types::ProjectNodeApplyState applyState);

    // Adds 183 ("Full"); true when it was added.
    bool createChildNodes(ProjectModelHooks *model);
};

// "type" of a delta marker item, 0 to 3; a default text that names no type leaves the default
// invalid and the value 0.
std::unique_ptr<ProjectNodeEnum<Types::DeltaMarkerType>>
makeDeltaMarkerTypeNode(ProjectModelHooks *model, Types::ProjectNodeID id,
                        const QVariant &defaultValue, const ProjectNodeArgument &argument);

} // namespace Zv::Plot
