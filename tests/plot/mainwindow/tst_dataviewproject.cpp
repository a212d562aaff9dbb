// The data view's project node in both directions: geometry, window state, current dataset with
// its tag settings, the tag-settings elements of loaded datasets, panel visibility and the
// automatic axis selection setting; and the plot's axes, groups and assigned sources mirrored in
// it, with stored axis attributes given back to the plot.

#include "dataviewprogram.h"

#include "qcustomplot.h"

#include "plot/axes/axis.h"
#include "plot/data/projectnodelookups.h"
#include "plot/data/sortfilterproxymodel.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/datasetsdisplay.h"
#include "plot/dataview/plotdisplay.h"
#include "plot/dataview/tagdisplay.h"
#include "plot/plot/plot.h"
#include "plot/project/projectnodeloadoptions.h"
#include "plot/tables/tableplotparts.h"
#include "plot/schema/projectnodeaxes.h"
#include "plot/schema/projectnodeaxis.h"
#include "plot/schema/projectnodetagsettings.h"
#include "plot/tables/datasetstable.h"
#include "plot/tables/tagtable.h"
#include "plot/types/axisgridshowmode.h"
#include "plot/types/projectnodeapplystate.h"

#include <QHeaderView>
#include <QTemporaryDir>
#include <QPointF>
#include <QSignalSpy>
#include <QtTest>

using namespace DataViewTesting;
using View = Types::DataViewViewId;

namespace {

// Builds a dataset in memory: the tags are numbered from 0 and named "Tag0", "Tag1" and so on, and
// each gets 20 rows. The helper itself only passes the path on and reads nothing from it, so the
// tests can use paths for which no file exists.
TagDataSet *addDataSet(DataViewProgram &program, const QString &path, int tags = 3)
{
    TagDataSets &sets = program.window->system().tagStorage()->dataSets();
    TagDataSet *data = sets.addDataSet(Types::TagProduceInfo(path, 1));
    QVector<TagInfo> infos;
    QVector<TagData> rows;
    for (int tag = 0; tag < tags; ++tag)
        infos << TagInfo(quint32(tag), QStringLiteral("Tag%1").arg(tag));
    data->addTagInfo(infos);
    // The outer loop runs over time, so timestamps never decrease through the list, and the tags
    // of one pass share a timestamp. In pass 3, tag 2 gets timestamp 1700000003000 and value 5.
    // With the default three tags this makes 60 rows.
    for (int i = 0; i < 20; ++i) {
        for (int tag = 0; tag < tags; ++tag)
            rows << TagData(1700000000000ull + quint64(i) * 1000, quint32(tag), float(i + tag));
    }
    data->addTagData(rows);
    return data;
}

// The cast gives null when the view has no such node or the node has another type. elementIds
// accepts that null, while a direct call of elementByUid on the result needs a real group.
ProjectNodeDynamicGroup *tagSettingsGroup(DataView &view)
{
    return dynamic_cast<ProjectNodeDynamicGroup *>(view.tagSettingsNode());
}

// Returns the ids in child order, so comparing with a list checks the order of the elements as
// well as their presence. Children that are not elements are skipped. A null group gives an empty
// list, the same result as a group without elements.
QStringList elementIds(ProjectNodeDynamicGroup *group)
{
    QStringList ids;
    // The null test sits in the loop condition, so a missing group ends the loop before childCount
    // is called.
    for (int row = 0; group && row < group->childCount(); ++row) {
        if (auto *element = dynamic_cast<ProjectNodeDynamicGroupElement *>(group->childAt(row)))
            ids << element->uniqueId();
    }
    return ids;
}

QString textNode(ProjectNode &node, Types::ProjectNodeID id)
{
    // The marker survives when getValue does not fill the variable. A node without a readable text
    // can so be told from one that holds an empty text, which axisAttributesAreWritten relies on
    // for the emptied axis name.
    QString value = QStringLiteral("<none>");
    node.getValue<QString>(id, value);
    return value;
}

} // namespace

// The tests build their own DataViewProgram and do not depend on each other's results. What they
// share is the process-wide setup made in initTestCase.
class TestDataViewProject : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these two by name and runs them once, before the first and after the last test
    // function. They are not tests themselves.
    void initTestCase();
    void cleanupTestCase();

    void movingWritesPositionInOrder();
    // Qt Test pairs this slot with storedWindowState through the "_data" suffix and runs the test
    // once per row. Renaming one means renaming the other.
    void storedWindowState_data();
    void storedWindowState();
    void geometryNodesMoveTheWindow();

    void tagSettingsElementsFollowDatasets();
    void removingADatasetKeepsTheOthersSettings();
    void currentDatasetRestoresItsTagSettings();
    void storedCurrentDatasetFallsBack();
    void datasetsColumnWidthsAreStoredAndApplied();
    void visibilityNodeHidesPanelUnlessLast();
    void autoSelectSettingFollowsTheNode();

    void plottedTagGetsElements();
    void recreatedAxisTakesStoredAttributes();
    void axisAttributesAreWritten();
    void pendingRangeIsNotOverwritten();
    void axisNodesReachThePlot();

    void savedNodeGivesANewViewTheSameState();
};

void TestDataViewProject::initTestCase()
{
    // Registered types can travel through queued connections, where Qt looks argument types up by
    // name at run time.
    qRegisterMetaType<QList<int>>();
    // The alias View is local to this test, so the type is registered under its full name instead,
    // the spelling by which a lookup would ask for it.
    qRegisterMetaType<View>("Zv::Plot::Types::DataViewViewId");
    // The plots, axes and markers panels show the models of these parts, as in the program.
    TablePlotParts::install();
}

// The parts factory is set on the Plot class and not on one plot, so it would otherwise stay in
// force after the tests.
void TestDataViewProject::cleanupTestCase()
{
    Plot::setPartsFactory({});
}

// ---- geometry ----

void TestDataViewProject::movingWritesPositionInOrder()
{
    DataViewProgram program;
    // QVERIFY and QCOMPARE leave the test function when they fail. That is why pointers are
    // checked in a line of their own before they are used.
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    // The window is put into its normal state first, so that the move and the resize do not meet a
    // minimised or maximised window.
    view->showNormal();
    ProjectNodeDataView *node = view->dataViewNode();
    QVERIFY(node);
    view->move(40, 30);
    // The stored position is compared with the frame's actual place and not with 40 and 30, so the
    // check also holds where the platform puts the window somewhere else.
    QCOMPARE(intNode(*node, Ids::DataViewPosX), view->frameGeometry().x());
    QCOMPARE(intNode(*node, Ids::DataViewPosY), view->frameGeometry().y());
    view->resize(520, 410);
    // Width and height are those of the window without its frame, which is what resize sets, so
    // the numbers can be compared directly.
    QCOMPARE(intNode(*node, Ids::DataViewWidth), 520);
    QCOMPARE(intNode(*node, Ids::DataViewHeight), 410);

    // Without pos-x, pos-y is not written either.
    ProjectNode *posX = node->findNode(Ids::DataViewPosX, true);
    QVERIFY(posX && posX->parent());
    // takeChild hands the node over to the caller. Holding it in a unique_ptr keeps posX valid
    // until the test ends and then frees it.
    const std::unique_ptr<ProjectNode> taken = posX->parent()->takeChild(Ids::DataViewPosX);
    QVERIFY(taken);
    // The value is read after pos-x is gone and before the second move. The move goes to a clearly
    // different height, 80 instead of 30, so a write to pos-y would show.
    const int storedY = intNode(*node, Ids::DataViewPosY);
    view->move(90, 80);
    QCOMPARE(intNode(*node, Ids::DataViewPosY), storedY);
}

void TestDataViewProject::storedWindowState_data()
{
    // Flags and enum values go through the table as plain int, which QFETCH can read without the
    // types being declared as meta types.
    QTest::addColumn<int>("states");
    QTest::addColumn<int>("stored");
    QTest::newRow("normal") << int(Qt::WindowNoState) << int(Types::WindowState::Normal);
    QTest::newRow("minimised") << int(Qt::WindowMinimized) << int(Types::WindowState::Minimized);
    QTest::newRow("maximised") << int(Qt::WindowMaximized) << int(Types::WindowState::Maximized);
    // With both flags set the result depends on the order in which they are tested: maximised has
    // to be looked at before minimised.
    QTest::newRow("maximised wins") << int(Qt::WindowMaximized | Qt::WindowMinimized)
                                    << int(Types::WindowState::Maximized);
    // Full screen is stored as Normal, so a view saved in that state is not recorded as full
    // screen.
    QTest::newRow("full screen") << int(Qt::WindowFullScreen) << int(Types::WindowState::Normal);
}

void TestDataViewProject::storedWindowState()
{
    QFETCH(int, states);
    QFETCH(int, stored);
    // The mapping is called on the class, without a DataView, so it is checked apart from what a
    // window manager does with real windows.
    QCOMPARE(int(DataView::storedWindowState(Qt::WindowStates(states))), stored);
}

// The opposite way to movingWritesPositionInOrder: here the node is edited and the window has to
// follow.
void TestDataViewProject::geometryNodesMoveTheWindow()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    view->showNormal();
    ProjectNodeDataView *node = view->dataViewNode();
    QVERIFY(node);
    QVERIFY(node->setValue<int>(Ids::DataViewWidth, 610));
    QVERIFY(node->setValue<int>(Ids::DataViewHeight, 420));
    // The size is checked once both nodes are set. This also shows that applying the new height
    // did not undo the width set just before.
    QCOMPARE(view->size(), QSize(610, 420));
    QVERIFY(node->setValue<int>(Ids::DataViewPosX, 33));
    QCOMPARE(view->frameGeometry().x(), 33);
    // The text is given in lower case on purpose. It is accepted, and the node then reads
    // "Maximized", so the stored text ends up in its standard spelling.
    QVERIFY(node->setValue<QString>(Ids::DataViewWindowState, QStringLiteral("maximized")));
    QVERIFY(view->isMaximized());
    QCOMPARE(textNode(*node, Ids::DataViewWindowState), QStringLiteral("Maximized"));
    QVERIFY(node->setValue<QString>(Ids::DataViewWindowState, QStringLiteral("Normal")));
    QVERIFY(!view->isMaximized());
    QCOMPARE(textNode(*node, Ids::DataViewWindowState), QStringLiteral("Normal"));
}

// ---- datasets ----

void TestDataViewProject::tagSettingsElementsFollowDatasets()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    for (int i = 0; i < 3; ++i)
        addDataSet(program, QStringLiteral("/data/set%1.csv").arg(i));
    // The element ids are the dataset indexes as text. The extra parentheses are needed because
    // the macro would otherwise split its arguments at the commas inside the braces.
    QCOMPARE(elementIds(tagSettingsGroup(*view)), (QStringList{"0", "1", "2"}));

    // Announcing dataset 1 again keeps its element and what it holds; an element still waiting
    // to be applied (a restored project's) counts as applied from then on.
    ProjectNode *element = tagSettingsGroup(*view)->elementByUid(QStringLiteral("1"));
    // 222 is written only to be recognised later: an element created afresh under the same id
    // would not hold it.
    QVERIFY(element && element->setValue<int>(Ids::TagsCol1Width, 222));
    element->setApplyState(Types::ProjectNodeApplyState::NotYetAppliedDynamic);
    view->onDatasetsAdded(1, 1);
    // Compares the pointers, so an element that had been replaced by an equal one would fail here.
    QCOMPARE(tagSettingsGroup(*view)->elementByUid(QStringLiteral("1")), element);
    QCOMPARE(intNode(*element, Ids::TagsCol1Width), 222);
    QVERIFY(element->applyState() == Types::ProjectNodeApplyState::Applied);
    QCOMPARE(elementIds(tagSettingsGroup(*view)).size(), 3);

    // A view opened after the datasets gives them their elements at its start.
    DataView *second = program.addDataView(2);
    QVERIFY(second);
    QCOMPARE(elementIds(tagSettingsGroup(*second)), (QStringList{"0", "1", "2"}));
}

void TestDataViewProject::removingADatasetKeepsTheOthersSettings()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    for (int i = 0; i < 3; ++i)
        addDataSet(program, QStringLiteral("/data/set%1.csv").arg(i));
    for (int i = 0; i < 3; ++i) {
        // Gives the datasets widths that tell them apart: 100, 101 and 102 for datasets 0, 1 and
        // 2.
        ProjectNode *element = tagSettingsGroup(*view)->elementByUid(QString::number(i));
        QVERIFY(element && element->setValue<int>(Ids::TagsCol1Width, 100 + i));
    }
    program.window->system().tagStorage()->dataSets().removeDataSets({0});
    // The remaining datasets move up to indexes 0 and 1 and their elements are renumbered with
    // them. Former dataset 1 is now "0" and still has width 101; former dataset 2 is now "1" with
    // 102. This check also ensures that both elements looked up below exist.
    QCOMPARE(elementIds(tagSettingsGroup(*view)), (QStringList{"0", "1"}));
    QCOMPARE(intNode(*tagSettingsGroup(*view)->elementByUid(QStringLiteral("0")),
                     Ids::TagsCol1Width),
             101);
    QCOMPARE(intNode(*tagSettingsGroup(*view)->elementByUid(QStringLiteral("1")),
                     Ids::TagsCol1Width),
             102);
}

// Fills the element of dataset 2 first and then selects that dataset, so the tags table has to
// take its widths, sorting and filter from the element. After that, changes are followed in both
// directions.
void TestDataViewProject::currentDatasetRestoresItsTagSettings()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    // Four tags give the filter something to leave out at both ends, Tag0 and Tag3.
    for (int i = 0; i < 3; ++i)
        addDataSet(program, QStringLiteral("/data/set%1.csv").arg(i), 4);
    ProjectNodeDataView *node = view->dataViewNode();
    ProjectNode *element = tagSettingsGroup(*view)->elementByUid(QStringLiteral("2"));
    QVERIFY(node && element);
    QVERIFY(element->setValue<int>(Ids::TagsCol0Width, 41));
    QVERIFY(element->setValue<int>(Ids::TagsCol1Width, 142));
    QVERIFY(element->setValue<int>(Ids::TagSortColumn, 1));
    QVERIFY(element->setValue<bool>(Ids::TagSortAscending, false));
    QVERIFY(element->setValue<QString>(Ids::TagFilterPattern, QStringLiteral("Tag[12]")));
    QVERIFY(element->setValue<int>(Ids::TagFilterColumn, 1));
    // The syntax matters to the result: taken as fixed text, the brackets in "Tag[12]" would be
    // literal and no tag name would match.
    QVERIFY(element->setValue<Types::FilterPatternSyntax>(Ids::TagFilterSyntax,
                                                          Types::FilterPatternSyntax::RegEx));
    QVERIFY(element->setValue<bool>(Ids::TagFilterCaseSensitive, true));
    QVERIFY(element->setValue<bool>(Ids::TagFilterEnabled, true));

    TagTable *tags = view->tagDisplay()->table();
    // Selecting the row makes dataset 2 current, and this is the step that must bring the stored
    // settings into the table.
    QVERIFY(view->dataSetsDisplay()->table()->selectRow(2));
    QCOMPARE(intNode(*node, Ids::DataViewCurrentDataset), 2);
    QCOMPARE(tags->horizontalHeader()->sectionSize(0), 41);
    QCOMPARE(tags->horizontalHeader()->sectionSize(1), 142);
    QCOMPARE(tags->horizontalHeader()->sortIndicatorSection(), 1);
    QCOMPARE(tags->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    SortFilterProxyModel *proxy = tags->proxyModel();
    QVERIFY(proxy);
    QCOMPARE(proxy->filterExpression().pattern(), QStringLiteral("Tag[12]"));
    QCOMPARE(proxy->filterExpression().patternSyntax(), QRegExp::RegExp);
    QCOMPARE(proxy->filterExpression().caseSensitivity(), Qt::CaseSensitive);
    QCOMPARE(proxy->filterKeyColumn(), 1);
    // Of Tag0 to Tag3, the pattern matches Tag1 and Tag2. The count shows that the filter is
    // really applied and not merely set on the proxy.
    QCOMPARE(proxy->rowCount(), 2);

    // A column resized by the user is stored for the current dataset only.
    tags->horizontalHeader()->resizeSection(2, 66);
    QCOMPARE(intNode(*element, Ids::TagsCol2Width), 66);
    // And an edited width of the current dataset's element resizes the column.
    QVERIFY(element->setValue<int>(Ids::TagsCol3Width, 77));
    QCOMPARE(tags->horizontalHeader()->sectionSize(3), 77);
    ProjectNode *first = tagSettingsGroup(*view)->elementByUid(QStringLiteral("0"));
    // Dataset 0 is not the current one, so its new width of 99 stays in its element and the column
    // keeps 77.
    QVERIFY(first && first->setValue<int>(Ids::TagsCol3Width, 99));
    QCOMPARE(tags->horizontalHeader()->sectionSize(3), 77);

    // An "ID" column at its default width (25) still shows its caption and sort arrow, in the
    // tags table of a dataset without own widths and in the datasets table.
    QVERIFY(view->dataSetsDisplay()->table()->selectRow(1));
    // This test never writes a width for dataset 1, so 25 is the default. Reading it after the
    // selection also shows that the wider column on screen was not stored back.
    QCOMPARE(intNode(*tagSettingsGroup(*view)->elementByUid(QStringLiteral("1")),
                     Ids::TagsCol0Width),
             25);
    for (const QHeaderView *header :
         {tags->horizontalHeader(), view->dataSetsDisplay()->table()->horizontalHeader()}) {
        QVERIFY(header->isSortIndicatorShown());
        QVERIFY(header->sectionSize(0) > 25);
        // The width shown is exactly the header's size hint for the caption and arrow. Stored and
        // shown width therefore differ here, and the element must go on holding 25.
        QCOMPARE(header->sectionSize(0), header->sectionSizeHint(0));
    }

    // No current dataset stores -1.
    view->onCurrentDataSetChanged(nullptr);
    QCOMPARE(intNode(*node, Ids::DataViewCurrentDataset), -1);
}

// An index that no dataset has is replaced in the node itself: by -1 when there are no datasets,
// by 0 when there are some.
void TestDataViewProject::storedCurrentDatasetFallsBack()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    ProjectNodeDataView *node = view->dataViewNode();
    QVERIFY(node);
    // No datasets at all: the node is cleared.
    QVERIFY(node->setValue<int>(Ids::DataViewCurrentDataset, 5));
    // The write is accepted, yet the node already reads -1 here, because the view reacts to the
    // change at once. Code that sets this node should read it back before relying on the value.
    QCOMPARE(intNode(*node, Ids::DataViewCurrentDataset), -1);

    for (int i = 0; i < 3; ++i)
        addDataSet(program, QStringLiteral("/data/set%1.csv").arg(i));
    // Indexes 0 to 2 exist, so 5 is out of range. Dataset 0 becomes current and the node is
    // corrected to match it.
    QVERIFY(node->setValue<int>(Ids::DataViewCurrentDataset, 5));
    QVERIFY(view->dataSetsDisplay()->table()->currentDataSet());
    QCOMPARE(view->dataSetsDisplay()->table()->currentDataSet()->index(), 0);
    QCOMPARE(intNode(*node, Ids::DataViewCurrentDataset), 0);
    // An index that exists is taken as it is, which shows that the fallback is not applied to
    // every write.
    QVERIFY(node->setValue<int>(Ids::DataViewCurrentDataset, 1));
    QCOMPARE(view->dataSetsDisplay()->table()->currentDataSet()->index(), 1);
}

// These widths are kept on the data view's own node, unlike the tags table's widths, which are
// kept per dataset.
void TestDataViewProject::datasetsColumnWidthsAreStoredAndApplied()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    ProjectNodeDataView *node = view->dataViewNode();
    QHeaderView *header = view->dataSetsDisplay()->table()->horizontalHeader();
    // Sections 1 and 2 are used below, so the header needs at least three columns.
    QVERIFY(node && header->count() >= 3);
    header->resizeSection(1, 91);
    QCOMPARE(intNode(*node, Ids::DatasetsCol1Width), 91);
    // The other direction uses another column, so the result of the resize above cannot pass for
    // this one.
    QVERIFY(node->setValue<int>(Ids::DatasetsCol2Width, 133));
    QCOMPARE(header->sectionSize(2), 133);
    QCOMPARE(intNode(*node, Ids::DatasetsCol2Width), 133);
}

void TestDataViewProject::visibilityNodeHidesPanelUnlessLast()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    ProjectNodeDataView *node = view->dataViewNode();
    QVERIFY(node);
    QVERIFY(view->isViewVisible(View::Markers));
    QVERIFY(node->setValue<bool>(Ids::DataViewMarkersVisible, false));
    QVERIFY(!view->isViewVisible(View::Markers));
    QVERIFY(node->setValue<bool>(Ids::DataViewMarkersVisible, true));
    QVERIFY(view->isViewVisible(View::Markers));

    // Hides the panels other than Markers. The count of 1 that follows depends on this list being
    // complete, so a new panel that is visible by default has to be added here.
    for (const View id : {View::Datasets, View::Tags, View::Data, View::View, View::Plots,
                          View::Axes, View::Statistics})
        view->setViewVisible(id, false);
    QCOMPARE(view->visibleViewCount(), 1);
    // The return value is left unchecked, because only the outcome matters: the last visible panel
    // stays open although its node was told to hide it.
    node->setValue<bool>(Ids::DataViewMarkersVisible, false);
    QVERIFY(view->isViewVisible(View::Markers));
}

void TestDataViewProject::autoSelectSettingFollowsTheNode()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    // The search starts at the project's root and not at the view's node.
    ProjectNode *setting = program.model().rootNode()->findNode(Ids::AutoSelectAxesForPlot, true);
    QVERIFY(setting);
    // The setting is on before anything is written, so the first write below is a real change.
    QVERIFY(view->isAutoSelectAxes());
    QVERIFY(setting->setValue(QVariant(false)));
    QVERIFY(!view->isAutoSelectAxes());
    QVERIFY(setting->setValue(QVariant(true)));
    QVERIFY(view->isAutoSelectAxes());
}

// ---- plot elements ----

void TestDataViewProject::plottedTagGetsElements()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    TagDataSet *data = addDataSet(program, QStringLiteral("/data/run.csv"));
    ProjectNodeDataView *node = view->dataViewNode();
    QVERIFY(node);
    // The spies have to exist before the plot call, as they record only signals sent after their
    // creation.
    QSignalSpy axes(view, &DataView::axesChanged);
    QSignalSpy groups(view, &DataView::groupsChanged);
    Plot::ErrorList errors;
    view->plot()->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes,
                              {UniqueSourceID(data, 1)}, {}, {}, errors);
    // Plotting one tag needs a time axis and a value axis. The lower bound leaves room for further
    // announcements of the same axes, while the group below must be announced exactly once.
    QVERIFY(axes.count() >= 2);
    QCOMPARE(groups.count(), 1);

    // Looks the group up below the view's node by id. A group that is not found reads as an empty
    // list, as elementIds describes.
    const auto idsOf = [node](Types::ProjectNodeID id) {
        return elementIds(dynamic_cast<ProjectNodeDynamicGroup *>(node->findNode(id, true)));
    };
    QCOMPARE(idsOf(Ids::HorizontalTimeAxes), QStringList{"0"});
    QCOMPARE(idsOf(Ids::VerticalDataAxes), QStringList{"0"});
    // The horizontal axis is a time axis and belongs to the list for those, so the list of
    // horizontal data axes has to stay empty.
    QCOMPARE(idsOf(Ids::HorizontalDataAxes), QStringList{});
    QCOMPARE(idsOf(Ids::DataViewPlotGroups), QStringList{"0"});
    // Direction 0 is horizontal and 1 is vertical. Both axes have id 0, since ids are counted per
    // direction, so an axis is only identified by the two together.
    ProjectNodeAxis *time = findAxisNode(node, Types::AxisDirection(0), Types::AxisID(0));
    ProjectNodeAxis *value = findAxisNode(node, Types::AxisDirection(1), Types::AxisID(0));
    QVERIFY(time && value);
    // A source id is made of the dataset and the tag. The time axis carries "0.-", dataset 0
    // without a tag, and the value axis "0.1", dataset 0 and tag 1.
    QCOMPARE(elementIds(dynamic_cast<ProjectNodeDynamicGroup *>(
                     time->findNode(Ids::AxisAssignedSources, false))),
             QStringList{"0.-"});
    QCOMPARE(elementIds(dynamic_cast<ProjectNodeDynamicGroup *>(
                     value->findNode(Ids::AxisAssignedSources, false))),
             QStringList{"0.1"});

    // Removing the plot removes its axes' elements again.
    QVERIFY(view->plot()->removePlottables(view->plot()->allPlottables(), errors));
    // The elements may disappear only after control returns to the event loop, so this check
    // repeats while events are handled. Once it has passed, the time axes can be compared
    // directly.
    QTRY_COMPARE(idsOf(Ids::VerticalDataAxes), QStringList{});
    QCOMPARE(idsOf(Ids::HorizontalTimeAxes), QStringList{});
}

void TestDataViewProject::recreatedAxisTakesStoredAttributes()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    TagDataSet *data = addDataSet(program, QStringLiteral("/data/run.csv"));
    ProjectNodeDataView *node = view->dataViewNode();
    QVERIFY(node);
    // A loaded project holds vertical data axis 0 with a colour, a long name and hidden.
    auto *list = findAxesNode(node, Types::AxisDirection(1), SourceType());
    QVERIFY(list);
    // The element is marked as not yet applied, like one from a loaded project. In this state its
    // values are given to the axis when the axis is created, instead of being overwritten with the
    // axis's defaults.
    const auto added = list->insertElementByUid(
            QStringLiteral("0"),
            list->makeElement(QStringLiteral("0"), Types::ProjectNodeApplyState::NotYetAppliedDynamic),
            false);
    QVERIFY(added.first && added.second);
    // At 70 characters the name is longer than the 64 an axis keeps, so the test also covers the
    // shortening.
    const QString longName = QString(70, QLatin1Char('n'));
    QVERIFY(added.first->setValue<QColor>(Ids::AxisColor, QColor(10, 120, 30)));
    QVERIFY(added.first->setValue<QString>(Ids::AxisName, longName));
    QVERIFY(added.first->setValue<QString>(Ids::AxisGridShowMode, QStringLiteral("ShowAlways")));

    Plot::ErrorList errors;
    // Plotting creates vertical axis 0, whose direction and id match the prepared element.
    view->plot()->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes,
                              {UniqueSourceID(data, 0)}, {}, {}, errors);
    Axis *axis = view->plot()->findAxis(Types::AxisID(0), Types::AxisDirection(1));
    QVERIFY(axis);
    QCOMPARE(axis->name(), longName.left(64));
    // A restored name counts as chosen by the user and not as a generated one.
    QVERIFY(!axis->nameIsDefault());
    // The shortened name is written back, so node and axis agree on the same 64 characters.
    QCOMPARE(textNode(*added.first, Ids::AxisName), longName.left(64));
    QColor stored;
    QVERIFY(added.first->getValue<QColor>(Ids::AxisColor, stored));
    QCOMPARE(stored, QColor(10, 120, 30));
    // The axis has adopted the prepared element; a second one with the same id did not take its
    // place.
    QCOMPARE(list->elementByUid(QStringLiteral("0")), added.first);
    QCOMPARE(textNode(*added.first, Ids::AxisGridShowMode), QStringLiteral("ShowAlways"));
}

void TestDataViewProject::axisAttributesAreWritten()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    TagDataSet *data = addDataSet(program, QStringLiteral("/data/run.csv"));
    Plot::ErrorList errors;
    view->plot()->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes,
                              {UniqueSourceID(data, 0)}, {}, {}, errors);
    ProjectNodeAxis *element = findAxisNode(view->dataViewNode(), Types::AxisDirection(1), Types::AxisID(0));
    QVERIFY(element);
    view->plot()->setAxisName(Types::AxisDirection(1), Types::AxisID(0), QStringLiteral("Pressure"));
    QCOMPARE(textNode(*element, Ids::AxisName), QStringLiteral("Pressure"));
    view->plot()->setAxisName(Types::AxisDirection(1), Types::AxisID(0), QString());
    QCOMPARE(textNode(*element, Ids::AxisName), QString());
    QVERIFY(view->plotDisplay()->setAxisColor(Types::AxisDirection(1), Types::AxisID(0), QColor(1, 2, 3)));
    QColor color;
    QVERIFY(element->getValue<QColor>(Ids::AxisColor, color));
    QCOMPARE(color, QColor(1, 2, 3));
    // A selection maps a direction to a set of axis ids. This one names vertical axis 0 alone and
    // is reused for the grid, visibility and selection calls below.
    const AxisSelection one{{Types::AxisDirection(1), AxisIDSet{Types::AxisID(0)}}};
    view->plot()->setAxisGridShowMode(one, Types::AxisGridShowMode::ShowNever);
    QCOMPARE(textNode(*element, Ids::AxisGridShowMode),
             Types::axisGridShowModeToText(Types::AxisGridShowMode::ShowNever));
    view->plot()->setAxesVisibility(one, false, false);
    // Starts with the opposite of the expected value, so a read that leaves the variable untouched
    // cannot pass. The selected flag below works the same way.
    bool visible = true;
    QVERIFY(element->getValue<bool>(Ids::AxisVisible, visible));
    QVERIFY(!visible);
    // Selecting the axis in the plot stores it as selected.
    view->plot()->setAxisSelection(one);
    bool selected = false;
    QVERIFY(element->getValue<bool>(Ids::AxisSelected, selected));
    QVERIFY(selected);
    // An empty selection deselects the axis. The variable still holds true from the read before,
    // so it must really be overwritten with false.
    view->plot()->setAxisSelection(AxisSelection());
    QVERIFY(element->getValue<bool>(Ids::AxisSelected, selected));
    QVERIFY(!selected);
}

// A range that still waits to be applied must survive range changes reported by the plot, or a
// restored project would lose its zoom before it is used.
void TestDataViewProject::pendingRangeIsNotOverwritten()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    TagDataSet *data = addDataSet(program, QStringLiteral("/data/run.csv"));
    Plot::ErrorList errors;
    view->plot()->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes,
                              {UniqueSourceID(data, 0)}, {}, {}, errors);
    ProjectNodeAxis *element = findAxisNode(view->dataViewNode(), Types::AxisDirection(1), Types::AxisID(0));
    QVERIFY(element);
    ProjectNode *range = element->findNode(Ids::AxisRange, false);
    QVERIFY(range);
    view->onAxisVisibleRangeChanged(Types::AxisDirection(1), Types::AxisID(0), Range(2.0, 8.0));
    // The node keeps a range as a point: x is the lower bound and y the upper, here 2 and 8.
    QCOMPARE(range->value().toPointF(), QPointF(2.0, 8.0));

    QVERIFY(range->setValue(QVariant(QPointF(-5.0, 5.0))));
    range->setApplyState(Types::ProjectNodeApplyState::NotYetAppliedDynamic);
    // Created after the first range change, so the count below covers only the second one.
    QSignalSpy relayed(view, &DataView::axisVisibleRangeChanged);
    view->onAxisVisibleRangeChanged(Types::AxisDirection(1), Types::AxisID(0), Range(3.0, 4.0));
    QCOMPARE(range->value().toPointF(), QPointF(-5.0, 5.0));
    // Only the write to the node is held back. The signal still goes out, so listeners learn of
    // the range 3 to 4 while the node keeps -5 to 5.
    QCOMPARE(relayed.count(), 1);
}

// The opposite way to axisAttributesAreWritten: the element is edited and the plot and its axis
// have to follow.
void TestDataViewProject::axisNodesReachThePlot()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    TagDataSet *data = addDataSet(program, QStringLiteral("/data/run.csv"));
    Plot::ErrorList errors;
    view->plot()->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes,
                              {UniqueSourceID(data, 0)}, {}, {}, errors);
    ProjectNodeAxis *element = findAxisNode(view->dataViewNode(), Types::AxisDirection(1), Types::AxisID(0));
    Axis *axis = view->plot()->findAxis(Types::AxisID(0), Types::AxisDirection(1));
    QVERIFY(element && axis);
    QVERIFY(element->setValue<bool>(Ids::AxisVisible, false));
    QVERIFY(view->plot()->hiddenAxes().count(Types::AxisDirection(1)));
    QVERIFY(element->setValue<bool>(Ids::AxisVisible, true));
    // Once the axis is shown again, its direction may be missing or have an empty set; both mean
    // that nothing is hidden. The first test keeps at() from being called on an empty result.
    QVERIFY(view->plot()->hiddenAxes().empty()
            || view->plot()->hiddenAxes().at(Types::AxisDirection(1)).empty());
    QVERIFY(element->setValue<QString>(Ids::AxisName, QStringLiteral("Edited")));
    QCOMPARE(axis->name(), QStringLiteral("Edited"));
    QVERIFY(element->setValue<bool>(Ids::AxisSelected, true));
    // The direction is checked first, because at() needs an entry for it in the next line.
    QVERIFY(view->plot()->selectedAxes().count(Types::AxisDirection(1)));
    QVERIFY(view->plot()->selectedAxes().at(Types::AxisDirection(1)).count(Types::AxisID(0)));
}

// ---- round trip ----

void TestDataViewProject::savedNodeGivesANewViewTheSameState()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("saved.zvp"));
    {
        // The inner scope destroys the first program before the second one starts, so what is
        // found later can only have come through the file.
        DataViewProgram program;
        QVERIFY(program.started);
        DataView *view = program.addDataView(1);
        QVERIFY(view);
        TagDataSet *data = addDataSet(program, QStringLiteral("/data/run.csv"));
        Plot::ErrorList errors;
        view->plot()->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes,
                                  {UniqueSourceID(data, 0)}, {}, {}, errors);
        view->setViewVisible(View::Markers, false);
        view->setLegendVisible(true);
        view->plot()->setAxisName(Types::AxisDirection(1), Types::AxisID(0),
                                  QStringLiteral("Saved name"));
        QVERIFY(view->plotDisplay()->setAxisColor(Types::AxisDirection(1), Types::AxisID(0),
                                                  QColor(200, 20, 90)));
        ProjectModel::ErrorList saveErrors;
        // Saving has to be enabled on the model before saveProject is called.
        program.model().setSaveDisabled(false);
        QVERIFY(program.model().saveProject(saveErrors, path, ProjectNodeSaveOptions()));
    }

    DataViewProgram program;
    QVERIFY(program.started);
    ProjectModel::ErrorList loadErrors;
    // The project is loaded before the view is added. Its group then already holds element "1",
    // and the view opened with that same number starts from the stored state.
    QVERIFY(program.model().loadProject(loadErrors, path, ProjectNodeLoadOptions()));
    QVERIFY(program.group().elementByUid(QStringLiteral("1")));
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    QVERIFY(!view->isViewVisible(View::Markers));
    // Only the markers panel was hidden before saving, so another panel is checked to show that
    // the rest stay visible.
    QVERIFY(view->isViewVisible(View::Plots));
    bool legend = false;
    QVERIFY(view->dataViewNode()->getValue<bool>(Ids::DataViewLegendVisible, legend));
    QVERIFY(legend);
    // The same dataset and tag are plotted again, because axis attributes reach the plot when the
    // axis is created. Vertical axis 0 then takes the saved name and colour.
    TagDataSet *data = addDataSet(program, QStringLiteral("/data/run.csv"));
    Plot::ErrorList errors;
    view->plot()->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes,
                              {UniqueSourceID(data, 0)}, {}, {}, errors);
    Axis *axis = view->plot()->findAxis(Types::AxisID(0), Types::AxisDirection(1));
    QVERIFY(axis);
    QCOMPARE(axis->name(), QStringLiteral("Saved name"));
    QCOMPARE(axis->axisColor(), QColor(200, 20, 90));
}

// Supplies main with an application object, which the widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestDataViewProject)
#include "tst_dataviewproject.moc"
