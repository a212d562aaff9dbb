// The automatic plot after a load, in-process over the real settings tree and System of a
// started GUI context: which tags the auto-plot settings pick and the warning for those they
// miss, when it is triggered, nothing while a project is applied, and plotting tags by index
// skipping what is not there. The plot command is replaced by a recorder.

#include "datafileroadprogram.h"

#include "plot/data/tagdataset.h"
#include "plot/dataview/datasetsdisplay.h"
#include "plot/dataview/dataview.h"
#include "plot/tables/datasetstable.h"
#include "plot/types/nodeids.h"

#include <QTemporaryDir>
#include <QVariantList>
#include <QtTest>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;
using DataFileRoadTesting::Program;
using DataFileRoadTesting::RecordingPlotter;
using DataFileRoadTesting::saveBoxShot;
using DataFileRoadTesting::writeDataFile;

// Each test starts its own program, puts a recorder in place of the plot command, loads small CSV
// files and compares the recorded source selections with the expected tag names. The recorder and
// the settings have to be in place before the load, because the automatic plot follows the load by
// itself. Positive results are awaited with a QTRY macro. Before checking that nothing happened,
// the tests run the pending event loop turns, so that a delayed request would have shown up. Tag
// index 0 is the time column throughout, so the first named column of a file has index 1.
Q_DECLARE_METATYPE(Zv::Plot::AutoPlotRequest)

namespace {

// The names of the plotted sources, in plotting order.
QStringList plottedNames(const SourceSelection &selection)
{
    QStringList out;
    // A source without a dataset becomes "?", so it shows up as a mismatch in the comparison
    // instead of a null dereference.
    for (const UniqueSourceID &source : selection)
        out << (source.dataSet ? source.dataSet->tagName(source.tag) : QStringLiteral("?"));
    return out;
}

} // namespace

class TestAutoPlot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Set here, before any test creates a Program, and it stays in force for the whole
        // process. The folder therefore has to live as long as the test object, which is why it is
        // a member.
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
    }

    void autoPlot_data();
    void autoPlot();
    void autoPlotTriggers_data();
    void autoPlotTriggers();
    void nothingHappensAfterALoadDuringAnApply();
    void plotTagsNowSkipsWhatIsNotThere();
    void manyTagsArePlottedInSlices();

private:
    QTemporaryDir m_dir;
};

// The rows vary one setting at a time where they can. The tags in "plotted" are listed in the
// order of the file's columns, not in the order of the configured names. Every row with an empty
// "plotted" has a warning, and autoPlot() relies on that when it picks what to wait for.
void TestAutoPlot::autoPlot_data()
{
    QTest::addColumn<bool>("wide");
    QTest::addColumn<int>("firstTags");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("useRegEx");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QString>("syntax");
    QTest::addColumn<bool>("stopAtFirst");
    QTest::addColumn<QStringList>("plotted");
    QTest::addColumn<QString>("warning");

    // The number is always 0 because each row loads a single file into a fresh program.
    const QString head = QStringLiteral("Could not auto plot the following tags of dataset 0:\n");
    // The time column is neither plotted nor counted: asking for 3 tags of a file with only a and
    // b yields both, and the shortfall gives no warning.
    QTest::newRow("first 3 on time, a, b") << false << 3 << QStringList{} << true << false
                                           << QStringLiteral("wildcard") << true << QStringList{"a", "b"} << QString();
    QTest::newRow("exact name") << true << 0 << QStringList{"b"} << false << false << QStringLiteral("wildcard")
                                << true << QStringList{"b"} << QString();
    // The case-sensitivity setting is off here and "B" still misses "b": without patterns the
    // setting has no effect on the comparison.
    QTest::newRow("exact name is case-sensitive")
            << true << 0 << QStringList{"B"} << false << false << QStringLiteral("wildcard") << true
            << QStringList{} << QString(head + "\"B\"");
    QTest::newRow("wildcard stops at its first match")
            << true << 0 << QStringList{"Temp_*"} << true << false << QStringLiteral("wildcard") << true
            << QStringList{"Temp_1"} << QString();
    // Differs from the row before in stopAtFirst, and spells the syntax with a capital to show
    // that the setting's letter case does not matter.
    QTest::newRow("wildcard takes every match")
            << true << 0 << QStringList{"Temp_*"} << true << false << QStringLiteral("Wildcard") << false
            << QStringList{"Temp_1", "Temp_2"} << QString();
    QTest::newRow("regular expression") << true << 0 << QStringList{"Temp_[2-9]"} << true << false
                                        << QStringLiteral("RegEx") << true << QStringList{"Temp_2"} << QString();
    // Patterns are on, but under this syntax the asterisk is an ordinary character, and no tag is
    // literally called "Temp_*".
    QTest::newRow("fixed string matches no pattern")
            << true << 0 << QStringList{"Temp_*"} << true << false << QStringLiteral("fixedstring") << true
            << QStringList{} << QString(head + "\"Temp_*\"");
    QTest::newRow("case-insensitive pattern")
            << true << 0 << QStringList{"FLOW*"} << true << false << QStringLiteral("wildcard") << false
            << QStringList{"Flow", "flow2"} << QString();
    QTest::newRow("case-sensitive pattern") << true << 0 << QStringList{"flow*"} << true << true
                                            << QStringLiteral("wildcard") << false << QStringList{"flow2"} << QString();
    // The first two tags are a and b, and the names add Temp_2 and a again. The result holds a
    // once and follows tag order, although Temp_2 is configured first.
    QTest::newRow("named and first tags merge in tag order")
            << true << 2 << QStringList{"Temp_2", "a"} << false << false << QStringLiteral("wildcard") << true
            << QStringList{"a", "b", "Temp_2"} << QString();
    // "[" is an unterminated character class. It is reported like a name without a match and does
    // not keep the next entry, "b", from being plotted.
    QTest::newRow("invalid expression and a match")
            << true << 0 << QStringList{"[", "b"} << true << false << QStringLiteral("regex") << true
            << QStringList{"b"} << QString(head + "\"[\"");
    // "Temp" occurs inside Temp_1 and Temp_2, but an expression counts only when it covers the
    // entire name.
    QTest::newRow("whole name must match") << true << 0 << QStringList{"Temp"} << true << false
                                           << QStringLiteral("regex") << true << QStringList{} << QString(head + "\"Temp\"");

    QStringList many;
    // The names are configured in descending order, x24 to x00, while the warning is expected in
    // ascending order, so a list left unsorted would fail.
    QStringList listed;
    for (int i = 24; i >= 0; --i)
        many << QStringLiteral("x%1").arg(i, 2, 10, QLatin1Char('0'));
    for (int i = 0; i < 20; ++i)
        listed << QStringLiteral("\"x%1\"").arg(i, 2, 10, QLatin1Char('0'));
    // Of the 25 names, x00 to x19 are listed and the remaining 25 - 20 = 5 are only counted. The
    // one first tag, a, is plotted all the same.
    QTest::newRow("25 unmatched: 20 sorted and a count")
            << true << 1 << many << false << false << QStringLiteral("wildcard") << true << QStringList{"a"}
            << QString(head + listed.join(", ") + "\n(Not showing 5 additional invalid tags)");
    // mid(5) drops x24 to x20 and leaves exactly 20 names, the largest number that is listed
    // without the closing count.
    QTest::newRow("20 unmatched: all listed")
            << true << 0 << QStringList(many.mid(5)) << false << false << QStringLiteral("wildcard") << true << QStringList{}
            << QString(head + listed.join(", "));
}

void TestAutoPlot::autoPlot()
{
    QFETCH(bool, wide);
    QFETCH(int, firstTags);
    QFETCH(QStringList, names);
    QFETCH(bool, useRegEx);
    QFETCH(bool, caseSensitive);
    QFETCH(QString, syntax);
    QFETCH(bool, stopAtFirst);
    QFETCH(QStringList, plotted);
    QFETCH(QString, warning);
    QTemporaryDir dir;
    const QString file = dir.filePath("data.csv");
    QVERIFY(writeDataFile(file, wide ? QStringList{"a", "b", "Flow", "flow2", "Temp_1", "Temp_2"}
                                     : QStringList{"a", "b"}));
    Program program;
    QVERIFY(program.start());
    RecordingPlotter *recorder = program.recordPlots();
    program.setSetting(Ids::AutoPlotFirstTags, firstTags);
    QVariantList entries;
    // The setting takes a list of variants, so the names are converted one by one. An empty list
    // leaves only the first tags to be picked.
    for (const QString &name : names)
        entries << name;
    program.setSetting(Ids::AutoPlotTag, entries);
    program.setSetting(Ids::AutoPlotUseRegEx, useRegEx);
    program.setSetting(Ids::AutoPlotCaseSensitive, caseSensitive);
    program.setSetting(Ids::AutoPlotPatternSyntax, syntax);
    program.setSetting(Ids::AutoPlotStopAtFirst, stopAtFirst);

    QVERIFY(program.load({file}));
    // Waits for the effect the row is certain to have: a plot if tags are expected, otherwise the
    // warning box.
    if (!plotted.isEmpty())
        QTRY_COMPARE(recorder->calls.size(), std::size_t(1));
    else
        QTRY_VERIFY(!program.prompts.empty());
    // Nothing more follows on the turns after.
    TestCommon::runPendingTurns();
    // All tags picked after a load arrive in a single plot call, so a second call is an error even
    // if its tags were right.
    QCOMPARE(recorder->calls.size(), std::size_t(plotted.isEmpty() ? 0 : 1));
    if (!plotted.isEmpty())
        QCOMPARE(plottedNames(recorder->calls.front()), plotted);
    if (warning.isEmpty()) {
        QVERIFY(program.prompts.empty());
    } else {
        QCOMPARE(program.promptTitles(), QStringList{"Warning"});
        QCOMPARE(program.prompts.front().text, warning);
        QCOMPARE(program.prompts.front().icon, QMessageBox::Warning);
        // The row is recognised by the start of its name, so renaming it would silently drop the
        // screenshot.
        if (QByteArray(QTest::currentDataTag()).startsWith("25 unmatched"))
            saveBoxShot(program.window.get(), program.prompts.front(),
                        QStringLiteral("auto-plot-warning-box"));
    }
}

void TestAutoPlot::autoPlotTriggers_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("secondPlotted");
    QTest::newRow("only while no data view is open") << QStringLiteral("afterloadnodataviews") << false;
    QTest::newRow("after every load") << QStringLiteral("AfterLoadAlways") << true;
}

void TestAutoPlot::autoPlotTriggers()
{
    QFETCH(QString, trigger);
    QFETCH(bool, secondPlotted);
    QTemporaryDir dir;
    const QString first = dir.filePath("first.csv");
    const QString second = dir.filePath("second.csv");
    QVERIFY(writeDataFile(first, {"a", "b"}));
    QVERIFY(writeDataFile(second, {"c", "d", "e"}));
    Program program;
    QVERIFY(program.start());
    RecordingPlotter *recorder = program.recordPlots();
    program.setSetting(Ids::AutoPlotFirstTags, 2);
    program.setSetting(Ids::AutoPlotTrigger, trigger);

    // The first load opens a data view that lists the dataset, its row selected.
    QVERIFY(program.load({first}));
    // The recorder only notes the call; the data view checked below is opened by the load itself.
    // That view is what makes the two triggers differ on the second load.
    QTRY_COMPARE(recorder->calls.size(), std::size_t(1));
    QCOMPARE(plottedNames(recorder->calls.front()), (QStringList{"a", "b"}));
    QCOMPARE(program.window->dataViews().size(), 1);
    DataView *view = program.window->dataViews().front();
    QCOMPARE(program.window->currentDataView(), view);
    QCOMPARE(view->dataSetsDisplay()->table()->currentDataSet(), program.datasets().dataSet(0));

    QVERIFY(program.load({second}));
    if (secondPlotted) {
        QTRY_COMPARE(recorder->calls.size(), std::size_t(2));
        QCOMPARE(plottedNames(recorder->calls.back()), (QStringList{"c", "d"}));
        // The first dataset was the selected one before this load, so this shows that the plot
        // takes its tags from the dataset just loaded.
        QCOMPARE(recorder->calls.back().begin()->dataSet, program.datasets().dataSet(1));
    } else {
        TestCommon::runPendingTurns();
        QCOMPARE(recorder->calls.size(), std::size_t(1));
    }
    // No second data view either way.
    QCOMPARE(program.window->dataViews().size(), 1);
    QVERIFY(program.prompts.empty());
}

void TestAutoPlot::nothingHappensAfterALoadDuringAnApply()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("data.csv");
    QVERIFY(writeDataFile(file, {"a", "b"}));
    Program program;
    QVERIFY(program.start());
    RecordingPlotter *recorder = program.recordPlots();
    program.setSetting(Ids::AutoPlotFirstTags, 2);
    // Called directly to put the window in its applying state; no project is opened.
    program.window->onProjectApplyStarted();
    QVERIFY(program.load({file}));
    TestCommon::runPendingTurns();
    QVERIFY(recorder->calls.empty());
    QVERIFY(program.window->dataViews().isEmpty());
    // Besides the load, a direct trigger has to be ignored while the apply lasts.
    program.window->onAutoPlotTriggered(0);
    TestCommon::runPendingTurns();
    QVERIFY(recorder->calls.empty());
    program.window->onProjectApplyFinished();
    // The same call now leads to a plot, which shows that the silence before came from the apply
    // and not from the settings or the data.
    program.window->onAutoPlotTriggered(0);
    QTRY_COMPARE(recorder->calls.size(), std::size_t(1));
}

void TestAutoPlot::plotTagsNowSkipsWhatIsNotThere()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("data.csv");
    QVERIFY(writeDataFile(file, {"a", "b"}));
    Program program;
    QVERIFY(program.start());
    RecordingPlotter *recorder = program.recordPlots();
    QVERIFY(program.load({file}));
    TagDataSet *set = program.datasets().dataSet(0);
    QVERIFY(set && set->isTimestampTag(0));

    // The request maps a dataset index to a set of tag indexes. Tags 1 and 2 are a and b, since 0
    // is the time column.
    QVERIFY(program.window->plotTagsNow({{0, {1, 2}}}));
    QCOMPARE(plottedNames(recorder->calls.back()), (QStringList{"a", "b"}));
    // A dataset beyond the list, the timestamp column and a tag beyond the dataset are skipped.
    QVERIFY(!program.window->plotTagsNow({{0, {0, 2, 99}}, {5, {1}}}));
    // Two calls for two requests: the load added none, as this test sets no auto-plot settings.
    // The result is false as soon as anything was skipped, even though b was still plotted.
    QCOMPARE(recorder->calls.size(), std::size_t(2));
    QCOMPARE(plottedNames(recorder->calls.back()), QStringList{"b"});
    // Nothing left to plot: nothing asked.
    QVERIFY(!program.window->plotTagsNow({{7, {1}}}));
    QCOMPARE(recorder->calls.size(), std::size_t(2));
    program.window->plotTagsLater({{0, {1}}});
    QTRY_COMPARE(recorder->calls.size(), std::size_t(3));
    QCOMPARE(plottedNames(recorder->calls.back()), QStringList{"a"});
}

void TestAutoPlot::manyTagsArePlottedInSlices()
{
    // A request of many tags: the first of them at once, the rest on later turns of the event
    // loop, each tag once and in order; a request made meanwhile comes after all of it.
    QTemporaryDir dir;
    const QString file = dir.filePath("data.csv");
    QStringList names;
    // More than three first slices, so at least 2 * firstSliceTags + 7 tags are left for later
    // turns.
    const int tags = AutoPlotSlices::firstSliceTags * 3 + 7;
    for (int tag = 0; tag < tags; ++tag)
        names << QStringLiteral("t%1").arg(tag);
    QVERIFY(writeDataFile(file, names));
    Program program;
    QVERIFY(program.start());
    RecordingPlotter *recorder = program.recordPlots();
    QVERIFY(program.load({file}));

    std::set<Types::TagIdxType> all;
    // Runs from 1 up to and including the tag count because index 0 is the time column: index 1 is
    // t0. The set is ascending, so the expected order equals that of the names.
    for (int tag = 1; tag <= tags; ++tag)
        all.insert(Types::TagIdxType(tag));
    QVERIFY(program.window->plotTagsNow({{0, all}}));
    QCOMPARE(recorder->calls.size(), std::size_t(1));
    QCOMPARE(int(recorder->calls.front().size()), AutoPlotSlices::firstSliceTags);
    // Joins the names of all calls so far, which keeps the checks independent of how the later
    // slices are cut.
    const auto plotted = [&] {
        QStringList out;
        for (const SourceSelection &call : recorder->calls)
            out << plottedNames(call);
        return out;
    };
    QTRY_COMPARE(plotted().size(), tags);
    QVERIFY(recorder->calls.size() > 1);
    QCOMPARE(plotted(), names);

    // The second request takes the rest of the first with it, at once, before its own tags.
    recorder->calls.clear();
    QVERIFY(program.window->plotTagsNow({{0, all}}));
    // The checks below do not wait, so the rest of the first request has to be plotted within this
    // call.
    QVERIFY(program.window->plotTagsNow({{0, {1}}}));
    QCOMPARE(plotted().mid(0, tags), names);
    // Position "tags" is the first one after the complete first request. value() gives an empty
    // string if the list is too short, so the comparison fails instead of reading out of range.
    QCOMPARE(plotted().value(tags), QStringLiteral("t0"));
}

QTEST_MAIN(TestAutoPlot)
#include "tst_autoplot.moc"
