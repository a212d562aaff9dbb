#pragma once

#include "plot/project/projectnodedatasetrefelement.h"

namespace Zv::Plot {

// One source assigned to an axis (element 51); its unique id "dataset index.tag index" holds
// the dataset index at position 0. Its child "tag-name" (417) keeps the tag's name, so that a
// project opened on a data file whose columns changed finds the tag by name (the plots and
// markers refer to the tags of their axes' sources).
class ProjectNodeAssignedSource : public ProjectNodeDatasetRefElement
{
    Q_OBJECT

public:
    ProjectNodeAssignedSource(ProjectModelHooks *model, const QString &uniqueId,
                              Types::ProjectNodeApplyState applyState);

    // The name of the tag when it was assigned; empty for the time source and in projects
    // saved without it.
    QString tagName() const;
    void setTagName(const QString &name);

    bool referencesDatasetElsewhere(unsigned datasetIndex) const override;
    void datasetIndexPositions(std::set<unsigned> &positions) const override;
    void onDatasetIndexRemapped(unsigned oldIndex, unsigned newIndex) override;
    void tagIndexPositions(std::vector<std::pair<unsigned, unsigned>> &positions) const override;
};

} // namespace Zv::Plot
