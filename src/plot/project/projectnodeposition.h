#pragma once

#include "plot/project/projectnodepointpair.h"

namespace Zv::Plot {

// A point setting, written as "x,y" with nine decimals each (also in files).
class ProjectNodePosition : public ProjectNodePointPair
{
public:
    ProjectNodePosition(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                        const QString &shortDescription, const QString &longDescription,
                        const QString &key, const QVariant &defaultValue,
                        const ProjectNodeArgument &argument);
};

} // namespace Zv::Plot
