// The Data table on a generated dataset (default 10 M rows x 20 tags), each figure printed
// beside a bare QTableView's on the same model:
//   - first paint when the dataset becomes current (best of 3);
//   - per scroll step: 1000 jumps between the first and the last row and 200 page steps,
//     median and worst;
//   - memory the table adds when the dataset becomes current, in bytes per row;
//   - a load of the same size with the table showing the growing dataset, against the table
//     showing nothing;
//   - Ctrl+C of the first [copyRows] rows x all tags with both headers, five rounds: best and
//     median seconds, MB/s of text (UTF-16 in memory) at the median, and the worst round's peak
//     memory over the text's size.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
//
//   bench_datatables [rows] [tags] [copyRows] [copy]     (default 10000000 20 500000)
//
// With "copy" as the fourth argument only the copy figure is measured.

#include "plot/data/defaulttagdatasetimpl.h"
#include "plot/data/tagdatasetmodel.h"
#include "plot/data/tagstoragestatistics.h"
#include "plot/project/projectmodel.h"
#include "plot/project/xmlfile.h"
#include "plot/reader/producermetatypes.h"
#include "plot/schema/config.h"
#include "plot/tables/datasettable.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

using namespace Zv::Plot;

namespace {

long statusKiB(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key(field);
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(key.size()));
    return -1;
}

long rssKiB() { return statusKiB("VmRSS:"); }
long peakKiB() { return statusKiB("VmHWM:"); }

// Resets the peak resident size to the present one (Linux 4.0 and later).
void resetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

constexpr quint32 rowsPerBatch = 16384;

void fill(DefaultTagDataSetImpl &dataSet, quint32 rows, quint32 tags, bool processEvents)
{
    dataSet.reserveTimestamps(rows);
    QVector<TagInfo> infos;
    for (quint32 t = 0; t < tags; ++t)
        infos.append(TagInfo(t, QStringLiteral("Tag number %1").arg(t), QString(),
                             t == 0 ? Types::TagColumnKind::DateTime : Types::TagColumnKind::Data));
    dataSet.addTagInfo(infos);
    QVector<TagData> batch;
    for (quint32 first = 0; first < rows; first += rowsPerBatch) {
        batch.clear();
        const quint32 last = std::min(rows, first + rowsPerBatch);
        for (quint32 row = first; row < last; ++row) {
            const quint64 timestamp = 1600000000000ull + quint64(row) * 10;
            batch.append(TagData(timestamp, 0, std::numeric_limits<float>::quiet_NaN()));
            for (quint32 tag = 1; tag < tags; ++tag)
                batch.append(TagData(timestamp, tag, float(row % 1000) * 0.25f + float(tag)));
        }
        dataSet.addTagData(batch);
        if (processEvents)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

struct ScrollFigures
{
    double medianMs = 0;
    double worstMs = 0;
};

ScrollFigures scroll(QTableView &view)
{
    std::vector<double> steps;
    QElapsedTimer timer;
    for (int jump = 0; jump < 1000; ++jump) {
        timer.start();
        if (jump % 2 == 0)
            view.scrollToBottom();
        else
            view.scrollToTop();
        view.repaint();
        steps.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    view.scrollToTop();
    for (int page = 0; page < 200; ++page) {
        timer.start();
        view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        view.repaint();
        steps.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return {medianOf(steps), *std::max_element(steps.begin(), steps.end())};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerProducerMetaTypes();
    registerDataSetMetaTypes();
    const quint32 rows = argc > 1 ? quint32(std::stoul(argv[1])) : 10000000u;
    const quint32 tags = argc > 2 ? quint32(std::stoul(argv[2])) : 20u;
    const quint32 copyRows = std::min(rows, argc > 3 ? quint32(std::stoul(argv[3])) : 500000u);
    const bool copyOnly = argc > 4 && std::string(argv[4]) == "copy";
    const int copyRounds = 5;

    // The default settings give the time texts of the captions and cells.
    QTemporaryDir settingsDir;
    XMLFile settingsFile(settingsDir.filePath(QStringLiteral("Curvalo.cfg")));
    Config config(settingsFile);
    config.project().setSaveDisabled(true);
    ProjectModel *project = &config.project();

    TagStorageStatistics statistics;
    DefaultTagDataSetImpl dataSet(project, 0, Types::TagProduceInfo("generated", 0), &statistics);
    QElapsedTimer timer;
    timer.start();
    fill(dataSet, rows, tags, false);
    std::printf("datatables.fill s %.2f (%u rows x %u tags)\n", double(timer.nsecsElapsed()) / 1e9,
                rows, tags);
    TagDataSetModel *model = dataSet.dataSetModel();

    DataSetTable table(DataViewTableContext{});
    QTableView bare;
    for (QTableView *view : {static_cast<QTableView *>(&table), &bare}) {
        view->resize(1400, 900);
        view->show();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    if (copyOnly) {
        table.setCurrentDataSet(&dataSet);
    } else {
        // Memory and first paint: the first round gives the memory, the best round the time.
        double tableFirstPaint = 1e9;
        double bareFirstPaint = 1e9;
        long tableBytes = 0;
        long bareBytes = 0;
        for (int round = 0; round < 3; ++round) {
            long before = rssKiB();
            timer.start();
            table.setCurrentDataSet(&dataSet);
            table.repaint();
            tableFirstPaint = std::min(tableFirstPaint, double(timer.nsecsElapsed()) / 1e6);
            if (round == 0)
                tableBytes = (rssKiB() - before) * 1024;

            before = rssKiB();
            timer.start();
            bare.setModel(model);
            bare.repaint();
            bareFirstPaint = std::min(bareFirstPaint, double(timer.nsecsElapsed()) / 1e6);
            if (round == 0)
                bareBytes = (rssKiB() - before) * 1024;
            if (round < 2) {
                table.setCurrentDataSet(nullptr);
                bare.setModel(nullptr);
            }
        }
        std::printf("datatables.firstpaint ms %.1f bare %.1f ratio %.2f\n", tableFirstPaint,
                    bareFirstPaint, tableFirstPaint / bareFirstPaint);
        std::printf("datatables.memory bytes/row %.2f bare %.2f\n", double(tableBytes) / rows,
                    double(bareBytes) / rows);

        const ScrollFigures tableScroll = scroll(table);
        const ScrollFigures bareScroll = scroll(bare);
        std::printf("datatables.scroll median ms %.2f worst %.2f bare median %.2f worst %.2f\n",
                    tableScroll.medianMs, tableScroll.worstMs, bareScroll.medianMs, bareScroll.worstMs);
        std::fflush(stdout);

        // The last row, to be looked at: its caption must not be clipped.
        const QString shots = qEnvironmentVariable("CURVALO_SHOTS_DIR");
        if (!shots.isEmpty()) {
            table.scrollToBottom();
            table.grab().save(shots + QStringLiteral("/datatables-last-row.png"));
        }
    }

    // Copy with both headers (the defaults without settings), several rounds: best and median.
    table.selectionModel()->select(
            QItemSelection(model->index(0, 0), model->index(int(copyRows) - 1, int(tags) - 1)),
            QItemSelectionModel::ClearAndSelect);
    std::vector<double> copySeconds;
    std::vector<double> textSeconds;
    double textBytes = 0;
    double worstPeakBytes = 0;
    for (int round = 0; round < copyRounds; ++round) {
        QApplication::clipboard()->clear();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const long baseKiB = rssKiB();
        resetPeak();
        timer.start();
        table.copySelectionToClipboard();
        copySeconds.push_back(double(timer.nsecsElapsed()) / 1e9);
        worstPeakBytes = std::max(worstPeakBytes, double(peakKiB() - baseKiB) * 1024.0);
        textBytes = double(QApplication::clipboard()->text().size()) * 2.0;
        QApplication::clipboard()->clear();
        timer.start();
        const QString text = table.selectionToText(table.copyOptions());
        textSeconds.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    const double bestCopy = *std::min_element(copySeconds.begin(), copySeconds.end());
    const double medianCopy = medianOf(copySeconds);
    std::printf("datatables.copy s best %.2f median %.2f MB/s %.1f text MB %.1f peak/text %.2f "
                "(%u x %u cells, %d rounds)\n",
                bestCopy, medianCopy, textBytes / 1e6 / medianCopy, textBytes / 1e6,
                worstPeakBytes / textBytes, copyRows, tags, copyRounds);
    std::printf("datatables.copytext s best %.2f median %.2f (the text alone, without the "
                "clipboard)\n",
                *std::min_element(textSeconds.begin(), textSeconds.end()), medianOf(textSeconds));
    table.clearSelection();
    std::fflush(stdout);
    if (copyOnly)
        return 0;

    // A load into a dataset the table shows, against one it does not; best of two rounds each,
    // alternating, so that neither pays alone for the memory the first load maps in.
    double loadSeconds[2] = {1e9, 1e9};
    for (const bool shown : {false, true, false, true}) {
        DefaultTagDataSetImpl growing(project, 1, Types::TagProduceInfo("growing", 0), &statistics);
        table.setCurrentDataSet(shown ? static_cast<TagDataSet *>(&growing) : nullptr);
        // Marked as loading, as the storage does, so that the rows reach the view as in a load.
        timer.start();
        growing.setBeingProcessed(true);
        fill(growing, rows, tags, true);
        growing.setBeingProcessed(false);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        loadSeconds[shown] = std::min(loadSeconds[shown], double(timer.nsecsElapsed()) / 1e9);
        table.setCurrentDataSet(nullptr);
    }
    std::printf("datatables.load shown s %.2f hidden s %.2f ratio %.2f\n", loadSeconds[1],
                loadSeconds[0], loadSeconds[1] / loadSeconds[0]);
    return 0;
}
