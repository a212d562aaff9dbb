// A project opened under another time zone than the one it was saved under: a data file of
// local date-times gives other instants there, and the markers and the time axis' range go
// with its rows (each on the wall-clock time it had, across the clock changes of both zones);
// epoch times and date-times that name their zone are instants and stay; a project written
// before the UTC offsets were kept opens as it always did, its statistics saying why they have
// no value. A marker moved under the second zone comes back on its row under the first.

#include "projectprogram.h"

#include "common/localtimezone.h"

#include "plot/axes/axis.h"
#include "plot/axes/axissource.h"
#include "plot/data/tagdataset.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/statistics/statisticsmodel.h"
#include "plot/tables/tableplotparts.h"
#include "plot/types/settingenums.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace Zv::Plot;
using ProjectTesting::ProjectProgram;

namespace {

// Rows every 12 hours from 8 March 2024, 00:00 local time: across the night of 10 March, when
// New York's clocks go forward.
constexpr int zoneRows = 10;
// The markers stand on these rows, the time axis shows the rows between the other two.
constexpr int zoneFirstMarkerRow = 0;
constexpr int zoneSecondMarkerRow = 8;
constexpr int zoneRangeFirstRow = 2;
constexpr int zoneRangeLastRow = 7;

QDateTime zoneRowTime(int row)
{
    return QDateTime(QDate(2024, 3, 8), QTime(0, 0), Qt::LocalTime).addSecs(qint64(row) * 43200);
}

// The rows as local date-times ("local"), or as the instants they are in the local zone now:
// epoch milliseconds ("epoch") or date-times that name their zone ("zoned").
bool writeZoneRows(const QString &path, const QByteArray &kind)
{
    QByteArray text = kind == "epoch" ? "$AbsoluteMs,a\n" : "$DateTime_YMD,a\n";
    for (int row = 0; row < zoneRows; ++row) {
        const QDateTime time = zoneRowTime(row);
        if (kind == "epoch")
            text += QByteArray::number(time.toMSecsSinceEpoch());
        else if (kind == "zoned")
            text += time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toUtf8()
                    + "+00:00";
        else
            text += time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
        text += ',' + QByteArray::number(row * 3) + '\n';
    }
    return ProjectTesting::writeBytes(path, text);
}

Plottable *zonePlot(DataView &view)
{
    for (const auto &group : view.plot()->groups())
        for (const auto &entry : group.second->plottables())
            return entry.second.get();
    return nullptr;
}

double zoneMarkerX(const Plottable &plot, Types::MarkerID number)
{
    const MarkerOnPlottable *marker = plot.findMarker(number);
    return marker ? marker->position().x : std::nan("");
}

// The text of the Average cell between M0 and M1 once it is computed; empty while it is not.
QString zoneAverage(DataView &view)
{
    const QAbstractItemModel *model = view.plot()->statisticsModel();
    for (int c = 0; model && c < model->columnCount(); ++c) {
        if (model->headerData(c, Qt::Horizontal, StatisticsModel::columnTextRole).toString()
            != QLatin1String("Average(M0->M1)"))
            continue;
        const QString text = model->index(0, c).data().toString();
        return text.endsWith(QLatin1String("...")) ? QString() : text;
    }
    return QString();
}

// What the test compares: the two markers' x and the time axis' visible range.
struct ZonePicture
{
    double first = 0;
    double second = 0;
    double lower = 0;
    double upper = 0;
};

ZonePicture zonePicture(const Plottable &plot)
{
    const Range range = plot.horizontalAxis()->visibleRange();
    return {zoneMarkerX(plot, 0), zoneMarkerX(plot, 1), range.lower, range.upper};
}

// Saves the project and reads it back as an open does, leaving out the UTC offsets beside the
// times when asked (a project written before they were kept).
bool saveAndReadBack(ProjectProgram &program, const QString &path, bool keepOffsets)
{
    program.files << path;
    if (!program.window->saveProject(true))
        return false;
    program.window->closeProject(false);
    if (!keepOffsets) {
        QByteArray text;
        for (const QByteArray &line : ProjectTesting::readBytes(path).split('\n'))
            if (!line.contains("utc-offset"))
                text += line + '\n';
        if (!ProjectTesting::writeBytes(path, text))
            return false;
    }
    ProjectModel::ErrorList errors;
    if (!program.model().loadProject(errors, path, ProjectNodeLoadOptions()))
        return false;
    program.model().setProjectFile(path);
    return true;
}

bool applyZoneProject(ProjectProgram &program)
{
    return program.window->applyProject(MainWindow::ApplyOpenedProject) && program.applied()
            && program.window->dataViews().size() == 1;
}

} // namespace

class TestProjectTimeZones : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
        // Every plot gets its markers and the statistics between them, as in the program.
        TablePlotParts::install();
    }

    void markersAndRangesFollowTheRowsIntoAnotherZone_data();
    void markersAndRangesFollowTheRowsIntoAnotherZone();
    void aMarkerMovedInTheOtherZoneComesBackOnItsRow();

private:
    QTemporaryDir m_dir;
};

void TestProjectTimeZones::markersAndRangesFollowTheRowsIntoAnotherZone_data()
{
    QTest::addColumn<QByteArray>("savedZone");
    QTest::addColumn<QByteArray>("openedZone");
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<bool>("keepOffsets");
    // Where the markers and the range stand after the open: on the same rows of the data read
    // again, on the same instants as saved, or both.
    QTest::addColumn<bool>("onRows");
    QTest::addColumn<bool>("sameInstants");
    // The Average cell: a number, or this text.
    QTest::addColumn<QString>("average");
    QTest::newRow("local times, UTC to New York")
            << QByteArray("UTC") << QByteArray("America/New_York") << QByteArray("local") << true
            << true << false << QString();
    QTest::newRow("local times, New York to UTC")
            << QByteArray("America/New_York") << QByteArray("UTC") << QByteArray("local") << true
            << true << false << QString();
    QTest::newRow("local times, Berlin to New York")
            << QByteArray("Europe/Berlin") << QByteArray("America/New_York") << QByteArray("local")
            << true << true << false << QString();
    QTest::newRow("epoch times, UTC to New York")
            << QByteArray("UTC") << QByteArray("America/New_York") << QByteArray("epoch") << true
            << true << true << QString();
    QTest::newRow("date-times with their zone, Berlin to New York")
            << QByteArray("Europe/Berlin") << QByteArray("America/New_York") << QByteArray("zoned")
            << true << true << true << QString();
    QTest::newRow("older project, UTC to New York")
            << QByteArray("UTC") << QByteArray("America/New_York") << QByteArray("local") << false
            << false << true << QStringLiteral("error: M0 is before the first sample");
}

void TestProjectTimeZones::markersAndRangesFollowTheRowsIntoAnotherZone()
{
    QFETCH(QByteArray, savedZone);
    QFETCH(QByteArray, openedZone);
    QFETCH(QByteArray, kind);
    QFETCH(bool, keepOffsets);
    QFETCH(bool, onRows);
    QFETCH(bool, sameInstants);
    QFETCH(QString, average);
    TestCommon::LocalTimeZone zone(savedZone.constData());
    QTemporaryDir dir;
    const QString data = dir.filePath("rows.csv");
    QVERIFY(writeZoneRows(data, kind));
    ProjectProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    DataView *view = program.window->dataViews().front();
    TagDataSet *set = program.datasets().dataSet(Types::DataSetIdxType(0));
    program.window->plotOnSuitable({UniqueSourceID(set, 0)});
    QTRY_VERIFY(zonePlot(*view) && zonePlot(*view)->findMarker(0)
                && zonePlot(*view)->findMarker(1));
    Plottable *plot = zonePlot(*view);
    const AxisSource *keys = plot->horizontalSource();
    plot->findMarker(0)->moveTo(Types::PointF(keys->coordinateAt(zoneFirstMarkerRow), 0, true));
    plot->findMarker(1)->moveTo(Types::PointF(keys->coordinateAt(zoneSecondMarkerRow), 0, true));
    QVERIFY(plot->horizontalAxis()->setVisibleRange(
            Range(keys->coordinateAt(zoneRangeFirstRow), keys->coordinateAt(zoneRangeLastRow))));
    const ZonePicture saved = zonePicture(*plot);
    QTRY_VERIFY(!zoneAverage(*view).isEmpty());

    QVERIFY(saveAndReadBack(program, dir.filePath("p.zvp"), keepOffsets));
    zone.set(openedZone.constData());
    QVERIFY(applyZoneProject(program));
    // Putting them back writes the nodes, yet opening a project changes nothing in it.
    QVERIFY(!program.model().isModified());
    view = program.window->dataViews().front();
    QTRY_VERIFY(zonePlot(*view) && zonePlot(*view)->findMarker(1));
    plot = zonePlot(*view);
    keys = plot->horizontalSource();
    QCOMPARE(int(keys->dataSet().timestampCount()), zoneRows);
    const ZonePicture opened = zonePicture(*plot);
    if (onRows) {
        QCOMPARE(opened.first, keys->coordinateAt(zoneFirstMarkerRow));
        QCOMPARE(opened.second, keys->coordinateAt(zoneSecondMarkerRow));
        QCOMPARE(opened.lower, keys->coordinateAt(zoneRangeFirstRow));
        QCOMPARE(opened.upper, keys->coordinateAt(zoneRangeLastRow));
    }
    if (sameInstants) {
        QCOMPARE(opened.first, saved.first);
        QCOMPARE(opened.second, saved.second);
        QCOMPARE(opened.lower, saved.lower);
        QCOMPARE(opened.upper, saved.upper);
    }
    QTRY_VERIFY(!zoneAverage(*view).isEmpty());
    if (average.isEmpty()) {
        bool number = false;
        zoneAverage(*view).toDouble(&number);
        QVERIFY2(number, qPrintable(zoneAverage(*view)));
    } else {
        QCOMPARE(zoneAverage(*view), average);
    }
}

void TestProjectTimeZones::aMarkerMovedInTheOtherZoneComesBackOnItsRow()
{
    TestCommon::LocalTimeZone zone("UTC");
    QTemporaryDir dir;
    const QString data = dir.filePath("rows.csv");
    QVERIFY(writeZoneRows(data, QByteArrayLiteral("local")));
    ProjectProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    TagDataSet *set = program.datasets().dataSet(Types::DataSetIdxType(0));
    program.window->plotOnSuitable({UniqueSourceID(set, 0)});
    DataView *view = program.window->dataViews().front();
    QTRY_VERIFY(zonePlot(*view) && zonePlot(*view)->findMarker(1));
    Plottable *plot = zonePlot(*view);
    plot->findMarker(0)->moveTo(
            Types::PointF(plot->horizontalSource()->coordinateAt(zoneFirstMarkerRow), 0, true));
    const QString project = dir.filePath("p.zvp");
    QVERIFY(saveAndReadBack(program, project, true));

    // Under New York's zone the second marker goes onto a row after the clock change.
    zone.set("America/New_York");
    QVERIFY(applyZoneProject(program));
    view = program.window->dataViews().front();
    QTRY_VERIFY(zonePlot(*view) && zonePlot(*view)->findMarker(1));
    plot = zonePlot(*view);
    plot->findMarker(1)->moveTo(
            Types::PointF(plot->horizontalSource()->coordinateAt(zoneSecondMarkerRow), 0, true));
    QVERIFY(saveAndReadBack(program, project, true));

    zone.set("UTC");
    QVERIFY(applyZoneProject(program));
    view = program.window->dataViews().front();
    QTRY_VERIFY(zonePlot(*view) && zonePlot(*view)->findMarker(1));
    plot = zonePlot(*view);
    const AxisSource *keys = plot->horizontalSource();
    QCOMPARE(zoneMarkerX(*plot, 0), keys->coordinateAt(zoneFirstMarkerRow));
    QCOMPARE(zoneMarkerX(*plot, 1), keys->coordinateAt(zoneSecondMarkerRow));
}

QTEST_MAIN(TestProjectTimeZones)
#include "tst_projecttimezones.moc"
