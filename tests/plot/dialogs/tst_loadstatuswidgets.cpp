// The two load widgets of the status bar: the progress of the load queue and the data store's
// counters with their operation times.

#include "base/util/formatting.h"
#include "base/util/updateclock.h"
#include "base/util/updatethrottle.h"
#include "plot/dialogs/tagprogressstatus.h"
#include "plot/dialogs/tagstoragestatus.h"
#include "plot/dialogs/tagstoragestatuspart.h"
#include "plot/dialogs/tagstoragetimestatus.h"
#include "plot/types/icons.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest>

#include <map>
#include <memory>
#include <vector>

using namespace Zv::Plot;

namespace {

// The paint events of some widgets, each with the update clock's tick count at the time.
class TickPaintCounter : public QObject
{
public:
    // The counter takes a share of the clock, so the clock exists for as long as paints can still
    // be counted against it.
    explicit TickPaintCounter(std::shared_ptr<Zv::Base::Util::UpdateClock> clock)
        : m_clock(std::move(clock))
    {
    }

    // As an event filter the counter sees an event before the widget does. Qt drops the filter by
    // itself when either object is destroyed, so nothing has to be unregistered.
    void watch(QWidget *widget) { widget->installEventFilter(this); }
    // How often the widget was painted after the tick with this count.
    int paints(const QObject *widget, int tick) const
    {
        // A lookup with find() leaves the map as it is, which operator[] would not: it would add a
        // zero entry for each pair asked about, and it cannot be used in a const method.
        const auto found = m_paints.find({widget, tick});
        // A pair without an entry was never painted during that tick and counts as 0.
        return found == m_paints.end() ? 0 : found->second;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The count belongs to the widget and the tick together. The first paint after a tick
        // creates the entry at 0 and raises it to 1; a second paint before the next tick raises
        // the same entry to 2, which is the case oneTickPaintsEachLoadWidgetOnce() must not find.
        if (event->type() == QEvent::Paint)
            ++m_paints[{watched, m_clock->tickCount()}];
        // False hands the event on to the widget. With true the filter would swallow the paint and
        // the widget would stay blank.
        return false;
    }

private:
    std::shared_ptr<Zv::Base::Util::UpdateClock> m_clock;
    // The widget's address serves as a key only and is never followed, so an entry may outlive its
    // widget.
    std::map<std::pair<const QObject *, int>, int> m_paints;
};

} // namespace

// Qt Test calls the private slots one after the other, and a slot with a _data twin once for each
// row of its table. Every test builds its own widgets and shares none with the others. The load
// widgets gather reports and show them later from the event loop, so the tests either wait with
// the QTRY macros or call flushReports() before they look at a value.
class TestLoadStatusWidgets : public QObject
{
    Q_OBJECT

private slots:
    void sharedIconsLoad();
    void presentations_data();
    void presentations();
    void allItemsTextFollowsQueueAndWidth();
    void currentItemShowsTheFileName();
    void barsShowTheWholePercentageAtTheirMinimumWidth_data();
    void barsShowTheWholePercentageAtTheirMinimumWidth();
    void operationTimesWrapAtADay();
    void countersShowSiFormAndFullToolTips();
    void onlyChangedPartsAreUpdated();
    void detailsOfTheProcessedPart();
    void burstsOfReportsShowOnceAndFlushShowsTheLast();
    void oneTickPaintsEachLoadWidgetOnce();
};

void TestLoadStatusWidgets::sharedIconsLoad()
{
    using IconFunction = const QIcon &(*)();
    const IconFunction icons[] = {
            Icons::sigmaIcon,   Icons::triangleIcon,     Icons::tagsIcon,     Icons::scheduleIcon,
            Icons::lineChartIcon, Icons::processIcon,    Icons::weightIcon,   Icons::openDocumentIcon,
            Icons::settingsIcon, Icons::exportIcon,      Icons::eyeIcon,      Icons::hideIcon,
            Icons::lightOffIcon, Icons::lightOnIcon,     Icons::infoIcon,     Icons::speedIcon};
    for (const IconFunction icon : icons) {
        // An icon whose image cannot be loaded is still an ordinary QIcon object; the failure
        // shows only in the empty pixmap, so a pixmap is asked for.
        QVERIFY(!icon().pixmap(20, 20).isNull());
        QCOMPARE(&icon(), &icon()); // one shared object
    }
}

void TestLoadStatusWidgets::presentations_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("queued");
    // One digit for each widget, 1 for shown and 0 for hidden, in the order of the parts array in
    // presentations(); the array and these strings must change together. "110000" means that only
    // the all-items bar and the post-processing bar are shown.
    QTest::addColumn<QString>("shown"); // all, post, current, three icons
    QTest::addColumn<bool>("counts");
    // In modes 0 and 1 the length of the queue decides about the counts: none for one item, counts
    // for two or more. Mode 0 keeps that answer although none of its parts can be seen.
    QTest::newRow("hidden, one item") << 0 << 1 << "000000" << false;
    QTest::newRow("hidden, two items") << 0 << 2 << "000000" << true;
    QTest::newRow("compact, one item") << 1 << 1 << "110000" << false;
    QTest::newRow("compact, three items") << 1 << 3 << "110000" << true;
    // The detailed mode has its counts even for a single item, unlike the two modes above.
    QTest::newRow("detailed, one item") << 2 << 1 << "111111" << true;
}

void TestLoadStatusWidgets::presentations()
{
    QFETCH(int, mode);
    QFETCH(int, queued);
    QFETCH(QString, shown);
    QFETCH(bool, counts);
    QWidget holder;
    auto *status = new TagProgressStatus(&holder);
    holder.resize(800, 60);
    holder.show();
    // Nothing shows before a presentation is chosen.
    for (QWidget *part : status->findChildren<QWidget *>())
        QVERIFY(part->isHidden());
    // The queue report comes before the mode is chosen, so the mode has to take up a queue length
    // that is already known. The results are checked below without a wait.
    status->onQueueProgress(1, queued);
    // The table holds the enumerator as a plain number, so another order of the enumerators would
    // change what each row tests.
    status->setDisplayMode(TagProgressStatus::DisplayMode(mode));
    const QWidget *parts[] = {status->allItemsBar(),      status->postProcessingBar(),
                              status->currentItemBar(),   status->queueIcon(),
                              status->joiningQueueIcon(), status->dataSheetIcon()};
    // isHidden() asks about the part itself, whatever its parents do, so the string tells what the
    // mode chose for each part.
    QString actual;
    for (const QWidget *part : parts)
        actual += part->isHidden() ? '0' : '1';
    QCOMPARE(actual, shown);
    QCOMPARE(status->areCountsShown(), counts);
    // The bars start busy.
    QCOMPARE(status->currentItemBar()->maximum(), 0);
    // The names of the icons do not tell their bar, the tool tips do: queueIcon goes with the
    // all-items bar, dataSheetIcon with post-processing and joiningQueueIcon with the current
    // item.
    QCOMPARE(status->allItemsBar()->toolTip(), QStringLiteral("All items progress"));
    QCOMPARE(status->queueIcon()->toolTip(), QStringLiteral("All items progress"));
    QCOMPARE(status->dataSheetIcon()->toolTip(), QStringLiteral("Post-processing progress"));
    QCOMPARE(status->joiningQueueIcon()->toolTip(), QStringLiteral("Current item progress"));
}

void TestLoadStatusWidgets::allItemsTextFollowsQueueAndWidth()
{
    QWidget holder;
    auto *status = new TagProgressStatus(&holder);
    status->resize(800, 40);
    holder.resize(800, 40);
    holder.show();
    status->setDisplayMode(TagProgressStatus::DisplayMode::Compact);
    QProgressBar &bar = *status->allItemsBar();
    status->onQueueProgress(1, 1);
    status->onProduceProgress(10, 100);
    // The format depends on the bar's width, so the layout has to reach the bar before a text is
    // compared.
    QTRY_VERIFY(bar.width() > 200);
    // Reports are shown later from the event loop, hence the wait. Once the value is there, the
    // format and the maximum are there too and need no wait of their own.
    QTRY_COMPARE(bar.value(), 10);
    QCOMPARE(bar.format(), QStringLiteral("%p%"));
    QCOMPARE(bar.maximum(), 100);

    // The widget writes the counts into the format itself and leaves %p to the bar. Item 2 of 3 at
    // 10 of 100 gives the format "%p% (2/3)" and the text "10% (2/3)".
    status->onQueueProgress(2, 3);
    QTRY_COMPARE(bar.format(), QStringLiteral("%p% (2/3)"));
    QCOMPARE(bar.text(), QStringLiteral("10% (2/3)"));

    // Too narrow for the counts with 10 pixels to spare: only the percentage.
    status->resize(60, 40);
    QTRY_COMPARE(bar.format(), QStringLiteral("%p%"));
    status->resize(800, 40);
    QTRY_COMPARE(bar.format(), QStringLiteral("%p% (2/3)"));

    // Repeated values change nothing.
    bar.setFormat(QStringLiteral("marker"));
    // A format set from outside serves as a trace: had the widget written its format again,
    // "marker" would be gone. Both reports repeat values already shown, so they must not even
    // become pending.
    status->onQueueProgress(2, 3);
    status->onProduceProgress(10, 100);
    QVERIFY(!status->hasPendingReports());
    QCOMPARE(bar.format(), QStringLiteral("marker"));
}

void TestLoadStatusWidgets::currentItemShowsTheFileName()
{
    // Laid out in its holder as in a status bar, so the holder's width reaches the bars.
    QWidget holder;
    auto *status = new TagProgressStatus(&holder);
    auto *layout = new QHBoxLayout(&holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(status);
    holder.resize(800, 60);
    holder.show();
    status->setDisplayMode(TagProgressStatus::DisplayMode::Detailed);
    // The directories are cut off and "pressure.csv" remains. The name is known at once, while the
    // bar's format follows later and has to be waited for.
    status->setQueuedProducerInformation(
            Types::TagProduceInfo(QStringLiteral("/data/runs/pressure.csv"), 1));
    QCOMPARE(status->currentFileName(), QStringLiteral("pressure.csv"));
    QTRY_COMPARE(status->currentItemBar()->format(), QStringLiteral("pressure.csv: %p%"));
    // The bar takes the counts as they are and not as a percentage: 50 of 200 gives the value 50
    // and the maximum 200, which the bar itself would show as 25%.
    status->onQueudProducerProgress(ProgressType::of(50), ProgressType::of(200));
    QTRY_COMPARE(status->currentItemBar()->value(), 50);
    QCOMPARE(status->currentItemBar()->maximum(), 200);
    // Without valid counts the bar is busy.
    status->onQueudProducerProgress(ProgressType(), ProgressType());
    QTRY_COMPARE(status->currentItemBar()->maximum(), 0);
}

void TestLoadStatusWidgets::barsShowTheWholePercentageAtTheirMinimumWidth_data()
{
    // Sizes are given in pixels and not in points, so the text widths do not hang on the
    // resolution of the screen.
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("small font") << 10;
    QTest::newRow("large font") << 17; // "22%" was cut to "2%" at 40 pixels
    QTest::newRow("very large font") << 26;
}

void TestLoadStatusWidgets::barsShowTheWholePercentageAtTheirMinimumWidth()
{
    // In a full status bar the widget gets its minimum width: each bar's longest percentage
    // still shows whole, with the bar's spare pixels, in the font it has.
    QFETCH(int, pixelSize);
    QWidget holder;
    auto *status = new TagProgressStatus(&holder);
    auto *layout = new QHBoxLayout(&holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(status);
    QFont font = status->font();
    font.setPixelSize(pixelSize);
    // The font is set on the outer widget only; the bars inherit it, which the loop at the end
    // checks before it measures any text.
    status->setFont(font);
    status->setDisplayMode(TagProgressStatus::DisplayMode::Detailed);
    holder.show();
    holder.resize(1, 80); // the window's layout keeps it at its minimum width
    status->setQueuedProducerInformation(
            Types::TagProduceInfo(QStringLiteral("/data/runs/pressure.csv"), 1));
    // Each bar is driven to 100%, the longest percentage it can show, and flushReports() then sets
    // them without a wait for the clock. What remains to wait for is the layout.
    status->onQueueProgress(1, 1);
    status->onProduceProgress(100, 100);
    status->onQueudProducerProgress(ProgressType::of(100), ProgressType::of(100));
    status->onPostProcessingProgress(100, 100);
    status->flushReports();
    // The window settles at its minimum only when the event loop has handled the resize and the
    // layout.
    QTRY_COMPARE(holder.width(), holder.minimumSizeHint().width());
    // This makes sure that the tight case is really tested: a bar with more than its minimum width
    // would prove nothing about that minimum.
    QCOMPARE(status->allItemsBar()->width(), status->allItemsBar()->minimumWidth());
    QVERIFY(status->allItemsBar()->minimumWidth() >= 40);
    for (const QProgressBar *bar : {status->allItemsBar(), status->currentItemBar(),
                                    status->postProcessingBar()}) {
        QCOMPARE(bar->font().pixelSize(), pixelSize);
        // Only the end of the text is compared, since the current item bar can have the file name
        // in front of its percentage.
        QVERIFY2(bar->text().endsWith(QStringLiteral("100%")), qPrintable(bar->text()));
        // The comparison is strict: a text 30 pixels wide needs a bar of at least 41 pixels, as 30
        // + 10 is not less than 40.
        QVERIFY2(QFontMetrics(bar->font()).horizontalAdvance(bar->text()) + 10 < bar->width(),
                 qPrintable(QStringLiteral("%1 pixels wide").arg(bar->width())));
    }
}

void TestLoadStatusWidgets::operationTimesWrapAtADay()
{
    TagStorageTimeStatus time(nullptr);
    // 90061 seconds are one day (86400) plus 3661 seconds. The day is dropped and one hour, one
    // minute and one second remain, so the label reads 01:01:01. The first argument goes to the
    // label for all operations, the second to the one for this operation.
    time.setTimes(90061, 59);
    QCOMPARE(time.allOperationsLabel()->text(), QStringLiteral("01:01:01"));
    QCOMPARE(time.thisOperationLabel()->text(), QStringLiteral("00:00:59"));
    QCOMPARE(time.allOperationsLabel()->toolTip(), QStringLiteral("Time for all operations"));
    QCOMPARE(time.thisOperationLabel()->toolTip(), QStringLiteral("Time for this operation"));
}

void TestLoadStatusWidgets::countersShowSiFormAndFullToolTips()
{
    // Labels are addressed by row and column: row 0 has the totals and row 1 what is new, with the
    // count in column 2 and the rate in column 4. For a part made with 2 the tool tips speak of
    // data points.
    TagStorageStatusPart<qint64> part(2, nullptr);
    // Before any statistics: zeros.
    QCOMPARE(part.label(0, 2)->text(), Zv::Base::Util::formatSiNumber(0));
    TagStorageStatistics::CounterGroup<qint64> group;
    group.total.set(1200000);
    group.current.set(1500);
    group.recent.set(300);
    part.setCounters(group);
    // The expected text comes from the same formatter, so the test does not depend on how many
    // digits it prints; the check for 'M' below still proves that the short form is used. The tool
    // tip has all digits.
    QCOMPARE(part.label(0, 2)->text(), Zv::Base::Util::formatSiNumber(1.2e6));
    QVERIFY(part.label(0, 2)->text().contains('M'));
    QCOMPARE(part.label(0, 2)->toolTip(), QStringLiteral("Number of data points\n1200000"));
    QCOMPARE(part.label(1, 2)->toolTip(), QStringLiteral("New number of data points\n1500"));
    // Without a valid rate the count since the last computation stands in.
    QCOMPARE(part.label(1, 4)->toolTip(),
             QStringLiteral("New number of data points per second\n300/second"));
    // set() makes the rate valid, so 42 takes the place of the 300 that stood in for it. The part
    // learns of it only through the next setCounters().
    group.perSecond.set(42);
    part.setCounters(group);
    QCOMPARE(part.label(1, 4)->toolTip(),
             QStringLiteral("New number of data points per second\n42/second"));
    QCOMPARE(part.label(1, 0)->toolTip(), QString());
}

void TestLoadStatusWidgets::onlyChangedPartsAreUpdated()
{
    TagStorageStatus status(nullptr);
    TagStorageStatistics statistics;
    // set() stores a value and marks it as changed, and only marked values are passed on to their
    // part. The line after this one writes the value directly and so leaves the mark off, which is
    // why the timestamps stay at 0 further down.
    statistics.tags.total.set(12);
    statistics.timestamps.total.value = 99; // not flagged as changed
    statistics.operationTime.set(61);
    statistics.pendingBatches.set(4);
    status.onStatisticsChanged(statistics);
    status.flushReports();
    QVERIFY(!status.hasPendingReports());
    QCOMPARE(status.tagsPart()->label(0, 2)->toolTip(), QStringLiteral("Number of tags\n12"));
    QCOMPARE(status.timestampsPart()->label(0, 2)->toolTip(),
             QStringLiteral("Number of timestamps\n0"));
    QCOMPARE(status.timeStatus()->thisOperationLabel()->text(), QStringLiteral("00:01:01"));
    // The text holds two numbers; after a single report of 4 both are 4.
    QCOMPARE(status.processedPart()->label(0, 4)->text(), QStringLiteral("4(4)"));
    QCOMPARE(status.processedPart()->label(0, 3)->toolTip(),
             QStringLiteral("Processing Buffer: 4(4)"));

    // Reports gathered between two refreshes: each part shows its own last report, whichever
    // report it came in.
    statistics.clearChanged();
    // The first of these reports marks only the tags and the second only the timestamps. A widget
    // that kept just the latest report would lose the 13, so the pending changes have to be
    // gathered part by part.
    statistics.tags.total.set(13);
    status.onStatisticsChanged(statistics);
    statistics.clearChanged();
    statistics.timestamps.total.set(7);
    status.onStatisticsChanged(statistics);
    // No event loop has run since the reports, so the label still has the value of the earlier
    // flush.
    QCOMPARE(status.tagsPart()->label(0, 2)->toolTip(), QStringLiteral("Number of tags\n12"));
    QVERIFY(status.hasPendingReports());
    QTRY_VERIFY(!status.hasPendingReports());
    QCOMPARE(status.tagsPart()->label(0, 2)->toolTip(), QStringLiteral("Number of tags\n13"));
    QCOMPARE(status.timestampsPart()->label(0, 2)->toolTip(),
             QStringLiteral("Number of timestamps\n7"));
    // Neither of the two later reports marked the operation time, so the time of the first report
    // stays.
    QCOMPARE(status.timeStatus()->thisOperationLabel()->text(), QStringLiteral("00:01:01"));
}

void TestLoadStatusWidgets::burstsOfReportsShowOnceAndFlushShowsTheLast()
{
    QWidget holder;
    auto *progress = new TagProgressStatus(&holder);
    auto *storage = new TagStorageStatus(&holder);
    auto *layout = new QHBoxLayout(&holder);
    layout->addWidget(progress);
    layout->addWidget(storage);
    holder.resize(900, 60);
    holder.show();
    progress->setDisplayMode(TagProgressStatus::DisplayMode::Detailed);
    storage->setDetailsVisible(true);
    QProgressBar *bars[] = {progress->allItemsBar(), progress->currentItemBar(),
                            progress->postProcessingBar()};
    // A QSignalSpy can be neither copied nor moved, so the vector holds pointers. The spies start
    // after the modes are set and therefore count only the changes made by the bursts.
    std::vector<std::unique_ptr<QSignalSpy>> values;
    for (QProgressBar *bar : bars)
        values.push_back(std::make_unique<QSignalSpy>(bar, &QProgressBar::valueChanged));
    // A burst is 100 reports that end at last: burst(100) sends 1 to 100 and burst(1000) sends 901
    // to 1000. The numbers are unsigned, so for a last below 99 the subtraction would wrap round
    // and the loop would send nothing.
    const auto burst = [&](qulonglong last) {
        TagStorageStatistics statistics;
        for (qulonglong done = last - 99; done <= last; ++done) {
            progress->onProduceProgress(done, 1000);
            progress->onQueudProducerProgress(ProgressType::of(qint64(done)), ProgressType::of(1000));
            progress->onPostProcessingProgress(done, 1000);
            statistics.dataPoints.total.set(qint64(done));
            storage->onStatisticsChanged(statistics);
            statistics.clearChanged();
        }
    };
    const auto dataPoints = [&] { return storage->dataPointsPart()->label(0, 2)->toolTip(); };

    // A burst within one turn sets nothing at once, then each bar once, to the last value.
    burst(100);
    for (QProgressBar *bar : bars)
        QCOMPARE(bar->value(), 0);
    QCOMPARE(dataPoints(), QStringLiteral("Number of data points\n0"));
    // Only the first bar is waited for. The other two are compared right after it, so the same
    // refresh has to set all three.
    QTRY_COMPARE(bars[0]->value(), 100);
    for (int bar = 0; bar < 3; ++bar) {
        QCOMPARE(bars[bar]->value(), 100);
        // One signal for 100 reports: the 99 values in between never reached the bar.
        QCOMPARE(values[size_t(bar)]->count(), 1);
    }
    QCOMPARE(dataPoints(), QStringLiteral("Number of data points\n100"));

    // At the end of a load the last reports show at once, without waiting for a refresh.
    burst(1000);
    // No event loop runs between the burst and the comparisons, so the values can come only from
    // these calls. The count of 2 shows that a flush, too, sets each bar just once.
    progress->flushReports();
    storage->flushReports();
    for (int bar = 0; bar < 3; ++bar) {
        QCOMPARE(bars[bar]->value(), 1000);
        QCOMPARE(values[size_t(bar)]->count(), 2);
    }
    QVERIFY(bars[0]->text().startsWith(QStringLiteral("100%")));
    QCOMPARE(dataPoints(), QStringLiteral("Number of data points\n1000"));
    // A flush must also clear what is pending, or the next refresh would do the same work again.
    QVERIFY(!progress->hasPendingReports());
    QVERIFY(!storage->hasPendingReports());
}

void TestLoadStatusWidgets::detailsOfTheProcessedPart()
{
    QWidget holder;
    auto *status = new TagStorageStatus(&holder);
    // isVisible() is true only when the parents are shown as well. Without this call each label
    // would count as invisible, and the checks for hidden labels would pass without proving
    // anything.
    holder.show();
    // Compact: the first three parts show icon and total, the processed part nothing.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 5; ++column)
            QVERIFY(!status->processedPart()->label(row, column)->isVisible());
    }
    QVERIFY(status->tagsPart()->label(0, 0)->isVisible());
    QVERIFY(status->tagsPart()->label(0, 2)->isVisible());
    QVERIFY(!status->tagsPart()->label(1, 2)->isVisible());
    QVERIFY(!status->timeStatus()->allOperationsLabel()->isVisible());

    status->setDetailsVisible(true);
    // With details on, the parts fill different cells: the processed part uses columns 3 and 4 of
    // row 0, while the tags part leaves column 3 of that row empty and has its rate in row 1,
    // column 4.
    QVERIFY(status->processedPart()->label(0, 3)->isVisible());
    QVERIFY(status->processedPart()->label(0, 4)->isVisible());
    QVERIFY(!status->tagsPart()->label(0, 3)->isVisible());
    QVERIFY(status->tagsPart()->label(1, 4)->isVisible());
    QVERIFY(!status->tagsPart()->label(1, 0)->isVisible());
    QVERIFY(status->timeStatus()->allOperationsLabel()->isVisible());
    QCOMPARE(status->tagsPart()->label(0, 1)->width(), 20);
}

void TestLoadStatusWidgets::oneTickPaintsEachLoadWidgetOnce()
{
    // The widgets' reports show on the ticks of one clock, and a tick repaints each widget once,
    // and the status bar around them once. Before, a bar with a new value repainted itself and
    // the widget behind it at once, once per bar; and texts of a new width laid out the status
    // bar after the tick's paint, which then repainted all of it a second time.
    QStatusBar holder;
    auto *progress = new TagProgressStatus(&holder);
    auto *storage = new TagStorageStatus(&holder);
    // Both widgets share the width of one status bar. A wider text in the storage widget takes
    // room from the progress widget, and that is how a new text can lead to another layout and
    // another paint.
    holder.addWidget(progress, 100);
    holder.addPermanentWidget(storage);
    holder.resize(1200, 60);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    progress->setDisplayMode(TagProgressStatus::DisplayMode::Detailed);
    storage->setDetailsVisible(true);
    // The count means something only if this is the clock the widgets refresh on; another interval
    // here could give a clock of its own, with ticks unrelated to theirs.
    const auto clock = Zv::Base::Util::UpdateClock::shared(100);
    TickPaintCounter counter(clock);
    for (QWidget *widget : {static_cast<QWidget *>(&holder), static_cast<QWidget *>(progress),
                            static_cast<QWidget *>(storage)})
        counter.watch(widget);

    TagStorageStatistics statistics;
    const qint64 counts[] = {7, 12345, 987654321};
    for (int step = 1; step <= 3; ++step) {
        // Reports from the queue, the reader and the store, spread over the interval; the
        // store's texts grow wider.
        progress->onProduceProgress(qulonglong(step * 100), 1000);
        // Letting events run between the reports gives a widget that repaints at once the chance
        // to do so. Should a tick fall in here, it shows the first report alone and the later ones
        // are still pending at the check below.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        progress->onQueudProducerProgress(ProgressType::of(step * 200), ProgressType::of(1000));
        progress->onPostProcessingProgress(qulonglong(step * 300), 1000);
        statistics.clearChanged();
        statistics.dataPoints.total.set(counts[step - 1]);
        statistics.dataPoints.perSecond.set(counts[step - 1]);
        statistics.timestamps.total.set(counts[step - 1]);
        // The times are 40000, 80000 and 120000 seconds. The last is past a day and shows as 33600
        // seconds, 09:20:00, so each step still brings a new text.
        statistics.operationTime.set(step * 40000);
        storage->onStatisticsChanged(statistics);
        QVERIFY(progress->hasPendingReports());
        QTRY_VERIFY(!progress->hasPendingReports() && !storage->hasPendingReports());
        // Read directly after the wait, this is the count of the tick that showed the reports, and
        // the paints are looked up under it.
        const int tick = clock->tickCount();
        QCOMPARE(progress->postProcessingBar()->value(), step * 300);
        // A paint may follow the tick only when the event loop gets to it, so the first one is
        // waited for before any are counted.
        QTRY_VERIFY(counter.paints(storage, tick) > 0);
        // A second pass would come before the clock's next tick: wait for that tick.
        Zv::Base::Util::UpdateThrottle nextTick([] {});
        // The widgets have nothing pending any more, so an empty request of the test's own asks
        // for one more tick.
        nextTick.request();
        QTRY_VERIFY(clock->tickCount() > tick);
        // Exactly one is wanted: 2 would mean a second pass after the layout, and 0 that the
        // widget was not painted for this tick.
        QCOMPARE(counter.paints(progress, tick), 1);
        QCOMPARE(counter.paints(storage, tick), 1);
        QCOMPARE(counter.paints(&holder, tick), 1);
    }
}

// The macro creates the QApplication the widgets need and runs the slots. The include after it is
// needed because a class with Q_OBJECT is defined in a source file: its generated code is compiled
// as part of this one.
QTEST_MAIN(TestLoadStatusWidgets)
#include "tst_loadstatuswidgets.moc"
