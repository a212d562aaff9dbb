/*
 * Holds the loaded datasets as a dynamic group whose elements use their row number as unique id.
 * New datasets, whether made blank through createElement or for a given file, go through
 * createDataset, which also builds their child nodes. When the project file moves, each dataset is
 * told the old and new project paths.
 */
#include "plot/project/projectnodedatasets.h"

#include "plot/project/projectnodedataset.h"

namespace Zv::Plot {

ProjectNodeDatasets::ProjectNodeDatasets(ProjectModelHooks *model)
    : ProjectNodeDynamicGroup(
            model, nodeId, QStringLiteral("Datasets"), QStringLiteral("Loaded Datasets"),
            QStringLiteral("This group contains the loaded datasets."), QStringLiteral("datasets"))
{ }

std::unique_ptr<ProjectNodeDynamicGroupElement>
ProjectNodeDatasets::createElement(Types::ProjectNodeApplyState applyState)
{
    // No file is given here; when a project is read, loadElementFromXml inserts the element first
    // and then loads its stored settings.
    return createDataset(nextUniqueId(), QFileInfo(), applyState);
}

bool ProjectNodeDatasets::usesIndexAsUid() const
{
    return true;
}

QString ProjectNodeDatasets::elementKeyPrefix() const
{
    // Stored entries are loaded only if the part of their name before the last underscore equals
    // this.
    return QStringLiteral("dataset");
}

std::unique_ptr<ProjectNodeDataset>
ProjectNodeDatasets::createDataset(const QString &uniqueId, const QFileInfo &file,
                                   Types::ProjectNodeApplyState applyState)
{
    auto element = std::make_unique<ProjectNodeDataset>(modelHooks(), uniqueId, applyState);
    element->createChildNodes(modelHooks(), file);
    return element;
}

ProjectNodeDataset *ProjectNodeDatasets::datasetAt(int row) const
{
    return dynamic_cast<ProjectNodeDataset *>(
            const_cast<ProjectNodeDatasets *>(this)->childAt(row));
}

void ProjectNodeDatasets::rebaseDatasetPaths(const QString &oldProjectFilePath,
                                             const QString &newProjectFilePath)
{
    for (int row = 0; row < childCount(); ++row) {
        if (ProjectNodeDataset *dataset = datasetAt(row))
            dataset->rebasePath(oldProjectFilePath, newProjectFilePath);
    }
}

} // namespace Zv::Plot
