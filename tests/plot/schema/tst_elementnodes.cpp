/*
 * Tests the element nodes of the project's groups, such as statistics, axes, plots and markers:
 * their children, identity, value limits, apply state, unique ids and references to datasets. The
 * table-driven cases carry an ElementMaker, a function that builds a group without a parent and
 * returns a new element of it, so one check runs over many kinds. The other cases build groups or
 * markers directly; several follow a dataset index through a unique id or a connected marker id,
 * also when the index is renumbered. The last one sends plots through an XMLFile and back.
 */
#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/project/projectnodeenum.h"
#include "plot/project/projectnodestring.h"
#include "plot/project/xmlfile.h"
#include "plot/schema/markeridindices.h"
#include "plot/schema/projectnodeassignedsources.h"
#include "plot/schema/projectnodeaxes.h"
#include "plot/schema/projectnodeaxis.h"
#include "plot/schema/projectnodeconnectedmarkerid.h"
#include "plot/schema/projectnodedeltamarker.h"
#include "plot/schema/projectnodedeltamarkers.h"
#include "plot/schema/projectnodelockedaxes.h"
#include "plot/schema/projectnodelockedaxesgroup.h"
#include "plot/schema/projectnodelockedaxesgroupmembers.h"
#include "plot/schema/projectnodelockedaxesgroups.h"
#include "plot/schema/projectnodelockedaxis.h"
#include "plot/schema/projectnodemarker.h"
#include "plot/schema/projectnodemarkers.h"
#include "plot/schema/projectnodenotemarker.h"
#include "plot/schema/projectnodenotemarkers.h"
#include "plot/schema/projectnodeplot.h"
#include "plot/schema/projectnodeplotgroup.h"
#include "plot/schema/projectnodeplotgroups.h"
#include "plot/schema/projectnodeplots.h"
#include "plot/schema/projectnodestatistic.h"
#include "plot/schema/projectnodestatistics.h"
#include "plot/schema/projectnodetagsettings.h"
#include "plot/schema/projectnodetagsettingsgroup.h"
#include "plot/types/nodeids.h"

#include <QColor>
#include <QTest>

#include <functional>

using namespace Zv::Plot;
using State = Zv::Plot::Types::ProjectNodeApplyState;
namespace Ids = Zv::Plot::Types::NodeIds;

namespace {

// Lists direct children in row order. A nested group counts as one id, and its contents need a
// check of their own.
QList<int> elementChildIds(const ProjectNode &node)
{
    QList<int> ids;
    for (int row = 0; row < node.childCount(); ++row)
        ids.append(node.childAt(row)->id());
    return ids;
}

// A fresh element of the group's kind, made the way a file read makes it.
using ElementMaker = std::function<std::unique_ptr<ProjectNodeDynamicGroupElement>()>;

// Wraps the construction of a group class into an ElementMaker. The arguments after the leading
// nullptr are those that the group's constructor takes, for example direction and source type for
// ProjectNodeAxes.
template<typename Group, typename... Args>
ElementMaker makerOf(Args... args)
{
    // Captures the arguments by value, because the maker is stored in the data table and runs
    // after the _data function has returned.
    return [=]() {
        // The group is a local and ends with the call, while the element is handed to the caller.
        // Tests that use a maker may therefore look at the element only and not go back to its
        // group.
        Group group(nullptr, args...);
        return group.createElement(State::NotYetAppliedDynamic);
    };
}

} // namespace

// Lets addColumn and QFETCH carry these types in the data table. The macro has to stand at global
// scope, hence its place after the unnamed namespace.
Q_DECLARE_METATYPE(ElementMaker)
Q_DECLARE_METATYPE(Zv::Plot::MarkerIdIndices)

class TestElementNodes : public QObject
{
    Q_OBJECT

private slots:
    void elementChildrenInOrder_data();
    void elementChildrenInOrder();
    void elementIdentity_data();
    void elementIdentity();
    void tagSettingsFilterGroupInOrder();
    void valueLimits_data();
    void valueLimits();
    void someElementsAreNeverApplied_data();
    void someElementsAreNeverApplied();
    void removingAStatisticRenumbersTheLaterOnes();
    void axesGroupIdentity_data();
    void axesGroupIdentity();
    void axisElementCarriesItsGroupsDirection();
    void axisRangeIsAppliedAfterTheAxis_data();
    void axisRangeIsAppliedAfterTheAxis();
    void newPlotElementDefaults();
    void plotKeys_data();
    void plotKeys();
    void readingAMarkerId_data();
    void readingAMarkerId();
    void markerIdGroupTexts();
    void deltaTypeNode();
    void connectedMarkersRenumberTheirDatasets();
    void usesDatasetAnswersPerConnection();
    void uniqueIdFieldsNeedFiveNumbers();
    void readFileWithTwoPlaceholderCollisions();
};

// Each row begins with 44 and 43, which these elements have in common. In the rows that contain
// 45, it comes third, before the children special to that kind.
void TestElementNodes::elementChildrenInOrder_data()
{
    QTest::addColumn<ElementMaker>("make");
    QTest::addColumn<QList<int>>("children");

    using Dir = Types::AxisDirection;
    QTest::newRow("tag settings") << makerOf<ProjectNodeTagSettingsGroup>()
                                  << QList<int>{44, 43, 45, 126, 127, 128, 129, 130, 131, 13};
    QTest::newRow("statistic") << makerOf<ProjectNodeStatistics>()
                               << QList<int>{44, 43, 116, 117, 118, 119};
    QTest::newRow("axis") << makerOf<ProjectNodeAxes>(Dir::Horizontal, SourceType())
                          << QList<int>{44, 43, 139, 165, 142, 143, 144, 140, 141, 145, 17};
    // This group comes from a factory function and not from a constructor, so makerOf cannot build
    // it. The lambda is wrapped in ElementMaker because the operand must have exactly the type of
    // the column.
    QTest::newRow("locking group") << ElementMaker([] {
        auto group = makeLockedAxesGroupsNode(nullptr);
        return group->createElement(State::Applied);
    }) << QList<int>{44, 43, 34};
    QTest::newRow("locked axis") << ElementMaker([] {
        auto group = makeLockedAxesNode(nullptr, Types::AxisDirection::Vertical);
        return group->createElement(State::Applied);
    }) << QList<int>{44, 43, 172};
    QTest::newRow("plot group") << makerOf<ProjectNodePlotGroups>() << QList<int>{44, 43, 137, 138};
    QTest::newRow("plot") << makerOf<ProjectNodePlots>()
                          << QList<int>{44, 43, 45, 146, 151, 147, 148, 149, 150, 29};
    QTest::newRow("marker") << makerOf<ProjectNodeMarkers>()
                            << QList<int>{44, 43, 153, 154, 152, 185, 155};
    QTest::newRow("note marker") << makerOf<ProjectNodeNoteMarkers>()
                                 << QList<int>{44, 43, 45, 181, 173, 184, 182};
    QTest::newRow("delta marker") << makerOf<ProjectNodeDeltaMarkers>()
                                  << QList<int>{44, 43, 45, 181, 173, 174, 183};
    QTest::newRow("assigned source")
            << makerOf<ProjectNodeAssignedSources>() << QList<int>{44, 43, 45, 417};
}

void TestElementNodes::elementChildrenInOrder()
{
    QFETCH(ElementMaker, make);
    QFETCH(QList<int>, children);
    const auto element = make();
    QVERIFY(element);
    QCOMPARE(elementChildIds(*element), children);
    // No child of an element is a command-line option.
    std::function<void(const ProjectNode &)> noOptions = [&](const ProjectNode &node) {
        // A failed QVERIFY2 returns from the current call only, so the walk goes on with the
        // siblings while the test already counts as failed. The std::function is captured by
        // reference because a lambda cannot call itself by name.
        QVERIFY2(!node.argument().hasOption(), qPrintable(node.keyPath()));
        for (int row = 0; row < node.childCount(); ++row)
            noOptions(*node.childAt(row));
    };
    // The walk starts at the element, so the element itself must have no option either.
    noOptions(*element);
}

// The apply orders put an axis (6) before a plot group (7), an assigned source (8), a plot (10), a
// marker (11) and the note and delta markers (12). The free 9 belongs to the range node of an
// axis, see axisRangeIsAppliedAfterTheAxis.
void TestElementNodes::elementIdentity_data()
{
    QTest::addColumn<ElementMaker>("make");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("applyOrder");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");

    using Dir = Types::AxisDirection;
    QTest::newRow("tag settings") << makerOf<ProjectNodeTagSettingsGroup>() << 47 << 13
                                  << "tag-settings"
                                  << "Tag Settings For Dataset";
    QTest::newRow("statistic") << makerOf<ProjectNodeStatistics>() << 48 << 5 << "statistic"
                               << "Statistic";
    QTest::newRow("axis") << makerOf<ProjectNodeAxes>(Dir::Vertical, SourceType::time()) << 49 << 6
                          << "axis"
                          << "Axis";
    QTest::newRow("plot group") << makerOf<ProjectNodePlotGroups>() << 50 << 7 << "plotgroup"
                                << "Plot Group";
    QTest::newRow("assigned source")
            << makerOf<ProjectNodeAssignedSources>() << 51 << 8 << "assigned-source"
            << "Assigned Source";
    QTest::newRow("plot") << makerOf<ProjectNodePlots>() << 52 << 10 << "plot"
                          << "Plot";
    QTest::newRow("marker") << makerOf<ProjectNodeMarkers>() << 63 << 11 << "marker"
                            << "Marker";
    QTest::newRow("note marker") << makerOf<ProjectNodeNoteMarkers>() << 64 << 12 << "note-marker"
                                 << "Note Marker Item";
    QTest::newRow("delta marker") << makerOf<ProjectNodeDeltaMarkers>() << 65 << 12
                                  << "delta-marker"
                                  << "Delta Marker Item";
}

void TestElementNodes::elementIdentity()
{
    QFETCH(ElementMaker, make);
    QFETCH(int, id);
    QFETCH(int, applyOrder);
    QFETCH(QString, key);
    QFETCH(QString, name);
    const auto element = make();
    QCOMPARE(element->id(), id);
    QCOMPARE(element->applyOrder(), applyOrder);
    // The key is the bare prefix, since the element has not been added to a group. Added elements
    // carry a padded number as well, such as statistic_0000000001.
    QCOMPARE(element->key(), key);
    QCOMPARE(element->name(), name);
}

void TestElementNodes::tagSettingsFilterGroupInOrder()
{
    ProjectNodeTagSettingsGroup group(nullptr);
    // makeElement takes the unique id from the caller, whereas createElement starts with one of
    // its own.
    const auto element = group.makeElement(QStringLiteral("2"), State::Applied);
    const ProjectNode *filter = element->findNode(Ids::TagFilterSettings, false);
    QVERIFY(filter);
    QCOMPARE(filter->key(), QStringLiteral("filter-settings"));
    // 133 comes before 132: the rows follow the schema and not the ids.
    QCOMPARE(elementChildIds(*filter), (QList<int>{133, 132, 134, 135, 136}));
    QCOMPARE(filter->findNode(Ids::TagFilterSyntax, false)->value().toString(),
             QStringLiteral("Wildcard"));
    QCOMPARE(filter->findNode(Ids::TagFilterColumn, false)->value().toInt(), -1);
    // The dataset reference is the unique id itself.
    QVERIFY(element->referencesDataset(2));
    QVERIFY(!element->referencesDataset(0));
    QString renumbered;
    // The new unique id is passed back as text through the last argument. Here the index moves
    // from 2 to 1, so the id "2" becomes "1".
    QVERIFY(element->remapDatasetIndex(2, 1, renumbered));
    QCOMPARE(renumbered, QStringLiteral("1"));
}

// Most limits are tried right at the edge, where an error by one would show: sort column 4 passes
// and 5 fails, filter column -1 passes and -2 fails.
void TestElementNodes::valueLimits_data()
{
    QTest::addColumn<ElementMaker>("make");
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");

    const ElementMaker tags = makerOf<ProjectNodeTagSettingsGroup>();
    QTest::newRow("sort column 4") << tags << 130 << QVariant(4) << true;
    QTest::newRow("sort column 5") << tags << 130 << QVariant(5) << false;
    QTest::newRow("filter column -1") << tags << 134 << QVariant(-1) << true;
    QTest::newRow("filter column -2") << tags << 134 << QVariant(-2) << false;
    QTest::newRow("filter column 5") << tags << 134 << QVariant(5) << false;
    QTest::newRow("column width 0") << tags << 126 << QVariant(0) << true;
    QTest::newRow("column width -1") << tags << 129 << QVariant(-1) << false;
    const ElementMaker statistic = makerOf<ProjectNodeStatistics>();
    // Sets the enum by its label, while the next row tries a number past the end of the list.
    QTest::newRow("algorithm 40") << statistic << 116 << QVariant(QStringLiteral("Trend")) << true;
    QTest::newRow("algorithm 41") << statistic << 116 << QVariant(41) << false;
    QTest::newRow("start -1") << statistic << 117 << QVariant(-1) << true;
    QTest::newRow("start -2") << statistic << 117 << QVariant(-2) << false;
    const ElementMaker plotGroup = makerOf<ProjectNodePlotGroups>();
    QTest::newRow("x-axis -1") << plotGroup << 137 << QVariant(-1) << true;
    QTest::newRow("x-axis -2") << plotGroup << 137 << QVariant(-2) << false;
    const ElementMaker plot = makerOf<ProjectNodePlots>();
    QTest::newRow("marker row -2") << plot << 150 << QVariant(-2) << false;
    const ElementMaker delta = makerOf<ProjectNodeDeltaMarkers>();
    QTest::newRow("delta type 4") << delta << 183 << QVariant(4) << false;
    // Written in lower case on purpose: labels are accepted without regard to case.
    QTest::newRow("delta type dxonly")
            << delta << 183 << QVariant(QStringLiteral("dxonly")) << true;
}

void TestElementNodes::valueLimits()
{
    QFETCH(ElementMaker, make);
    QFETCH(int, id);
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);
    const auto element = make();
    // Searches deep, because 134 sits inside the filter group and not directly under the element.
    ProjectNode *node = element->findNode(id, true);
    QVERIFY(node);
    // Kept for the check at the end: a refused value must leave the old one in place.
    const QVariant before = node->value();
    QCOMPARE(node->setValue(value), accepted);
    if (!accepted)
        QCOMPARE(node->value(), before);
}

// Some kinds report ApplyNotRequired whatever state they are created with. The rows marked false
// must all be created as NotYetAppliedDynamic, because the first check of the case expects that
// state from them.
void TestElementNodes::someElementsAreNeverApplied_data()
{
    QTest::addColumn<ElementMaker>("make");
    QTest::addColumn<bool>("neverApplied");

    QTest::newRow("statistic") << makerOf<ProjectNodeStatistics>() << true;
    QTest::newRow("locking group") << ElementMaker([] {
        // Passes Applied on purpose: the constructor argument must not show through for this kind.
        return makeLockedAxesGroupsNode(nullptr)->createElement(State::Applied);
    }) << true;
    QTest::newRow("locking group member") << ElementMaker([] {
        ProjectNodeLockedAxesGroupMembers members(nullptr);
        return members.createElement(State::NotYetAppliedDynamic);
    }) << true;
    QTest::newRow("locked axis") << ElementMaker([] {
        return makeLockedAxesNode(nullptr, Types::AxisDirection::Horizontal)
                ->createElement(State::NotYetAppliedDynamic);
    }) << false;
    QTest::newRow("axis") << makerOf<ProjectNodeAxes>(Types::AxisDirection::Horizontal,
                                                      SourceType())
                          << false;
}

void TestElementNodes::someElementsAreNeverApplied()
{
    QFETCH(ElementMaker, make);
    QFETCH(bool, neverApplied);
    const auto element = make();
    QCOMPARE(int(element->applyState()),
             int(neverApplied ? State::ApplyNotRequired : State::NotYetAppliedDynamic));
    // For the kinds that are never applied this call has no effect, and they go on reporting
    // ApplyNotRequired.
    element->setApplyState(State::Applied);
    QCOMPARE(int(element->applyState()),
             int(neverApplied ? State::ApplyNotRequired : State::Applied));
    // The element's apply-state child mirrors what it reports.
    QCOMPARE(element->findNode(Ids::ElementApplyState, false)->value().toString(),
             Types::projectNodeApplyStateLabel(element->applyState()));
}

void TestElementNodes::removingAStatisticRenumbersTheLaterOnes()
{
    ProjectNodeStatistics group(nullptr);
    for (int column = 0; column < 3; ++column) {
        auto element = group.createElement(State::ApplyNotRequired);
        // Gives the three elements the values 10, 11 and 12, so that they can be recognised after
        // their ids have changed.
        element->setValue<int>(Ids::StatisticStartMarker, 10 + column);
        QVERIFY(group.addChild(std::move(element)));
    }
    // Takes out the first element, which is the hardest case because both remaining ones have to
    // move up.
    QVERIFY(group.takeElementByUid(QStringLiteral("0")));
    QCOMPARE(group.childCount(), 2);
    for (int row = 0; row < 2; ++row) {
        auto *element = group.elementAt(quint64(row));
        QCOMPARE(element->uniqueId(), QString::number(row));
        // Pads the row to ten digits in base 10, so row 1 gives statistic_0000000001. The key has
        // to follow the new id, not only the id child.
        QCOMPARE(element->key(), QStringLiteral("statistic_%1").arg(row, 10, 10, QLatin1Char('0')));
        int start = 0;
        QVERIFY(element->getValue<int>(Ids::StatisticStartMarker, start));
        // Row 0 now holds the element with 11 and row 1 the one with 12: the ids moved and the
        // contents stayed.
        QCOMPARE(start, 11 + row);
        // Index-numbered: the id child is called "Index" and is not stored under a key.
        QCOMPARE(element->findNode(Ids::ElementUniqueId, false)->name(), QStringLiteral("Index"));
    }
}

// A group counts as a time group only if kind and variant are both 1; {1,0} and {0,1} give a data
// group. The key is the same for both directions, so only the id tells a horizontal group (25, 26)
// from a vertical one (27, 28).
void TestElementNodes::axesGroupIdentity_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<qint32>("variant");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("key");

    QTest::newRow("horizontal data") << 0 << 0 << 0 << 25 << "data-axes";
    QTest::newRow("horizontal time") << 0 << 1 << 1 << 26 << "time-axes";
    QTest::newRow("vertical time") << 1 << 1 << 1 << 28 << "time-axes";
    QTest::newRow("vertical {1,0}") << 1 << 1 << 0 << 27 << "data-axes";
    QTest::newRow("vertical {0,1}") << 1 << 0 << 1 << 27 << "data-axes";
    // The direction is cast from a plain number, so a value outside the enum can reach the
    // constructor. It must still end in one of the known groups.
    QTest::newRow("direction 7 counts as vertical") << 7 << 1 << 1 << 28 << "time-axes";
}

void TestElementNodes::axesGroupIdentity()
{
    QFETCH(int, direction);
    QFETCH(qint32, kind);
    QFETCH(qint32, variant);
    QFETCH(int, id);
    QFETCH(QString, key);
    ProjectNodeAxes group(nullptr, Types::AxisDirection(direction), SourceType(kind, variant));
    QCOMPARE(group.id(), id);
    QCOMPARE(group.key(), key);
    QCOMPARE(group.elementKeyPrefix(), QStringLiteral("axis"));
}

void TestElementNodes::axisElementCarriesItsGroupsDirection()
{
    // A source type with other numbers still lands in the data group 25.
    ProjectNodeAxes group(nullptr, Types::AxisDirection::Horizontal, SourceType(3, 4));
    QCOMPARE(group.id(), 25);
    const auto element = group.makeElement(QStringLiteral("7"), State::Applied);
    QCOMPARE(int(element->direction()), int(Types::AxisDirection::Horizontal));
    // The element keeps the exact pair 3, 4, although for the choice of the group it counted only
    // as "not time".
    QVERIFY(element->sourceType() == (SourceType(3, 4)));
    // Without a model the colours and grid mode fall back to black, grey and "when selected".
    QCOMPARE(element->findNode(Ids::AxisColor, false)->value().value<QColor>(), QColor(Qt::black));
    QCOMPARE(element->findNode(Ids::AxisGridColor, false)->value().value<QColor>(),
             QColor(180, 180, 180));
    QCOMPARE(element->findNode(Ids::AxisGridShowMode, false)->value().toString(),
             QStringLiteral("ShowWhenSelected"));
}

// The range has a state of its own, derived from that of the axis. An axis still waiting in either
// form gives a range that waits as static, and one that is applied or needs no applying gives
// Applied.
void TestElementNodes::axisRangeIsAppliedAfterTheAxis_data()
{
    QTest::addColumn<int>("axisState");
    QTest::addColumn<int>("rangeState");

    QTest::newRow("loaded") << int(State::NotYetAppliedDynamic) << int(State::NotYetAppliedStatic);
    QTest::newRow("static") << int(State::NotYetAppliedStatic) << int(State::NotYetAppliedStatic);
    QTest::newRow("applied") << int(State::Applied) << int(State::Applied);
    QTest::newRow("not required") << int(State::ApplyNotRequired) << int(State::Applied);
}

void TestElementNodes::axisRangeIsAppliedAfterTheAxis()
{
    QFETCH(int, axisState);
    QFETCH(int, rangeState);
    ProjectNodeAxes group(nullptr, Types::AxisDirection::Vertical, SourceType());
    const auto element = group.makeElement(QStringLiteral("1"), State(axisState));
    const ProjectNode *range = element->findNode(Ids::AxisRange, false);
    QCOMPARE(int(range->applyState()), rangeState);
    // 9 lies after the 6 of the axis and before the 10 of a plot, so the range is set on an
    // existing axis before plots are applied.
    QCOMPARE(range->applyOrder(), 9);
}

void TestElementNodes::newPlotElementDefaults()
{
    ProjectNodePlots group(nullptr);
    const auto element = group.createElement(State::NotYetAppliedDynamic);
    // Five zeros are the placeholder of a new plot. It is also a valid id for a real plot, which
    // readFileWithTwoPlaceholderCollisions covers.
    QCOMPARE(element->uniqueId(), QStringLiteral("0.0.0.0.0"));
    QCOMPARE(element->findNode(Ids::PlotVisible, false)->value().toBool(), true);
    QCOMPARE(element->findNode(Ids::PlotColor, false)->value().value<QColor>(), QColor(Qt::blue));
    for (const int id : {Ids::PlotHighlightFill, Ids::PlotHighlightLine, Ids::PlotHighlightSamples})
        QCOMPARE(element->findNode(id, false)->value().toBool(), false);

    PlotNodeProperties properties;
    // These three values are the opposite of the defaults checked above, so a property that is not
    // passed on shows up.
    properties.visible = false;
    properties.color = QColor(Qt::red);
    properties.highlightLine = true;
    const auto made = group.makeElement(QStringLiteral("1.0.-.0.3"), State::Applied, properties);
    QCOMPARE(made->findNode(Ids::PlotVisible, false)->value().toBool(), false);
    QCOMPARE(made->findNode(Ids::PlotColor, false)->value().value<QColor>(), QColor(Qt::red));
    QCOMPARE(made->findNode(Ids::PlotHighlightLine, false)->value().toBool(), true);
}

// The number 0xFFFFFFFF stands for time and is written as "-". The next lower value, 4294967294,
// is still written as a number, so only this one value is special.
void TestElementNodes::plotKeys_data()
{
    QTest::addColumn<QList<quint32>>("numbers");
    QTest::addColumn<QString>("key");

    QTest::newRow("zeros") << QList<quint32>{0, 0, 0, 0, 0} << "0.0.0.0.0";
    QTest::newRow("time against tag") << QList<quint32>{0, 3, 0xFFFFFFFFu, 3, 2} << "0.3.-.3.2";
    QTest::newRow("largest below the time index")
            << QList<quint32>{7, 1, 0xFFFFFFFEu, 2, 9} << "7.1.4294967294.2.9";
}

void TestElementNodes::plotKeys()
{
    QFETCH(QList<quint32>, numbers);
    QFETCH(QString, key);
    // The first number is the group id. The second and fourth are dataset indexes, which is how
    // uniqueIdFieldsNeedFiveNumbers reads them back.
    QCOMPARE(ProjectNodePlots::plotKey(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4]),
             key);
}

void TestElementNodes::readingAMarkerId_data()
{
    QTest::addColumn<MarkerIdIndices>("stored");
    QTest::addColumn<bool>("ok");

    // Names the six fields in their storage order. Only ht and vt, the tag fields, may be -1,
    // which then means time; group, dataset and marker must not be negative.
    const auto ids = [](int group, int hd, int ht, int vd, int vt, int marker) {
        return MarkerIdIndices{group, hd, ht, vd, vt, marker};
    };
    QTest::newRow("time against tag") << ids(1, 0, -1, 0, 3, 4) << true;
    QTest::newRow("tag against time") << ids(1, 0, 3, 0, -1, 4) << true;
    QTest::newRow("horizontal tag -2") << ids(1, 0, -2, 0, 3, 4) << false;
    QTest::newRow("vertical tag -2") << ids(1, 0, 3, 0, -2, 4) << false;
    QTest::newRow("group -1") << ids(-1, 0, 3, 0, 3, 4) << false;
    QTest::newRow("dataset -1") << ids(1, -1, 3, 0, 3, 4) << false;
    QTest::newRow("marker -1") << ids(1, 0, 3, 0, 3, -1) << false;
}

void TestElementNodes::readingAMarkerId()
{
    QFETCH(MarkerIdIndices, stored);
    QFETCH(bool, ok);
    ProjectNodeNoteMarker note(nullptr, QStringLiteral("3"), State::Applied);
    // Storing succeeds even for the bad rows. The fields are judged when they are read back.
    QVERIFY(note.setConnectedMarkerId(0, stored));
    // Filled with nines to show that a refused read leaves the caller's variable as it was.
    MarkerIdIndices read{9, 9, 9, 9, 9, 9};
    QCOMPARE(note.connectedMarkerId(0, read), ok);
    if (ok)
        QVERIFY(read == stored);
    else
        QVERIFY(read == (MarkerIdIndices{9, 9, 9, 9, 9, 9}));
    // A note marker has one connection only.
    QVERIFY(!note.setConnectedMarkerId(1, stored));
}

void TestElementNodes::markerIdGroupTexts()
{
    ProjectNodeConnectedMarkerId second(nullptr, 1);
    // Index 1 is the second connection. A delta marker has both 173 and 174 as children, a note
    // marker only 173.
    QCOMPARE(second.id(), 174);
    QCOMPARE(second.key(), QStringLiteral("connected-marker-id-1"));
    QCOMPARE(second.name(), QStringLiteral("Marker ID #1"));
    QCOMPARE(elementChildIds(second), (QList<int>{175, 176, 177, 178, 179, 180}));
    QCOMPARE(second.childAt(0)->key(), QStringLiteral("group-id"));
    QCOMPARE(second.childAt(5)->key(), QStringLiteral("marker-id"));
    // The user cannot edit these numbers; they are changed through setConnectedMarkerId and
    // through renumbering.
    for (int row = 0; row < second.childCount(); ++row)
        QVERIFY(second.childAt(row)->isReadOnly());
}

void TestElementNodes::deltaTypeNode()
{
    ProjectNodeDeltaMarker delta(nullptr, QStringLiteral("0"), State::Applied);
    auto *type = dynamic_cast<ProjectNodeEnumBase *>(delta.findNode(Ids::DeltaMarkerType, false));
    QVERIFY(type);
    QCOMPARE(type->value().toString(), QStringLiteral("Full"));
    // Being read-only does not block setValue: valueLimits sets "dxonly" on the node with id 183
    // of a delta marker and expects it to be accepted.
    QVERIFY(type->isReadOnly());
    // 7 is no delta type, and the label is then the word "error" instead of an empty text.
    QCOMPARE(type->enumLabel(QVariant(7)), QStringLiteral("error"));

    const auto noDefault = makeDeltaMarkerTypeNode(nullptr, Ids::DeltaMarkerType,
                                                   QVariant(QStringLiteral("sideways")), {});
    // The qualified call goes past any override to the default kept by ProjectNodeItem itself. An
    // unknown word such as "sideways" leaves that default invalid.
    QVERIFY(!noDefault->ProjectNodeItem::defaultValue().isValid());
    // Without a usable default the value is "DyOnly", not the "Full" that a delta marker starts
    // with.
    QCOMPARE(noDefault->value().toString(), QStringLiteral("DyOnly"));
}

void TestElementNodes::connectedMarkersRenumberTheirDatasets()
{
    // A note marker on dataset 2 follows it to index 1.
    ProjectNodeNoteMarker note(nullptr, QStringLiteral("0"), State::Applied);
    // The second and fourth numbers are the datasets, both 2 here. The third and fifth are tags,
    // and -1 stands for time.
    QVERIFY(note.setConnectedMarkerId(0, MarkerIdIndices{0, 2, 1, 2, -1, 5}));
    QVERIFY(note.referencesDatasetElsewhere(2));
    note.onDatasetIndexRemapped(2, 1);
    MarkerIdIndices read;
    QVERIFY(note.connectedMarkerId(0, read));
    // Only the two dataset fields went from 2 to 1; group, tags and marker are as before.
    QVERIFY(read == (MarkerIdIndices{0, 1, 1, 1, -1, 5}));
    QVERIFY(!note.referencesDatasetElsewhere(2));

    // A delta marker whose first connection does not use the old index still renumbers the
    // second.
    ProjectNodeDeltaMarker delta(nullptr, QStringLiteral("1"), State::Applied);
    // Uses datasets 0 and 0 but has a tag of 2, so a renumbering that compared the wrong field
    // would show up here.
    QVERIFY(delta.setConnectedMarkerId(0, MarkerIdIndices{0, 0, 1, 0, 2, 5}));
    QVERIFY(delta.setConnectedMarkerId(1, MarkerIdIndices{0, 0, 1, 2, 2, 6}));
    delta.onDatasetIndexRemapped(2, 1);
    QVERIFY(delta.connectedMarkerId(0, read));
    QVERIFY(read == (MarkerIdIndices{0, 0, 1, 0, 2, 5}));
    QVERIFY(delta.connectedMarkerId(1, read));
    // The vertical dataset went from 2 to 1 while the vertical tag next to it stayed 2.
    QVERIFY(read == (MarkerIdIndices{0, 0, 1, 1, 2, 6}));
    // Their unique ids are marker item ids, not dataset references.
    QVERIFY(!delta.referencesDataset(1));
}

void TestElementNodes::usesDatasetAnswersPerConnection()
{
    ProjectNodeDeltaMarker delta(nullptr, QStringLiteral("4"), State::Applied);
    // Connection 0 uses datasets 0 and 3, connection 1 uses dataset 1 on both axes.
    QVERIFY(delta.setConnectedMarkerId(0, MarkerIdIndices{0, 0, 0, 3, 0, 1}));
    QVERIFY(delta.setConnectedMarkerId(1, MarkerIdIndices{0, 1, 0, 1, 0, 2}));
    QVERIFY(delta.usesDataset(0, 3));
    QVERIFY(delta.usesDataset(0, 0));
    // Dataset 1 is used by the marker, but by its other connection, so the answer for connection 0
    // is no.
    QVERIFY(!delta.usesDataset(0, 1));
    QVERIFY(delta.usesDataset(1, 1));
    QVERIFY(!delta.usesDataset(1, 3));
    // This question covers both connections together, so dataset 1 counts although only the second
    // one uses it.
    QVERIFY(delta.referencesDatasetElsewhere(1));
    QVERIFY(!delta.referencesDatasetElsewhere(2));
}

void TestElementNodes::uniqueIdFieldsNeedFiveNumbers()
{
    ProjectNodePlots group(nullptr);
    quint32 first = 0;
    std::array<quint32, 4> others{};
    const auto plot = group.makeElement(QStringLiteral("2.1.-.0.4"), State::Applied, {});
    QVERIFY(plot->uniqueIdFields(first, others));
    QCOMPARE(first, 2u);
    // The "-" comes back as 0xFFFFFFFF, the reverse of what plotKey writes.
    QCOMPARE(others, (std::array<quint32, 4>{1, 0xFFFFFFFFu, 0, 4}));
    QVERIFY(plot->referencesDataset(1));
    // The dataset 0 is the fourth field of the id, so both axes are searched and not only the
    // first.
    QVERIFY(plot->referencesDataset(0));
    QVERIFY(!plot->referencesDataset(2)); // the group id is no dataset index
    // makeElement accepts an id of four parts; it is uniqueIdFields that refuses to take it apart.
    const auto four = group.makeElement(QStringLiteral("2.1.0.4"), State::Applied, {});
    QVERIFY(!four->uniqueIdFields(first, others));
}

void TestElementNodes::readFileWithTwoPlaceholderCollisions()
{
    // Two stored plots, the first of them with the key a new plot element starts with: both
    // are read back.
    ProjectNodePlots written(nullptr);
    // A new plot element starts as 0.0.0.0.0, so when the second plot is read, its placeholder
    // equals the id that the first one already holds. The order of the two keys matters, since it
    // is the later element that meets the clash.
    for (const char *key : {"0.0.0.0.0", "0.0.-.0.1"})
        QVERIFY(written.addChild(written.makeElement(QLatin1String(key), State::Applied, {})));
    XMLFile file(QStringLiteral("plots.zvp"));
    ProjectNodeErrorList errors;
    // Saving and loading go through the same XMLFile object, without a read call in between.
    QVERIFY(written.saveToXml(file, {}, errors));

    ProjectNodePlots read(nullptr);
    QVERIFY(read.loadFromXml(file, {}, errors));
    // The message may be evaluated even when the check passes, so front() is called only on a list
    // that has an entry.
    QVERIFY2(errors.empty(), qPrintable(errors.empty() ? QString() : errors.front()));
    QCOMPARE(read.childCount(), 2);
    // Looks up each id by itself, because a count of 2 alone would not show whether one plot had
    // kept the placeholder.
    QVERIFY(read.elementByUid(QStringLiteral("0.0.0.0.0")));
    QVERIFY(read.elementByUid(QStringLiteral("0.0.-.0.1")));
}

QTEST_GUILESS_MAIN(TestElementNodes)
#include "tst_elementnodes.moc"
