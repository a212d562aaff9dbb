/*
 * Represents one recently used file as a tree element whose data sits entirely in two read-only
 * string children, one for the path and one for the time. An element starts without these
 * children, so createChildNodes has to run before setRecentFileInfo or recentFileInfo has anything
 * to work on. The time passes through ISO text in both directions. The dataset and project
 * variants differ only in kind id, labels and key.
 */
#include "plot/project/projectnoderecentfile.h"

#include "plot/project/projectnodeargument.h"
#include "plot/project/projectnodestring.h"
#include "plot/project/stringnodefactories.h"

namespace Zv::Plot {

namespace {

// Both children get the same kind of argument: a description and the GUI-only mark.
ProjectNodeArgument recentFileChildArgument(const QString &description)
{
    ProjectNodeArgument argument;
    argument.setDescription(description).setGuiOnly(true);
    return argument;
}

} // namespace

// Builds both children from the record and returns true only if addChild accepted both of them.
bool ProjectNodeRecentFile::createChildNodes(ProjectModelHooks *model,
                                             const Base::App::RecentFileInfo &info)
{
    const QString fileShort = QStringLiteral("The absolute filepath");
    const QString timeShort = QStringLiteral("When the file has been opened");
    auto fileName = makeStringNode(
            model, fileNameNodeId, QStringLiteral("Filename"), fileShort,
            QStringLiteral("The absolute filepath of the recently opened file. This may point to "
                           "a non existing file."),
            QStringLiteral("filename"), QVariant(info.path), recentFileChildArgument(fileShort));
    auto timestamp = makeStringNode(
            model, timestampNodeId, QStringLiteral("Timestamp"), timeShort,
            QStringLiteral("The date and time when the file was successfully opened."),
            QStringLiteral("timestamp"), QVariant(info.time.toString(Qt::ISODateWithMs)),
            recentFileChildArgument(timeShort));
    // The read-only marks have to be set before the addChild calls, because those move the
    // pointers away.
    fileName->setReadOnly(true, true);
    timestamp->setReadOnly(true, true);
    // Both results are stored before they are combined, so a refused file name does not keep the
    // timestamp from being added.
    const bool fileAdded = addChild(std::move(fileName)) != nullptr;
    const bool timeAdded = addChild(std::move(timestamp)) != nullptr;
    return fileAdded && timeAdded;
}

// Overwrites the children that exist and skips a missing one, so before createChildNodes this does
// nothing.
void ProjectNodeRecentFile::setRecentFileInfo(const Base::App::RecentFileInfo &info)
{
    if (ProjectNode *fileName = findNode(fileNameNodeId, false))
        fileName->setValue(QVariant(info.path));
    if (ProjectNode *timestamp = findNode(timestampNodeId, false))
        timestamp->setValue(QVariant(info.time.toString(Qt::ISODateWithMs)));
}

// Rebuilds the record from the children's texts. A missing child leaves its field at the default,
// and text that is no ISO time gives an invalid time, which the list's saveTree uses to pass over
// the entry.
Base::App::RecentFileInfo ProjectNodeRecentFile::recentFileInfo() const
{
    Base::App::RecentFileInfo info;
    if (const ProjectNode *fileName = findNode(fileNameNodeId, false))
        info.path = fileName->value().toString();
    if (const ProjectNode *timestamp = findNode(timestampNodeId, false))
        info.time = QDateTime::fromString(timestamp->value().toString(), Qt::ISODateWithMs);
    return info;
}

// Reports success without writing, so that a save of the tree does not count this element as
// failed.
bool ProjectNodeRecentFile::saveToXml(XMLFile &, const ProjectNodeSaveOptions &,
                                      ProjectNodeErrorList &)
{
    return true;
}

bool ProjectNodeRecentFile::loadFromXml(XMLFile &, const ProjectNodeLoadOptions &,
                                        ProjectNodeErrorList &)
{
    return true;
}

ProjectNodeRecentDataset::ProjectNodeRecentDataset(ProjectModelHooks *model,
                                                   const QString &uniqueId)
    : ProjectNodeRecentFile(
            model, kindId, uniqueId, Types::ProjectNodeApplyState::ApplyNotRequired, 0,
            QStringLiteral("Recent Dataset"), QStringLiteral("Recently loaded dataset"),
            QStringLiteral("A recently loaded dataset"), QStringLiteral("recent-dataset"))
{ }

ProjectNodeRecentProject::ProjectNodeRecentProject(ProjectModelHooks *model,
                                                   const QString &uniqueId)
    : ProjectNodeRecentFile(
            model, kindId, uniqueId, Types::ProjectNodeApplyState::ApplyNotRequired, 0,
            QStringLiteral("Recent Project"), QStringLiteral("Recently opened project"),
            QStringLiteral("A recently opened project"), QStringLiteral("recent-project"))
{ }

} // namespace Zv::Plot

#include "moc_projectnoderecentfile.cpp"
