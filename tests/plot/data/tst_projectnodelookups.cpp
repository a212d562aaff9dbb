/*
 * Checks that nodes of a project tree can be looked up by axis, plottable or marker number, and
 * that the dataset indices stored in them follow the datasets. init() builds a new model with one
 * data view for each test; the tests add elements to its groups through addElement() and query
 * them through m_view. The last test also loads four CSV files through a System on the same model,
 * removes two datasets and reads the ids back with uniqueIds().
 */
#include "plot/data/projectnodelookups.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/project/projectmodel.h"
#include "plot/project/xmlfile.h"
#include "plot/reader/csvreadersettings.h"
#include "plot/schema/markeridindices.h"
#include "plot/schema/projectnodeaxes.h"
#include "plot/schema/projectnodeaxis.h"
#include "plot/schema/projectnodeconnectedmarker.h"
#include "plot/schema/projectnodeconnectedmarkerid.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/schema/projectnodedataviews.h"
#include "plot/schema/projectnodenotemarker.h"
#include "plot/schema/projectnodeplot.h"
#include "plot/schema/schematreebuilder.h"
#include "plot/types/nodeids.h"
#include "plot/types/uniquemarkerid.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Zv::Plot;
using State = Zv::Plot::Types::ProjectNodeApplyState;
namespace Ids = Zv::Plot::Types::NodeIds;

namespace {

constexpr int loadTimeoutMs = 20000;

// Adds an element with the given unique id to a dynamic group of the view. The group creates the
// element itself, so its type fits, and the id is set before the element joins the tree. Returns
// null if there is no such dynamic group.
ProjectNodeDynamicGroupElement *addElement(ProjectNode &dataView, Types::ProjectNodeID groupId,
                                           const QString &uid)
{
    auto *group = dynamic_cast<ProjectNodeDynamicGroup *>(dataView.findNode(groupId, true));
    if (!group)
        return nullptr;
    auto element = group->createElement(State::Applied);
    element->setUniqueId(uid);
    return dynamic_cast<ProjectNodeDynamicGroupElement *>(group->addChild(std::move(element)));
}

// Lists the children's unique ids in row order, so the expected lists fix the order too. A missing
// group gives an empty list, as an empty group does.
QStringList uniqueIds(ProjectNode &dataView, Types::ProjectNodeID groupId)
{
    QStringList ids;
    ProjectNode *group = dataView.findNode(groupId, true);
    for (int row = 0; group && row < group->childCount(); ++row)
        ids.append(dynamic_cast<ProjectNodeDynamicGroupElement *>(group->childAt(row))->uniqueId());
    return ids;
}

} // namespace

class TestProjectNodeLookups : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void nullNodesFindNothing();
    void axesGroupsExistBeforeTheirAxes_data();
    void axesGroupsExistBeforeTheirAxes();
    void dataAxesComeBeforeTimeAxes();
    void connectedMarkersAreFoundInBothGroups();
    void removingDatasetsRenumbersOrDeletesTheirElements();

private:
    // The order of these members matters: they are destroyed from last to first, so the model goes
    // before the settings it was built on, and those before their folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<XMLFile> m_settings;
    std::unique_ptr<ProjectModel> m_model;
    // Points into the tree of m_model, so it is valid only until init() builds the next model.
    ProjectNode *m_view = nullptr;
};

// Qt Test calls this before each test function and each data row, so no test sees elements that
// another one added.
void TestProjectNodeLookups::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_settings = std::make_unique<XMLFile>(m_dir->filePath("Curvalo.cfg"));
    const SchemaTreeBuilder builder;
    m_model = std::make_unique<ProjectModel>(*m_settings, 418, &builder);
    m_model->setSaveDisabled(true);
    auto *views = dynamic_cast<ProjectNodeDataViews *>(
            m_model->rootNode()->findNode(Ids::DataViews, true));
    m_view = views->addChild(views->createElement(State::Applied));
    QVERIFY(m_view);
}

void TestProjectNodeLookups::nullNodesFindNothing()
{
    QVERIFY(!findAxesNode(nullptr, Types::AxisDirection::Horizontal, SourceType()));
    QVERIFY(!findAxisNode(nullptr, Types::AxisDirection::Vertical, Types::AxisID(0)));
    QVERIFY(!findPlotNode(nullptr, UniquePlottableID()));
    QVERIFY(!findConnectedMarkerNode(nullptr, 0));
    // A node that is no data view has none of the groups.
    QVERIFY(!findAxesNode(m_model->rootNode()->findNode(Ids::MainWindow, true),
                          Types::AxisDirection::Horizontal, SourceType()));
}

void TestProjectNodeLookups::axesGroupsExistBeforeTheirAxes_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<qint32>("variant");
    QTest::addColumn<int>("id");

    // Direction 0 is horizontal and 1 vertical. Kind 1 with variant 1 gets a time group, 26 or 28.
    // Other kinds get the group before it: even the pair 2 and 7 resolves to 27 rather than to
    // nothing.
    QTest::newRow("horizontal data") << 0 << 0 << 0 << 25;
    QTest::newRow("horizontal time") << 0 << 1 << 1 << 26;
    QTest::newRow("vertical, other kind") << 1 << 2 << 7 << 27;
    QTest::newRow("vertical time") << 1 << 1 << 1 << 28;
}

void TestProjectNodeLookups::axesGroupsExistBeforeTheirAxes()
{
    QFETCH(int, direction);
    QFETCH(qint32, kind);
    QFETCH(qint32, variant);
    QFETCH(int, id);
    ProjectNodeAxes *axes
            = findAxesNode(m_view, Types::AxisDirection(direction), SourceType(kind, variant));
    QVERIFY(axes);
    QCOMPARE(axes->id(), id);
    QCOMPARE(axes->childCount(), 0);
}

void TestProjectNodeLookups::dataAxesComeBeforeTimeAxes()
{
    // Both axes get the id 3. While only the time axis has it, the lookup returns that one; once a
    // data axis has it too, the data axis wins although it was added later.
    ProjectNodeDynamicGroupElement *time = addElement(*m_view, Ids::HorizontalTimeAxes, "3");
    QVERIFY(time);
    QCOMPARE(findAxisNode(m_view, Types::AxisDirection::Horizontal, Types::AxisID(3)), time);
    ProjectNodeDynamicGroupElement *data = addElement(*m_view, Ids::HorizontalDataAxes, "3");
    QCOMPARE(findAxisNode(m_view, Types::AxisDirection::Horizontal, Types::AxisID(3)), data);
    QVERIFY(!findAxisNode(m_view, Types::AxisDirection::Vertical, Types::AxisID(3)));
    QVERIFY(!findAxisNode(m_view, Types::AxisDirection::Horizontal, Types::AxisID(4)));
}

void TestProjectNodeLookups::connectedMarkersAreFoundInBothGroups()
{
    ProjectNodeDynamicGroupElement *note = addElement(*m_view, Ids::NoteMarkers, "5");
    ProjectNodeDynamicGroupElement *delta = addElement(*m_view, Ids::DeltaMarkers, "6");
    QCOMPARE(findConnectedMarkerNode(m_view, 5), note);
    QCOMPARE(findConnectedMarkerNode(m_view, 6), delta);
    QVERIFY(!findConnectedMarkerNode(m_view, 7));
}

// Loads datasets 0 to 3, lets elements refer to them, then removes 1 and 2. Dataset 3 moves to
// index 1, so ids that name 3 must now name 1, while elements that name 1 or 2 must go.
void TestProjectNodeLookups::removingDatasetsRenumbersOrDeletesTheirElements()
{
    System system(nullptr, nullptr, m_model.get(), false);
    QSignalSpy finished(&system, &System::processingFinished);
    for (int n = 0; n < 4; ++n) {
        const QString path = m_dir->filePath(QStringLiteral("run%1.csv").arg(n));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("$AbsoluteMs,A,B,C\n1000,1,2,3\n2000,4,5,6\n");
        file.close();
        // Only the fourth file is queued with the start flag, so one processingFinished covers all
        // four.
        QVERIFY(system.queueCsvFile(system.loadSettingsFor(path), n == 3));
    }
    QVERIFY(finished.wait(loadTimeoutMs));
    TagDataSets &datasets = system.tagStorage()->dataSets();
    QCOMPARE(datasets.size(), 4);
    TagDataSet *last = datasets.dataSet(3);

    // Elements of datasets 3 (kept), 1 (removed) and of both.
    QVERIFY(addElement(*m_view, Ids::DataViewPlots, "0.3.-.3.2"));
    // A plot id consists of group, horizontal dataset and tag, vertical dataset and tag, with a
    // dash for the timestamps. This one has dataset 1 as its vertical source, so it goes even
    // though dataset 0 stays.
    QVERIFY(addElement(*m_view, Ids::DataViewPlots, "1.0.-.1.0"));
    QVERIFY(addElement(*m_view, Ids::DataViewPlots, "2.0.0.3.1"));
    QVERIFY(addElement(*m_view, Ids::DataViewTagsWindow, "1"));
    QVERIFY(addElement(*m_view, Ids::DataViewTagsWindow, "3"));
    ProjectNodeDynamicGroupElement *axis = addElement(*m_view, Ids::VerticalDataAxes, "0");
    auto *sources = dynamic_cast<ProjectNodeDynamicGroup *>(
            axis->findNode(Ids::AxisAssignedSources, false));
    for (const char *uid : {"3.2", "2.0"}) {
        auto source = sources->createElement(State::Applied);
        source->setUniqueId(QLatin1String(uid));
        QVERIFY(sources->addChild(std::move(source)));
    }
    auto *kept = dynamic_cast<ProjectNodeConnectedMarker *>(
            addElement(*m_view, Ids::NoteMarkers, "0"));
    QVERIFY(kept->setConnectedMarkerId(0, MarkerIdIndices{0, 3, -1, 3, 2, 1}));
    auto *lost = dynamic_cast<ProjectNodeConnectedMarker *>(
            addElement(*m_view, Ids::DeltaMarkers, "1"));
    QVERIFY(lost->setConnectedMarkerId(0, MarkerIdIndices{0, 3, -1, 3, 2, 1}));
    // The second id names dataset 2. One lost source is enough to delete the whole marker,
    // although its first id equals that of the kept marker.
    QVERIFY(lost->setConnectedMarkerId(1, MarkerIdIndices{0, 2, -1, 2, 0, 1}));

    datasets.removeDataSets({1, 2});
    QCOMPARE(datasets.size(), 2);
    QCOMPARE(last->index(), 1);

    // Only the dataset parts change, from 3 to 1: 2.0.0.3.1 has become 2.0.0.1.1, with group and
    // tags as before.
    QCOMPARE(uniqueIds(*m_view, Ids::DataViewPlots), (QStringList{"0.1.-.1.2", "2.0.0.1.1"}));
    QCOMPARE(uniqueIds(*m_view, Ids::DataViewTagsWindow), QStringList{"1"});
    QCOMPARE(uniqueIds(*axis, Ids::AxisAssignedSources), QStringList{"1.2"});
    QCOMPARE(uniqueIds(*m_view, Ids::NoteMarkers), QStringList{"0"});
    QVERIFY(uniqueIds(*m_view, Ids::DeltaMarkers).isEmpty());

    // The lookups find the renumbered nodes through the datasets themselves.
    const UniquePlottableID plottable(
            Types::PlottableGroupID(0),
            Types::PlottableID({last, Types::timestampsTagIndex}, {last, 2}));
    ProjectNodePlot *plot = findPlotNode(m_view->findNode(Ids::DataViewPlots, true), plottable);
    QVERIFY(plot);
    QCOMPARE(plot->uniqueId(), QStringLiteral("0.1.-.1.2"));
    UniqueMarkerID marker;
    QVERIFY(connectedMarkerId(*kept->connectedMarkerIdGroup(0), marker, datasets));
    QVERIFY(marker.plottable == plottable);
    QCOMPARE(marker.markerId, 1u);

    // An index past the end of the list gives an empty source and still succeeds.
    QVERIFY(kept->setConnectedMarkerId(0, MarkerIdIndices{4, 5, 0, 1, 0, 2}));
    QVERIFY(connectedMarkerId(*kept->connectedMarkerIdGroup(0), marker, datasets));
    QVERIFY(!marker.plottable.plottable.horizontal.dataSet);
    QCOMPARE(marker.plottable.plottable.horizontal.tag, Types::timestampsTagIndex);
    QCOMPARE(marker.plottable.plottable.vertical.dataSet, last);
    QCOMPARE(marker.plottable.group.value(), 4u);

    // Writing a marker id takes the datasets' current indices.
    QVERIFY(setConnectedMarkerId(*kept, 0, UniqueMarkerID{plottable, 9}));
    MarkerIdIndices stored;
    QVERIFY(kept->connectedMarkerId(0, stored));
    QVERIFY(stored == (MarkerIdIndices{0, 1, -1, 1, 2, 9}));
    // An id with no plottable behind it is refused with false.
    QVERIFY(!setConnectedMarkerId(*kept, 0, UniqueMarkerID{}));
}

QTEST_GUILESS_MAIN(TestProjectNodeLookups)
#include "tst_projectnodelookups.moc"
