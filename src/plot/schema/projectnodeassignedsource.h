#pragma once

#include "plot/project/projectnodedatasetrefelement.h"

namespace Zv::Plot {

// One source assigned to an axis (element 51); its unique id "dataset index.tag index" holds
// the dataset index at position 0. It has no children of its own.
class ProjectNodeAssignedSource : public ProjectNodeDatasetRefElement
{
    Q_OBJECT

public:
    ProjectNodeAssignedSource(ProjectModelHooks *model, const QString &uniqueId,
                              Types::ProjectNodeApplyState applyState);

    bool referencesDatasetElsewhere(unsigned datasetIndex) const override;
    void datasetIndexPositions(std::set<unsigned> &positions) const override;
    void onDatasetIndexRemapped(unsigned oldIndex, unsigned newIndex) override;
};

} // namespace Zv::Plot
