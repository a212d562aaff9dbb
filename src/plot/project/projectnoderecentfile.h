#pragma once

#include "base/app/recentfileinfo.h"
#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

// One entry of a recent-files list: the absolute file path (child 170) and the time of use
// (child 171, ISO text with milliseconds). The list stores its entries itself; the element is
// never written to or read from the tree's XML file.
class ProjectNodeRecentFile : public ProjectNodeDynamicGroupElement
{
    Q_OBJECT

public:
    static constexpr Types::ProjectNodeID fileNameNodeId = Types::NodeIds::RecentFileName;
    static constexpr Types::ProjectNodeID timestampNodeId = Types::NodeIds::RecentFileTimestamp;

    using ProjectNodeDynamicGroupElement::ProjectNodeDynamicGroupElement;

    bool createChildNodes(ProjectModelHooks *model, const Base::App::RecentFileInfo &info);
    void setRecentFileInfo(const Base::App::RecentFileInfo &info);
    Base::App::RecentFileInfo recentFileInfo() const;

    bool saveToXml(XMLFile &file, const ProjectNodeSaveOptions &options,
                   ProjectNodeErrorList &errors) override;
    bool loadFromXml(XMLFile &file, const ProjectNodeLoadOptions &options,
                     ProjectNodeErrorList &errors) override;
};

class ProjectNodeRecentDataset : public ProjectNodeRecentFile
{
    Q_OBJECT

public:
    static constexpr Types::ProjectNodeID kindId = Types::NodeIds::RecentDatasetKind;
    ProjectNodeRecentDataset(ProjectModelHooks *model, const QString &uniqueId);
};

class ProjectNodeRecentProject : public ProjectNodeRecentFile
{
    Q_OBJECT

public:
    static constexpr Types::ProjectNodeID kindId = Types::NodeIds::RecentProjectKind;
    ProjectNodeRecentProject(ProjectModelHooks *model, const QString &uniqueId);
};

} // namespace Zv::Plot
