#pragma once

#include "plot/project/projectmodelbase.h"
#include "plot/project/projectmodelhooks.h"
#include "plot/project/projectnodeloadoptions.h"
#include "plot/types/projectnodeid.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QString>

#include <list>
#include <memory>
#include <set>
#include <vector>

class QWidget;

namespace Zv::Plot {

class ProjectNode;
class ProjectNodeDynamicGroup;
class ProjectNodeGroup;
class ProjectNodeRoot;
class ProjectTreeBuilder;
class XMLFile;

// Owns the one tree of project nodes (settings, workspace, recent files) and presents it as an
// item model. It fills the tree from the settings file at construction, tracks unsaved changes,
// restart-requiring changes and changes of the global settings, loads and saves project files
// and saves the settings file.
class ProjectModel : public QAbstractItemModel, public ProjectModelBase, public ProjectModelHooks
{
    Q_OBJECT

public:
    using ErrorList = std::list<QString>;

    struct SettingsFileResult
    {
        bool ok = true;
        QString filePath;
    };

    // Builds the tree (with the given builder, or the default one) and loads it from the
    // settings file. Throws ProcessSettingsFileError when the file's tree cannot be loaded.
    ProjectModel(XMLFile &settingsFile, unsigned firstRuntimeId,
                 const ProjectTreeBuilder *builder = nullptr);
    ~ProjectModel() override;

    // QAbstractItemModel
    QModelIndex index(int row, int column,
                      const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // ProjectModelBase
    ProjectNode *rootNode() const override;
    ProjectNode *nodeFromIndex(const QModelIndex &index) const override;
    QModelIndex indexFromNode(const ProjectNode *node) const override;

    ProjectNodeRoot *root() const { return m_root.get(); }

    // Loads a project file into the tree; an empty name reloads the settings file's tree.
    bool loadProject(ErrorList &errors, const QString &fileName,
                     const ProjectNodeLoadOptions &options);
    // Loads a project file that was read already (XMLFile::read succeeded) into the tree, as
    // loadProject with its name does after reading it.
    bool loadProject(ErrorList &errors, XMLFile &readFile, const ProjectNodeLoadOptions &options);
    // Saves the tree to a project file; an empty name saves the settings file. A failed save
    // leaves the modified flag set.
    bool saveProject(ErrorList &errors, const QString &fileName,
                     const ProjectNodeSaveOptions &options);
    // Saves the settings file unless it was saved successfully in this run.
    void saveSettingsOnce();

    void setProjectFile(const QString &filePath);
    QString projectFilePath() const;

    void setProjectModified(bool modified);

    // ProjectModelHooks
    ProjectModel *projectModel() override { return this; }
    unsigned allocateRuntimeId() override;
    void releaseRuntimeId(unsigned id) override;
    unsigned firstRuntimeId() const override { return m_firstRuntimeId; }
    void promptRestartIfRequired(bool onlyIfRequired, bool ask, QWidget *parent) override;
    void beginInsertNodeRows(ProjectNode &group, int first, int last) override;
    void endInsertNodeRows() override;
    void beginRemoveNodeRows(ProjectNode &group, int first, int last) override;
    void endRemoveNodeRows() override;
    bool isRenumberingHeld() const override { return m_renumberingHolds > 0; }
    void renumberWhenReleased(ProjectNodeDynamicGroup &group) override;

    // Holds the renaming of dynamic groups' elements while it lives. Taking many elements of a
    // group one by one renames every later element each time ("Plot[4]" becomes "Plot[3]", its
    // key too), and each rename is a change the model and every node listener hears of. Held,
    // the elements that stay are renamed once when the last hold ends, each only if its
    // position changed. Groups numbered by position (index as identifier) are not held.
    class RenumberingHold
    {
    public:
        explicit RenumberingHold(ProjectModel *model);
        ~RenumberingHold();
        RenumberingHold(const RenumberingHold &) = delete;
        RenumberingHold &operator=(const RenumberingHold &) = delete;

    private:
        QPointer<ProjectModel> m_model;
    };

    // Asks whether to restart now (true: yes). The GUI program's start-up installs the question
    // box; without it (console, tests) a prompt that has to ask leaves everything as it is.
    using RestartQuestion = bool (*)(QWidget *parent);
    static void setRestartQuestion(RestartQuestion question);

    bool isModified() const { return m_modified; }
    bool isRestartRequired() const { return m_restartRequired; }
    bool isSettingsModified() const { return m_settingsModified; }
    bool isSettingsSaved() const { return m_settingsSaved; }
    bool isApplying() const { return m_applying; }
    void setApplying(bool applying) { m_applying = applying; }
    int suppressModifiedCount() const { return m_suppressModifiedCount; }
    // Raised by loads and applies; while above 0 changes do not mark anything modified.
    void raiseSuppressModified() { ++m_suppressModifiedCount; }
    void lowerSuppressModified();
    bool isSaveDisabled() const { return m_saveDisabled; }
    void setSaveDisabled(bool disabled) { m_saveDisabled = disabled; }
    XMLFile &settingsFile() const { return m_settingsFile; }
    const std::set<unsigned> &runtimeIds() const { return m_runtimeIds; }

signals:
    void nodeChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);
    void projectModifiedChanged(bool modified);
    void restartRequiredChanged(bool required);
    void restartRequested();

public slots:
    void onNodeChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);
    void onGlobalSettingChanged();

private:
    enum class SettingsWrite { Always, IfChanged };
    bool saveToFile(XMLFile &file, const ProjectNodeSaveOptions &options, ErrorList &errors,
                    SettingsWrite write = SettingsWrite::Always);
    bool loadFromFile(XMLFile &file, const ProjectNodeLoadOptions &options, ErrorList &errors);
    // loadProject of a named file, read here when readFile is null.
    bool loadProjectFile(ErrorList &errors, const QString &fileName, XMLFile *readFile,
                         const ProjectNodeLoadOptions &options);
    void takeModifiedFromNode();
    bool isAttached(const ProjectNode &node) const;
    void destroyTree();

    XMLFile &m_settingsFile;
    bool m_settingsSaved = false;
    bool m_modified = false;
    bool m_settingsModified = false;
    int m_suppressModifiedCount = 0;
    std::unique_ptr<ProjectNodeRoot> m_root;
    unsigned m_firstRuntimeId;
    std::set<unsigned> m_runtimeIds;
    bool m_applying = false;
    bool m_restartRequired = false;
    bool m_saveDisabled = false;
    bool m_destroying = false;
    // Whether each pending begin…Rows call was passed on to the item model.
    std::vector<bool> m_pendingRowChanges;
    int m_renumberingHolds = 0;
    // The groups to rename when the last hold ends, in the order they asked.
    std::vector<QPointer<ProjectNodeDynamicGroup>> m_renumberLater;
};

// A plain group for the tree builders.
std::unique_ptr<ProjectNodeGroup> makeGroupNode(ProjectModelHooks *model, Types::ProjectNodeID id,
                                                const QString &name,
                                                const QString &shortDescription,
                                                const QString &longDescription, const QString &key);

} // namespace Zv::Plot
