#pragma once

#include "plot/project/projectnodedynamicgroup.h"
#include "plot/project/projectnodeenum.h"
#include "plot/types/settingenums.h"

namespace Zv::Plot {

class ProjectNodeArgument;
class ProjectNodeDataView;

// The open data views of the workspace (group 5 "dataviews"); elements "dataview" with free
// decimal unique ids. Adding a data view marks the active data-view node (73) as not yet
// applied, so that applying a project restores the active view after all views exist.
class ProjectNodeDataViews : public ProjectNodeDynamicGroup
{
    Q_OBJECT

public:
    explicit ProjectNodeDataViews(ProjectModelHooks *model);

    ProjectNode *addChild(std::unique_ptr<ProjectNode> child) override;

    std::unique_ptr<ProjectNodeDynamicGroupElement>
    createElement(Types::ProjectNodeApplyState applyState) override;
    bool usesIndexAsUid() const override;
    QString elementKeyPrefix() const override;

    // A new data view with its whole tree, not yet added.
    std::unique_ptr<ProjectNodeDataView> makeElement(const QString &uniqueId,
                                                     Types::ProjectNodeApplyState applyState);
};

// "active-sub-window": the data view's panels 0 to 7; a default text (label or keyword) that
// names no panel gives the default 0 ("Datasets").
std::unique_ptr<ProjectNodeEnum<Types::DataViewViewId>>
makeActiveSubWindowNode(ProjectModelHooks *model, Types::ProjectNodeID id,
                        const QVariant &defaultValue, const ProjectNodeArgument &argument);

} // namespace Zv::Plot
