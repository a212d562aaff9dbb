// A project report of 20 data views, each plotting four tags of one million samples with ten
// markers and five statistics: the time to generate the document, to write it as PDF and as
// HTML, its page count, and the peak resident memory (growth over the state before the report).
// Usage: bench_report [samples per tag] [data views]

#include "eventloopwait.h"

#include "common/temporaryprogramfolder.h"
#include "integration/guisession.h"

#include "base/app/widgets/mdiarea.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/system.h"
#include "plot/dataview/dataview.h"
#include "plot/dataview/dataviewcontext.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/report/createreportdialog.h"
#include "plot/richtext/richtexteditorwidget.h"
#include "plot/richtext/texteditwidget.h"
#include "plot/types/nodeids.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTextDocument>

#include <qcustomplot.h>

#include <cstdio>
#include <memory>

using namespace Zv::Plot;

namespace {

// "VmHWM" (peak) or "VmRSS" (now) of this process in kB.
long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').value(0).toLong();
    return -1;
}

bool writeData(const QString &path, int rows)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray text = "$DateTime_YMD,a,b,c,d\n";
    for (int row = 0; row < rows; ++row) {
        const qint64 ms = qint64(row) * 10;
        text += QStringLiteral("2024-05-06 %1:%2:%3.%4,")
                        .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
                        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
                        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
                        .arg(ms % 1000, 3, 10, QLatin1Char('0'))
                        .toLatin1();
        text += QByteArray::number(row % 977) + ',' + QByteArray::number(row % 491) + ','
                + QByteArray::number((row * 7) % 1013) + ',' + QByteArray::number(row % 13)
                + '\n';
        if (text.size() > (1 << 20)) {
            file.write(text);
            text.clear();
        }
    }
    return file.write(text) == text.size();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int samples = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 1000000;
    const int views = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 20;
    GuiSession::installGuiParts();
    GuiSession::answerMessageBoxes();
    TestCommon::TemporaryProgramFolder folder;
    const QString data = folder.dir.filePath(QStringLiteral("data.csv"));
    if (!writeData(data, samples))
        return 1;

    GUIAppContext context;
    context.setProgramFolders(folder.programFolders());
    context.init(folder.argv.argc(), folder.argv.argv());
    if (!context.isInitialized())
        return 1;
    {
        auto window = std::make_unique<MainWindow>(context);
        window->setPromptHandler([](const MessagePrompt &) { return int(QMessageBox::Ok); });
        window->resize(1400, 900);
        window->show();
        Bench::runUntil([&] { return window->isInitialized(); }, 10000);
        ProjectNode *root = window->projectModel().rootNode();
        // Five statistics for every new plot.
        root->findNode(Types::NodeIds::DefaultStatistics, true)
                ->setValue(QVariant(QStringList{"RateY", "Average", "DeltaY", "Median",
                                                "StdDev"}));
        QSignalSpy finished(&window->system(), &System::processingFinished);
        if (!window->system().queueFile(data) || !finished.wait(600000))
            return 1;
        Bench::runUntil([&] { return !window->dataViews().isEmpty(); }, 3000);
        for (DataView *view : window->dataViews())
            view->close();
        Bench::runUntil([&] { return window->dataViews().isEmpty(); }, 3000);

        for (int v = 0; v < views; ++v) {
            DataViewContext viewContext{window->colorSet(), window->scatterShapeSet(),
                                        &window->system()};
            auto view = std::make_unique<DataView>(Types::DataViewID(v + 1), viewContext,
                                                   window.get());
            DataView *raw = view.get();
            raw->setBaseWindowTitle(QStringLiteral("View %1").arg(v, 2, 10, QLatin1Char('0')));
            window->mdiArea()->addSubWindow(std::move(view));
            Bench::runUntil([&] { return !raw->isInitialising(); }, 10000);
            window->mdiArea()->setSubWindowActive(*raw, true);
            Bench::runUntil([&] { return window->currentDataView() == raw; }, 5000);
            window->plotTagsNow({{0, {1, 2, 3, 4}}});
            Bench::runUntil(
                    [&] {
                        PlotReportRows rows;
                        raw->plot()->statisticsReportTable(rows);
                        return rows.size() == 4;
                    },
                    60000);
            // Ten markers on every plot.
            for (const auto &[id, group] : raw->plot()->groups()) {
                for (const auto &entry : group->plottables()) {
                    Plottable &plottable = *entry.second;
                    for (Types::MarkerID number = 2; number < 10; ++number) {
                        const double x = (samples * 10.0 / 1000.0) * number / 10.0;
                        const Plottable::MarkerPosition position = plottable.resolveMarkerPosition(
                                Types::DoubleValue(x, true), Types::DoubleValue(0, false));
                        UniqueMarkerID created;
                        plottable.addMarker(number, position, Types::MarkerGroupType::Line,
                                            created);
                    }
                }
            }
        }
        Bench::runFor(500);
        PlotReportRows rows;
        window->dataViews().front()->plot()->statisticsReportTable(rows);
        const int markers = rows.empty() ? 0 : int(rows.begin()->second.markerValues.size() / 2);
        const int statistics = rows.empty() ? 0 : int(rows.begin()->second.statistics.size());

        const long rssBefore = statusKb("VmRSS:");
        // Full redraws of all plots: the screenshots' share of the drawing.
        const auto redraws = [&window] {
            quint64 count = 0;
            for (DataView *view : window->dataViews())
                if (view->plot() && view->plot()->surface())
                    count += view->plot()->surface()->redrawCount();
            return count;
        };
        CreateReportDialog dialog(window.get());
        QElapsedTimer timer;
        const quint64 redrawsBefore = redraws();
        timer.start();
        dialog.generateContentsNow();
        const qint64 generateMs = timer.elapsed();
        const quint64 generationRedraws = redraws() - redrawsBefore;
        const int pages = dialog.editor()->textEdit()->document()->pageCount();
        timer.restart();
        const bool pdf = dialog.writePdf(folder.dir.filePath(QStringLiteral("report.pdf")));
        const qint64 pdfMs = timer.elapsed();
        timer.restart();
        const bool html = dialog.writeHtml(folder.dir.filePath(QStringLiteral("report.html")),
                                           QStringLiteral("report_Images"));
        const qint64 htmlMs = timer.elapsed();
        const long peak = statusKb("VmHWM:");

        // The two halves of a generation, timed apart on a second run: the material (screenshots,
        // their PNG files, texts, table rows) and the document built from it.
        const QString firstHtml = dialog.editor()->html();
        dialog.editor()->setHtml(QString());
        timer.restart();
        dialog.prepareContents();
        const qint64 prepareMs = timer.elapsed();
        timer.restart();
        dialog.buildDocument();
        const qint64 buildMs = timer.elapsed();

        std::printf("report.views %d\n", views);
        std::printf("report.samples_per_graph %d\n", samples);
        std::printf("report.markers_per_plot %d\n", markers);
        std::printf("report.statistics_per_plot %d\n", statistics);
        std::printf("report.generate_ms %lld\n", static_cast<long long>(generateMs));
        std::printf("report.plot_redraws_during_generation %llu\n",
                    static_cast<unsigned long long>(generationRedraws));
        std::printf("report.second_run.prepare_ms %lld\n", static_cast<long long>(prepareMs));
        std::printf("report.second_run.build_document_ms %lld%s\n",
                    static_cast<long long>(buildMs),
                    dialog.editor()->html() == firstHtml ? "" : " (a different document)");
        std::printf("report.pdf_write_ms %lld%s\n", static_cast<long long>(pdfMs),
                    pdf ? "" : " (failed)");
        std::printf("report.pdf_bytes %lld\n",
                    static_cast<long long>(QFileInfo(folder.dir.filePath("report.pdf")).size()));
        std::printf("report.html_write_ms %lld%s\n", static_cast<long long>(htmlMs),
                    html ? "" : " (failed)");
        std::printf("report.pages %d\n", pages);
        std::printf("report.rss_before_MB %.1f\n", rssBefore / 1024.0);
        std::printf("report.peak_rss_MB %.1f\n", peak / 1024.0);
        std::printf("report.peak_growth_MB %.1f (upper bound: peak of the run minus RSS before)\n",
                    (peak - rssBefore) / 1024.0);
    }
    context.deinit(0);
    return 0;
}
