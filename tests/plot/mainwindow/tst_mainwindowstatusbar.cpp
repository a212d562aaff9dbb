// The main window's status bar in-process, over the real settings tree of a started GUI
// context: its display modes, the load progress of real files and the figures at the end of a
// load, the expanded bar within the window's width, and the project widget.

#include "mainwindowsession.h"

#include "base/util/formatting.h"
#include "common/programrun.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dialogs/tagprogressstatus.h"
#include "plot/dialogs/tagstoragestatus.h"
#include "plot/dialogs/tagstoragestatuspart.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/mainwindow/projectwidget.h"
#include "plot/mainwindow/statusbar.h"
#include "plot/reader/widgets/csvfiletagreaderstatus.h"
#include "plot/reader/widgets/sharedwidget.h"

#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;
using MainWindowTesting::saveShot;
using MainWindowTesting::Session;

class TestMainWindowStatusBar : public QObject
{
    Q_OBJECT

private slots:
    void statusBarDisplayModes();
    void finalFiguresShowAtTheEndOfALoad();
    void expandedStatusBarKeepsTheWindowWidth();
    void realLoadsShowTheirProgress();
    void countersShowWhatIsLoaded();
    void projectWidgetTexts_data();
    void projectWidgetTexts();
    void projectModifiedNodeFollowsTheModel();
};

void TestMainWindowStatusBar::statusBarDisplayModes()
{
    Session s;
    QVERIFY(s.start());
    StatusBar &bar = *s.window->programStatusBar();
    TagProgressStatus &progress = *bar.progressWidget();
    QCOMPARE(bar.displayMode(), int(StatusBar::Idle));
    QVERIFY(progress.allItemsBar()->isHidden());
    saveShot(*s.window, "mainwindow-idle");

    // Far away from the bar: one short file is compact.
    QCursor::setPos(s.window->mapToGlobal(QPoint(5, 5)));
    bar.startProcessing();
    QCOMPARE(bar.displayMode(), int(StatusBar::Idle)); // the next update decides
    bar.onQueueProgress(1, 1);
    QCOMPARE(bar.displayMode(), int(StatusBar::Compact));
    QVERIFY(!progress.allItemsBar()->isHidden());
    QVERIFY(!progress.postProcessingBar()->isHidden());
    QVERIFY(progress.currentItemBar()->isHidden());
    QVERIFY(progress.queueIcon()->isHidden());
    QVERIFY(!bar.storageWidget()->areDetailsVisible());

    // The reader's own widget shows only in the expanded display.
    auto reader = std::make_shared<QLabel>(QStringLiteral("reader"));
    QPointer<QLabel> readerAlive(reader.get());
    bar.onQueuedProducerStarting(reader);
    QCOMPARE(bar.displayMode(), int(StatusBar::Compact));
    QVERIFY(reader->parentWidget() != &bar);

    // An invalid estimate changes nothing, a long one expands.
    bar.onSecondsRemainingChanged(SecondsType{false, 5000.0});
    QCOMPARE(bar.displayMode(), int(StatusBar::Compact));
    bar.onSecondsRemainingChanged(SecondsType{true, 1000.0});
    QCOMPARE(bar.displayMode(), int(StatusBar::Expanded));
    QCOMPARE(reader->parentWidget(), &bar);
    QVERIFY(bar.storageWidget()->areDetailsVisible());
    QVERIFY(progress.areCountsShown());
    bar.onSecondsRemainingChanged(SecondsType{true, 10.0});
    QCOMPARE(bar.displayMode(), int(StatusBar::Compact));
    QVERIFY(reader->parentWidget() == nullptr);

    // The mouse over the bar at an update expands.
    QCursor::setPos(bar.mapToGlobal(bar.rect().center()));
    bar.onSecondsRemainingChanged(SecondsType{true, 11.0});
    QCOMPARE(bar.displayMode(), int(StatusBar::Expanded));
    QCursor::setPos(s.window->mapToGlobal(QPoint(5, 5)));
    bar.onSecondsRemainingChanged(SecondsType{true, 12.0});
    QCOMPARE(bar.displayMode(), int(StatusBar::Compact));
    saveShot(*s.window, "mainwindow-loading-compact");

    // A queue of more than one file expands.
    bar.onQueueProgress(2, 3);
    QCOMPARE(bar.displayMode(), int(StatusBar::Expanded));
    QVERIFY(progress.allItemsBar()->format().contains("(2/3)")
            || progress.allItemsBar()->format() == "%p%");
    saveShot(*s.window, "mainwindow-loading-expanded");

    // Finishing drops the reader's widget from the bar; its owner deletes it, once.
    bar.finishProcessing();
    QCOMPARE(bar.displayMode(), int(StatusBar::Idle));
    QVERIFY(!bar.producerStatusWidget());
    QVERIFY(reader->parentWidget() == nullptr);
    QVERIFY(progress.allItemsBar()->isHidden());
    reader.reset();
    QVERIFY(readerAlive.isNull());

    // A reader widget held while the bar goes is released, not deleted by the bar.
    bar.startProcessing();
    auto held = std::make_shared<QLabel>(QStringLiteral("held"));
    bar.onQueueProgress(1, 2);
    bar.onQueuedProducerStarting(held);
    QCOMPARE(held->parentWidget(), &bar);
    s.window.reset();
    QVERIFY(held->parentWidget() == nullptr);
}

void TestMainWindowStatusBar::finalFiguresShowAtTheEndOfALoad()
{
    Session s;
    QVERIFY(s.start());
    StatusBar &bar = *s.window->programStatusBar();
    TagProgressStatus &progress = *bar.progressWidget();
    TagStorageStatus &storage = *bar.storageWidget();
    bar.startProcessing();
    bar.onQueueProgress(1, 2); // expanded: the reader's panel shows in the bar
    std::shared_ptr<QWidget> shared
            = shareWidget(std::make_unique<CSVFileTagReaderStatus>(nullptr));
    auto *reader = static_cast<CSVFileTagReaderStatus *>(shared.get());
    bar.onQueuedProducerStarting(shared);
    QCOMPARE(reader->parentWidget(), &bar);
    QTRY_VERIFY(reader->isBuilt());

    // The reports of a load's last moments, all within one refresh interval.
    TagStorageStatistics statistics;
    for (qint64 done = 1; done <= 500; ++done) {
        bar.onProduceProgress(qulonglong(done), 500);
        bar.onQueuedProducerProgress(ProgressType::of(done), ProgressType::of(500));
        bar.onPostProcessingProgress(qulonglong(done), 500);
        statistics.dataPoints.total.set(done * 20);
        bar.onStorageStatisticsChanged(statistics);
        statistics.clearChanged();
        reader->handleBytesReadProgress(ByteCountType::of(done * 1000));
        reader->handleLinesTotalProgress(LineCountType::of(qint32(done)));
        reader->handleColumnsTotalProgress(ColumnCountType::of(20));
    }
    QVERIFY(progress.hasPendingReports());
    QVERIFY(storage.hasPendingReports());
    QVERIFY(reader->hasPendingReports());

    // The reader's end shows its last figures at once, the end of processing all the others.
    bar.onQueuedProducerFinished();
    QVERIFY(!reader->hasPendingReports());
    QCOMPARE(reader->label(1, 1)->text(),
             Zv::Base::Util::formatSiNumber(500) + QStringLiteral(",20"));
    QCOMPARE(reader->label(0, 1)->text(), Zv::Base::Util::formatSiNumber(500000));
    bar.finishProcessing();
    QVERIFY(!progress.hasPendingReports());
    QVERIFY(!storage.hasPendingReports());
    for (const QProgressBar *done :
         {progress.allItemsBar(), progress.currentItemBar(), progress.postProcessingBar()}) {
        QCOMPARE(done->value(), 500);
        QCOMPARE(done->maximum(), 500);
    }
    QCOMPARE(storage.dataPointsPart()->label(0, 2)->text(), Zv::Base::Util::formatSiNumber(10000));
    QCOMPARE(storage.dataPointsPart()->label(0, 2)->toolTip(),
             QStringLiteral("Number of data points\n10000"));
}

void TestMainWindowStatusBar::expandedStatusBarKeepsTheWindowWidth()
{
    // The expanded display with a reader's panel and large figures needs more width than this
    // window has: it used to set the window's minimum width, and so widen the window (beyond a
    // 1,400 pixel screen with the larger fonts).
    Session s;
    QVERIFY(s.start());
    s.window->resize(700, 500);
    QTRY_COMPARE(s.window->width(), 700);
    StatusBar &bar = *s.window->programStatusBar();
    bar.startProcessing();
    bar.onQueueProgress(1, 2);
    std::shared_ptr<QWidget> shared
            = shareWidget(std::make_unique<CSVFileTagReaderStatus>(nullptr));
    auto *reader = static_cast<CSVFileTagReaderStatus *>(shared.get());
    bar.onQueuedProducerStarting(shared);
    QCOMPARE(bar.displayMode(), int(StatusBar::Expanded));
    QTRY_VERIFY(reader->isBuilt());
    reader->handleBytesTotalProgress(ByteCountType::of(283530000));
    reader->handleBytesReadProgress(ByteCountType::of(188220000));
    reader->handleLinesTotalProgress(LineCountType::of(1330000));
    reader->handleColumnsTotalProgress(ColumnCountType::of(21));
    TagStorageStatistics statistics;
    statistics.dataPoints.total.set(33550000);
    bar.onStorageStatisticsChanged(statistics);
    reader->flushReports();
    bar.storageWidget()->flushReports();
    QVERIFY(bar.minimumSizeHint().width() > 700); // the case at hand
    QCoreApplication::processEvents();
    saveShot(*s.window, "mainwindow-expanded-narrow");
    QCOMPARE(s.window->width(), 700);
    QVERIFY(s.window->minimumWidth() <= 700);
    QCOMPARE(bar.width(), 700);
    bar.finishProcessing();
}

void TestMainWindowStatusBar::realLoadsShowTheirProgress()
{
    Session s;
    QVERIFY(s.start());
    StatusBar &bar = *s.window->programStatusBar();
    System &system = *s.context.system();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString first = dir.filePath("first.csv");
    const QString second = dir.filePath("second.csv");
    QVERIFY(TestCommon::writeDateTimeDataFile(first, 400000));
    QVERIFY(TestCommon::writeDateTimeDataFile(second, 400000));
    QCursor::setPos(s.window->mapToGlobal(QPoint(5, 5)));
    QSignalSpy finished(&system, &System::processingFinished);

    // One file: the compact display while it loads.
    QVERIFY(system.queueFile(first));
    QTRY_VERIFY_WITH_TIMEOUT(bar.displayMode() == StatusBar::Compact || finished.count() > 0,
                             30000);
    if (bar.displayMode() == StatusBar::Compact)
        saveShot(*s.window, "load-one-file-compact");
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, 60000);
    QCOMPARE(bar.displayMode(), int(StatusBar::Idle));
    QVERIFY(!bar.producerStatusWidget());

    // Two files queued: expanded, with the reader's own panel in the bar.
    QVERIFY(system.queueFile(first));
    QVERIFY(system.queueFile(second));
    QTRY_VERIFY_WITH_TIMEOUT(bar.displayMode() == StatusBar::Expanded || finished.count() > 1,
                             30000);
    if (bar.displayMode() == StatusBar::Expanded)
        saveShot(*s.window, "load-two-files-expanded");
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 2, 60000);
    QCOMPARE(bar.displayMode(), int(StatusBar::Idle));
    saveShot(*s.window, "load-finished-idle");
}

namespace {

// The figures the status bar shows for tags, timestamps and values: the totals of its parts'
// tool tips ("Number of tags\n55").
struct ShownCounts
{
    qint64 tags = -1;
    qint64 timestamps = -1;
    qint64 values = -1;
    bool operator==(const ShownCounts &other) const
    {
        return tags == other.tags && timestamps == other.timestamps && values == other.values;
    }
};

QString countsText(const ShownCounts &counts)
{
    return QStringLiteral("%1 tags, %2 timestamps, %3 values")
            .arg(counts.tags)
            .arg(counts.timestamps)
            .arg(counts.values);
}

template<typename Part>
qint64 shownTotal(const Part *part)
{
    return part ? part->label(0, 2)->toolTip().section(QLatin1Char('\n'), 1).toLongLong() : -1;
}

ShownCounts shownCounts(StatusBar &bar)
{
    TagStorageStatus &storage = *bar.storageWidget();
    storage.flushReports();
    return {shownTotal(storage.tagsPart()), shownTotal(storage.timestampsPart()),
            shownTotal(storage.dataPointsPart())};
}

// What the data store holds: its datasets' tags, timestamps and values (samples with a value).
ShownCounts loadedCounts(const System &system)
{
    ShownCounts counts{0, 0, 0};
    const TagDataSets &datasets = system.tagStorage()->dataSets();
    for (int i = 0; i < datasets.size(); ++i) {
        const TagDataSet *dataset = datasets.dataSet(Types::DataSetIdxType(i));
        if (!dataset)
            continue;
        counts.tags += dataset->tagCount();
        counts.timestamps += dataset->timestampCount();
        for (Types::TagIdxType tag = 0; tag < dataset->tagCount(); ++tag)
            for (Types::TimestampIdxType t = 0; t < dataset->timestampCount(); ++t)
                if (!std::isnan(dataset->sampleValue(t, tag)))
                    ++counts.values;
    }
    return counts;
}

} // namespace

// The tag, timestamp and value counters show what the data store holds after every load,
// unload and Close Project, also one answered while a file loads.
void TestMainWindowStatusBar::countersShowWhatIsLoaded()
{
    Session s;
    QVERIFY(s.start());
    StatusBar &bar = *s.window->programStatusBar();
    System &system = *s.context.system();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString small = dir.filePath("small.csv");
    const QString other = dir.filePath("other.csv");
    const QString large = dir.filePath("large.csv");
    QVERIFY(TestCommon::writeDateTimeDataFile(small, 1000));
    QVERIFY(TestCommon::writeDateTimeDataFile(other, 3000));
    QVERIFY(TestCommon::writeDateTimeDataFile(large, 2000000));
    QSignalSpy finished(&system, &System::processingFinished);
    const auto showsWhatIsLoaded = [&] {
        const ShownCounts shown = shownCounts(bar);
        const ShownCounts loaded = loadedCounts(system);
        if (shown == loaded)
            return true;
        qWarning("shown %s, loaded %s", qPrintable(countsText(shown)),
                 qPrintable(countsText(loaded)));
        return false;
    };

    QVERIFY(system.queueFile(small));
    QVERIFY(system.queueFile(other));
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, 60000);
    QCOMPARE(system.tagStorage()->dataSets().size(), 2);
    QCOMPARE(loadedCounts(system).timestamps, 4000);
    QTRY_VERIFY(showsWhatIsLoaded());

    // One dataset unloaded.
    system.tagStorage()->dataSets().removeDataSets({0});
    QCOMPARE(loadedCounts(system).timestamps, 3000);
    QTRY_VERIFY(showsWhatIsLoaded());

    // Close Project: nothing is loaded.
    QVERIFY(s.window->closeProject(false));
    QCOMPARE(system.tagStorage()->dataSets().size(), 0);
    QTRY_VERIFY(showsWhatIsLoaded());
    QCOMPARE(shownCounts(bar), (ShownCounts{0, 0, 0}));

    // Close Project answered Yes while a file loads: the figures follow what stays.
    QVERIFY(system.queueFile(small));
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 2, 60000);
    QVERIFY(system.queueFile(large));
    QTRY_VERIFY_WITH_TIMEOUT(system.tagStorage()->dataSets().size() == 2
                                     && system.tagStorage()->dataSets().dataSet(1)->timestampCount()
                                             > 0,
                             60000);
    s.answers = {int(QMessageBox::Yes)};
    s.window->confirmCloseProject(QStringLiteral("Close Project"), true, true);
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 3, 120000);
    QTRY_VERIFY(showsWhatIsLoaded());
}

void TestMainWindowStatusBar::projectWidgetTexts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("no project") << QString() << false << "<no project>" << true << false
                                << "No unsaved modifications";
    QTest::newRow("no project, modified")
            << QString() << true << "<no project>" << true << false << "Unsaved modifications";
    QTest::newRow("project") << "/data/runs/first.zvp" << false << "first.zvp" << false << true
                             << "/data/runs/first.zvp\nProject has no unsaved modifications";
    QTest::newRow("project, modified")
            << "/data/runs/first.zvp" << true << "first.zvp" << false << true
            << "/data/runs/first.zvp\nProject has unsaved modifications";
}

void TestMainWindowStatusBar::projectWidgetTexts()
{
    QFETCH(QString, path);
    QFETCH(bool, modified);
    QFETCH(QString, name);
    QFETCH(bool, italic);
    QFETCH(bool, icon);
    QFETCH(QString, toolTip);
    QWidget holder;
    auto *widget = new ProjectWidget(&holder);
    holder.show();
    widget->setProjectName(path);
    widget->setModified(modified);
    QCOMPARE(widget->nameLabel()->text(), name);
    QCOMPARE(widget->nameLabel()->font().italic(), italic);
    QCOMPARE(widget->iconLabel()->isVisible(), icon);
    QCOMPARE(widget->nameLabel()->toolTip(), toolTip);
    QCOMPARE(widget->iconLabel()->toolTip(), toolTip);
    const QPixmap pixmap = widget->iconLabel()->pixmap(Qt::ReturnByValue);
    QVERIFY(!pixmap.isNull());
    QCOMPARE(pixmap.size(), QSize(20, 20));
}

void TestMainWindowStatusBar::projectModifiedNodeFollowsTheModel()
{
    Session s;
    QVERIFY(s.start());
    ProjectModel &model = s.model();
    StatusBar &bar = *s.window->programStatusBar();
    QSignalSpy barSignal(&bar, &StatusBar::projectModifiedChanged);
    QSignalSpy windowSignal(s.window.get(), &MainWindow::projectModifiedChanged);
    model.setProjectModified(true);
    QCOMPARE(s.value<bool>(Ids::ProjectModified), true);
    QVERIFY(bar.projectWidget()->isModified());
    QCOMPARE(barSignal.count(), 1);
    QCOMPARE(windowSignal.count(), 1);
    model.setProjectModified(false);
    QCOMPARE(s.value<bool>(Ids::ProjectModified), false);
    // Writing node 79 did not mark the project modified again.
    QVERIFY(!model.isModified());
    QCOMPARE(barSignal.count(), 2);
    // The state it already shows: no signal, the node untouched.
    int nodeChanges = 0;
    const QMetaObject::Connection counting
            = connect(&model, &ProjectModel::nodeChanged,
                      [&nodeChanges](Types::ProjectNodeID, ProjectNode &) { ++nodeChanges; });
    bar.onProjectModifiedChanged(false);
    disconnect(counting);
    QCOMPARE(barSignal.count(), 2);
    QCOMPARE(nodeChanges, 0);
}

QTEST_MAIN(TestMainWindowStatusBar)
#include "tst_mainwindowstatusbar.moc"
