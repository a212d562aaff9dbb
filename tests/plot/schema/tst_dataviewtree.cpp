/*
 * Tests the tree node of a data view: the ids, keys and order of its children, the window geometry
 * it starts with, the defaults it takes from the settings, and its numbering inside its group.
 * Simple cases build a ProjectNodeDataViews without a parent and call createElement on it, while
 * cases that need settings use SchemaModel, which holds a whole project model over a temporary
 * file. The central-area provider and the placement offset are static state of
 * ProjectNodeDataView, so they carry over from case to case unless init resets them.
 */
#include "plot/project/projectmodel.h"
#include "plot/project/projectnodeitem.h"
#include "plot/project/projectnodestring.h"
#include "plot/project/xmlfile.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/schema/projectnodedataviews.h"
#include "plot/schema/schematreebuilder.h"
#include "plot/types/nodeids.h"

#include <QColor>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Zv::Plot;
using State = Zv::Plot::Types::ProjectNodeApplyState;
namespace Ids = Zv::Plot::Types::NodeIds;

namespace {

// Takes the direct children only, in row order, so a comparison fails on a changed order as well
// as on a missing or extra node.
QList<int> childIds(const ProjectNode &node)
{
    QList<int> ids;
    for (int row = 0; row < node.childCount(); ++row)
        ids.append(node.childAt(row)->id());
    return ids;
}

// The result of getValue is not checked here. If the read leaves the variable untouched, -999999
// comes back and the QCOMPARE of the caller fails with a number that no geometry value has.
int intValue(const ProjectNode &tree, Types::ProjectNodeID id)
{
    int value = -999999;
    tree.getValue<int>(id, value);
    return value;
}

// The project model of the program over a settings file in a temporary folder.
struct SchemaModel
{
    // The order of these members matters: they are destroyed in reverse, so the model goes before
    // the XMLFile it was built on, and the folder is removed last.
    QTemporaryDir dir;
    std::unique_ptr<XMLFile> file;
    std::unique_ptr<ProjectModel> model;

    SchemaModel()
    {
        file = std::make_unique<XMLFile>(dir.filePath(QStringLiteral("Curvalo.cfg")));
        // The builder is a local variable and ends with this constructor, so the model can use it
        // only while it is being constructed.
        const SchemaTreeBuilder builder;
        model = std::make_unique<ProjectModel>(*file, 418, &builder);
        model->setSaveDisabled(true);
    }

    ProjectNode &root() const { return *model->rootNode(); }
    // The second argument of findNode lets the search go below the direct children. The result
    // must be a ProjectNodeDataViews, because a reference to it is returned.
    ProjectNodeDataViews &dataViews() const
    {
        return *dynamic_cast<ProjectNodeDataViews *>(root().findNode(Ids::DataViews, true));
    }
};

} // namespace

// Qt Test runs the private slots one by one, with init and cleanup around each case and around
// each data row. A slot ending in _data fills the table for the slot of the same name.
class TestDataViewTree : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void elementChildrenInOrder();
    void groupContentsInOrder_data();
    void groupContentsInOrder();
    void geometryWithoutMainWindow();
    void geometryFollowsTheCentralArea_data();
    void geometryFollowsTheCentralArea();
    void successiveViewsAreOffset();
    void defaultsWithoutSettings();
    void defaultsComeFromTheSettingsWhenBuilt();
    void commandLineDefaultReachesNewViews();
    void addingADataViewMarksTheActiveViewNode();
    void activeSubWindowDefault_data();
    void activeSubWindowDefault();
    void twoViewsShareNodeIds();
};

void TestDataViewTree::init()
{
    // An empty provider means that there is no main window, and views then take their fixed
    // fallback geometry. The offset has to go back to its start too, or the x positions expected
    // below would depend on how many views earlier cases had built.
    ProjectNodeDataView::setCentralAreaSizeProvider({});
    ProjectNodeDataView::resetPlacementOffset();
}

void TestDataViewTree::cleanup()
{
    // Qt Test calls this after a failed case as well, so a provider installed by one case never
    // reaches the next.
    ProjectNodeDataView::setCentralAreaSizeProvider({});
}

void TestDataViewTree::elementChildrenInOrder()
{
    ProjectNodeDataViews group(nullptr);
    const auto view = group.createElement(State::NotYetAppliedDynamic);
    QCOMPARE(view->id(), 46);
    QCOMPARE(view->applyOrder(), 3);
    QCOMPARE(view->key(), QStringLiteral("dataview"));
    // The order is that of the schema and not numeric. Sections such as 22 and 7 count as one id
    // here; groupContentsInOrder checks what they contain.
    QCOMPARE(childIds(*view),
             (QList<int>{44, 43, 120, 87, 88, 85, 86, 22, 7, 14, 15, 16, 18, 21, 9, 10, 12, 6, 8}));
    QStringList keys;
    // Starts at row 2 because rows 0 and 1 hold ids 44 and 43, the two nodes that the elements in
    // tst_elementnodes.cpp begin with as well. The 17 keys left pair up with the ids from 120 to 8
    // in the list above.
    for (int row = 2; row < view->childCount(); ++row)
        keys.append(view->childAt(row)->key());
    QCOMPARE(keys,
             (QStringList{"dataview-current-dataset", "active-sub-window", "show-data-points",
                          "dataset-sort-col", "dataset-sort-ascending", "dataview-info",
                          "dataview-sub-window-visibility", "statistics", "axes", "plotgroups",
                          "plots", "marker-items", "view-window", "datasets-window", "tags-window",
                          "dataview-geometry", "dataview-layout"}));
}

// Ids 33 and 35 occur under both the horizontal group 19 and the vertical group 20. A search for
// one of them must therefore start at the wanted axis group, since the view holds two matches.
void TestDataViewTree::groupContentsInOrder_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QList<int>>("children");

    QTest::newRow("info") << 22 << QList<int>{121, 122};
    QTest::newRow("visibility") << 7 << QList<int>{94, 95, 96, 97, 98, 99, 100, 101};
    QTest::newRow("axes") << 15 << QList<int>{19, 20};
    QTest::newRow("horizontal") << 19 << QList<int>{26, 25, 33, 35};
    QTest::newRow("vertical") << 20 << QList<int>{28, 27, 33, 35};
    QTest::newRow("marker items") << 21 << QList<int>{23, 24};
    QTest::newRow("view window") << 9 << QList<int>{114, 115};
    QTest::newRow("datasets window") << 10 << QList<int>{123, 124, 125};
    QTest::newRow("geometry") << 6 << QList<int>{89, 90, 91, 92, 93};
    // 112 stands before 111: the row order is fixed by the schema, not by the id values.
    QTest::newRow("layout") << 8 << QList<int>{102, 103, 104, 105, 106, 107,
                                               108, 109, 110, 112, 111, 113};
}

void TestDataViewTree::groupContentsInOrder()
{
    QFETCH(int, group);
    QFETCH(QList<int>, children);
    ProjectNodeDataViews views(nullptr);
    const auto view = views.createElement(State::Applied);
    // The search has to be deep, since 19 and 20 are children of 15 and not of the view itself.
    const ProjectNode *node = view->findNode(group, true);
    QVERIFY(node);
    QCOMPARE(childIds(*node), children);
}

// With no provider set, the view falls back to a window of 800 by 600 at position 50, 50, and the
// panel sizes are derived from that.
void TestDataViewTree::geometryWithoutMainWindow()
{
    ProjectNodeDataViews views(nullptr);
    const auto view = views.createElement(State::Applied);
    const QList<int> ids{89,  90,  91,  92,  102, 103, 104, 105,
                         106, 107, 108, 109, 110, 112, 111, 113};
    // The sizes fit together: 128 + 472 gives the height of 600, and 160 + 480 + 160 gives the
    // width of 800. Whoever changes the fallback window has to change the panels with it.
    const QList<int> expected{50,  50,  800, 600, 128, 472, 120, 300,
                              180, 420, 240, 240, 160, 160, 480, 180};
    for (int i = 0; i < ids.size(); ++i)
        QCOMPARE(intValue(*view, ids[i]), expected[i]);
    QCOMPARE(view->findNode(Ids::DataViewWindowState, true)->value().toString(),
             QStringLiteral("Normal"));
}

// The rows follow from fixed shares of the area: x is 2.5 percent and W 95 percent of its width, y
// is 5 percent and H 90 percent of its height. Fractions are dropped, so a height of 143 gives y 7
// from 7.15 and H 128 from 128.7.
void TestDataViewTree::geometryFollowsTheCentralArea_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QList<int>>("expected"); // x, y, W, H, datasets, tags, left, centre

    // H is 630, so the datasets panel gets its fixed 128 and the tags panel the remaining 502.
    // Left and centre are 20 and 60 percent of W: 190 and 570 of 950.
    QTest::newRow("large") << QSize(1000, 700) << QList<int>{25, 35, 950, 630, 128, 502, 190, 570};
    // H is only 108, so the datasets panel gets 30 percent of it, 32 after dropping the fraction,
    // and the tags panel the other 76.
    QTest::newRow("low window") << QSize(200, 120) << QList<int>{5, 6, 190, 108, 32, 76, 38, 114};
    // The boundary case: an H of exactly 128 still follows the 30 percent rule and gives 38 and
    // 90. The fixed 128 applies only above that height.
    QTest::newRow("height 128 exactly")
            << QSize(100, 143) << QList<int>{2, 7, 95, 128, 38, 90, 19, 57};
}

void TestDataViewTree::geometryFollowsTheCentralArea()
{
    QFETCH(QSize, area);
    QFETCH(QList<int>, expected);
    // The area is captured by value because the provider stays installed until cleanup, after this
    // function and its locals have ended.
    ProjectNodeDataView::setCentralAreaSizeProvider([area] { return std::optional<QSize>(area); });
    ProjectNodeDataViews views(nullptr);
    const auto view = views.createElement(State::Applied);
    // Same order as the columns of the data table; 102 and 103 are the datasets and tags heights,
    // 110 and 111 the left and centre widths.
    const QList<int> ids{89, 90, 91, 92, 102, 103, 110, 111};
    for (int i = 0; i < ids.size(); ++i)
        QCOMPARE(intValue(*view, ids[i]), expected[i]);
}

// The base x for a width of 1000 is 25. Each view moves 5 further, and after four positions the
// cycle starts again, so the fifth view is back at 25.
void TestDataViewTree::successiveViewsAreOffset()
{
    ProjectNodeDataView::setCentralAreaSizeProvider(
            [] { return std::optional<QSize>(QSize(1000, 700)); });
    ProjectNodeDataViews views(nullptr);
    QList<int> xs;
    for (int n = 0; n < 5; ++n) {
        // The views are never added to the group, so it is createElement that moves the counter
        // and not addChild.
        const auto view = views.createElement(State::NotYetAppliedDynamic);
        xs.append(intValue(*view, Ids::DataViewPosX));
    }
    QCOMPARE(xs, (QList<int>{25, 30, 35, 40, 25}));
    // A view built without a main window does not move the counter.
    ProjectNodeDataView::setCentralAreaSizeProvider({});
    QCOMPARE(intValue(*views.createElement(State::Applied), Ids::DataViewPosX), 50);
    ProjectNodeDataView::setCentralAreaSizeProvider(
            [] { return std::optional<QSize>(QSize(1000, 700)); });
    // The fifth view took position 25 again, so the next one with an area gets 25 + 5 = 30.
    QCOMPARE(intValue(*views.createElement(State::Applied), Ids::DataViewPosX), 30);
}

void TestDataViewTree::defaultsWithoutSettings()
{
    // No settings (or none readable): every panel but the data panel, no legend, automatic data
    // points and a light grey background.
    ProjectNodeDataViews views(nullptr);
    const auto view = views.createElement(State::Applied);
    QList<bool> visible;
    // Relies on the visibility ids being consecutive. The sixth value, the only false one, belongs
    // to the data panel.
    for (int id = Ids::DataViewDatasetsVisible; id <= Ids::DataViewAxesVisible; ++id) {
        bool on = false;
        // The returned flag is checked because a false left over from the initialisation would
        // look like a hidden panel.
        QVERIFY(view->getValue<bool>(id, on));
        visible.append(on);
    }
    QCOMPARE(visible, (QList<bool>{true, true, true, true, true, false, true, true}));
    QCOMPARE(view->findNode(Ids::DataViewShowDataPoints, true)->value().toString(),
             QStringLiteral("Auto"));
    QCOMPARE(view->findNode(Ids::DataViewLegendVisible, true)->value().toBool(), false);
    QCOMPARE(view->findNode(Ids::DataViewBackgroundColor, true)->value().value<QColor>(),
             QColor(250, 250, 250));
    QCOMPARE(view->findNode(Ids::DataViewTitle, true)->value().toString(), QString());
}

void TestDataViewTree::defaultsComeFromTheSettingsWhenBuilt()
{
    SchemaModel model;
    ProjectNode &root = model.root();
    // Each value set here differs from the built-in default, so none of the checks below can pass
    // by way of a fallback.
    QVERIFY(root.setValue<bool>(Ids::DefaultDataVisible, true));
    QVERIFY(root.setValue<bool>(Ids::DefaultTagsVisible, false));
    QVERIFY(root.setValue<QString>(Ids::DefaultShowDataPoints, QStringLiteral("off")));
    QVERIFY(root.setValue<bool>(Ids::DefaultLegendVisible, true));
    QVERIFY(root.setValue<QColor>(Ids::DefaultBackgroundColor, QColor(10, 20, 30)));
    QVERIFY(root.setValue<QString>(Ids::DefaultProjectInfoDvTitle, QStringLiteral("Run 7")));
    QVERIFY(root.setValue<QString>(Ids::DefaultAxisGridShowMode, QStringLiteral("showalways")));

    ProjectNodeDataViews &views = model.dataViews();
    // This group belongs to the model, which is how createElement reaches the settings. A group
    // made with nullptr gets the built-in defaults instead.
    ProjectNode *view = views.addChild(views.createElement(State::Applied));
    QVERIFY(view);
    QCOMPARE(view->findNode(Ids::DataViewDataVisible, true)->value().toBool(), true);
    QCOMPARE(view->findNode(Ids::DataViewTagsVisible, true)->value().toBool(), false);
    // Stored as "off" and read back as "Off": the keyword is matched without regard to case and
    // turned into its label.
    QCOMPARE(view->findNode(Ids::DataViewShowDataPoints, true)->value().toString(),
             QStringLiteral("Off"));
    QCOMPARE(view->findNode(Ids::DataViewLegendVisible, true)->value().toBool(), true);
    QCOMPARE(view->findNode(Ids::DataViewBackgroundColor, true)->value().value<QColor>(),
             QColor(10, 20, 30));
    QCOMPARE(view->findNode(Ids::DataViewTitle, true)->value().toString(), QStringLiteral("Run 7"));

    // New axes take the grid mode set now.
    auto *axes
            = dynamic_cast<ProjectNodeDynamicGroup *>(view->findNode(Ids::VerticalDataAxes, true));
    ProjectNode *axis = axes->addChild(axes->createElement(State::Applied));
    QCOMPARE(axis->findNode(Ids::AxisGridShowMode, true)->value().toString(),
             QStringLiteral("ShowAlways"));

    // Later changes of the settings leave the existing view alone.
    QVERIFY(root.setValue<bool>(Ids::DefaultDataVisible, false));
    QCOMPARE(view->findNode(Ids::DataViewDataVisible, true)->value().toBool(), true);
}

void TestDataViewTree::commandLineDefaultReachesNewViews()
{
    SchemaModel model;
    auto *setting
            = dynamic_cast<ProjectNodeItem *>(model.root().findNode(Ids::DefaultDataVisible, true));
    QVERIFY(setting);
    QVERIFY(setting->setCommandLineOverride(QVariant(true)));
    ProjectNodeDataViews &views = model.dataViews();
    // Two rounds, because the override must hold for later views too and not be used up by the
    // first.
    for (int n = 0; n < 2; ++n) {
        ProjectNode *view = views.addChild(views.createElement(State::Applied));
        QCOMPARE(view->findNode(Ids::DataViewDataVisible, true)->value().toBool(), true);
    }
}

void TestDataViewTree::addingADataViewMarksTheActiveViewNode()
{
    SchemaModel model;
    ProjectNode *active = model.root().findNode(Ids::ActiveDataViewId, true);
    QVERIFY(active);
    QCOMPARE(int(active->applyState()), int(State::ApplyNotRequired));
    // 4 comes right after the 3 of a data view, so the active view is applied once the views are.
    QCOMPARE(active->applyOrder(), 4);
    model.model->raiseSuppressModified(); // as while a project is loaded
    ProjectNodeDataViews &views = model.dataViews();
    QVERIFY(views.addChild(views.createElement(State::NotYetAppliedDynamic)));
    // Checked while the suppression is still on: it keeps the model from counting as modified, but
    // must not keep the node from being marked.
    QCOMPARE(int(active->applyState()), int(State::NotYetAppliedStatic));
    model.model->lowerSuppressModified();
    QVERIFY(!model.model->isModified());
}

// A default may be a keyword or a label in any case. Anything else, be it an unknown word or a
// number, falls back to "Datasets" instead of leaving the node without a value.
void TestDataViewTree::activeSubWindowDefault_data()
{
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QString>("label");

    QTest::newRow("keyword") << QVariant(QStringLiteral("statistics")) << "Statistics";
    QTest::newRow("label, other case") << QVariant(QStringLiteral("PLOTS")) << "Plots";
    QTest::newRow("unknown word") << QVariant(QStringLiteral("sidebar")) << "Datasets";
    QTest::newRow("no text") << QVariant(5) << "Datasets";
}

void TestDataViewTree::activeSubWindowDefault()
{
    QFETCH(QVariant, defaultValue);
    QFETCH(QString, label);
    const auto node = makeActiveSubWindowNode(nullptr, Ids::ActiveSubWindow, defaultValue, {});
    QCOMPARE(node->value().toString(), label);
    // The default itself is resolved too: after the fallback it reads "Datasets" and not the text
    // that was passed in.
    QCOMPARE(node->defaultValue().toString(), label);
    QVERIFY(node->setValue(QVariant(QStringLiteral("axes"))));
    QVERIFY(!node->setValue(QVariant(8)));
}

void TestDataViewTree::twoViewsShareNodeIds()
{
    SchemaModel model;
    ProjectNodeDataViews &views = model.dataViews();
    auto *first = dynamic_cast<ProjectNodeDynamicGroupElement *>(
            views.addChild(views.createElement(State::Applied)));
    auto *second = dynamic_cast<ProjectNodeDynamicGroupElement *>(
            views.addChild(views.createElement(State::Applied)));
    QVERIFY(first && second);
    QCOMPARE(first->uniqueId(), QStringLiteral("0"));
    QCOMPARE(second->uniqueId(), QStringLiteral("1"));
    // The key is the prefix plus the unique id padded to ten digits. A view that has not been
    // added has the plain key "dataview", as elementChildrenInOrder shows.
    QCOMPARE(first->key(), QStringLiteral("dataview_0000000000"));
    QCOMPARE(second->key(), QStringLiteral("dataview_0000000001"));
    QCOMPARE(first->findNode(Ids::ElementUniqueId, false)->key(), QStringLiteral("uid"));
    std::set<Types::ProjectNodeID> firstIds;
    std::set<Types::ProjectNodeID> secondIds;
    first->collectIds(firstIds, true);
    second->collectIds(secondIds, true);
    // The ids name a kind of node and not one node, so a value of a certain view must be looked up
    // from that view. A search from the root cannot tell the two apart.
    QVERIFY(firstIds == secondIds);
}

// Starts a core application without a GUI, which is enough because QColor needs no window. The
// .moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestDataViewTree)
#include "tst_dataviewtree.moc"
