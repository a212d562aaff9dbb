#pragma once

#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/types/nodeids.h"

#include <QFileInfo>

namespace Zv::Plot {

// One loaded data file in the workspace: its file name (child 83) and directory (child 84).
// The directory is stored relative to the project file when the data lies in the project's
// folder or below it, and absolute otherwise.
class ProjectNodeDataset : public ProjectNodeDynamicGroupElement
{
    Q_OBJECT

public:
    static constexpr Types::ProjectNodeID kindId = Types::NodeIds::DatasetKind;
    static constexpr Types::ProjectNodeID fileNameNodeId = Types::NodeIds::DatasetFileName;
    static constexpr Types::ProjectNodeID pathNodeId = Types::NodeIds::DatasetPath;

    ProjectNodeDataset(ProjectModelHooks *model, const QString &uniqueId,
                       Types::ProjectNodeApplyState applyState);

    bool createChildNodes(ProjectModelHooks *model, const QFileInfo &file);

    // The stored path and file name joined; empty when a child is missing.
    QFileInfo storedFileInfo() const;
    // The stored path when absolute, else resolved in the project file's directory.
    QString absoluteFilePath(const QString &projectFilePath) const;
    // Rewrites the stored directory for a project file that moved from oldProjectFilePath to
    // newProjectFilePath (either may be empty: no project).
    void rebasePath(const QString &oldProjectFilePath, const QString &newProjectFilePath);

    bool loadFromXml(XMLFile &file, const ProjectNodeLoadOptions &options,
                     ProjectNodeErrorList &errors) override;
};

// The dataset path as it is stored for the project file: relative to the project's directory
// when the dataset lies in it or below it, else absolute.
QString relativeToProject(const QFileInfo &projectFile, const QFileInfo &datasetFile);

} // namespace Zv::Plot
