#pragma once

#include "plot/project/projectnodedatasetrefelement.h"

#include <memory>

namespace Zv::Plot {

class ProjectNodeInt;
class ProjectNodeArgument;

// The tags-table settings of one dataset in one data view (element 47): column widths, sort
// column and order, and the tag filter. Its unique id is the dataset index.
class ProjectNodeTagSettings : public ProjectNodeDatasetRefElement
{
    Q_OBJECT

public:
    ProjectNodeTagSettings(ProjectModelHooks *model, const QString &uniqueId,
                           Types::ProjectNodeApplyState applyState);

    // Adds 126 to 131 and the filter group 13 (133, 132, 134, 135, 136); stops at the first
    // refused child. True when all were added.
    bool createChildNodes(ProjectModelHooks *model);

    bool referencesDatasetElsewhere(unsigned datasetIndex) const override;
    void datasetIndexPositions(std::set<unsigned> &positions) const override;
    void onDatasetIndexRemapped(unsigned oldIndex, unsigned newIndex) override;
};

// "tag-filter-column": -1 (all columns) to 4, default -1.
std::unique_ptr<ProjectNodeInt> makeTagFilterColumnNode(ProjectModelHooks *model,
                                                        Types::ProjectNodeID id,
                                                        const ProjectNodeArgument &argument);

} // namespace Zv::Plot
