/*
 * Checks the workspace part of the project tree: the order and keys of its children, window
 * defaults, command line options, read-only flags and apply orders, and then saving and loading
 * project files. WorkspaceSchemaModel builds the complete tree over a settings path, fillWorkspace
 * populates it, and collectValues flattens it into a map from key path to text, so that a tree
 * before saving can be compared with one after loading. The file tests write with one model, or by
 * hand, and read with another that has its own settings file. Each test starts with an empty
 * temporary folder made by init().
 */
#include "plot/project/projectmodel.h"
#include "plot/project/projectnodedataset.h"
#include "plot/project/projectnodedatasets.h"
#include "plot/project/projectnodeitem.h"
#include "plot/project/projectnodestring.h"
#include "plot/project/xmlfile.h"
#include "plot/project/xmlnode.h"
#include "plot/schema/markeridindices.h"
#include "plot/schema/projectnodeaxes.h"
#include "plot/schema/projectnodeconnectedmarker.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/schema/projectnodedataviews.h"
#include "plot/schema/projectnodelockedaxesgroups.h"
#include "plot/schema/projectnodeplots.h"
#include "plot/schema/projectnodeworkspace.h"
#include "plot/schema/schematreebuilder.h"
#include "plot/types/nodeids.h"

#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

using namespace Zv::Plot;
using State = Zv::Plot::Types::ProjectNodeApplyState;
namespace Ids = Zv::Plot::Types::NodeIds;

namespace {

QList<int> workspaceChildIds(const ProjectNode &node)
{
    QList<int> ids;
    for (int row = 0; row < node.childCount(); ++row)
        ids.append(node.childAt(row)->id());
    return ids;
}

// The program's project model over a settings file in its own folder.
struct WorkspaceSchemaModel
{
    // The model is constructed from a reference to this file object. Members are destroyed in
    // reverse order, so the file must stay declared before the model to outlive it.
    std::unique_ptr<XMLFile> file;
    std::unique_ptr<ProjectModel> model;

    explicit WorkspaceSchemaModel(const QString &settingsPath, bool fixedGeometry = false)
    {
        file = std::make_unique<XMLFile>(settingsPath, true, fixedGeometry);
        // The builder is gone when this constructor returns, so the model may use the pointer only
        // while it is being constructed.
        const SchemaTreeBuilder builder;
        model = std::make_unique<ProjectModel>(*file, 418, &builder);
        // This does not stop saveProject with an explicit project path, which several tests call
        // on such a model.
        model->setSaveDisabled(true);
    }

    ProjectNode &root() const { return *model->rootNode(); }
    // The workspace is a direct child of the root, so the search need not go deeper; group() below
    // passes true to reach nodes further down.
    ProjectNode &workspace() const { return *root().findNode(Ids::Workspace, false); }
    // Searches below the given node, or from the root when none is given. The id has to name an
    // existing node of type Group, because the result of the cast is dereferenced directly.
    template<typename Group>
    Group &group(Types::ProjectNodeID id, ProjectNode *below = nullptr) const
    {
        return *dynamic_cast<Group *>((below ? below : &root())->findNode(id, true));
    }
};

// Every stored node below the node by key path, with its value as text.
void collectValues(const ProjectNode &node, std::map<QString, QString> &values)
{
    // A node without a key ends the descent: neither it nor its children get into the map.
    if (node.key().isEmpty())
        return;
    // A group has no value of its own to record, but its children are still visited below.
    if (!node.isGroup())
        values[node.keyPath()] = node.valueText();
    for (int row = 0; row < node.childCount(); ++row)
        collectValues(*node.childAt(row), values);
}

// A workspace with one dataset and one data view holding an element of every kind.
void fillWorkspace(WorkspaceSchemaModel &model, const QString &dataFile)
{
    // QVERIFY returns from the function it stands in, so this helper has to return void, and a
    // failure ends the helper while its caller goes on.
    ProjectNode &root = model.root();
    // The dataset gets the unique id "0", the number that DataViewCurrentDataset is set to further
    // down.
    auto &datasets = model.group<ProjectNodeDatasets>(Ids::Datasets);
    QVERIFY(datasets.addChild(
            datasets.createDataset(QStringLiteral("0"), QFileInfo(dataFile), State::Applied)));
    // The angle brackets are markup characters in XML, so the title comes back unchanged only if
    // the file escapes them.
    QVERIFY(root.setValue<QString>(Ids::ProjectTitle, QStringLiteral("<b>Pump test</b>")));
    QVERIFY(root.setValue<int>(Ids::MainWindowWidth, 1111));
    QVERIFY(root.setValue<QString>(Ids::MainWindowTabPosition, QStringLiteral("left")));

    auto &views = model.group<ProjectNodeDataViews>(Ids::DataViews);
    // The tree owns the element after addChild; the returned pointer stays usable for setting
    // values on it.
    ProjectNode *view = views.addChild(views.createElement(State::Applied));
    QVERIFY(view);
    QVERIFY(view->setValue<int>(Ids::DataViewCurrentDataset, 0));
    QVERIFY(view->setValue<QString>(Ids::ActiveSubWindow, QStringLiteral("Markers")));
    QVERIFY(view->setValue<int>(Ids::DataViewLeftWidth, 222));

    // Creates an element in a group below the view. The unique id is set before addChild, so the
    // element enters the group under its final id. The lambda returns a value and therefore cannot
    // use QVERIFY; callers test the returned pointer before they set values.
    const auto add = [&](Types::ProjectNodeID groupId, const QString &uid) -> ProjectNode * {
        auto *group = dynamic_cast<ProjectNodeDynamicGroup *>(view->findNode(groupId, true));
        auto element = group->createElement(State::Applied);
        element->setUniqueId(uid);
        return group->addChild(std::move(element));
    };
    ProjectNode *tags = add(Ids::DataViewTagsWindow, QStringLiteral("0"));
    QVERIFY(tags && tags->setValue<QString>(Ids::TagFilterPattern, QStringLiteral("Flow*")));
    ProjectNode *statistic = add(Ids::DataViewStatistics, QStringLiteral("0"));
    QVERIFY(statistic
            && statistic->setValue<QString>(Ids::StatisticAlgorithm, QStringLiteral("RateY")));
    // The number 3 ties several elements together: the same axis is named by the locked axis, by
    // the member of the locking group and by the y axis of the plot group.
    ProjectNode *axis = add(Ids::VerticalDataAxes, QStringLiteral("3"));
    QVERIFY(axis && axis->setValue<QString>(Ids::AxisName, QStringLiteral("Flow")));
    // The sources belong to this one axis, so the search starts at the axis instead of the view,
    // and the add lambda does not fit. The members of the locking group and the markers of the
    // plot are reached the same way.
    auto *sources = dynamic_cast<ProjectNodeDynamicGroup *>(
            axis->findNode(Ids::AxisAssignedSources, false));
    auto source = sources->createElement(State::Applied);
    source->setUniqueId(QStringLiteral("0.2"));
    QVERIFY(sources->addChild(std::move(source)));
    QVERIFY(add(Ids::LockedAxes, QStringLiteral("3")));
    ProjectNode *locking = add(Ids::LockedAxesGroups, QStringLiteral("1"));
    QVERIFY(locking);
    auto *members = dynamic_cast<ProjectNodeDynamicGroup *>(
            locking->findNode(Ids::LockedAxesGroupMembers, false));
    auto member = members->createElement(State::Applied);
    member->setUniqueId(QStringLiteral("3"));
    QVERIFY(members->addChild(std::move(member)));
    ProjectNode *plotGroup = add(Ids::DataViewPlotGroups, QStringLiteral("0"));
    QVERIFY(plotGroup && plotGroup->setValue<int>(Ids::PlotGroupYAxis, 3));
    ProjectNode *plot = add(Ids::DataViewPlots, QStringLiteral("0.0.-.0.2"));
    QVERIFY(plot && plot->setValue<QColor>(Ids::PlotColor, QColor(Qt::darkGreen)));
    // The markers group is looked up in the plot just added, since each plot carries its own.
    auto *markers
            = dynamic_cast<ProjectNodeDynamicGroup *>(plot->findNode(Ids::PlotMarkers, false));
    auto marker = markers->createElement(State::Applied);
    marker->setUniqueId(QStringLiteral("4"));
    // Both coordinates are exact binary fractions, so converting them to text and back loses
    // nothing. Values are set while the marker is still outside the tree.
    marker->setValue<QPointF>(Ids::MarkerPosition, QPointF(1.5, -2.25));
    QVERIFY(markers->addChild(std::move(marker)));
    auto *note = dynamic_cast<ProjectNodeConnectedMarker *>(
            add(Ids::NoteMarkers, QStringLiteral("8")));
    // The indices are those of the plot "0.0.-.0.2" followed by the marker "4": 0, 0, -1, 0, 2 and
    // 4. The dash in the unique id corresponds to -1.
    QVERIFY(note && note->setConnectedMarkerId(0, MarkerIdIndices{0, 0, -1, 0, 2, 4}));
    // The line break tests the writer: values are stored in attributes, where an XML parser turns
    // a raw line break into a space, so it has to be written escaped to survive.
    QVERIFY(note->setValue<QString>(Ids::NoteMarkerText, QStringLiteral("start\nof test")));
    auto *delta = dynamic_cast<ProjectNodeConnectedMarker *>(
            add(Ids::DeltaMarkers, QStringLiteral("9")));
    // Connects the same marker as the note does, but through index 1 instead of 0, so both
    // positions take part in the round trip.
    QVERIFY(delta && delta->setConnectedMarkerId(1, MarkerIdIndices{0, 0, -1, 0, 2, 4}));
}

} // namespace

class TestWorkspaceTree : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each data row, so no row sees files
    // left by another.
    void init();

    void childrenInOrder_data();
    void childrenInOrder();
    void fixedGeometryKeepsTheBuiltInDefaults();
    void defaultGeometryFollowsTheScreen();
    void mainWindowOptions_data();
    void mainWindowOptions();
    void projectFileNodesAreReadOnly();
    void applyOrders();
    void projectFileRoundTrip();
    void loadedProjectIsNotModified();
    void elementIndicesFromAFileAreRangeChecked_data();
    void elementIndicesFromAFileAreRangeChecked();
    void projectLoadCanLeaveTheSettingsAlone();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestWorkspaceTree::init()
{
    // Replacing the pointer destroys the previous folder object, which removes that folder with
    // its files.
    m_dir = std::make_unique<QTemporaryDir>();
    // The provider is set through a static function and so outlives a single model. Clearing it
    // gives each test the same start.
    ProjectNodeDataView::setCentralAreaSizeProvider({});
}

void TestWorkspaceTree::childrenInOrder_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QList<int>>("children");
    QTest::addColumn<QStringList>("keys");

    // The lists of ids and keys run in parallel: 77 belongs to "project-filename", 3 to
    // "main-window". The order is that of the rows, not of the ids, which is why 3 follows 5 here
    // and 73 comes last in the main window.
    QTest::newRow("workspace") << 1 << QList<int>{77, 78, 79, 2, 4, 5, 3}
                               << QStringList{"project-filename", "project-path",
                                              "project-modified", "project-info",
                                              "datasets",         "dataviews",
                                              "main-window"};
    QTest::newRow("project info") << 2 << QList<int>{82, 80, 81}
                                  << QStringList{"logo", "title", "description"};
    QTest::newRow("main window")
            << 3 << QList<int>{66, 67, 68, 69, 70, 71, 72, 74, 75, 76, 73}
            << QStringList{"mainwindow-pos-x",         "mainwindow-pos-y",
                           "mainwindow-width",         "mainwindow-height",
                           "mainwindow-state",         "mainwindow-tabbedmode",
                           "mainwindow-tabpos",        "mainwindow-project-visible",
                           "mainwindow-project-right", "mainwindow-project-width",
                           "active-dataview-id"};
}

void TestWorkspaceTree::childrenInOrder()
{
    QFETCH(int, group);
    QFETCH(QList<int>, children);
    QFETCH(QStringList, keys);
    WorkspaceSchemaModel model(m_dir->filePath(QStringLiteral("Curvalo.cfg")));
    // The group may lie at any depth, so it is searched from the root by its id.
    const ProjectNode *node = model.root().findNode(group, true);
    QVERIFY(node);
    QCOMPARE(workspaceChildIds(*node), children);
    QStringList childKeys;
    for (int row = 0; row < node->childCount(); ++row)
        childKeys.append(node->childAt(row)->key());
    QCOMPARE(childKeys, keys);
    // The workspace has to be the first child of the root, in row 0.
    QCOMPARE(model.root().childAt(0), &model.workspace());
}

void TestWorkspaceTree::fixedGeometryKeepsTheBuiltInDefaults()
{
    // With the fixed geometry flag the defaults do not depend on the screen, which keeps them the
    // same on every machine.
    WorkspaceSchemaModel model(m_dir->filePath(QStringLiteral("Curvalo.cfg")), true);
    const QList<int> expected{50, 50, 1024, 768};
    for (int i = 0; i < 4; ++i) {
        // The ids of x, y, width and height are consecutive, starting with 66. For i = 2 this
        // gives 68, the width, with the expected 1024.
        const ProjectNode *node = model.root().findNode(Ids::MainWindowPosX + i, true);
        QCOMPARE(node->value().toInt(), expected[i]);
        QVERIFY(node->isReadOnly());
    }
    // The window state is locked together with the geometry, while other options such as the
    // tabbed mode stay editable.
    QVERIFY(model.root().findNode(Ids::MainWindowState, true)->isReadOnly());
    QVERIFY(!model.root().findNode(Ids::MainWindowTabbedMode, true)->isReadOnly());
    QCOMPARE(ProjectNodeWorkspace::defaultMainWindowGeometry(true), QRect(50, 50, 1024, 768));
}

void TestWorkspaceTree::defaultGeometryFollowsTheScreen()
{
    // This test program is a GUI application (on the offscreen platform).
    QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    const QRect available = screen->availableGeometry();
    // The expected size is cut to whole pixels before the window is centred, so the order of the
    // steps matters for the result. An available area of 1000 by 1000 gives a window of 950 by 900
    // at 25, 50.
    const int width = int(0.95 * available.width());
    const int height = int(0.9 * available.height());
    const QRect expected((available.width() - width) / 2, (available.height() - height) / 2, width,
                         height);
    QCOMPARE(ProjectNodeWorkspace::defaultMainWindowGeometry(false), expected);
    WorkspaceSchemaModel model(m_dir->filePath(QStringLiteral("Curvalo.cfg")));
    // The default in the tree has to come from the same calculation as the static function;
    // without the fixed geometry flag it can also be edited.
    QCOMPARE(model.root().findNode(Ids::MainWindowWidth, true)->value().toInt(), width);
    QVERIFY(!model.root().findNode(Ids::MainWindowWidth, true)->isReadOnly());
}

void TestWorkspaceTree::mainWindowOptions_data()
{
    // The test tries the limits only for ids 66 and 68, one position and one size. For the other
    // rows it compares just the option name and the description.
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("help");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");

    // Positions may be negative, because a screen to the left of or above the primary one has
    // negative coordinates. Sizes start at 0.
    QTest::newRow("x") << 66 << "mainwindow-pos-x"
                       << "The X coordinate of the main window." << -100000 << 100000;
    QTest::newRow("y") << 67 << "mainwindow-pos-y"
                       << "The Y coordinate of the main window." << -100000 << 100000;
    QTest::newRow("width") << 68 << "mainwindow-width"
                           << "The width of the main window." << 0 << 100000;
    QTest::newRow("height") << 69 << "mainwindow-height"
                            << "The height of the main window." << 0 << 100000;
    QTest::newRow("state") << 70 << "mainwindow-state"
                           << "The state of the main window." << 0 << 2;
    QTest::newRow("tabbed") << 71 << "mainwindow-tabbedmode"
                            << "Whether or not data view windows are tabbed." << 0 << 1;
    QTest::newRow("tab position") << 72 << "mainwindow-tabpos"
                                  << "The location of data view windows tabs." << 0 << 3;
    QTest::newRow("project visible") << 74 << "mainwindow-project-visible"
                                     << "Whether or not the project window is visible." << 0 << 1;
    QTest::newRow("project right")
            << 75 << "mainwindow-project-right"
            << "Whether or not the project window on the right side" << 0 << 1;
    QTest::newRow("project width, no option") << 76 << ""
                                              << "" << 0 << 0;
    QTest::newRow("active view, no option") << 73 << ""
                                            << "" << 0 << 0;
}

void TestWorkspaceTree::mainWindowOptions()
{
    QFETCH(int, id);
    QFETCH(QString, option);
    QFETCH(QString, help);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    WorkspaceSchemaModel model(m_dir->filePath(QStringLiteral("Curvalo.cfg")));
    ProjectNode *node = model.root().findNode(id, true);
    // The long name has to match the table, while an empty short name and the GUI-only mark are
    // required for every row.
    QCOMPARE(node->argument().longName, option);
    QVERIFY(node->argument().shortName.isEmpty());
    QCOMPARE(node->argument().description, help);
    QVERIFY(node->argument().guiOnly);
    // Both limits are inclusive. For the width, 0 and 100000 are accepted, and -1 and 100001 are
    // refused through the return value.
    if (id == 66 || id == 68) {
        QVERIFY(node->setValue(QVariant(lowest)));
        QVERIFY(node->setValue(QVariant(highest)));
        QVERIFY(!node->setValue(QVariant(lowest - 1)));
        QVERIFY(!node->setValue(QVariant(highest + 1)));
    }
}

void TestWorkspaceTree::projectFileNodesAreReadOnly()
{
    WorkspaceSchemaModel model(m_dir->filePath(QStringLiteral("Curvalo.cfg")));
    // These are the file name, path and modified flag of the project. The read-only mark does not
    // keep the program from updating them: loadedProjectIsNotModified sets the modified flag
    // through the root.
    for (const int id : {77, 78, 79})
        QVERIFY(model.root().findNode(id, true)->isReadOnly());
    QVERIFY(!model.root().findNode(Ids::ProjectTitle, true)->isReadOnly());
    // The value keeps the placeholder <exe_dir> as plain text; reading the node does not replace
    // it with a folder.
    QCOMPARE(model.root().findNode(Ids::ProjectLogo, true)->value().toString(),
             QStringLiteral("<exe_dir>/Zv.png"));
}

void TestWorkspaceTree::applyOrders()
{
    WorkspaceSchemaModel model(m_dir->filePath(QStringLiteral("Curvalo.cfg")));
    const ProjectNode *projectVisible = model.root().findNode(Ids::MainWindowProjectVisible, true);
    // The project window has order 2 and the active data view order 4.
    QCOMPARE(projectVisible->applyOrder(), 2);
    // The states are compared as int, so a failure prints their numbers.
    QCOMPARE(int(projectVisible->applyState()), int(State::NotYetAppliedStatic));
    const ProjectNode *active = model.root().findNode(Ids::ActiveDataViewId, true);
    QCOMPARE(active->applyOrder(), 4);
    // A node can have an apply order although its state says that it need not be applied.
    QCOMPARE(int(active->applyState()), int(State::ApplyNotRequired));
}

void TestWorkspaceTree::projectFileRoundTrip()
{
    const QString dataFile = m_dir->filePath(QStringLiteral("data/run1.csv"));
    // Only the folder is created. The dataset is described by the file information alone, so the
    // test needs no data file.
    QVERIFY(QDir().mkpath(QFileInfo(dataFile).absolutePath()));
    const QString projectFile = m_dir->filePath(QStringLiteral("pump.zvp"));
    std::map<QString, QString> written;
    {
        WorkspaceSchemaModel model(m_dir->filePath(QStringLiteral("first.cfg")));
        fillWorkspace(model, dataFile);
        model.model->setProjectFile(projectFile);
        ProjectModel::ErrorList errors;
        QVERIFY(model.model->saveProject(errors, projectFile, {}));
        QVERIFY(errors.empty());
        // The values are collected after saving, so anything that saveProject itself changes in
        // the tree is part of the expected values.
        collectValues(model.workspace(), written);
    }

    // The file holds the workspace (its elements in name order, as every file of the program).
    XMLFile file(projectFile);
    // Reads the file with XMLFile alone, without a model, so the layout on disk is checked apart
    // from the code that rebuilds the tree.
    ProjectModel::ErrorList readErrors;
    QVERIFY(file.read(readErrors));
    for (const char *child : {"project-filename", "project-path", "project-modified",
                              "project-info", "datasets", "dataviews", "main-window"})
        QVERIFY2(file.root()->findNode({"project", "workspace", child}), child);
    // Element names hold the row padded to ten digits, not the unique id. The plot "0.0.-.0.2" is
    // stored as plot_0000000000 and the marker "4" as marker_0000000000.
    QVERIFY(file.root()->findNode({"project", "workspace", "datasets", "dataset_0000000000"}));
    QVERIFY(file.root()->findNode({"project", "workspace", "dataviews", "dataview_0000000000",
                                   "plots", "plot_0000000000", "markers", "marker_0000000000"}));
    QVariant stored;
    QVERIFY(file.root()->getValue({"project", "workspace", "project-filename"}, stored));
    // This node holds the bare file name; the folder is not part of it.
    QCOMPARE(stored.toString(), QStringLiteral("pump.zvp"));

    // The reader has a settings file of its own that nothing has written to, so the values
    // compared below must come from the project file.
    WorkspaceSchemaModel reader(m_dir->filePath(QStringLiteral("second.cfg")));
    ProjectModel::ErrorList errors;
    QVERIFY(reader.model->loadProject(errors, projectFile, {}));
    // front() must not be called on an empty list, and the message may be evaluated even when the
    // check passes, hence the condition inside it.
    QVERIFY2(errors.empty(), qPrintable(errors.empty() ? QString() : errors.front()));
    std::map<QString, QString> read;
    collectValues(reader.workspace(), read);
    // Equal sizes together with the loop below make the maps equal: the size reveals extra nodes
    // in the reader, the loop missing or different ones. It has to come before the loop, because
    // read[path] in the message inserts an entry for a missing path.
    QCOMPARE(read.size(), written.size());
    for (const auto &[path, value] : written)
        QVERIFY2(read.count(path) && read.at(path) == value,
                 qPrintable(QStringLiteral("%1: %2 / %3").arg(path, value, read[path])));
    QCOMPARE(reader.model->projectFilePath(), projectFile);
    // The elements were recreated with their stored identifiers.
    auto &plots = reader.group<ProjectNodePlots>(Ids::DataViewPlots);
    QVERIFY(plots.elementByUid(QStringLiteral("0.0.-.0.2")));
    ProjectNode *view = reader.root().findNode(Ids::DataViews, true)->childAt(0);
    // The writer added this view as Applied, but the loaded one waits to be applied. The state
    // describes the running program and is not restored from the file.
    QCOMPARE(int(dynamic_cast<ProjectNodeDynamicGroupElement *>(view)->applyState()),
             int(State::NotYetAppliedDynamic));
}

void TestWorkspaceTree::loadedProjectIsNotModified()
{
    const QString projectFile = m_dir->filePath(QStringLiteral("saved-modified.zvp"));
    {
        WorkspaceSchemaModel model(m_dir->filePath(QStringLiteral("first.cfg")));
        // The flag as the main window keeps it while the project has unsaved changes.
        QVERIFY(model.root().setValue<bool>(Ids::ProjectModified, true));
        // The project is saved while its modified flag is true, the case that a load has to
        // correct.
        ProjectModel::ErrorList errors;
        QVERIFY(model.model->saveProject(errors, projectFile, {}));
    }
    WorkspaceSchemaModel reader(m_dir->filePath(QStringLiteral("second.cfg")));
    ProjectModel::ErrorList errors;
    QVERIFY(reader.model->loadProject(errors, projectFile, {}));
    // Both the model and the node must report an unmodified project after loading, although the
    // writer had the flag set.
    QVERIFY(!reader.model->isModified());
    // Starts as true, so a getValue that leaves the variable untouched is caught by the last
    // check.
    bool flag = true;
    QVERIFY(reader.root().getValue<bool>(Ids::ProjectModified, flag));
    QVERIFY(!flag);
}

void TestWorkspaceTree::elementIndicesFromAFileAreRangeChecked_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("loaded");

    // The second column counts the views that end up in the tree. After a gap, dataview_0000000002
    // is refused because index 1 would be next. 9999999999 does not fit into a 32-bit int, whose
    // largest value is 2147483647, and eleven digits are refused even though their value is 0.
    QTest::newRow("in order") << QStringList{"dataview_0000000000", "dataview_0000000001"} << 2;
    QTest::newRow("gap") << QStringList{"dataview_0000000000", "dataview_0000000002"} << 1;
    QTest::newRow("largest ten-digit index") << QStringList{"dataview_9999999999"} << 0;
    QTest::newRow("eleven digits") << QStringList{"dataview_00000000000"} << 0;
}

void TestWorkspaceTree::elementIndicesFromAFileAreRangeChecked()
{
    QFETCH(QStringList, names);
    QFETCH(int, loaded);
    QString body;
    // The length of the text so far serves as a unique id that differs for each element: "0" for
    // the first and "73" for the second, as the first element is 73 characters long.
    for (const QString &name : names)
        body += QStringLiteral("<%1><uid value=\"%2\" type=\"string\"/></%1>")
                        .arg(name)
                        .arg(body.size());
    const QString projectFile = m_dir->filePath(QStringLiteral("indices.zvp"));
    QFile file(projectFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A project file with nothing but data views is enough: the row "in order" loads it without
    // errors, so absent nodes are not treated as a fault.
    file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><header>"
                              "<application-name value=\"Curvalo\" type=\"string\"/>"
                              "<timestamp value=\"2026-12-13T10:00:00.000\" type=\"string\"/>"
                              "<version value=\"1.0.0\" type=\"string\"/></header><project>"
                              "<workspace><dataviews>%1</dataviews></workspace></project></root>\n")
                       .arg(body)
                       .toUtf8());
    // Closing flushes the buffered text, so the loader finds the complete file.
    file.close();

    WorkspaceSchemaModel reader(m_dir->filePath(QStringLiteral("Curvalo.cfg")));
    ProjectModel::ErrorList errors;
    const bool ok = reader.model->loadProject(errors, projectFile, {});
    // A single refused element makes the whole load report failure, but the elements accepted
    // before it stay. The row "gap" returns false with one view in the tree.
    QVERIFY2(ok == (loaded == names.size()),
             qPrintable(errors.empty() ? QString() : errors.front()));
    // The return value and the error list have to agree: a failed load leaves at least one
    // message, a successful one none.
    QCOMPARE(ok, errors.empty());
    QCOMPARE(reader.root().findNode(Ids::DataViews, true)->childCount(), loaded);
}

void TestWorkspaceTree::projectLoadCanLeaveTheSettingsAlone()
{
    const QString projectFile = m_dir->filePath(QStringLiteral("other-user.zvp"));
    {
        WorkspaceSchemaModel model(m_dir->filePath(QStringLiteral("other.cfg")));
        // One value from the global settings and one from the workspace are changed, so the reader
        // can show that the first is left out and the second is taken over.
        QVERIFY(model.root().setValue<bool>(Ids::DefaultLegendVisible, true));
        QVERIFY(model.root().setValue<int>(Ids::MainWindowWidth, 900));
        ProjectModel::ErrorList errors;
        QVERIFY(model.model->saveProject(errors, projectFile, {}));
    }
    WorkspaceSchemaModel reader(m_dir->filePath(QStringLiteral("mine.cfg")));
    // This node is a direct child of the root, and the default legend setting checked below lies
    // in its part of the tree.
    ProjectNode *global = reader.root().findNode(221, false);
    QVERIFY(global);
    global->setLoadSkipped(true); // what opening a project without its global settings does
    ProjectModel::ErrorList errors;
    QVERIFY(reader.model->loadProject(errors, projectFile, {}));
    // The mark stays on the node until it is cleared, so it is taken back after the load;
    // otherwise it would still be set for a later one.
    global->setLoadSkipped(false);
    // Starts as true, the value in the project file, so the check for false fails if the stored
    // value was loaded or nothing was read.
    bool legend = true;
    QVERIFY(reader.root().getValue<bool>(Ids::DefaultLegendVisible, legend));
    QVERIFY(!legend);
    // The width 900 does arrive, so the skip covers just the marked part of the tree and not the
    // whole file.
    QCOMPARE(reader.root().findNode(Ids::MainWindowWidth, true)->value().toInt(), 900);
}

// This main creates a GUI application, which QGuiApplication::primaryScreen needs; with the
// guiless variant there would be no screen to ask for its geometry.
QTEST_MAIN(TestWorkspaceTree)
#include "tst_workspacetree.moc"
