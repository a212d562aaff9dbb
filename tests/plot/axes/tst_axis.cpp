// The axis: labels and default names, lock text, selection, grid, sources.

#include "axisfixture.h"

#include "plot/axes/axismetatypes.h"
#include "plot/axes/axissource.h"
#include "plot/reader/producermetatypes.h"
#include "plot/types/nodeids.h"

#include <qcustomplot.h>

#include <QSignalSpy>
#include <QTest>

#include <array>
#include <vector>

using namespace Zv::Plot;
namespace NodeIds = Zv::Plot::Types::NodeIds;
using Types::AxisDirection;
using Types::AxisGridShowMode;

namespace {

// The added, removed and changed sets of each sourcesChanged of an axis.
struct SourceChanges
{
    // The context object is the receiver, so the connection ends with it as well as with the axis.
    // Each emission adds one entry of three sets, in the order added, removed, changed.
    explicit SourceChanges(Axis &axis)
    {
        QObject::connect(&axis, &Axis::sourcesChanged, &context,
                         [this](Axis &, const SourceIDSet &added, const SourceIDSet &removed,
                                const SourceIDSet &changed) {
                             calls.push_back({added, removed, changed});
                         });
    }
    int count() const { return int(calls.size()); }
    // Index 1 is the removed set. There must be at least one recorded call, so the tests compare
    // count() first.
    const SourceIDSet &lastRemoved() const { return calls.back()[1]; }
    std::vector<std::array<SourceIDSet, 3>> calls;
    QObject context; // disconnects the recorder when it goes first
};

} // namespace

class TestAxis : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerDataSetMetaTypes(); }

    void labelsTheAxis_data()
    {
        QTest::addColumn<bool>("time");
        QTest::addColumn<int>("direction");
        QTest::addColumn<unsigned>("id");
        QTest::addColumn<int>("sources");
        QTest::addColumn<QString>("countFormat");
        // A negative lock group means that the row sets none.
        QTest::addColumn<int>("lockGroup");
        QTest::addColumn<QString>("expected");
        const QString dflt = QStringLiteral("<default>");
        QTest::newRow("data, no source")
                << false << 1 << 2u << 0 << dflt << -1 << "Data Y-Axis #2 (0 Sources)";
        QTest::newRow("data, one source")
                << false << 1 << 2u << 1 << dflt << -1 << "Data Y-Axis #2 (1 Source)";
        QTest::newRow("data, two sources")
                << false << 1 << 2u << 2 << dflt << -1 << "Data Y-Axis #2 (2 Sources)";
        QTest::newRow("data, no count")
                << false << 1 << 2u << 1 << QString() << -1 << "Data Y-Axis #2";
        // The format is appended to the name: %n becomes the number of sources and %s the plural
        // ending, so two sources turn " [%n%s%n]" into " [2s2]".
        QTest::newRow("data, own count format")
                << false << 0 << 7u << 2 << " [%n%s%n]" << -1 << "Data X-Axis #7 [2s2]";
        QTest::newRow("time, horizontal")
                << true << 0 << 1u << 1 << dflt << -1 << "Time X-Axis #1 (1 Source)";
        // Groups are numbered from 0 but shown from 1, so group 0 reads "LOCK 1" and group 2 reads
        // "LOCK 3".
        QTest::newRow("lock group 0")
                << false << 1 << 2u << 0 << dflt << 0 << "[LOCK 1] Data Y-Axis #2 (0 Sources)";
        QTest::newRow("lock group 2")
                << true << 0 << 3u << 0 << dflt << 2 << "[LOCK 3] Time X-Axis #3 (0 Sources)";
    }

    void labelsTheAxis()
    {
        QFETCH(bool, time);
        QFETCH(int, direction);
        QFETCH(unsigned, id);
        QFETCH(int, sources);
        QFETCH(QString, countFormat);
        QFETCH(int, lockGroup);
        QFETCH(QString, expected);

        AxisSurface surface;
        // The marker text leaves the option alone. An empty string could not serve for that,
        // because an empty format is a case of its own: it drops the count from the label.
        if (countFormat != QLatin1String("<default>"))
            QVERIFY(surface.setOption(NodeIds::AxisSrcFmt, countFormat));
        AxisDataSet first({1000, 2000}, {1, 5}, {2, 7});
        AxisDataSet second({1000, 2000}, {1, 5});
        std::unique_ptr<Axis> axis;
        if (time)
            axis = surface.timeAxis(id, AxisDirection(direction));
        else
            axis = surface.dataAxis(id, AxisDirection(direction));
        for (int i = 0; i < sources; ++i) {
            // A time axis takes a dataset only once, so its second source has to come from the
            // second dataset. A data axis takes tags 0 and 1 of the first dataset instead.
            const UniqueSourceID source = time ? (i == 0 ? first.tag(0) : second.tag(0))
                                               : first.tag(Types::TagIdxType(i));
            QVERIFY(axis->addSource(source));
        }
        if (lockGroup >= 0)
            axis->setLockGroup(quint32(lockGroup));
        QCOMPARE(axis->impl()->label(), expected);
        QCOMPARE(axis->lockText().isEmpty(), lockGroup < 0);
    }

    void binaryAxesTakeTheBinaryName()
    {
        AxisSurface surface;
        // Tag 0 holds nothing but 0 and 1 and counts as binary. Tag 1 also holds a 2, so adding it
        // takes the binary name away again.
        AxisDataSet data({1000, 2000, 3000}, {0, 1, 1}, {0, 2, 1});
        auto axis = surface.dataAxis(4);
        QVERIFY(axis->addSource(data.tag(0)));
        QCOMPARE(axis->name(), QStringLiteral("Binary Y-Axis #4"));
        QVERIFY(axis->addSource(data.tag(1)));
        QCOMPARE(axis->name(), QStringLiteral("Data Y-Axis #4"));

        // Turning detection off relabels at once.
        auto binaryAxis = surface.dataAxis(5);
        // The same tag may be a source of two axes at once, so the first axis needs no change
        // here.
        QVERIFY(binaryAxis->addSource(data.tag(0)));
        QVERIFY(surface.setOption(NodeIds::DetectBinaryAxes, false));
        QCOMPARE(binaryAxis->name(), QStringLiteral("Data Y-Axis #5"));

        // A time axis is never binary.
        auto time = surface.timeAxis(1);
        QVERIFY(time->addSource(data.tag(0)));
        // Detection goes back on first; with it off the check below would say nothing about time
        // axes.
        QVERIFY(surface.setOption(NodeIds::DetectBinaryAxes, true));
        QVERIFY(!time->isBinary());
        QCOMPARE(time->name(), QStringLiteral("Time X-Axis #1"));
    }

    void nameFollowsTheDefaultOnlyWhileItIsTheDefault()
    {
        AxisSurface surface;
        auto axis = surface.dataAxis(2);
        // Collects the whole label, count included, each time the axis reports a new one.
        QStringList labels;
        connect(axis.get(), &Axis::axisLabelChanged, this,
                [&](Axis &, const QString &label) { labels << label; });

        axis->setName(QStringLiteral("Pressure"));
        QVERIFY(!axis->nameIsDefault());
        QCOMPARE(axis->impl()->label(), QStringLiteral("Pressure (0 Sources)"));
        // For a vertical axis with id 2 this format yields "Value Y2": %t gives the direction
        // letter and %i the id. The typed name stays, so no label change is reported here.
        QVERIFY(surface.setOption(NodeIds::DataAxisFmt, QStringLiteral("Value %t%i")));
        QCOMPARE(axis->name(), QStringLiteral("Pressure"));

        // A name typed equal to the default is the default again and follows it.
        axis->setName(QStringLiteral("Value Y2"));
        QVERIFY(axis->nameIsDefault());
        QVERIFY(surface.setOption(NodeIds::DataAxisFmt, QStringLiteral("V-%i")));
        QCOMPARE(axis->name(), QStringLiteral("V-2"));
        // The three changes are the name "Pressure", the name "Value Y2" and the new default
        // "V-2". The format change made while "Pressure" was set adds none.
        QCOMPARE(labels.count(), 3);
        QCOMPARE(labels.last(), QStringLiteral("V-2 (0 Sources)"));

        // Names are cut to 64 characters.
        axis->setName(QString(80, QLatin1Char('n')));
        // 80 characters went in, so 16 are dropped.
        QCOMPARE(axis->name().size(), 64);
    }

    void anySelectedPartSelectsTheWholeAxis()
    {
        AxisSurface surface;
        auto axis = surface.dataAxis();
        QList<bool> changes;
        connect(axis.get(), &Axis::selectedChanged, this,
                [&](Axis &, bool selected) { changes << selected; });
        const QCPAxis::SelectableParts all
                = QCPAxis::spAxis | QCPAxis::spTickLabels | QCPAxis::spAxisLabel;

        // The parts are set on the chart's own axis, as a click on the tick labels would do. The
        // axis must widen the one part to all three.
        axis->impl()->setSelectedParts(QCPAxis::spTickLabels);
        QVERIFY(axis->isSelected());
        QCOMPARE(axis->impl()->selectedParts(), all);

        // From all three parts one is taken away. The two that remain must not keep the axis
        // selected: losing a part deselects the whole, just as gaining one selects it.
        axis->impl()->setSelectedParts(QCPAxis::spAxis | QCPAxis::spAxisLabel);
        QVERIFY(!axis->isSelected());
        QCOMPARE(axis->impl()->selectedParts(), QCPAxis::SelectableParts(QCPAxis::spNone));

        axis->setSelected(true);
        QVERIFY(axis->isSelected());
        QCOMPARE(axis->impl()->selectedParts(), all);
        // One report for each of the three steps. The axis writes the parts back itself to
        // complete or clear them, and that must not be reported as a further change.
        QCOMPARE(changes, (QList<bool>{true, false, true}));
    }

    void gridFollowsModeSelectionAndRange_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("withData");
        QTest::addColumn<bool>("visible");
        const int whenSelected = int(AxisGridShowMode::ShowWhenSelected);
        const int always = int(AxisGridShowMode::ShowAlways);
        const int never = int(AxisGridShowMode::ShowNever);
        QTest::newRow("when selected, selected") << whenSelected << true << true << true;
        QTest::newRow("when selected, not selected") << whenSelected << false << true << false;
        // Without a source the axis has no range to draw lines for, so the grid stays hidden
        // although the axis is selected. The same holds below for the mode that shows it always.
        QTest::newRow("when selected, no range") << whenSelected << true << false << false;
        QTest::newRow("always") << always << false << true << true;
        QTest::newRow("always, no range") << always << false << false << false;
        QTest::newRow("never") << never << true << true << false;
    }

    void gridFollowsModeSelectionAndRange()
    {
        QFETCH(int, mode);
        QFETCH(bool, selected);
        QFETCH(bool, withData);
        QFETCH(bool, visible);
        AxisSurface surface;
        AxisDataSet data({1000, 2000}, {3, 40});
        auto axis = surface.dataAxis();
        if (withData)
            QVERIFY(axis->addSource(data.tag(0)));
        axis->setGridShowMode(AxisGridShowMode(mode));
        axis->setSelected(selected);
        QCOMPARE(axis->impl()->grid()->visible(), visible);
        // The sub grid has a visibility of its own in QCustomPlot and must go along with the main
        // grid.
        QCOMPARE(axis->impl()->grid()->subGridVisible(), visible);
    }

    void highlightOverAndUnderlinesTheLabel()
    {
        AxisSurface surface;
        auto axis = surface.dataAxis();
        // Kept from before the highlight, so that the last check compares the whole font and not
        // just the two line flags.
        const QFont plain = axis->impl()->labelFont();
        axis->setLabelHighlighted(true);
        QVERIFY(axis->impl()->labelFont().overline() && axis->impl()->labelFont().underline());
        // A selected axis draws its label with a separate font, which needs the highlight too.
        QVERIFY(axis->impl()->selectedLabelFont().underline());
        QVERIFY(!axis->impl()->tickLabelFont().underline());
        axis->setLabelHighlighted(false);
        QCOMPARE(axis->impl()->labelFont(), plain);
    }

    void addsEachSourceOnce()
    {
        AxisSurface surface;
        AxisDataSet data({1000, 2000}, {1, 5}, {2, 7}, {3, 9});
        auto time = surface.timeAxis();
        auto values = surface.dataAxis();
        SourceChanges added(*time);

        // The time axis holds the dataset's timestamps once, whichever tag names the dataset.
        QVERIFY(time->addSource(data.tag(1)));
        // A second tag of the same dataset leads to the same time source, so nothing is added and
        // false comes back. Naming the timestamps themselves makes no difference.
        QVERIFY(!time->addSource(data.tag(0)));
        QVERIFY(!time->addSource(data.tag(Types::timestampTagIdx)));
        QCOMPARE(time->sourceIds().size(), std::size_t(1));
        QVERIFY(time->sourceIds().begin()->isTimeSource());
        // The two refused calls must not emit a change either.
        QCOMPARE(added.count(), 1);

        // The data axis takes declared tags, each once.
        QVERIFY(values->addSource(data.tag(0)));
        QVERIFY(!values->addSource(data.tag(0)));
        // Three more refusals: the timestamps are no values for a data axis, tag 2 has values but
        // was never declared, and a default id names no source.
        QVERIFY(!values->addSource(data.tag(Types::timestampTagIdx)));
        QVERIFY(!values->addSource(data.tag(2)));
        QVERIFY(!values->addSource(UniqueSourceID()));
        QCOMPARE(values->sourceIds().size(), std::size_t(1));

        // A source of the wrong kind is refused by insertion too.
        QVERIFY(!values->insertSource(time->createSource(data.tag(0))));
        // A null source is refused like one of the wrong kind, with false as the answer.
        QVERIFY(!values->insertSource(nullptr));
    }

    void takeAndDeleteSources()
    {
        AxisSurface surface;
        // Held by pointer, so that the dataset can be deleted while the axis lives on.
        auto data
                = std::make_unique<AxisDataSet>(std::vector<quint64>{1000, 2000},
                                                std::vector<float>{1, 5}, std::vector<float>{2, 7});
        auto axis = surface.dataAxis(2);
        QVERIFY(axis->addSource(data->tag(0)));
        QVERIFY(axis->addSource(data->tag(1)));
        SourceChanges changes(*axis);

        // Taking a source that the axis does not have gives null and emits nothing.
        QVERIFY(!axis->takeSource(data->tag(2)));
        QCOMPARE(changes.count(), 0);
        std::unique_ptr<AxisSource> taken = axis->takeSource(data->tag(1));
        QVERIFY(taken);
        QCOMPARE(taken->id(), data->tag(1));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.lastRemoved(), SourceIDSet{data->tag(1)});
        QCOMPARE(axis->impl()->label(), QStringLiteral("Data Y-Axis #2 (1 Source)"));
        // The caller owns the taken source now and lets it go before the dataset it came from is
        // deleted.
        taken.reset();

        // Deleting the dataset removes its sources from the axis.
        const UniqueSourceID remaining = data->tag(0);
        emit data->dataSet.aboutToBeDeleted(); // as the dataset list does before deleting
        data.reset();
        // The second change comes from the deletion; the first was the taking above. It names tag
        // 0 alone, since tag 1 had already left.
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.lastRemoved(), SourceIDSet{remaining});
        QVERIFY(axis->sourceIds().empty());
        // With the last source gone both ranges become invalid; the old values must not linger.
        QVERIFY(!axis->dataRange().valid);
        QVERIFY(!axis->visibleRange().valid);
    }

    // A dataset that goes takes all its sources off the axis in one change; another dataset's
    // source stays.
    void deletedDatasetLeavesInOneChange()
    {
        AxisSurface surface;
        auto data
                = std::make_unique<AxisDataSet>(std::vector<quint64>{1000, 2000},
                                                std::vector<float>{1, 5}, std::vector<float>{2, 7});
        AxisDataSet other({1000, 2000}, {3, 4}, {6, 8});
        auto axis = surface.dataAxis();
        // The other dataset's source is added between the two that will go, so the removal has to
        // pick by dataset.
        QVERIFY(axis->addSource(data->tag(0)));
        QVERIFY(axis->addSource(other.tag(0)));
        QVERIFY(axis->addSource(data->tag(1)));
        SourceChanges changes(*axis);

        // The ids are formed while the dataset still exists; afterwards they serve for comparison
        // only.
        const SourceIDSet going{data->tag(0), data->tag(1)};
        emit data->dataSet.aboutToBeDeleted(); // as the dataset list does before deleting
        data.reset();
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.lastRemoved(), going);
        QCOMPARE(axis->sourceIds(), SourceIDSet{other.tag(0)});
        // The range shrinks to what is left. The values on the axis ran from 1 to 7, and the
        // remaining tag holds just 3 and 4.
        QVERIFY(axis->dataRange() == Range(3.0, 4.0));
    }

    void destructionReportsTheRemovedSources()
    {
        AxisSurface surface;
        AxisDataSet data({1000, 2000}, {1, 5}, {2, 7});
        auto axis = surface.dataAxis();
        QVERIFY(axis->addSource(data.tag(0)));
        QVERIFY(axis->addSource(data.tag(1)));
        // Recording starts after the sources were added, so the single change counted below is the
        // one sent during destruction.
        SourceChanges changes(*axis);
        QSignalSpy deleting(axis.get(), &Axis::aboutToBeDeleted);
        // The plot brings axes of its own, so the test compares with a count taken beforehand and
        // not with a fixed number.
        const int axesBefore = surface.plot.axisRect()->axes().size();
        axis.reset();
        QCOMPARE(deleting.count(), 1);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.lastRemoved(), (SourceIDSet{data.tag(0), data.tag(1)}));
        // The axis takes its QCPAxis out of the axis rect when it is destroyed; otherwise the plot
        // would go on laying out and drawing it.
        QCOMPARE(surface.plot.axisRect()->axes().size(), axesBefore - 1);
    }

    void zoomAndDragListsHoldTheAxisWhenEnabled()
    {
        AxisSurface surface;
        auto axis = surface.dataAxis();
        axis->setRangeZoomEnabled(true);
        axis->setRangeDragEnabled(true);
        QVERIFY(axis->isRangeZoomEnabled());
        QVERIFY(axis->isRangeDragEnabled());
        // The fixture's data axis is vertical by default, so it has to appear in the vertical
        // list.
        QVERIFY(surface.plot.axisRect()->rangeZoomAxes(Qt::Vertical).contains(axis->impl()));
        axis->setRangeZoomEnabled(false);
        QVERIFY(!axis->isRangeZoomEnabled());
        // Zoom and drag are separate switches: turning one off leaves the other as it was.
        QVERIFY(axis->isRangeDragEnabled());
    }
};

QTEST_MAIN(TestAxis)
#include "tst_axis.moc"
