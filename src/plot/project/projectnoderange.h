#pragma once

#include "plot/project/projectnodepointpair.h"

namespace Zv::Plot {

// A value range (x the lower, y the upper bound; no order is enforced), written as
// "min...max" with nine decimals each (also in files).
class ProjectNodeRange : public ProjectNodePointPair
{
public:
    ProjectNodeRange(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                     const QString &shortDescription, const QString &longDescription,
                     const QString &key, const QVariant &defaultValue,
                     const ProjectNodeArgument &argument);
};

} // namespace Zv::Plot
