#pragma once

#include "plot/project/projectnodedynamicgroup.h"
#include "plot/types/nodeids.h"

#include <QFileInfo>

namespace Zv::Plot {

class ProjectNodeDataset;

// The workspace's list of loaded data files . Its elements are identified by their
// position and stored as "dataset_0000000000", "dataset_0000000001" ...
class ProjectNodeDatasets : public ProjectNodeDynamicGroup
{
public:
    static constexpr Types::ProjectNodeID nodeId = Types::NodeIds::Datasets;

    explicit ProjectNodeDatasets(ProjectModelHooks *model);

    std::unique_ptr<ProjectNodeDynamicGroupElement>
    createElement(Types::ProjectNodeApplyState applyState) override;
    bool usesIndexAsUid() const override;
    QString elementKeyPrefix() const override;

    // A new dataset element with its children, not yet added.
    std::unique_ptr<ProjectNodeDataset> createDataset(const QString &uniqueId,
                                                      const QFileInfo &file,
                                                      Types::ProjectNodeApplyState applyState);
    ProjectNodeDataset *datasetAt(int row) const;
    void rebaseDatasetPaths(const QString &oldProjectFilePath, const QString &newProjectFilePath);
};

} // namespace Zv::Plot
