/*
 * Checks a CSV reader status panel through its labels, its signal and its problem flags, and tries
 * a rate meter and a shared widget on their own. The panel tests send handle...() reports and then
 * read label(row, column): row 0 tells about the byte stream, row 1 about the CSV file. Labels are
 * read only once the panel has built itself on a later turn of the event loop. Label texts may lag
 * behind the reports until a refresh or flushReports(), so several checks wait with QTRY macros.
 * Each test makes its own objects and needs no other test to run first.
 */
#include "base/util/formatting.h"
#include "plot/reader/widgets/csvfiletagreaderstatus.h"
#include "plot/reader/widgets/ratemeter.h"
#include "plot/reader/widgets/sharedwidget.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace Zv::Plot;

namespace {

// A panel whose byte rate is set by the test instead of by the clock.
class Panel : public CSVFileTagReaderStatus
{
public:
    Panel()
        : CSVFileTagReaderStatus(nullptr)
    { }

    void setByteRate(quint64 perSecond)
    {
        // Sets the starting count of 0, so that the next call measures exactly perSecond bytes
        // over 1000 ms: 2500 gives a rate of 2500.
        byteRateMeter().update(0, -1);
        byteRateMeter().update(perSecond, 1000);
    }
};

// A null label counts as having no picture, so a missing cell fails the check instead of crashing
// the test.
bool hasPixmap(const QLabel *label)
{
    return label && !label->pixmap(Qt::ReturnByValue).isNull();
}

// Gives an image because QImage compares by content, which QPixmap does not offer. The label must
// not be null.
QImage pixmapOf(const QLabel *label)
{
    return label->pixmap(Qt::ReturnByValue).toImage();
}

} // namespace

class TestReaderStatus : public QObject
{
    Q_OBJECT

private slots:
    void buildsOnTheNextTurnWithIconsAndEmptyNumbers()
    {
        Panel panel;
        // The constructor leaves the building to the event loop, which first runs inside
        // QTRY_VERIFY; a report sent in between has no label to go to yet.
        QVERIFY(!panel.isBuilt());
        panel.handleBytesReadProgress(ByteCountType::of(10)); // before the build: only stored
        QTRY_VERIFY(panel.isBuilt());
        for (int row = 0; row < 2; ++row) {
            // Icons stand in the even columns; the odd ones beside them hold the numbers.
            for (int column : {0, 2, 4})
                QVERIFY2(hasPixmap(panel.label(row, column)), qPrintable(QString::number(column)));
        }
        // The 10 bytes reported before the build must not be lost. Row 1 has had no report: its
        // count is empty, while its error cell starts at zero.
        QCOMPARE(panel.label(0, 1)->text(), Zv::Base::Util::formatSiNumber(10));
        QCOMPARE(panel.label(1, 1)->text(), QString());
        QCOMPARE(panel.label(1, 5)->text(), Zv::Base::Util::formatSiNumber(0));
        // There are two rows only; a cell outside them gives null.
        QCOMPARE(panel.label(2, 0), nullptr);
        QCOMPARE(panel.label(0, 0)->toolTip(), QStringLiteral("Input Stream\nNumber of bytes read"));
        QCOMPARE(panel.label(1, 0)->toolTip(),
                 QStringLiteral("CSV File\nNumber of rows,columns read"));
        QCOMPARE(panel.label(0, 4)->toolTip(), QStringLiteral("Everything OK"));
    }

    void secondsRemaining()
    {
        Panel panel;
        QSignalSpy seconds(&panel, &StreamTagReaderStatus::secondsRemainingChanged);
        // The rate comes first, since the estimate divides by it: (3000 - 1000) / 500 = 4.0
        // seconds. The total alone gives no estimate, hence one signal after both reports. No
        // event loop turn runs here, so this works on a panel not built yet.
        panel.setByteRate(500);
        panel.handleBytesTotalProgress(ByteCountType::of(3000));
        panel.handleBytesReadProgress(ByteCountType::of(1000));
        QCOMPARE(seconds.count(), 1);
        const auto estimate = seconds.at(0).at(0).value<SecondsType>();
        QVERIFY(estimate.valid);
        QCOMPARE(estimate.seconds, 4.0);
        panel.handleBytesTotalProgress(ByteCountType::of(3000)); // same estimate: no signal
        QCOMPARE(seconds.count(), 1);
    }

    void byteTexts()
    {
        Panel panel;
        QTRY_VERIFY(panel.isBuilt());
        panel.setByteRate(2500);
        panel.handleBytesReadProgress(ByteCountType::of(1500));
        // The tooltip follows the report at once and shows ? for a total not yet known.
        QCOMPARE(panel.label(0, 1)->toolTip(), QStringLiteral("Number of bytes read\n1500/?"));
        panel.handleBytesTotalProgress(ByteCountType::of(4000));
        QCOMPARE(panel.label(0, 1)->toolTip(), QStringLiteral("Number of bytes read\n1500/4000"));
        QTRY_VERIFY(panel.label(0, 1)->text().contains(QLatin1Char('/')));
        QCOMPARE(panel.label(0, 3)->toolTip(),
                 QStringLiteral("Number of bytes read per second\n2500"));
        // A default-constructed count means unknown: the text falls back to ? and the rate cell is
        // emptied with it.
        panel.handleBytesReadProgress(ByteCountType());
        QTRY_VERIFY(panel.label(0, 1)->text().startsWith(QLatin1Char('?')));
        QCOMPARE(panel.label(0, 3)->text(), QString());
    }

    void skippedBytesSwitchTheStatusIcon()
    {
        Panel panel;
        QTRY_VERIFY(panel.isBuilt());
        // Kept as the reference picture: the icon can only be recognised by comparing its pixels.
        const QImage ok = pixmapOf(panel.label(0, 4));
        panel.handleBytesSkipped(ByteCountType::of(12));
        QVERIFY(panel.hasBytesProblem());
        QVERIFY(pixmapOf(panel.label(0, 4)) != ok);
        QCOMPARE(panel.label(0, 4)->toolTip(), QStringLiteral("Warning: Some bytes have been skipped"));
        QCOMPARE(panel.label(0, 5)->toolTip(), QStringLiteral("Number of bytes skipped\n12"));
        // The warning is not sticky: a report of zero skipped bytes brings back the flag, picture
        // and tooltip of the good state.
        panel.handleBytesSkipped(ByteCountType::of(0));
        QVERIFY(!panel.hasBytesProblem());
        QCOMPARE(pixmapOf(panel.label(0, 4)), ok);
        QCOMPARE(panel.label(0, 4)->toolTip(), QStringLiteral("Everything OK"));
    }

    void csvCellsShowRowsColumnsAndColumnErrors()
    {
        Panel panel;
        QTRY_VERIFY(panel.isBuilt());
        panel.handleLinesTotalProgress(LineCountType::of(12));
        panel.handleColumnsTotalProgress(ColumnCountType::of(4));
        panel.flushReports();
        QCOMPARE(panel.label(1, 1)->text(), Zv::Base::Util::formatSiNumber(12) + QLatin1Char(',')
                                                     + QStringLiteral("4"));
        QCOMPARE(panel.label(1, 1)->toolTip(),
                 QStringLiteral("Number of rows,columns read\nRows: 12, Columns: 4"));
        // Skipped lines do not count on a CSV panel; column errors do.
        panel.handleLinesSkippedProgress(LineCountType::of(5));
        // Flushed first, so that the zero checked next is a fresh text and not one still waiting
        // for its refresh.
        panel.flushReports();
        QCOMPARE(panel.label(1, 5)->text(), Zv::Base::Util::formatSiNumber(0));
        QVERIFY(!panel.hasLinesProblem());
        panel.handleColumnsWithErrorsProgress(ColumnCountType::of(3));
        QTRY_COMPARE(panel.label(1, 5)->text(), Zv::Base::Util::formatSiNumber(3));
        QCOMPARE(panel.label(1, 5)->toolTip(), QStringLiteral("Number of errors\n3"));
        QCOMPARE(panel.label(1, 4)->toolTip(),
                 QStringLiteral("Warning: Some errors have been detected"));
        QVERIFY(panel.hasLinesProblem());
    }

    void burstOfReportsShowsItsLastTextsOnce()
    {
        Panel panel;
        QTRY_VERIFY(panel.isBuilt());
        const auto burst = [&panel](qint64 last) {
            // Sends 1000 counts ending at last: burst(1000) runs from 1 to 1000 and ends at 100000
            // bytes, burst(3000) starts at 2001.
            for (qint64 count = last - 999; count <= last; ++count) {
                panel.handleBytesReadProgress(ByteCountType::of(count * 100));
                panel.handleLinesTotalProgress(LineCountType::of(qint32(count)));
                panel.handleColumnsTotalProgress(ColumnCountType::of(20));
            }
        };
        const auto rows = [](qint64 count) -> QString {
            return Zv::Base::Util::formatSiNumber(count) + QStringLiteral(",20");
        };
        // The state follows every report; the texts wait for the refresh, then show the last.
        panel.handleBytesTotalProgress(ByteCountType::of(10000000));
        burst(1000);
        // No event loop turn has run since the burst, so the tooltip is already at the last report
        // while the text is still empty.
        QCOMPARE(panel.label(0, 1)->toolTip(), QStringLiteral("Number of bytes read\n100000/10000000"));
        QVERIFY(panel.label(1, 1)->text().isEmpty());
        QVERIFY(panel.hasPendingReports());
        QTRY_COMPARE(panel.label(1, 1)->text(), rows(1000));
        QCOMPARE(panel.label(0, 1)->text(),
                 Zv::Base::Util::formatSiNumber(100000) + QLatin1Char('/')
                         + Zv::Base::Util::formatSiNumber(10000000));
        // flushReports() shows a burst's last texts at once.
        burst(3000);
        panel.flushReports();
        QCOMPARE(panel.label(1, 1)->text(), rows(3000));
        QVERIFY(!panel.hasPendingReports());
    }

    void rateMeterAverages()
    {
        RateMeter meter(10);
        meter.update(0, -1);
        meter.update(1000, 1000);
        QCOMPARE(meter.rate(), quint64(1000));
        // The base stays at the last sample's 1000 and does not move to 1500, which is why the
        // next sample counts 4000 - 1000 = 3000.
        meter.update(1500, 500); // under a second: no new sample
        QCOMPARE(meter.rate(), quint64(1000));
        meter.update(4000, 1000); // 3000 in the second sample: (3000 + 1000) / 2
        QCOMPARE(meter.rate(), quint64(2000));
        // Eight samples without progress join the two before them; the tenth fills the meter and
        // sets its count back to 0.
        for (int i = 0; i < 8; ++i)
            meter.update(4000, 1000);
        QCOMPARE(meter.sampleCount(), 0);
        meter.update(9000, 1000); // the average starts over from the momentary rate
        // 9000 - 4000 = 5000 in one second, with none of the earlier samples mixed in.
        QCOMPARE(meter.rate(), quint64(5000));
    }

    void sharedWidgetSurvivesItsParent()
    {
        QPointer<QWidget> watched;
        std::shared_ptr<QWidget> shared = shareWidget(std::make_unique<QWidget>());
        watched = shared.get();
        {
            QWidget statusBar;
            shared->setParent(&statusBar);
        } // the parent deletes its child first
        QVERIFY(!watched);
        // The pointer still holds the address of the deleted widget; the default deleter would
        // delete it a second time here.
        shared.reset(); // and nothing is deleted twice
    }

    void lastReferenceUnparentsTheWidget()
    {
        QWidget statusBar;
        std::shared_ptr<QWidget> shared = shareWidget(std::make_unique<QWidget>());
        QPointer<QWidget> watched = shared.get();
        shared->setParent(&statusBar);
        std::shared_ptr<QWidget> second = shared;
        shared.reset();
        // One of two references is gone, so the widget must live on. Releasing the second deletes
        // it although it still has a parent, and the parent must forget it.
        QVERIFY(watched);
        second.reset();
        QVERIFY(!watched);
        QVERIFY(statusBar.children().isEmpty());
    }
};

QTEST_MAIN(TestReaderStatus)
#include "tst_readerstatus.moc"
