/*
 * Runs ProjectModel against a small known tree and checks its defaults, change tracking, loading,
 * saving, runtime ids and the view a ProjectSubModel gives of one group. A typical test makes an
 * XMLFile on a path in a fresh temporary folder, builds a model from it and the shared
 * ModelTreeBuilder, then changes nodes by id and watches flags and signals. A model that may still
 * save writes its settings file when it is destroyed, so tests not concerned with that call
 * setSaveDisabled(true) early. The XMLFile is declared before the model and so outlives that last
 * write.
 */
#include "plot/project/processsettingsfileerror.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnodeargument.h"
#include "plot/project/projectnodebool.h"
#include "plot/project/projectnodegroup.h"
#include "plot/project/projectnoderoot.h"
#include "plot/project/projectnodestring.h"
#include "plot/project/projectsubmodel.h"
#include "plot/project/projecttreebuilder.h"
#include "plot/project/xmlfile.h"
#include "plot/project/xmlnode.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Zv::Plot;

namespace {

constexpr Types::ProjectNodeID colorsGroupId = 250;
constexpr Types::ProjectNodeID themeId = 251;
constexpr Types::ProjectNodeID restartId = 252;
constexpr Types::ProjectNodeID titleId = 80;

// A small settings tree (a group with a text setting and one that needs a restart) and a
// project title in the workspace.
class ModelTreeBuilder : public ProjectTreeBuilder
{
public:
    // Extends the inherited workspace instead of replacing it: tests below rely on nodes that are
    // not added here, such as datasets and project-modified. The title goes behind the inherited
    // children.
    std::unique_ptr<ProjectNode> createWorkspace(ProjectModelHooks *model) const override
    {
        std::unique_ptr<ProjectNode> workspace = ProjectTreeBuilder::createWorkspace(model);
        workspace->addChild(std::make_unique<ProjectNodeString>(
                model, titleId, "Title", "Title", "Title", "title", QVariant(QString()),
                ProjectNodeArgument()));
        return workspace;
    }

    // Fills the colors group first, then hands it to the inherited settings group. addChild()
    // receives a moved unique_ptr, after which the local pointer is null, so setRequiresRestart()
    // has to come before the node is added.
    std::unique_ptr<ProjectNode> createSettings(ProjectModelHooks *model) const override
    {
        std::unique_ptr<ProjectNode> settings = ProjectTreeBuilder::createSettings(model);
        auto colors = makeGroupNode(model, colorsGroupId, "Colors", "Colors", "Colors", "colors");
        colors->addChild(std::make_unique<ProjectNodeString>(model, themeId, "Theme", "Theme",
                                                             "Theme", "theme", QVariant("light"),
                                                             ProjectNodeArgument()));
        auto restart
                = std::make_unique<ProjectNodeBool>(model, restartId, "Gpu", "Gpu", "Gpu", "gpu",
                                                    QVariant(false), ProjectNodeArgument());
        restart->setRequiresRestart(true);
        colors->addChild(std::move(restart));
        settings->addChild(std::move(colors));
        return settings;
    }
};

} // namespace

// The slots share just the folder, the settings path and the builder. Qt Test calls init() and
// cleanup() around each test function and, in a data-driven one, around each row, so a settings
// file written by one run is not seen by the next.
class TestProjectModel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Just a path: the file does not exist yet, so a test starts from the defaults unless it
        // fills the tree or the file itself.
        m_settingsPath = m_dir->filePath("Curvalo.cfg");
    }

    void cleanup() { m_dir.reset(); }

    void freshModelHoldsTheDefaults()
    {
        XMLFile settings(m_settingsPath);
        XMLFile::ErrorList errors;
        // A missing file reads as an empty tree without an error, so this passes and the model
        // falls back on the defaults of the nodes.
        QVERIFY(settings.read(errors));
        ProjectModel model(settings, 418, &m_builder);
        model.setSaveDisabled(true);
        QVERIFY(!model.isModified());
        QVERIFY(!model.isSettingsModified());
        QCOMPARE(model.rowCount(QModelIndex()), 1);
        QString theme;
        QVERIFY(model.rootNode()->getValue<QString>(themeId, theme));
        QCOMPARE(theme, QStringLiteral("light"));

        // The top level in the order of the tree.
        const ProjectNode *root = model.rootNode();
        QCOMPARE(root->childCount(), 3);
        QCOMPARE(root->childAt(0)->key(), QStringLiteral("workspace"));
        QCOMPARE(root->childAt(1)->key(), QStringLiteral("global"));
        QCOMPARE(root->childAt(2)->key(), QStringLiteral("other"));
        QCOMPARE(root->findNode(186, true)->keyPath(), QStringLiteral("/project/global/settings"));
        QCOMPARE(root->findNode(40, true)->keyPath(),
                 QStringLiteral("/project/other/recent-files/recent-projects"));

        // Item model: names in column 0, values in column 1, nothing for groups.
        const QModelIndex rootIndex = model.index(0, 0);
        QCOMPARE(model.data(rootIndex).toString(), QStringLiteral("Project"));
        // indexFromNode() gives the index in column 0, the name; the value is reached as the
        // sibling in column 1 of the same row.
        const QModelIndex themeIndex = model.indexFromNode(root->findNode(themeId, true));
        QCOMPARE(model.data(themeIndex.sibling(themeIndex.row(), 1)).toString(),
                 QStringLiteral("light"));
        QVERIFY(!model.data(rootIndex.sibling(0, 1)).isValid());
        QVERIFY(!model.data(themeIndex, Qt::ToolTipRole).isValid());
        QCOMPARE(model.parent(themeIndex),
                 model.indexFromNode(root->findNode(colorsGroupId, true)));
    }

    // One row for each kind of change. QTest checks the type of a streamed value against its
    // column, and QFETCH has to name the same type, so the id column and the fetch must stay
    // alike.
    void tracksModifiedAndSettingsModified_data()
    {
        QTest::addColumn<int>("nodeId");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("settingsModified");
        QTest::addColumn<bool>("restartRequired");
        QTest::newRow("setting") << themeId << QVariant("dark") << true << false;
        QTest::newRow("workspace node") << titleId << QVariant("Run 7") << false << false;
        QTest::newRow("restart setting") << restartId << QVariant(true) << true << true;
    }

    void tracksModifiedAndSettingsModified()
    {
        QFETCH(int, nodeId);
        QFETCH(QVariant, value);
        QFETCH(bool, settingsModified);
        QFETCH(bool, restartRequired);
        XMLFile settings(m_settingsPath);
        ProjectModel model(settings, 418, &m_builder);
        model.setSaveDisabled(true);
        // The spies are attached after the model is built, so what its construction emits is not
        // counted.
        QSignalSpy modifiedSpy(&model, &ProjectModel::projectModifiedChanged);
        QSignalSpy restartSpy(&model, &ProjectModel::restartRequiredChanged);
        int relayed = 0;
        connect(&model, &ProjectModel::nodeChanged, this,
                [&relayed, nodeId](Types::ProjectNodeID id, ProjectNode &) {
                    // Counts just the row's own node; a change relayed for some other node must
                    // not disturb the expected 1.
                    if (id == nodeId)
                        ++relayed;
                });

        QVERIFY(model.rootNode()->findNode(nodeId, true)->setValue(value));
        QCOMPARE(relayed, 1);
        QVERIFY(model.isModified());
        QCOMPARE(modifiedSpy.count(), 1);
        QCOMPARE(model.isSettingsModified(), settingsModified);
        QCOMPARE(model.isRestartRequired(), restartRequired);
        QCOMPARE(restartSpy.count(), restartRequired ? 1 : 0);
    }

    void changesWhileLoadingDoNotMarkModified()
    {
        {
            XMLFile project(m_dir->filePath("p.zvp"));
            // gpu is the node that requires a restart, and true differs from its default. Set on a
            // running model it would raise all three flags checked at the end, as the "restart
            // setting" row above shows.
            project.root()->setValue({"project", "global", "settings", "colors", "gpu"},
                                     QVariant(true));
            project.root()->setValue({"project", "workspace", "title"}, QVariant("Loaded"));
            XMLFile::ErrorList errors;
            QVERIFY(project.writeLocked(errors));
        }
        XMLFile settings(m_settingsPath);
        ProjectModel model(settings, 418, &m_builder);
        model.setSaveDisabled(true);
        XMLFile::ErrorList errors;
        QVERIFY(model.loadProject(errors, m_dir->filePath("p.zvp"), ProjectNodeLoadOptions()));
        QString title;
        QVERIFY(model.rootNode()->getValue<QString>(titleId, title));
        QCOMPARE(title, QStringLiteral("Loaded"));
        QVERIFY(!model.isModified());
        QVERIFY(!model.isRestartRequired());
        QVERIFY(!model.isSettingsModified());
        // The load has to lift its suppression again, or later edits would go untracked.
        QCOMPARE(model.suppressModifiedCount(), 0);
    }

    void savesAndLoadsAProject()
    {
        const QString path = m_dir->filePath("round.zvp");
        {
            XMLFile settings(m_settingsPath);
            ProjectModel model(settings, 418, &m_builder);
            model.setSaveDisabled(true);
            model.rootNode()->setValue<QString>(themeId, QStringLiteral("dark"));
            model.rootNode()->setValue<QString>(titleId, QStringLiteral("Trial"));
            // Saving is switched on just for the call below. A save made while it is disabled
            // leaves the model modified, as failedSaveKeepsModified shows for the settings file,
            // and that would break the check after it.
            model.setSaveDisabled(false);
            XMLFile::ErrorList errors;
            QVERIFY(model.saveProject(errors, path, ProjectNodeSaveOptions()));
            QVERIFY(!model.isModified());
            QVERIFY(!model.isSettingsSaved()); // a project file is not the settings file
            model.setSaveDisabled(true);
        }
        XMLFile settings(m_settingsPath);
        ProjectModel model(settings, 418, &m_builder);
        model.setSaveDisabled(true);
        XMLFile::ErrorList errors;
        QVERIFY(model.loadProject(errors, path, ProjectNodeLoadOptions()));
        QString theme;
        QString title;
        QVERIFY(model.rootNode()->getValue<QString>(themeId, theme));
        QVERIFY(model.rootNode()->getValue<QString>(titleId, title));
        QCOMPARE(theme, QStringLiteral("dark"));
        QCOMPARE(title, QStringLiteral("Trial"));
    }

    void settingsFileIsSavedOnceAtTheEnd()
    {
        {
            // No save is called here: the model writes when the block ends. Locals die in reverse
            // order, so the model goes first and settings is still there to write through.
            XMLFile settings(m_settingsPath);
            ProjectModel model(settings, 418, &m_builder);
            model.rootNode()->setValue<QString>(themeId, QStringLiteral("dark"));
        }
        QVERIFY(QFile::exists(m_settingsPath));
        XMLFile settings(m_settingsPath);
        XMLFile::ErrorList errors;
        // The file has to be read before the model is built, because the constructor takes the
        // node values from the tree it is given.
        QVERIFY(settings.read(errors));
        ProjectModel model(settings, 418, &m_builder);
        model.setSaveDisabled(true);
        QString theme;
        QVERIFY(model.rootNode()->getValue<QString>(themeId, theme));
        QCOMPARE(theme, QStringLiteral("dark"));
    }

    // A save that does not reach the disk keeps the changes marked as unsaved.
    void failedSaveKeepsModified()
    {
        XMLFile settings(m_dir->filePath("no-such-folder/Curvalo.cfg"));
        ProjectModel model(settings, 418, &m_builder);
        model.rootNode()->setValue<QString>(titleId, QStringLiteral("Unsaved"));
        QVERIFY(model.isModified());
        // Attached once the flag is already set: a count of 0 then shows that the failed saves did
        // not clear it even for a moment.
        QSignalSpy modifiedSpy(&model, &ProjectModel::projectModifiedChanged);
        XMLFile::ErrorList errors;
        QVERIFY(!model.saveProject(errors, m_dir->filePath("no-such-folder/p.zvp"),
                                   ProjectNodeSaveOptions()));
        QVERIFY(!model.saveProject(errors, QString(), ProjectNodeSaveOptions()));
        QVERIFY(!errors.empty());
        QVERIFY(model.isModified());
        QVERIFY(!model.isSettingsSaved());
        QCOMPARE(modifiedSpy.count(), 0);

        model.setSaveDisabled(true);
        // Disabled saving reports success but writes nothing, so the changes must still count as
        // unsaved. It also keeps the model from trying once more when it is destroyed.
        QVERIFY(model.saveProject(errors, QString(), ProjectNodeSaveOptions()));
        QVERIFY(model.isModified());
    }

    void unreadableSettingsTreeThrows()
    {
        XMLFile settings(m_settingsPath);
        // An element numbering the datasets group cannot load: index 1 without index 0.
        settings.root()->setValue(
                {"project", "workspace", "datasets", "dataset_0000000001", "filename"},
                QVariant("x.csv"));
        try {
            // The constructor loads the tree and throws. An object whose constructor throws never
            // has its destructor run, so the save at the end of a model's life does not happen
            // either.
            ProjectModel model(settings, 418, &m_builder);
            QFAIL("the model was built from an unloadable tree");
        } catch (const ProcessSettingsFileError &e) {
            QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("Process SettingsFile Error"));
            QCOMPARE(e.fileName(), m_settingsPath);
            QVERIFY(!e.errors().empty());
        }
        // Nothing was written over the file.
        QVERIFY(!QFile::exists(m_settingsPath));
    }

    void modifiedFollowsNode79AfterALoad()
    {
        XMLFile settings(m_settingsPath);
        // The modified state is stored in the tree as a node of its own. The model takes it over
        // when it is built, and setProjectModified(false) clears it.
        settings.root()->setValue({"project", "workspace", "project-modified"}, QVariant(true));
        ProjectModel model(settings, 418, &m_builder);
        model.setSaveDisabled(true);
        QVERIFY(model.isModified());
        model.setProjectModified(false);
        QVERIFY(!model.isModified());
    }

    void handsOutRuntimeIds()
    {
        XMLFile settings(m_settingsPath);
        ProjectModel model(settings, 418, &m_builder);
        model.setSaveDisabled(true);
        QCOMPARE(model.allocateRuntimeId(), 418u);
        QCOMPARE(model.allocateRuntimeId(), 419u);
        // 418 is free again, yet 419 is still in use and the next id is 420: the gap is not
        // filled. Once 419 and 420 are back too, nothing is in use and counting restarts at 418.
        model.releaseRuntimeId(418);
        QCOMPARE(model.allocateRuntimeId(), 420u);
        model.releaseRuntimeId(419);
        model.releaseRuntimeId(420);
        QCOMPARE(model.allocateRuntimeId(), 418u);
    }

    void projectFilePathJoinsNameAndFolder()
    {
        XMLFile settings(m_settingsPath);
        ProjectModel model(settings, 418, &m_builder);
        model.setSaveDisabled(true);
        QCOMPARE(model.projectFilePath(), QString());
        // Node 77 holds the file name and node 78 the folder. Without a folder the name stands
        // alone; with one they are joined and cleaned, so /x/../y and a.zvp give /y/a.zvp.
        model.rootNode()->setValue<QString>(77, QStringLiteral("a.zvp"));
        QCOMPARE(model.projectFilePath(), QStringLiteral("a.zvp"));
        model.rootNode()->setValue<QString>(78, QStringLiteral("/x/../y"));
        QCOMPARE(model.projectFilePath(), QStringLiteral("/y/a.zvp"));
        model.setProjectFile(QStringLiteral("/data/runs/b.zvp"));
        QCOMPARE(model.projectFilePath(), QStringLiteral("/data/runs/b.zvp"));
    }

    void promptWithoutRequiredRestartDoesNothing()
    {
        XMLFile settings(m_settingsPath);
        ProjectModel model(settings, 418, &m_builder);
        model.setSaveDisabled(true);
        QSignalSpy requested(&model, &ProjectModel::restartRequested);
        // No changed setting needs a restart, so with both flags true nothing happens. With both
        // false the request is emitted all the same, and the spy's total goes from 0 to 1.
        model.promptRestartIfRequired(true, true, nullptr);
        QCOMPARE(requested.count(), 0);
        model.promptRestartIfRequired(false, false, nullptr);
        QCOMPARE(requested.count(), 1);
    }

    void subModelShowsTheGroupsAroundItsGroup()
    {
        XMLFile settings(m_settingsPath);
        ProjectModel model(settings, 418, &m_builder);
        model.setSaveDisabled(true);
        ProjectNode *settingsGroup = model.root()->settingsGroup();
        // The sub model reports the group as its rootNode(), but its rows start at the model's
        // root, so the path down to the group is visible.
        ProjectSubModel sub(model, *settingsGroup, false);
        QCOMPARE(sub.rootNode(), settingsGroup);
        QCOMPARE(sub.columnCount(), 1);
        // Root row, then project → global → settings → colors; no values, no other branches.
        const QModelIndex root = sub.index(0, 0);
        QCOMPARE(sub.nodeFromIndex(root), model.rootNode());
        QCOMPARE(sub.rowCount(root), 1);
        const QModelIndex global = sub.index(0, 0, root);
        QCOMPARE(sub.nodeFromIndex(global)->key(), QStringLiteral("global"));
        QCOMPARE(sub.rowCount(global), 1);
        const QModelIndex settingsIndex = sub.index(0, 0, global);
        QCOMPARE(sub.nodeFromIndex(settingsIndex), settingsGroup);
        const QModelIndex colors = sub.index(0, 0, settingsIndex);
        QCOMPARE(sub.nodeFromIndex(colors)->id(), colorsGroupId);
        // colors holds theme and gpu, but neither is a group, so no rows appear.
        QCOMPARE(sub.rowCount(colors), 0);

        int relayed = 0;
        // Signals are filtered by the group: theme lies inside it and is relayed, title in the
        // workspace is not, which leaves 1 out of two changes.
        connect(&sub, &ProjectSubModel::nodeChanged, this, [&relayed] { ++relayed; });
        model.rootNode()->setValue<QString>(themeId, QStringLiteral("dark"));
        model.rootNode()->setValue<QString>(titleId, QStringLiteral("Outside"));
        QCOMPARE(relayed, 1);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_settingsPath;
    // Models receive its address; as a member it outlives each of them.
    ModelTreeBuilder m_builder;
};

QTEST_MAIN(TestProjectModel)
#include "tst_projectmodel.moc"
