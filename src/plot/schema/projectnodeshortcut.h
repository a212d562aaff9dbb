#pragma once

#include "plot/project/projectnodedynamicgroupelement.h"

namespace Zv::Plot {

// One user key sequence (element 55): the action's name (informative) and the key sequence in
// Qt's portable text form, both read-only.
class ProjectNodeShortcut : public ProjectNodeDynamicGroupElement
{
    Q_OBJECT

public:
    ProjectNodeShortcut(ProjectModelHooks *model, const QString &uniqueId,
                        Types::ProjectNodeApplyState applyState);

    // Adds 163 and 164; stops at the first refused child. True when both were added.
    bool createChildNodes(ProjectModelHooks *model, const QString &actionName,
                          const QString &keySequence);
};

} // namespace Zv::Plot
