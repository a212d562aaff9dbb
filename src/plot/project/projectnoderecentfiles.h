#pragma once

#include "base/app/recentfileinfo.h"
#include "plot/project/projectnodedynamicgroup.h"
#include "plot/types/nodeids.h"

class QSettings;

namespace Zv::Plot {

class ProjectNodeRecentFile;

// A list of recently used files. The lists are not part of the tree's XML file: saving and
// loading the tree leave them alone.
class ProjectNodeRecentFiles : public ProjectNodeDynamicGroup
{
public:
    using ProjectNodeDynamicGroup::ProjectNodeDynamicGroup;

    std::unique_ptr<ProjectNodeDynamicGroupElement>
    createElement(Types::ProjectNodeApplyState applyState) override;
    QString elementKeyPrefix() const override;
    bool saveToXml(XMLFile &file, const ProjectNodeSaveOptions &options,
                   ProjectNodeErrorList &errors) override;
    bool loadFromXml(XMLFile &file, const ProjectNodeLoadOptions &options,
                     ProjectNodeErrorList &errors) override;

    virtual QString elementKey() const = 0;
    virtual std::unique_ptr<ProjectNodeRecentFile>
    makeElement(const QString &uniqueId, const Base::App::RecentFileInfo &info) = 0;
    // The longest the list may grow in the companion file.
    virtual unsigned maximumCount() const = 0;
    virtual QString companionSuffix() const;

    // Writes the entries to "<file>.recent", merged with what other instances wrote there.
    // False, with the failure logged and kept for saveError, when that file cannot be written.
    bool saveTree(const QString &treeFilePath);
    // Why the last saveTree failed ("Failed to save the list of recent files: ..."); empty
    // after one that succeeded.
    QString saveError() const { return m_saveError; }
    // Reads the entries of "<file>.recent" into elements.
    bool loadTree(const QString &treeFilePath);

protected:
    // The current value of an int setting, or the fallback.
    unsigned intSetting(Types::ProjectNodeID id, unsigned fallback) const;

private:
    QString m_saveError;
};

// Reads one companion entry (directory and ISO time under the file name); true when it reads
// well. The record is filled whenever the stored value holds two texts.
bool readRecentFileEntry(QSettings &settings, const QString &key, Base::App::RecentFileInfo &info);

class ProjectNodeRecentDatasets : public ProjectNodeRecentFiles
{
public:
    static constexpr Types::ProjectNodeID nodeId = Types::NodeIds::RecentDatasets;
    explicit ProjectNodeRecentDatasets(ProjectModelHooks *model);
    QString elementKey() const override;
    std::unique_ptr<ProjectNodeRecentFile>
    makeElement(const QString &uniqueId, const Base::App::RecentFileInfo &info) override;
    unsigned maximumCount() const override;
};

class ProjectNodeRecentProjects : public ProjectNodeRecentFiles
{
public:
    static constexpr Types::ProjectNodeID nodeId = Types::NodeIds::RecentProjects;
    explicit ProjectNodeRecentProjects(ProjectModelHooks *model);
    QString elementKey() const override;
    std::unique_ptr<ProjectNodeRecentFile>
    makeElement(const QString &uniqueId, const Base::App::RecentFileInfo &info) override;
    unsigned maximumCount() const override;
};

} // namespace Zv::Plot
