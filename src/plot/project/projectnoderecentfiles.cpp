/*
 * Keeps lists of recent files in an INI file beside the tree's file, named after it with an added
 * ".recent". The XML hooks write nothing to the tree's file; they only take its name and pass it
 * to saveTree and loadTree. Saving merges the elements into the stored entries by file name and
 * time and then trims the oldest, while loading updates or adds elements. The dataset and project
 * lists supply the element type, the key and the maximum length.
 */
#include "plot/project/projectnoderecentfiles.h"

#include "plot/project/projectnoderecentfile.h"
#include "plot/project/xmlfile.h"
#include "plot/types/nodeids.h"

#include "base/util/log.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

#include <algorithm>
#include <map>

namespace Zv::Plot {

using Base::Util::appLog;

namespace {

constexpr Types::ProjectNodeID maxRecentDatasetsId = Types::NodeIds::MaxRecentDatasets;
constexpr Types::ProjectNodeID maxRecentProjectsId = Types::NodeIds::MaxRecentProjects;

// Stores the directory and the time; the file name is left out because it is the settings key. For
// "/data/a.csv" the key is "a.csv" and the value starts with "/data". readRecentFileEntry joins
// them again, so both functions must change together.
QVariant entryValue(const Base::App::RecentFileInfo &info)
{
    const QFileInfo file(info.path);
    return QVariant(QStringList({file.path(), info.time.toString(Qt::ISODateWithMs)}));
}

// The settings group of a key path ("/project/other/recent-files/recent-datasets").
QString groupName(const QString &keyPath)
{
    // Drops the leading slash, since the group is meant to be a plain relative path such as
    // "project/other".
    return keyPath.startsWith(QLatin1Char('/')) ? keyPath.mid(1) : keyPath;
}

// Why the companion file could not be written, in the system's words where it has some.
QString writeFailureReason(const QSettings &settings)
{
    // The checks run from the most specific cause to the least, and the first that applies gives
    // the text.
    if (settings.status() == QSettings::FormatError)
        return QStringLiteral("what it holds cannot be read");
    const QString path = settings.fileName();
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("it is a folder");
    // The existence test comes first because opening a missing file for writing would create it.
    // Append mode leaves the present content untouched.
    QFile file(path);
    if (info.exists() && !file.open(QIODevice::ReadWrite | QIODevice::Append))
        return file.errorString();
    // Tries to create a file in the same folder to learn whether the folder accepts new ones. The
    // temporary file removes itself when the function returns.
    QTemporaryFile probe(info.absolutePath() + QStringLiteral("/.recent-XXXXXX"));
    if (!probe.open())
        return probe.errorString();
    return QStringLiteral("it could not be written");
}

} // namespace

bool readRecentFileEntry(QSettings &settings, const QString &key, Base::App::RecentFileInfo &info)
{
    // A missing key gives an invalid variant, which cannot become a list and is therefore rejected
    // here.
    const QVariant value = settings.value(key);
    if (!value.canConvert<QVariantList>())
        return false;
    const QVariantList parts = value.toList();
    if (parts.size() != 2)
        return false;
    info.path = parts[0].toString() + QLatin1Char('/') + key;
    info.time = QDateTime::fromString(parts[1].toString(), Qt::ISODateWithMs);
    return info.time.isValid() && !info.path.isEmpty();
}

QString ProjectNodeRecentFiles::companionSuffix() const
{
    return QStringLiteral("recent");
}

// Climbs to the root first, because the setting lies elsewhere in the tree and not below this
// list. A missing or negative value gives the fallback, but 0 is a valid setting and is returned
// as it is.
unsigned ProjectNodeRecentFiles::intSetting(Types::ProjectNodeID id, unsigned fallback) const
{
    const ProjectNode *root = this;
    while (root->parent())
        root = root->parent();
    int value = 0;
    if (!root->getValue<int>(id, value) || value < 0)
        return fallback;
    return static_cast<unsigned>(value);
}

bool ProjectNodeRecentFiles::saveTree(const QString &treeFilePath)
{
    QSettings settings(treeFilePath + QLatin1Char('.') + companionSuffix(), QSettings::IniFormat);
    // Picks up what other instances have written, so that the merge below compares with the file's
    // present content.
    settings.sync();
    settings.beginGroup(groupName(keyPath()));
    for (int row = 0; row < childCount(); ++row) {
        const auto *element = dynamic_cast<const ProjectNodeRecentFile *>(childAt(row));
        if (!element)
            continue;
        const Base::App::RecentFileInfo info = element->recentFileInfo();
        // Elements without a path or a valid time, such as fresh ones from createElement, are not
        // stored.
        if (!info.time.isValid() || info.path.isEmpty())
            continue;
        // The bare file name identifies an entry, so files of the same name in different folders
        // share one slot and the later time wins. On equal times the stored entry stays, which
        // also spares rewriting unchanged entries.
        const QString key = QFileInfo(info.path).fileName();
        Base::App::RecentFileInfo stored;
        // An entry that does not read well is replaced, so it cannot block the name.
        if (settings.contains(key) && readRecentFileEntry(settings, key, stored)
            && stored.time >= info.time)
            continue;
        settings.setValue(key, entryValue(info));
    }

    // Sorted by time, so begin() is the oldest entry. Entries that do not read well are neither
    // counted nor removed.
    std::map<QDateTime, QString> byTime;
    const QStringList keys = settings.childKeys();
    for (const QString &key : keys) {
        Base::App::RecentFileInfo entry;
        if (readRecentFileEntry(settings, key, entry))
            byTime.emplace(entry.time, key);
    }
    // Trims the stored list only; the elements in the tree stay. With a maximum of 15 and 17
    // entries in the map the two oldest go, and a maximum of 0 removes them all.
    const unsigned maximum = maximumCount();
    while (byTime.size() > maximum) {
        settings.remove(byTime.begin()->second);
        byTime.erase(byTime.begin());
    }
    settings.endGroup();
    // Writes the changes out now; the status below would otherwise not yet tell whether the file
    // could be written.
    settings.sync();
    if (settings.status() == QSettings::NoError) {
        m_saveError.clear();
        return true;
    }
    m_saveError = QStringLiteral("Failed to save the list of recent files: '%1' (%2)")
                          .arg(settings.fileName(), writeFailureReason(settings));
    appLog().writeLogLine(QStringLiteral("ERROR: %1").arg(m_saveError));
    return false;
}

// Merges the stored entries into the present elements and does not clear the list first. A missing
// file has no keys, so it changes nothing and still counts as success.
bool ProjectNodeRecentFiles::loadTree(const QString &treeFilePath)
{
    QSettings settings(treeFilePath + QLatin1Char('.') + companionSuffix(), QSettings::IniFormat);
    settings.sync();
    settings.beginGroup(groupName(keyPath()));
    const QStringList keys = settings.childKeys();
    for (const QString &key : keys) {
        Base::App::RecentFileInfo entry;
        if (!readRecentFileEntry(settings, key, entry))
            continue;
        // Looks for an element with the same file name, so loading twice updates elements and does
        // not duplicate them.
        ProjectNodeRecentFile *existing = nullptr;
        for (int row = 0; row < childCount() && !existing; ++row) {
            auto *element = dynamic_cast<ProjectNodeRecentFile *>(childAt(row));
            if (element && QFileInfo(element->recentFileInfo().path).fileName() == key)
                existing = element;
        }
        if (existing) {
            existing->setRecentFileInfo(entry);
            continue;
        }
        // nextUniqueId throws when no id is left. Loading then stops, keeps what it has added so
        // far and still returns true.
        try {
            addChild(makeElement(nextUniqueId(), entry));
        } catch (const UniqueIdExhaustedError &) {
            break;
        }
    }
    settings.endGroup();
    return true;
}

// Makes an element with an empty path and an invalid time, which saveTree passes over until
// setRecentFileInfo fills it.
std::unique_ptr<ProjectNodeDynamicGroupElement>
ProjectNodeRecentFiles::createElement(Types::ProjectNodeApplyState)
{
    return makeElement(nextUniqueId(), Base::App::RecentFileInfo());
}

QString ProjectNodeRecentFiles::elementKeyPrefix() const
{
    return elementKey();
}

bool ProjectNodeRecentFiles::saveToXml(XMLFile &file, const ProjectNodeSaveOptions &,
                                       ProjectNodeErrorList &errors)
{
    if (isSaveSkipped() || !file.isEnabled())
        return true;
    // The list has a file of its own: the tree's file is still written when the list's is
    // not. The failure is logged, listed with the save's errors and kept for saveError.
    if (!saveTree(file.fileName())
        && std::find(errors.begin(), errors.end(), m_saveError) == errors.end())
        errors.push_back(m_saveError);
    return true;
}

// Returns true without reading when the list is skipped or the file is disabled, as saveToXml does
// for writing.
bool ProjectNodeRecentFiles::loadFromXml(XMLFile &file, const ProjectNodeLoadOptions &,
                                         ProjectNodeErrorList &)
{
    if (isLoadSkipped() || !file.isEnabled())
        return true;
    return loadTree(file.fileName());
}

ProjectNodeRecentDatasets::ProjectNodeRecentDatasets(ProjectModelHooks *model)
    : ProjectNodeRecentFiles(model, nodeId, QStringLiteral("Recent Datasets"),
                             QStringLiteral("Recently loaded datasets"),
                             QStringLiteral("Dataset files that have been loaded recently."),
                             QStringLiteral("recent-datasets"))
{ }

QString ProjectNodeRecentDatasets::elementKey() const
{
    return QStringLiteral("recent-dataset");
}

// Falls back to 15 when the setting is missing or negative.
unsigned ProjectNodeRecentDatasets::maximumCount() const
{
    return intSetting(maxRecentDatasetsId, 15);
}

// Creates the children right away, so the caller gets an element whose recentFileInfo already
// returns the given record.
std::unique_ptr<ProjectNodeRecentFile>
ProjectNodeRecentDatasets::makeElement(const QString &uniqueId,
                                       const Base::App::RecentFileInfo &info)
{
    auto element = std::make_unique<ProjectNodeRecentDataset>(modelHooks(), uniqueId);
    element->createChildNodes(modelHooks(), info);
    return element;
}

ProjectNodeRecentProjects::ProjectNodeRecentProjects(ProjectModelHooks *model)
    : ProjectNodeRecentFiles(model, nodeId, QStringLiteral("Recent Projects"),
                             QStringLiteral("Recently opened projects"),
                             QStringLiteral("Project files that have been opened recently."),
                             QStringLiteral("recent-projects"))
{ }

QString ProjectNodeRecentProjects::elementKey() const
{
    return QStringLiteral("recent-project");
}

// Works like the dataset list's limit, with a fallback of 10.
unsigned ProjectNodeRecentProjects::maximumCount() const
{
    return intSetting(maxRecentProjectsId, 10);
}

std::unique_ptr<ProjectNodeRecentFile>
ProjectNodeRecentProjects::makeElement(const QString &uniqueId,
                                       const Base::App::RecentFileInfo &info)
{
    auto element = std::make_unique<ProjectNodeRecentProject>(modelHooks(), uniqueId);
    element->createChildNodes(modelHooks(), info);
    return element;
}

} // namespace Zv::Plot
