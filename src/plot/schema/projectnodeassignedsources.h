#pragma once

#include "plot/project/projectnodedynamicgroup.h"

namespace Zv::Plot {

class ProjectNodeAssignedSource;

// The sources assigned to one axis (group 17 "assigned-sources"); elements
// "assigned-source", unique id: "dataset index.tag index".
class ProjectNodeAssignedSources : public ProjectNodeDynamicGroup
{
    Q_OBJECT

public:
    explicit ProjectNodeAssignedSources(ProjectModelHooks *model);

    // An element with the placeholder id "0.0" (see freePlaceholderUid); reading a file
    // replaces it with the stored one.
    std::unique_ptr<ProjectNodeDynamicGroupElement>
    createElement(Types::ProjectNodeApplyState applyState) override;
    bool usesIndexAsUid() const override;
    QString elementKeyPrefix() const override;

    std::unique_ptr<ProjectNodeAssignedSource> makeElement(const QString &uniqueId,
                                                           Types::ProjectNodeApplyState applyState);
};

} // namespace Zv::Plot
