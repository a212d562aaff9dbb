/*
 * Owns the tree of project nodes, shows it as a Qt item model and moves it between memory and XML
 * files. The constructor builds the top level, connects the signals and loads the settings; the
 * destructor saves them if that has not happened yet, then takes the tree down. Node changes
 * arrive in onNodeChanged(), which informs the views and then sets the modified and restart flags
 * unless the suppress count is raised, as it is during loads. Row changes arrive as begin and end
 * pairs, which must nest.
 */
#include "plot/project/projectmodel.h"

#include "base/util/log.h"
#include "plot/project/displayformats.h"
#include "plot/project/processsettingsfileerror.h"
#include "plot/project/projectnodedatasets.h"
#include "plot/project/projectnodedynamicgroup.h"
#include "plot/project/projectnodegroup.h"
#include "plot/project/projectnoderoot.h"
#include "plot/project/projecttreebuilder.h"
#include "plot/project/xmlfile.h"
#include "plot/types/nodeids.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <exception>
#include <utility>

namespace Zv::Plot {

using Base::Util::appLog;

namespace {

ProjectModel::RestartQuestion s_restartQuestion = nullptr;

namespace NodeIds = Types::NodeIds;
constexpr Types::ProjectNodeID datasetsId = NodeIds::Datasets;
constexpr Types::ProjectNodeID projectFileNameId = NodeIds::ProjectFileName;
constexpr Types::ProjectNodeID projectPathId = NodeIds::ProjectPath;
constexpr Types::ProjectNodeID projectModifiedId = NodeIds::ProjectModified;
constexpr Types::ProjectNodeID globalId = NodeIds::Global;
constexpr Types::ProjectNodeID otherId = NodeIds::Other;
constexpr Types::ProjectNodeID recentFilesId = NodeIds::RecentFiles;
constexpr int processEventsTimeoutMs = 1000;

// Builds the top level of the tree below the root; stops at the first attachment that fails.
bool buildTopLevel(ProjectNodeRoot &root, ProjectModelHooks *model,
                   const ProjectTreeBuilder &builder)
{
    std::unique_ptr<ProjectNode> workspace = builder.createWorkspace(model);
    std::unique_ptr<ProjectNode> settings = builder.createSettings(model);
    std::unique_ptr<ProjectNodeGroup> global = makeGroupNode(
            model, globalId, QStringLiteral("Configuration"),
            QStringLiteral("Global Configuration"),
            QStringLiteral("Global configuration shared between multiple workspaces."),
            QStringLiteral("global"));
    // Passes the signal on: the constructor connects the root's globalSettingModified to
    // onGlobalSettingChanged(), so a change reported by this group ends up in m_settingsModified.
    QObject::connect(global.get(), &ProjectNode::nodeChanged, &root,
                     &ProjectNodeRoot::globalSettingModified);
    std::unique_ptr<ProjectNode> toolbars = builder.createToolbars(model);
    std::unique_ptr<ProjectNode> shortcuts = builder.createShortcuts(model);
    std::unique_ptr<ProjectNodeGroup> other = makeGroupNode(
            model, otherId, QStringLiteral("Other"),
            QStringLiteral("Information not part of the worspace or settings."),
            QStringLiteral("Other non-setting, non-workspace, information not part of the settings "
                           "or workspace. Changing this information does not trigger the "
                           "'settings changed' status. This information will not be written to a "
                           "project file and it will also never be loaded when loading a project "
                           "file."),
            QStringLiteral("other"));
    std::unique_ptr<ProjectNodeGroup> recentFiles
            = makeGroupNode(model, recentFilesId, QStringLiteral("Recent Files"),
                            QStringLiteral("Recent File Information"),
                            QStringLiteral("Information about recently opened files"),
                            QStringLiteral("recent-files"));
    std::unique_ptr<ProjectNode> recentDatasets = builder.createRecentDatasets(model);
    std::unique_ptr<ProjectNode> recentProjects = builder.createRecentProjects(model);

    // Taken before the moves below, which leave the unique_ptrs empty while the nodes live on in
    // the tree.
    ProjectNode *workspaceNode = workspace.get();
    ProjectNode *settingsNode = settings.get();
    // A null from the builder counts as a failure just like a child that is refused.
    if (!workspace || !root.addChild(std::move(workspace)))
        return false;
    root.setWorkspaceGroup(workspaceNode);
    if (!settings || !global->addChild(std::move(settings)))
        return false;
    root.setSettingsGroup(settingsNode);
    if (!toolbars || !global->addChild(std::move(toolbars)))
        return false;
    if (!shortcuts || !global->addChild(std::move(shortcuts)))
        return false;
    // The group goes to the root with its settings, toolbars and shortcuts already inside; until
    // here it is a subtree of its own.
    if (!root.addChild(std::move(global)))
        return false;
    if (!recentDatasets || !recentFiles->addChild(std::move(recentDatasets)))
        return false;
    if (!recentProjects || !recentFiles->addChild(std::move(recentProjects)))
        return false;
    if (!other->addChild(std::move(recentFiles)))
        return false;
    return root.addChild(std::move(other)) != nullptr;
}

void processPendingEvents()
{
    // Without an application object there are no events to serve. User input stays queued, so no
    // click acts on a tree that is still being loaded, and the time limit ends the pass even if
    // new events keep coming.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, processEventsTimeoutMs);
}

} // namespace

std::unique_ptr<ProjectNodeGroup> makeGroupNode(ProjectModelHooks *model, Types::ProjectNodeID id,
                                                const QString &name,
                                                const QString &shortDescription,
                                                const QString &longDescription, const QString &key)
{
    return std::make_unique<ProjectNodeGroup>(model, id, name, shortDescription, longDescription,
                                              key);
}

ProjectModel::ProjectModel(XMLFile &settingsFile, unsigned firstRuntimeId,
                           const ProjectTreeBuilder *builder)
    : m_settingsFile(settingsFile)
    , m_firstRuntimeId(firstRuntimeId)
{
    const ProjectTreeBuilder defaultBuilder;
    m_root = std::make_unique<ProjectNodeRoot>(this);
    const bool built = buildTopLevel(*m_root, this, builder ? *builder : defaultBuilder);
    // A failed build does not end construction here: the load still runs, so the exception thrown
    // below also carries the errors it reports.
    if (!built)
        appLog().writeLogLine(QStringLiteral("ERROR: Failed to build the project tree."));

    connect(m_root.get(), &ProjectNodeRoot::globalSettingModified, this,
            &ProjectModel::onGlobalSettingChanged);
    connect(m_root.get(), &ProjectNode::nodeChanged, this, &ProjectModel::onNodeChanged);

    ErrorList errors;
    bool loaded = false;
    try {
        // The signals are connected already, so values set by the load reach onNodeChanged(). The
        // raised count keeps them from marking the project modified or asking for a restart.
        raiseSuppressModified();
        loaded = loadFromFile(m_settingsFile, ProjectNodeLoadOptions(), errors);
        // Runs while the count is still up, so that changes made by these events are not taken for
        // edits either.
        processPendingEvents();
        takeModifiedFromNode();
        lowerSuppressModified();
    } catch (...) {
        const QString text = QStringLiteral(
                "FATAL ERROR: Unhandled Exception during settings file processing");
        appLog().writeLogLine(text);
        errors.push_back(text);
        loaded = false;
    }
    // Both must hold: a load that succeeds on an incomplete tree still ends in the exception.
    if (loaded && built) {
        readDisplayFormats(displayFormats(), *this);
        return;
    }

    appLog().writeLogLine(QStringLiteral("ERROR: Could not read default project file %1.")
                                  .arg(m_settingsFile.fileName()));
    // A constructor that throws does not run its own destructor, so the connections are cut and
    // the tree is deleted here. It also means that no settings are saved over the file that failed
    // to load.
    destroyTree();
    throw ProcessSettingsFileError(m_settingsFile.fileName(), errors);
}

ProjectModel::~ProjectModel()
{
    // Cut before the save, so that a node changed while saving no longer reaches the views or
    // other listeners of a model that is going away.
    if (m_root)
        disconnect(m_root.get(), &ProjectNode::nodeChanged, this, &ProjectModel::onNodeChanged);
    // An exception that leaves a destructor ends the program, so failures are only logged.
    try {
        saveSettingsOnce();
    } catch (const std::exception &e) {
        appLog().writeLogLine(QStringLiteral("ERROR: Failed to save settings: %1")
                                      .arg(QString::fromUtf8(e.what())));
    } catch (...) {
        appLog().writeLogLine(QStringLiteral("ERROR: Failed to save settings."));
    }
    destroyTree();
}

void ProjectModel::destroyTree()
{
    // Set before the nodes are deleted: row changes reported from then on are recorded as not
    // passed on, and the item model is left alone.
    m_destroying = true;
    if (!m_root)
        return;
    // Cuts every connection from the root to this model, whichever signal it belongs to.
    disconnect(m_root.get(), nullptr, this, nullptr);
    // The global group reports to the root; the root is gone before its children are.
    if (ProjectNode *global = m_root->findNode(globalId, false))
        disconnect(global, nullptr, m_root.get(), nullptr);
    m_root.reset();
}

QModelIndex ProjectModel::index(int row, int column, const QModelIndex &parent) const
{
    // The root is the only top-level row: row 0 without a parent is the root itself, and row 2
    // below the root's index is its third child.
    if (!parent.isValid()) {
        if (row != 0 || !m_root)
            return QModelIndex();
        return createIndex(0, column, m_root.get());
    }
    // Children hang off the first column only.
    ProjectNode *parentNode = parent.column() == 0 ? nodeFromIndex(parent) : nullptr;
    if (!parentNode || row < 0 || parentNode->childCount() <= row)
        return QModelIndex();
    return createIndex(row, column, parentNode->childAt(row));
}

QModelIndex ProjectModel::parent(const QModelIndex &index) const
{
    const ProjectNode *node = nodeFromIndex(index);
    if (!node)
        return QModelIndex();
    const ProjectNode *parentNode = node->parent();
    if (!parentNode)
        return QModelIndex();
    // The parent is given in column 0 whatever column the child's index has, because index()
    // accepts only such a parent.
    return createIndex(parentNode->row(), 0, const_cast<ProjectNode *>(parentNode));
}

int ProjectModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return 1;
    if (parent.column() != 0)
        return 0;
    const ProjectNode *node = nodeFromIndex(parent);
    return node ? node->childCount() : 0;
}

int ProjectModel::columnCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_root ? m_root->columnCount() : 0;
    const ProjectNode *node = nodeFromIndex(parent);
    return node ? node->columnCount() : 0;
}

QVariant ProjectModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    const ProjectNode *node = nodeFromIndex(index);
    if (!node)
        return QVariant();
    if (index.column() == 0)
        return node->name();
    // A group leaves its second column empty; only nodes that are not groups show a value there.
    if (index.column() == 1 && !node->isGroup())
        return node->valueText();
    return QVariant();
}

ProjectNode *ProjectModel::rootNode() const
{
    return m_root.get();
}

ProjectNode *ProjectModel::nodeFromIndex(const QModelIndex &index) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return nullptr;
    // The stored pointer is used as it is. The index must therefore come from this model, not from
    // a proxy on top of it, and its node must still exist.
    return static_cast<ProjectNode *>(index.internalPointer());
}

QModelIndex ProjectModel::indexFromNode(const ProjectNode *node) const
{
    if (!node)
        return QModelIndex();
    // The root has no parent to count its row in, so it gets row 0, the one index() accepts for
    // it.
    return createIndex(node->parent() ? node->row() : 0, 0, const_cast<ProjectNode *>(node));
}

void ProjectModel::lowerSuppressModified()
{
    // A surplus call must not take the count below 0: from -1 the next raise would only reach 0
    // and suppress nothing.
    if (m_suppressModifiedCount > 0)
        --m_suppressModifiedCount;
}

void ProjectModel::takeModifiedFromNode()
{
    bool modified = false;
    // A tree without a readable flag counts as unmodified; the second assignment discards whatever
    // the failed read may have left in the variable.
    if (!m_root || !m_root->getValue<bool>(projectModifiedId, modified))
        modified = false;
    setProjectModified(modified);
}

// Needs m_root, which the constructor has just made and loadProjectFile() checks. Raising and
// lowering the suppress count is left to those callers.
bool ProjectModel::loadFromFile(XMLFile &file, const ProjectNodeLoadOptions &options,
                                ErrorList &errors)
{
    appLog().writeLogLine(QStringLiteral("Processing project file %1 ...").arg(file.fileName()));
    const bool ok = m_root->loadFromXml(file, options, errors);
    appLog().writeLogLine(QStringLiteral("Project file %1 processing completed. Result = %2")
                                  .arg(file.fileName())
                                  .arg(ok ? 1 : 0));
    return ok;
}

bool ProjectModel::loadProject(ErrorList &errors, const QString &fileName,
                               const ProjectNodeLoadOptions &options)
{
    return loadProjectFile(errors, fileName, nullptr, options);
}

bool ProjectModel::loadProject(ErrorList &errors, XMLFile &readFile,
                               const ProjectNodeLoadOptions &options)
{
    return loadProjectFile(errors, readFile.fileName(), &readFile, options);
}

bool ProjectModel::loadProjectFile(ErrorList &errors, const QString &fileName, XMLFile *readFile,
                                   const ProjectNodeLoadOptions &options)
{
    if (!m_root)
        return false;
    // Stays raised until the modified flag has been settled below, so that neither the load nor
    // the events after it count as edits.
    raiseSuppressModified();
    bool ok = false;
    try {
        // There are three sources: a file the caller has read, a named file read here, or, for an
        // empty name, the settings file object, which is loaded as it stands without another
        // read().
        if (readFile) {
            errors.clear();
            ok = loadFromFile(*readFile, options, errors);
        } else if (!fileName.isEmpty()) {
            XMLFile file(fileName, true);
            if (file.read(errors))
                ok = loadFromFile(file, options, errors);
        } else {
            ok = loadFromFile(m_settingsFile, options, errors);
        }
    } catch (const std::exception &e) {
        // The exception becomes an entry in the error list, so the caller sees a failed load and
        // the code below still lowers the count.
        const QString text = QStringLiteral("ERROR: Failed to load project file %1: %2")
                                     .arg(fileName, QString::fromUtf8(e.what()));
        appLog().writeLogLine(text);
        errors.push_back(text);
        ok = false;
    }
    processPendingEvents();
    // A project just read from its file has no unsaved changes, whatever flag it was saved
    // with; only the settings file's tree carries an unsaved workspace over a restart.
    if (!fileName.isEmpty())
        m_root->setValue<bool>(projectModifiedId, false);
    // setProjectModified() ignores the suppress count, so listeners learn of a changed flag here
    // although the count is still up.
    takeModifiedFromNode();
    lowerSuppressModified();
    return ok;
}

bool ProjectModel::saveToFile(XMLFile &file, const ProjectNodeSaveOptions &options,
                              ErrorList &errors, SettingsWrite write)
{
    appLog().writeLogLine(
            QStringLiteral("Copying state to XML nodes. File='%1'...").arg(file.fileName()));
    // The state is first copied into the XML object and only then written. If copying fails,
    // neither write function is called.
    const bool copied = m_root->saveToXml(file, options, errors);
    appLog().writeLogLine(QStringLiteral("Copy state to XML nodes completed."));
    if (!copied)
        return false;
    return write == SettingsWrite::IfChanged ? file.writeLockedIfChanged(errors)
                                             : file.writeLocked(errors);
}

// With saving disabled, a settings save returns true without writing, and m_settingsSaved and the
// modified flag stay as they were.
bool ProjectModel::saveProject(ErrorList &errors, const QString &fileName,
                               const ProjectNodeSaveOptions &options)
{
    // Disabled saving concerns the settings file only; a project save always writes or fails.
    if (m_saveDisabled && fileName.isEmpty())
        return true;
    if (!m_root)
        return false;
    bool ok = false;
    if (!fileName.isEmpty()) {
        XMLFile file(fileName, true);
        ok = saveToFile(file, options, errors);
    } else {
        // The settings are saved at every exit, mostly unchanged: a file that holds them
        // already keeps its time stamp, which spares the lock and the waits for the disk.
        ok = saveToFile(m_settingsFile, options, errors, SettingsWrite::IfChanged);
        // Keeps saveSettingsOnce(), and through it the destructor, from saving again. After a
        // failed save it stays false, so they make another attempt.
        if (ok)
            m_settingsSaved = true;
    }
    // Only a save that reached the disk clears the modified flag.
    if (ok)
        setProjectModified(false);
    return ok;
}

void ProjectModel::saveSettingsOnce()
{
    if (m_settingsSaved)
        return;
    ErrorList errors;
    // The empty name selects the settings file; a successful save sets m_settingsSaved on the way.
    saveProject(errors, QString(), ProjectNodeSaveOptions());
}

void ProjectModel::setProjectFile(const QString &filePath)
{
    if (!m_root)
        return;
    // Must be read before the two values change, because projectFilePath() puts the path together
    // from them.
    const QString oldPath = projectFilePath();
    const QFileInfo info(filePath);
    // The path is kept in two nodes: "/data/run/a.xml" is stored as "a.xml" and "/data/run". An
    // empty path clears both.
    m_root->setValue<QString>(projectFileNameId, filePath.isEmpty() ? QString() : info.fileName());
    m_root->setValue<QString>(projectPathId, filePath.isEmpty() ? QString() : info.absolutePath());
    ProjectNode *datasets = m_root->findNode(datasetsId, true);
    // Comes after both values are set, so that projectFilePath() now gives the complete new path
    // to rebase the datasets to.
    if (datasets && datasets->childCount() > 0) {
        if (auto *group = dynamic_cast<ProjectNodeDatasets *>(datasets))
            group->rebaseDatasetPaths(oldPath, projectFilePath());
    }
}

QString ProjectModel::projectFilePath() const
{
    if (!m_root)
        return QString();
    QString name;
    QString directory;
    m_root->getValue<QString>(projectFileNameId, name);
    m_root->getValue<QString>(projectPathId, directory);
    // Without a name there is no project file, even if a directory is stored.
    if (name.isEmpty())
        return QString();
    if (directory.isEmpty())
        return name;
    // Resolves "." and ".." parts: directory "/data/x/.." with name "a.xml" gives "/data/a.xml".
    return QDir::cleanPath(QDir(directory).filePath(name));
}

void ProjectModel::setProjectModified(bool modified)
{
    // Setting the same value again sends no signal, so listeners hear of real changes only.
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit projectModifiedChanged(modified);
}

void ProjectModel::promptRestartIfRequired(bool onlyIfRequired, bool ask, QWidget *parent)
{
    if (onlyIfRequired && !m_restartRequired)
        return;
    if (!ask) {
        // This only sends the request; m_restartRequired stays as it is, since nothing has been
        // restarted yet.
        emit restartRequested();
        return;
    }
    if (!s_restartQuestion)
        return;
    if (s_restartQuestion(parent)) {
        emit restartRequested();
    } else if (onlyIfRequired) {
        // A declined restart clears the flag, so the question comes back only after another change
        // that requires a restart. A prompt made regardless of the flag leaves it untouched.
        m_restartRequired = false;
        emit restartRequiredChanged(false);
    }
}

void ProjectModel::setRestartQuestion(RestartQuestion question)
{
    s_restartQuestion = question;
}

unsigned ProjectModel::allocateRuntimeId()
{
    // One past the largest id in use; gaps are not filled. With 100, 101 and 105 taken the next is
    // 106, and once 106 is released it is handed out again.
    const unsigned id = m_runtimeIds.empty() ? m_firstRuntimeId : *m_runtimeIds.rbegin() + 1;
    m_runtimeIds.insert(m_runtimeIds.end(), id); // the largest: no walk down the tree
    return id;
}

void ProjectModel::releaseRuntimeId(unsigned id)
{
    // Releasing an id that is not in use does nothing.
    m_runtimeIds.erase(id);
}

bool ProjectModel::isAttached(const ProjectNode &node) const
{
    // Climbs to the topmost ancestor. In a subtree that is not yet in the tree, or has been taken
    // out, that is some node other than the root.
    const ProjectNode *current = &node;
    while (current->parent())
        current = current->parent();
    return current == m_root.get();
}

void ProjectModel::beginInsertNodeRows(ProjectNode &group, int first, int last)
{
    const bool pass = !m_destroying && m_root && isAttached(group);
    // The answer is kept for the matching end call instead of being worked out again there: the
    // state may have changed by then, and Qt requires an endInsertRows() for exactly those
    // beginInsertRows() calls that were made.
    m_pendingRowChanges.push_back(pass);
    if (pass)
        beginInsertRows(indexFromNode(&group), first, last);
}

void ProjectModel::endInsertNodeRows()
{
    // An end call without a begin is ignored.
    if (m_pendingRowChanges.empty())
        return;
    const bool pass = m_pendingRowChanges.back();
    m_pendingRowChanges.pop_back();
    if (pass)
        endInsertRows();
}

void ProjectModel::beginRemoveNodeRows(ProjectNode &group, int first, int last)
{
    const bool pass = !m_destroying && m_root && isAttached(group);
    // Insertions and removals share this one stack, so end calls must come in the reverse order of
    // their begin calls.
    m_pendingRowChanges.push_back(pass);
    if (pass)
        beginRemoveRows(indexFromNode(&group), first, last);
}

void ProjectModel::endRemoveNodeRows()
{
    if (m_pendingRowChanges.empty())
        return;
    const bool pass = m_pendingRowChanges.back();
    m_pendingRowChanges.pop_back();
    if (pass)
        endRemoveRows();
}

ProjectModel::RenumberingHold::RenumberingHold(ProjectModel *model)
    : m_model(model)
{
    // Holds may overlap: each adds one to the count. A hold on a null model does nothing, here or
    // in the destructor.
    if (m_model)
        ++m_model->m_renumberingHolds;
}

ProjectModel::RenumberingHold::~RenumberingHold()
{
    // Only the hold that brings the count to 0 does the renaming. If the model was deleted in the
    // meantime, the QPointer is null and nothing is touched.
    if (!m_model || --m_model->m_renumberingHolds > 0)
        return;
    // A group renamed here may make a listener take further elements: those are renamed at
    // once (no hold is left), and groups asking anew are picked up by the loop.
    while (!m_model->m_renumberLater.empty()) {
        // The list is taken out before the walk, because a group queued during the renaming would
        // otherwise grow the vector being walked and invalidate the iteration.
        const std::vector<QPointer<ProjectNodeDynamicGroup>> groups
                = std::exchange(m_model->m_renumberLater, {});
        // A group deleted after it asked has become a null QPointer and is skipped.
        for (const QPointer<ProjectNodeDynamicGroup> &group : groups)
            if (group)
                group->renumberHeldElements();
        // A listener may have deleted the model during the renaming; the loop condition would then
        // go through a null pointer.
        if (!m_model)
            return;
    }
}

void ProjectModel::renumberWhenReleased(ProjectNodeDynamicGroup &group)
{
    // A group that asks repeatedly is queued once, at the place of its first request.
    for (const QPointer<ProjectNodeDynamicGroup> &queued : m_renumberLater)
        if (queued == &group)
            return;
    m_renumberLater.emplace_back(&group);
}

void ProjectModel::onNodeChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    // A node outside the tree has no row a view could know, so dataChanged is left out;
    // nodeChanged below is sent all the same.
    if (!m_destroying && isAttached(node)) {
        const QModelIndex first = indexFromNode(&node);
        // The range covers all columns of the node: two columns give 0 to 1. The lower bound of 0
        // keeps the index valid for a node that reports no columns.
        const QModelIndex last
                = createIndex(first.row(), std::max(0, node.columnCount() - 1), &node);
        if (first.isValid() && last.isValid())
            emit dataChanged(first, last);
    }
    // Sent before the flags are set, so a listener that asks isModified() here still gets the
    // state before this change.
    emit nodeChanged(id, node);
    // Only the step from unmodified to modified is announced; further edits send no signal until
    // the flag has been cleared.
    if (m_suppressModifiedCount < 1 && !m_modified) {
        m_modified = true;
        emit projectModifiedChanged(true);
    }
    // Follows the same suppression, so a value that arrives by a load does not ask for a restart.
    if (node.requiresRestart() && m_suppressModifiedCount < 1 && !m_restartRequired) {
        m_restartRequired = true;
        emit restartRequiredChanged(true);
    }
}

void ProjectModel::onGlobalSettingChanged()
{
    // Sends no signal, unlike the modified flag; whoever needs this state has to ask
    // isSettingsModified().
    if (m_suppressModifiedCount < 1)
        m_settingsModified = true;
}

} // namespace Zv::Plot

#include "moc_projectmodel.cpp"
