// Duplicating and moving plots and sources between axes: the status codes and texts of refused
// requests (which change nothing), what duplicates and moves leave on the plot, and the request
// slots with the boxes they show.

#include "axisdirections.h"
#include "requestfixture.h"
#include "sampletimes.h"

#include "plot/data/source.h"
#include "plot/plot/operationerrors.h"
#include "plot/plot/plottable.h"

#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

#include <vector>

using namespace Zv::Plot;
using Types::AxisDirection;
using Types::AxisID;
using Types::PlotRequestKind;
using Types::PlottableGroupID;

namespace {

// Goes through the same displayName() that Source offers, so an expected text follows the real
// name of a source instead of repeating it as a literal.
QString nameOf(const UniqueSourceID &source)
{
    return Source{source.dataSet, source.tag}.displayName();
}

// A dataset of three declared tags "A", "B" and "C" holding the same values, so that they match
// one data axis.
struct ThreeTagDataSet
{
    ThreeTagDataSet()
        : dataSet(nullptr, 1, Types::TagProduceInfo("/data/three.csv", 1), &statistics)
    {
        // The tags must be declared before rows are added for them. Their indices 0 to 2 are what
        // tag() takes and what the letters "A" to "C" in the tests stand for.
        dataSet.addTagInfo({TagInfo(0, QStringLiteral("A")), TagInfo(1, QStringLiteral("B")),
                            TagInfo(2, QStringLiteral("C"))});
        QVector<TagData> rows;
        // One row for each tag at each time, with the time in thousandths as its value: a time of
        // 2000 gives 2.0 for A, B and C alike. Equal values are what let the three plots share V0.
        for (const quint64 time : times)
            for (quint32 tag = 0; tag < 3; ++tag)
                rows.append(TagData(time, tag, float(time) / 1000.0f));
        dataSet.addTagData(rows);
    }

    // The index is not checked against the declared tags. tag(5) still gives an id, one that no
    // plot carries, and the row with a missing plot after held ones relies on that.
    UniqueSourceID tag(quint32 index) { return UniqueSourceID(&dataSet, index); }
    UniqueSourceID time() { return UniqueSourceID(&dataSet, Types::timestampsTagIndex); }

    // Declared before dataSet because the dataset's constructor is given its address. In this
    // order it is built first and destroyed last.
    TagStorageStatistics statistics;
    DefaultTagDataSetImpl dataSet;
};

// Tags A, B and C plotted on the time axis H0 and the data axis V0, in group 0; further empty
// axes on request.
struct Arrangement
{
    Arrangement()
    {
        // The errors of this first request are not looked at here. A test that depends on the
        // starting layout sees it through plotCount() or verticalPlaces().
        Plot::ErrorList errors;
        f.plot->plotSources(PlotRequestKind::PlotOnMatchingAxes,
                            {data.tag(0), data.tag(1), data.tag(2)}, {}, {}, errors);
    }

    // Gives back what the plot finds under the id after adding, not the result of addAxis, so the
    // caller gets the axis as the plot holds it. The new axis has no source and belongs to no
    // group yet.
    Axis *add(AxisDirection direction, unsigned id, const SourceType &type)
    {
        f.plot->addAxis(AxisID(id), type, direction);
        return f.plot->findAxis(AxisID(id), direction);
    }
    Axis *axis(AxisDirection direction, unsigned id) const
    {
        return f.plot->findAxis(AxisID(id), direction);
    }
    // Names the plot by its place before any request: group 0, with the time stamps as X and the
    // tag as Y. After a move the same plottable id sits in another group, so this selection no
    // longer finds it.
    PlottableSelection plot(quint32 tag)
    {
        PlottableSelection selection;
        selection[PlottableGroupID(0)].insert(Types::PlottableID(data.time(), data.tag(tag)));
        return selection;
    }
    // Each tag with the vertical axes that hold it, as "A:0 B:0 C:0".
    QString verticalPlaces() const
    {
        // Asks the axes for their sources rather than the groups for their plots, so a source
        // added to an axis without a plot shows up too. With A on V0 and V1 the first entry is
        // "A:0,1"; a tag on no vertical axis leaves nothing after its colon.
        QStringList places;
        const char *names[] = {"A", "B", "C"};
        for (quint32 tag = 0; tag < 3; ++tag) {
            QStringList ids;
            // The cast is needed because this method is const while UniqueSourceID is built from a
            // non-const dataset pointer. The id serves only for the lookup.
            for (const auto &[id, axis] : f.plot->axes().at(V))
                if (axis->hasSource(UniqueSourceID(const_cast<DefaultTagDataSetImpl *>(&data.dataSet),
                                                   tag)))
                    ids << QString::number(id.value());
            places << QLatin1String(names[tag]) + QLatin1Char(':') + ids.join(QLatin1Char(','));
        }
        return places.join(QLatin1Char(' '));
    }
    // Counts by group, so one plottable id held in two groups counts twice. That is how copies of
    // a plot on other axes become visible: three plots and two copies of A give 5.
    std::size_t plotCount() const
    {
        std::size_t count = 0;
        for (const auto &entry : f.plot->uniquePlots())
            count += entry.second.size();
        return count;
    }

    // The order of these two matters: members are destroyed in reverse, so the plot in the fixture
    // goes before the dataset its sources point to. The constructor body also needs both to exist.
    ThreeTagDataSet data;
    RequestPlotFixture f;
};

// Turns pairs into a selection by direction: {{H, 1}, {H, 2}, {V, 1}} gives two ids under H and
// one under V. Nothing checks that the axes exist, which lets rows name missing ones such as V9.
AxisSelection axes(std::initializer_list<std::pair<AxisDirection, unsigned>> list)
{
    AxisSelection selection;
    for (const auto &[direction, id] : list)
        selection[direction].insert(AxisID(id));
    return selection;
}

// Records the boxes the plot shows instead of showing them.
struct BoxRecorder
{
    // The lambda keeps a pointer to this recorder, so the recorder has to stay where it was built
    // for as long as the presenter is set.
    BoxRecorder()
    {
        setOperationErrorsPresenter([this](QMessageBox &box) {
            // The window title and the detailed text are joined to one line for each box. The
            // single error lines are in the detailed text, and the order of the list is the order
            // in which the boxes came.
            boxes << box.windowTitle() + QStringLiteral(": ") + box.detailedText();
        });
    }
    // Taking the presenter away here also covers a test that ends early: a failing QCOMPARE
    // returns from the test function, and the destructor still runs before boxes is gone.
    ~BoxRecorder() { setOperationErrorsPresenter({}); }
    QStringList boxes;
};

// Which plots a row asks to move. The selection starts with plot A for each value; the others add
// to it, so MissingPlot, for example, names a held plot and one in a group that does not exist.
enum class Target { PlotA, PlotsAB, MissingPlot, PlotsAC, MissingBeforeHeldPlots, MissingAfterHeldPlots };

} // namespace

// QTest columns store their values as meta types, so the enum has to be declared as one before
// addColumn and QFETCH can use it. The macro must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Target)

class TestPlotRearrange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerPlotWidgetMetaTypes(); }
    void refusedPlotMovesChangeNothing_data();
    void refusedPlotMovesChangeNothing();
    void duplicateGivesEveryPairOfNewAxesAPlot();
    void moveKeepsColourAndShapeAndRemovesTheOriginal();
    void oneDestinationEachTakesTheAxesInTurn();
    void sourceAssignments_data();
    void sourceAssignments();
    void sharedSourceIsAddedButNotUnassigned();
    void commonSourceTypeOfSelections();
    void requestSlotsShowTheirFailures();
};

// The rows pair a request with the status it returns: 0 for possible, 1 for a plot that is not
// there, 4 for axes that do not fit or do not exist, 5 when nothing new is named. Only rows that
// leave the plot as it was belong here, since the test compares it before and after.
void TestPlotRearrange::refusedPlotMovesChangeNothing_data()
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<AxisSelection>("destinations");
    QTest::addColumn<bool>("checkOnly");
    QTest::addColumn<uint>("status");
    QTest::addColumn<QString>("text");
    // H1 is a data axis (horizontal), H2 a time axis, V1 a data axis.
    QTest::newRow("onto its own axes") << Target::PlotA << axes({{H, 0}, {V, 0}}) << false << 5u
                                       << "No (new) destinations.";
    // Plots A and B both have time as X and neither fits H1, yet the test expects a single text:
    // the request stops at the first problem instead of listing one for each plot.
    QTest::newRow("time plot onto a data axis, first problem only")
            << Target::PlotsAB << axes({{H, 1}}) << false << 4u << "Incompatible Axes";
    // V9 was never added. A missing destination gets the same status and text as one of the wrong
    // type, so callers cannot tell the two apart from the result.
    QTest::newRow("destination that does not exist")
            << Target::PlotA << axes({{V, 9}}) << false << 4u << "Incompatible Axes";
    QTest::newRow("plot that does not exist")
            << Target::MissingPlot << axes({{V, 1}}) << false << 1u << "Unknown fatal error.";
    // The plots could go to H2 and V1, so the status is 0, but checkOnly keeps them where they
    // are. This is the row that shows a successful check has no effect.
    QTest::newRow("check of a valid move") << Target::PlotsAB << axes({{H, 2}, {V, 1}}) << true
                                           << 0u << "";
    QTest::newRow("check of a refused move")
            << Target::PlotA << axes({{H, 0}}) << true << 5u << "No (new) destinations.";
    QTest::newRow("check onto destinations of two source types")
            << Target::PlotA << axes({{H, 1}, {H, 2}}) << true << 4u << "Incompatible Axes";
    // H0 alone gives status 5, as the row for the refused check shows. Adding H2, a time axis like
    // H0, leaves one new destination, and that is enough for status 0.
    QTest::newRow("check onto its own axis and a new one of its type")
            << Target::PlotA << axes({{H, 0}, {H, 2}}) << true << 0u << "";
    // The missing H9 decides the result although H0 exists. The plot's own axis is not skipped in
    // a way that would leave "no new destinations", so the status is 4 and not 5.
    QTest::newRow("check onto its own axis and a missing one")
            << Target::PlotA << axes({{H, 0}, {H, 9}}) << true << 4u << "Incompatible Axes";
    // The group's plots are found in their order, passing those not named.
    QTest::newRow("check of plots with one of the group's between them")
            << Target::PlotsAC << axes({{V, 1}}) << true << 0u << "";
    QTest::newRow("check of a plot the group does not hold, before held ones")
            << Target::MissingBeforeHeldPlots << axes({{V, 1}}) << true << 1u
            << "Unknown fatal error.";
    QTest::newRow("check of a plot the group does not hold, after held ones")
            << Target::MissingAfterHeldPlots << axes({{V, 1}}) << true << 1u
            << "Unknown fatal error.";
}

void TestPlotRearrange::refusedPlotMovesChangeNothing()
{
    QFETCH(Target, target);
    QFETCH(AxisSelection, destinations);
    QFETCH(bool, checkOnly);
    QFETCH(uint, status);
    QFETCH(QString, text);
    Arrangement a;
    a.add(H, 1, SourceType::tagValues());
    a.add(H, 2, SourceType::time());
    a.add(V, 1, SourceType::tagValues());
    // The selection begins with plot A, and the conditions below add to it according to the
    // target. Their order does not matter, as each only inserts.
    PlottableSelection plots = a.plot(0);
    if (target == Target::PlotsAB)
        plots[PlottableGroupID(0)].insert(Types::PlottableID(a.data.time(), a.data.tag(1)));
    // Tag B is plotted, but in group 0. Looking for it in group 4 makes the plot missing because
    // of its group, not because of its sources.
    if (target == Target::MissingPlot)
        plots[PlottableGroupID(4)].insert(Types::PlottableID(a.data.time(), a.data.tag(1)));
    // The remaining three targets get plot C beside plot A. B is left out on purpose: the search
    // through group 0 must pass it to get from A to C.
    if (target != Target::PlotA && target != Target::PlotsAB && target != Target::MissingPlot)
        plots[PlottableGroupID(0)].insert(Types::PlottableID(a.data.time(), a.data.tag(2)));
    // Tag A over tag B sorts before the time plots, a time plot of tag 5 after them.
    if (target == Target::MissingBeforeHeldPlots)
        plots[PlottableGroupID(0)].insert(Types::PlottableID(a.data.tag(0), a.data.tag(1)));
    if (target == Target::MissingAfterHeldPlots)
        plots[PlottableGroupID(0)].insert(Types::PlottableID(a.data.time(), a.data.tag(5)));
    // Both pictures are taken after the extra axes were added and before the request, so a
    // difference found later can come only from the request.
    const PlottableSelection before = a.f.plot->uniquePlots();
    const QString placesBefore = a.verticalPlaces();

    Plot::ErrorList errors;
    Plot::DuplicateOrMoveOptions options;
    options.checkOnly = checkOnly;
    QCOMPARE(a.f.plot->duplicateOrMovePlottables(plots, destinations, options, errors),
             quint32(status));
    // An empty text in the row means an empty list, not a list with one empty line. Otherwise
    // exactly one line is expected, so a second problem reported for the same request would fail
    // here.
    QCOMPARE(errors, text.isEmpty() ? Plot::ErrorList() : Plot::ErrorList({text}));
    QVERIFY(a.f.plot->uniquePlots() == before);
    // Compared beside the plots because a request could leave them alone and still have put a
    // source on a destination axis before it was refused.
    QCOMPARE(a.verticalPlaces(), placesBefore);
}

void TestPlotRearrange::duplicateGivesEveryPairOfNewAxesAPlot()
{
    Arrangement a;
    a.add(H, 1, SourceType::time());
    a.add(H, 2, SourceType::time());
    a.add(V, 1, SourceType::tagValues());
    const Plottable *original = a.f.plot->findPlottable(
            PlottableGroupID(0), Types::PlottableID(a.data.time(), a.data.tag(0)));
    QVERIFY(original);
    // Kept as a value, since comparing the plot's colour with itself after the request would prove
    // nothing.
    const QColor originalColor = original->color();

    Plot::ErrorList errors;
    Plot::DuplicateOrMoveOptions options;
    options.duplicate = true;
    QCOMPARE(a.f.plot->duplicateOrMovePlottables(a.plot(0), axes({{H, 1}, {H, 2}, {V, 1}}),
                                                 options, errors),
             quint32(0));
    QVERIFY(errors.empty());
    // The destinations give two horizontal axes times one vertical axis, so plot A gets 2 copies:
    // 3 + 2 = 5. A copy on H1 or H2 with V0 would raise the count, which shows that old and new
    // axes are not mixed.
    QCOMPARE(a.plotCount(), std::size_t(5));
    QCOMPARE(a.verticalPlaces(), QStringLiteral("A:0,1 B:0 C:0"));
    // The copied plot stays as it was; each copy takes a colour of its own.
    QCOMPARE(a.f.plot->findPlottable(PlottableGroupID(0),
                                     Types::PlottableID(a.data.time(), a.data.tag(0))),
             original);
    QCOMPARE(original->color(), originalColor);
    // Collects the colours of the three first plots and the two copies by their RGBA value. Two
    // plots with the same colour would fall together and leave fewer than 5 entries.
    std::set<QRgb> colors;
    for (const auto &[group, ids] : a.f.plot->uniquePlots())
        for (const Types::PlottableID &id : ids)
            colors.insert(a.f.plot->findPlottable(group, id)->color().rgba());
    QCOMPARE(colors.size(), std::size_t(5));
    // Looks for a group on exactly this pair of axes, compared by pointer, that holds one plot.
    // Both pairs are needed: the total of 5 would also fit two copies on one pair.
    for (const unsigned h : {1u, 2u}) {
        bool found = false;
        for (const auto &entry : a.f.plot->groups())
            found = found
                    || (entry.second->horizontalAxis() == a.axis(H, h)
                        && entry.second->verticalAxis() == a.axis(V, 1)
                        && entry.second->plottables().size() == 1);
        QVERIFY2(found, qPrintable(QStringLiteral("H%1 with V1").arg(h)));
    }
}

void TestPlotRearrange::moveKeepsColourAndShapeAndRemovesTheOriginal()
{
    Arrangement a;
    a.add(V, 1, SourceType::tagValues());
    const Plottable *original = a.f.plot->findPlottable(
            PlottableGroupID(0), Types::PlottableID(a.data.time(), a.data.tag(1)));
    // Colour and shape are copied before the move because the original plot is removed by it. The
    // pointer must not be used after the request.
    const QColor color = original->color();
    const int shape = original->scatterShape();

    Plot::ErrorList errors;
    // Default options mean a move, not a copy. Only V1 is named, so no horizontal destination is
    // given for the plot.
    QCOMPARE(a.f.plot->duplicateOrMovePlottables(a.plot(1), axes({{V, 1}}), {}, errors),
             quint32(0));
    QVERIFY(errors.empty());
    // B has left V0 as well as arrived on V1. The count below stays at 3, since one plot was made
    // and one removed.
    QCOMPARE(a.verticalPlaces(), QStringLiteral("A:0 B:1 C:0"));
    QCOMPARE(a.plotCount(), std::size_t(3));
    // The move puts the plot in a group other than 0, whose id the test does not assume. The group
    // is therefore found by its vertical axis, and the plot in it by the same pair of sources as
    // before.
    const PlottableGroup *group = nullptr;
    for (const auto &entry : a.f.plot->groups())
        if (entry.second->verticalAxis() == a.axis(V, 1))
            group = entry.second;
    QVERIFY(group);
    const Plottable *moved
            = group->findPlottable(Types::PlottableID(a.data.time(), a.data.tag(1)));
    QVERIFY(moved);
    QCOMPARE(moved->color(), color);
    QCOMPARE(moved->scatterShape(), shape);
}

void TestPlotRearrange::oneDestinationEachTakesTheAxesInTurn()
{
    Arrangement a;
    a.add(V, 1, SourceType::tagValues());
    a.add(V, 2, SourceType::tagValues());
    // Takes the plots of A, B and C as they are at the start. This is a copy, so the request can
    // change the plot's own groups without touching the selection it works from.
    PlottableSelection all = a.f.plot->uniquePlots();
    QCOMPARE(a.plotCount(), std::size_t(3));

    Plot::ErrorList errors;
    Plot::DuplicateOrMoveOptions options;
    // Without this option each plot would go to both destinations. With it the axes are dealt out
    // in plot order and start over when used up: A to V1, B to V2, C to V1 again.
    options.oneDestinationEach = true;
    options.rescaleDestinations = true;
    QCOMPARE(a.f.plot->duplicateOrMovePlottables(all, axes({{V, 1}, {V, 2}}), options, errors),
             quint32(0));
    QVERIFY(errors.empty());
    QCOMPARE(a.verticalPlaces(), QStringLiteral("A:1 B:2 C:1"));
    // The destinations were scaled to the data of the moved plots (values 1 to 4).
    for (const unsigned id : {1u, 2u}) {
        // Checked as an enclosing range and not for equality, so a margin around the data is
        // allowed. V1 has to cover A and C, V2 only B, and all three hold the same values.
        const Range visible = a.axis(V, id)->visibleRange();
        QVERIFY(visible.valid);
        QVERIFY2(visible.lower <= 1.0 && visible.upper >= 4.0,
                 qPrintable(QStringLiteral("%1 %2").arg(visible.lower).arg(visible.upper)));
    }
}

void TestPlotRearrange::sourceAssignments_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<AxisSelection>("destinations");
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<bool>("checkOnly");
    QTest::addColumn<int>("status");
    // The lines carry %A and %B in place of display names, because a data function runs before the
    // test has built its dataset. The test fills them in later.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("places");
    // request: the tags moved, each from V0; "B@1" is tag B from V1 (where the setup put it).
    // The setup puts tag B on V1 as well; H1 is a time axis; V5 does not exist.
    const QString b = QStringLiteral("%B");
    // Both sources start on V0. B cannot be added to V1 again, so it stays in both places and
    // gives the status 3, while A is moved all the same. A status other than 0 therefore does not
    // mean that nothing happened.
    QTest::newRow("move A and B, B already there: A still moves")
            << "A B" << axes({{V, 1}}) << false << false << 3
            << QStringList{"Source already in Destination: Source: %B, Dest: Vertical, Axis: 1"}
            << "A:1 B:0,1 C:0";
    QTest::newRow("add A: it stays on its axis") << "A" << axes({{V, 1}}) << true << false << 0
                                                 << QStringList{} << "A:0,1 B:0,1 C:0";
    QTest::newRow("tag onto a time axis")
            << "A" << axes({{H, 1}}) << false << false << 4
            << QStringList{"Source incompatible with destination: Source: %A, Dest: Horizontal, "
                           "Axis: 1"}
            << "A:0 B:0,1 C:0";
    // V5 is reported, yet A moves to V1 and leaves V0. Here too the status tells of the problem
    // and the places tell what was done.
    QTest::newRow("missing destination, then a valid one")
            << "A" << axes({{V, 1}, {V, 5}}) << false << false << 1
            << QStringList{"Invalid Destination Axis: Vertical, Axis: 5"} << "A:1 B:0,1 C:0";
    QTest::newRow("missing source axis") << "C@7" << axes({{V, 1}}) << false << false << 1
                                         << QStringList{"Invalid Source Axis: Vertical, Axis: 7"}
                                         << "A:0 B:0,1 C:0";
    // Two things are wrong: A does not fit the time axis H1, and V7 does not exist as a source
    // axis. The check reports only the first, so the status is 4 and there is one line.
    QTest::newRow("check stops at the first problem")
            << "A C@7" << axes({{H, 1}}) << false << true << 4
            << QStringList{"Source incompatible with destination: Source: %A, Dest: Horizontal, "
                           "Axis: 1"}
            << "A:0 B:0,1 C:0";
    QTest::newRow("check of a valid move") << "A" << axes({{V, 1}}) << false << true << 0
                                           << QStringList{} << "A:0 B:0,1 C:0";
}

void TestPlotRearrange::sourceAssignments()
{
    QFETCH(QString, request);
    QFETCH(AxisSelection, destinations);
    QFETCH(bool, duplicate);
    QFETCH(bool, checkOnly);
    QFETCH(int, status);
    QFETCH(QStringList, lines);
    QFETCH(QString, places);
    Arrangement a;
    a.add(H, 1, SourceType::time());
    // Puts B on V1 as a source only, without a plot there. That is why the expected places start
    // from "B:0,1".
    QVERIFY(a.add(V, 1, SourceType::tagValues())->addSource(a.data.tag(1)));

    SourceAxisSelection sources;
    // Reads one letter and an optional axis id: "C@7" gives 'C' - 'A' = 2 as the tag and, from the
    // third character on, 7 as the axis; "A" alone gives tag 0 from axis 0. The source axes are
    // all vertical.
    for (const QString &item : request.split(QLatin1Char(' '))) {
        const quint32 tag = quint32(item.at(0).unicode() - 'A');
        const unsigned from = item.contains(QLatin1Char('@')) ? item.mid(2).toUInt() : 0;
        sources[a.data.tag(tag)][V].insert(AxisID(from));
    }
    Plot::DuplicateOrMoveOptions options;
    options.duplicate = duplicate;
    options.checkOnly = checkOnly;
    Plot::ErrorList errors;
    QCOMPARE(a.f.plot->assignSources(sources, destinations, options, errors), status);
    QStringList expected;
    // Each line is taken by value because replace() edits it in place. A line without a
    // placeholder passes through unchanged.
    for (QString line : lines)
        expected << line.replace(QStringLiteral("%A"), nameOf(a.data.tag(0)))
                            .replace(QStringLiteral("%B"), nameOf(a.data.tag(1)));
    QCOMPARE(QStringList(errors.begin(), errors.end()), expected);
    QCOMPARE(a.verticalPlaces(), places);
}

void TestPlotRearrange::sharedSourceIsAddedButNotUnassigned()
{
    Arrangement a;
    a.add(H, 1, SourceType::time());
    SourceAxisSelection sources;
    sources[a.data.time()][H].insert(AxisID(0));
    Plot::ErrorList errors;
    // The request is a move, but the three plots still use the time stamps on H0. The source is
    // added to H1 and kept on H0, and status 7 reports the half that could not be done.
    QCOMPARE(a.f.plot->assignSources(sources, axes({{H, 1}}), {}, errors), 7);
    QCOMPARE(QStringList(errors.begin(), errors.end()),
             QStringList{QStringLiteral("Source can not be unassigned. It may be in use by other "
                                        "plots: Source:")
                         + nameOf(a.data.time()) + QStringLiteral(", Axis: Horizontal, ID:0")});
    QVERIFY(a.axis(H, 1)->hasSource(a.data.time()));
    QVERIFY(a.axis(H, 0)->hasSource(a.data.time()));
    QCOMPARE(a.plotCount(), std::size_t(3));
}

void TestPlotRearrange::commonSourceTypeOfSelections()
{
    Arrangement a;
    a.add(H, 1, SourceType::tagValues());
    const Plot &plot = *a.f.plot;
    // An empty selection counts as having a common type, so a caller that needs at least one axis
    // has to ask for that separately.
    QVERIFY(plot.commonSourceType({}));
    QVERIFY(plot.commonSourceType(axes({{V, 0}})));
    QVERIFY(!plot.commonSourceType(axes({{H, 0}, {H, 1}})));
    // A data axis of either direction shares its type with another.
    QVERIFY(plot.commonSourceType(axes({{H, 1}, {V, 0}})));
    // V0 alone passes above, so it is the missing V3 that makes this fail: an axis that does not
    // exist is not passed over.
    QVERIFY(!plot.commonSourceType(axes({{V, 0}, {V, 3}})));
}

void TestPlotRearrange::requestSlotsShowTheirFailures()
{
    Arrangement a;
    a.add(V, 1, SourceType::tagValues());
    // Has to be in place before the first request. The test looks at no result of the slots
    // themselves, so the recorded boxes are how it learns of their failures.
    BoxRecorder recorder;

    // Adding a source that sits on the axis already.
    a.f.plot->onAddSourceRequest({a.data.tag(0)}, axes({{V, 0}}));
    // Adding to an axis that does not exist.
    a.f.plot->onAddSourceRequest({a.data.tag(0)}, axes({{V, 8}}));
    // Adding what fits: no box.
    a.f.plot->onAddSourceRequest({a.data.tag(0)}, axes({{V, 1}}));
    QVERIFY(a.axis(V, 1)->hasSource(a.data.tag(0)));
    // A plot dropped back onto its own axes.
    a.f.plot->onAddOrMovePlottableRequest(a.plot(2), axes({{V, 0}}), false);
    // A source moved onto an axis that holds it.
    SourceAxisSelection sources;
    // Tag C is named with V0 as its source axis and V0 is also the destination, so the request has
    // nowhere new to put it.
    sources[a.data.tag(2)][V].insert(AxisID(0));
    a.f.plot->onAddOrMoveSourceRequest(sources, axes({{V, 0}}), false);
    // An axis of a group assigned to the group again.
    a.f.plot->onAssignAxisToGroupRequest(axes({{V, 0}}), {PlottableGroupID(0)});

    const QString title = QStringLiteral("Operation Failed: ");
    // Six requests were made and five boxes are expected, in the order of the requests. Comparing
    // the whole list also proves that the one that fits, adding A to V1, showed none.
    QCOMPARE(recorder.boxes,
             QStringList({title + "A source has already been assigned to a selected axis.",
                          title + "Unable to add selected sources to selected axes.",
                          title + "No (new) destinations.",
                          title + "Source already in Destination: Source: "
                                  + nameOf(a.data.tag(2)) + ", Dest: Vertical, Axis: 0",
                          title + "Axis assignment failed."}));
}

// The test class is declared in a source file and not in a header, so the output of moc has to be
// included after it for its Q_OBJECT parts to be built.
QTEST_MAIN(TestPlotRearrange)
#include "tst_plotrearrange.moc"
