#pragma once

#include "plot/project/projectnodedynamicgroup.h"

namespace Zv::Plot {

class ProjectNodeTagSettings;

// The tags-table settings of a data view, one element per dataset (group 12 "tags-window";
// elements "tag-settings", unique id: the dataset index).
class ProjectNodeTagSettingsGroup : public ProjectNodeDynamicGroup
{
    Q_OBJECT

public:
    explicit ProjectNodeTagSettingsGroup(ProjectModelHooks *model);

    std::unique_ptr<ProjectNodeDynamicGroupElement>
    createElement(Types::ProjectNodeApplyState applyState) override;
    bool usesIndexAsUid() const override;
    QString elementKeyPrefix() const override;

    // A new element with its children, not yet added.
    std::unique_ptr<ProjectNodeTagSettings> makeElement(const QString &uniqueId,
                                                        Types::ProjectNodeApplyState applyState);
};

} // namespace Zv::Plot
