// "Plot on &Matching Axes" with many tags of one large dataset, through the real command of the
// main window: the time from triggering the command to the first full frame (every graph drawn
// with all its samples), and the memory the plots take per plotted sample (the growth of the
// resident memory from before the command to that frame, over tags x rows).
//
// The dataset is built in memory (no file is read), so the figures are those of the plot road.
//   bench_plotmatching [rows] [tags]     (default 100000 rows x 500 tags)

#include "eventloopwait.h"

#include "../tests/plot/actions/actionfixture.h"
#include "../tests/plot/plot/plotfixture.h"

#include "plot/actions/actionplot.h"
#include "plot/dialogs/rangeeditdialog.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/plot.h"
#include "plot/tables/tableplotparts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <qcustomplot.h>

#include <cmath>
#include <cstdio>

using namespace Zv::Plot;

namespace {

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// One row every 10 ms; each tag a sine of its own period, so the plots spread over the axes
// as recorded signals of different ranges would.
void fillDataSet(DefaultTagDataSetImpl &dataSet, quint32 rows, quint32 tags)
{
    QVector<TagInfo> infos;
    for (quint32 tag = 0; tag < tags; ++tag)
        infos.append(TagInfo(tag, QStringLiteral("T%1").arg(tag)));
    dataSet.addTagInfo(infos);
    const quint32 rowsPerBatch = std::max<quint32>(1, 1048576 / std::max<quint32>(1, tags));
    QVector<TagData> batch;
    batch.reserve(int(rowsPerBatch * tags));
    for (quint32 row = 0; row < rows; ++row) {
        const quint64 ms = 1600000000000ull + quint64(row) * 10;
        for (quint32 tag = 0; tag < tags; ++tag)
            batch.append(TagData(ms, tag,
                                 float((tag % 7 + 1) * std::sin(double(row) / (50.0 + tag)))));
        if (quint32(batch.size()) >= rowsPerBatch * tags) {
            dataSet.addTagData(batch);
            batch.clear();
        }
    }
    if (!batch.isEmpty())
        dataSet.addTagData(batch);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const quint32 rows = argc > 1 ? quint32(QByteArray(argv[1]).toULong()) : 100000;
    const quint32 tags = argc > 2 ? quint32(QByteArray(argv[2]).toULong()) : 500;
    const QString label = QStringLiteral("%1_rows_x_%2_tags").arg(rows).arg(tags);
    TablePlotParts::install();
    RangeEditDialog::install();

    const long startKb = residentKb();
    QElapsedTimer clock;
    clock.start();
    TagStorageStatistics statistics;
    DefaultTagDataSetImpl dataSet(nullptr, 0, Types::TagProduceInfo("/bench/matching.csv", 1),
                                  &statistics);
    fillDataSet(dataSet, rows, tags);
    std::printf("plotmatching.build_dataset_s(%s) %.1f\n", qPrintable(label),
                clock.elapsed() / 1000.0);
    std::printf("plotmatching.dataset_bytes_per_sample(%s) %.1f\n", qPrintable(label),
                (residentKb() - startKb) * 1024.0 / (double(rows) * tags));
    std::fflush(stdout);

    int result = 0;
    {
        ProgramFixture program;
        if (!program.started) {
            std::printf("plotmatching.error start-up failed\n");
            return 1;
        }
        program.window->resize(1600, 1000);
        DataView *view = program.addDataView(0);
        if (!view || !Bench::runUntil([view] { return view->plot() != nullptr; }, 10000)) {
            std::printf("plotmatching.error no data view\n");
            return 1;
        }
        auto *command = dynamic_cast<ActionPlot *>(program.window->findAction(5312));
        if (!command || !Bench::runUntil([command] { return command->isInitialized(); })) {
            std::printf("plotmatching.error no command 5312\n");
            return 1;
        }
        SourceSelection sources;
        for (quint32 tag = 0; tag < tags; ++tag)
            sources.insert(UniqueSourceID(&dataSet, tag));
        view->setSourceSelection(sources);
        Bench::runFor(200);

        FPSPlot *surface = view->plot()->surface();
        qint64 firstGraphMs = -1;
        qint64 fullFrameMs = -1;
        QElapsedTimer sinceTrigger;
        QObject::connect(surface, &QCustomPlot::afterReplot, surface, [&] {
            if (fullFrameMs >= 0)
                return;
            int drawn = 0;
            int complete = 0;
            for (int i = 0; i < surface->graphCount(); ++i) {
                const int size = surface->graph(i)->dataCount();
                drawn += size > 0 ? 1 : 0;
                complete += size == int(rows) ? 1 : 0;
            }
            if (drawn > 0 && firstGraphMs < 0)
                firstGraphMs = sinceTrigger.elapsed();
            if (complete == int(tags))
                fullFrameMs = sinceTrigger.elapsed();
        });
        const long beforeKb = residentKb();
        sinceTrigger.start();
        command->trigger();
        const qint64 commandMs = sinceTrigger.elapsed();
        if (!Bench::runUntil([&] { return fullFrameMs >= 0; }, 1200000)) {
            std::printf("plotmatching.error no full frame of %u graphs\n", tags);
            result = 1;
        } else {
            const long afterKb = residentKb();
            std::printf("plotmatching.command_returns_ms(%s) %lld\n", qPrintable(label), commandMs);
            std::printf("plotmatching.first_graph_drawn_ms(%s) %lld\n", qPrintable(label),
                        firstGraphMs);
            std::printf("plotmatching.first_full_frame_ms(%s) %lld\n", qPrintable(label),
                        fullFrameMs);
            std::printf("plotmatching.plot_bytes_per_sample(%s) %.1f\n", qPrintable(label),
                        (afterKb - beforeKb) * 1024.0 / (double(rows) * tags));
            std::printf("plotmatching.axes(%s) %zu horizontal, %zu vertical, %zu groups\n",
                        qPrintable(label),
                        view->plot()->axisIDsOfDirection(Types::AxisDirection::Horizontal).size(),
                        view->plot()->axisIDsOfDirection(Types::AxisDirection::Vertical).size(),
                        view->plot()->groups().size());
        }
    }
    return result;
}
