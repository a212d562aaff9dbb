// A project report of 20 data views, each plotting four tags of one million samples with ten
// markers and five statistics, made as the user makes it, on a real X server (the benchmark
// starts itself under xvfb-run when no display is set):
// - command_to_report_shown_ms: from "Create Project Report..." triggered to the first frame of
//   the report's editor after the document was generated;
// - longest_gui_stall_ms: the longest time the event loop did not come round (a 1 ms timer)
//   while that generation ran, the longest of its steps;
// - abort_to_dialog_gone_ms: from an "Abort" click that arrives while a step runs (posted from
//   another thread 30 ms into the step) to the progress dialog's hiding; the worst and the
//   median of four aborts after 1, 6, 11 and 16 steps, each in a report opened by the command;
// - the PDF and HTML write times, the page count, the two halves of a generation run at once
//   (the material, the document built from it), and the peak resident memory (growth over the
//   state before the report).
// Usage: bench_report [samples per tag] [data views]

#include "eventloopwait.h"

#include "common/temporaryprogramfolder.h"
#include "integration/guisession.h"

#include "base/app/widgets/action.h"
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
#include "plot/report/reportprogressdialog.h"
#include "plot/richtext/richtexteditorwidget.h"
#include "plot/richtext/texteditwidget.h"
#include "plot/types/nodeids.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTimer>

#include <qcustomplot.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Zv::Plot;

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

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

// Calls back once for an event of the type that reaches the object.
class EventWatch : public QObject
{
public:
    EventWatch(QObject &watched, QEvent::Type type, std::function<void()> seen)
        : m_type(type)
        , m_seen(std::move(seen))
    {
        watched.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == m_type && m_seen) {
            watched->removeEventFilter(this);
            auto seen = std::move(m_seen);
            m_seen = nullptr;
            seen();
        }
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_seen;
};

// Triggers the command and runs the report dialog it opens: whileOpen is called with the dialog
// once it exists (on a 1 ms timer, which also measures how long the event loop stays away), and
// the dialog stays until whileOpen's work rejects it.
struct CommandRun
{
    Clock::time_point triggered;
    double longestStallMs = 0;
};

CommandRun runCommand(MainWindow &window, QAction &command,
                      const std::function<void(CreateReportDialog &)> &whileOpen)
{
    CommandRun run;
    QPointer<CreateReportDialog> dialog;
    bool handed = false;
    Clock::time_point last{};
    QTimer meter;
    meter.setInterval(1);
    QObject::connect(&meter, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        if (dialog && dialog->isGenerating() && last != Clock::time_point{})
            run.longestStallMs = std::max(run.longestStallMs, msBetween(last, now));
        last = now;
        if (!dialog)
            dialog = window.findChild<CreateReportDialog *>();
        if (dialog && !handed) {
            handed = true;
            whileOpen(*dialog);
        }
    });
    bool ended = false;
    QTimer::singleShot(0, &window, [&] {
        meter.start();
        run.triggered = Clock::now();
        command.trigger();
        meter.stop();
        ended = true;
    });
    Bench::runUntil([&] { return ended; }, 600000);
    return run;
}

} // namespace

int main(int argc, char *argv[])
{
    // What the user sees is drawn by an X server: without one, the benchmark runs itself under
    // a virtual one.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::vector<char *> arguments{const_cast<char *>("xvfb-run"), const_cast<char *>("-a"),
                                      const_cast<char *>("-s"),
                                      const_cast<char *>("-screen 0 1400x900x24")};
        for (int i = 0; i < argc; ++i)
            arguments.push_back(argv[i]);
        arguments.push_back(nullptr);
        execvp("xvfb-run", arguments.data());
        std::perror("bench_report: xvfb-run");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The X server's complaints (focus given to a window not yet mapped) are no figures.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.xcb.warning=false"));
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
        Zv::Base::App::Action *command = window->findAction(5172);
        if (!command)
            return 1;

        const long rssBefore = statusKb("VmRSS:");
        // Full redraws of all plots: the pictures' share of the drawing.
        const auto redraws = [&window] {
            quint64 count = 0;
            for (DataView *view : window->dataViews())
                if (view->plot() && view->plot()->surface())
                    count += view->plot()->surface()->redrawCount();
            return count;
        };

        // The command, to the first frame of the generated report.
        const quint64 redrawsBefore = redraws();
        Clock::time_point shown{};
        std::unique_ptr<EventWatch> paint;
        const CommandRun made = runCommand(*window, *command, [&](CreateReportDialog &dialog) {
            QObject::connect(
                    &dialog, &CreateReportDialog::generationFinished, &dialog, [&](bool completed) {
                        if (!completed)
                            return;
                        paint = std::make_unique<EventWatch>(
                                *dialog.editor()->textEdit()->viewport(), QEvent::Paint, [&] {
                                    // After the painting: the frame goes out with it.
                                    QTimer::singleShot(0, &dialog, [&] {
                                        shown = Clock::now();
                                        dialog.reject();
                                    });
                                });
                    });
        });
        paint.reset();
        const quint64 generationRedraws = redraws() - redrawsBefore;

        // Aborts that arrive while a step runs.
        std::vector<double> aborts;
        for (const int steps : {1, 6, 11, 16}) {
            if (steps >= views)
                break;
            Clock::time_point clicked{};
            Clock::time_point gone{};
            std::thread clicker;
            std::unique_ptr<EventWatch> hide;
            runCommand(*window, *command, [&](CreateReportDialog &dialog) {
                QObject::connect(&dialog, &CreateReportDialog::generationFinished, &dialog,
                                 [&dialog] { QTimer::singleShot(0, &dialog, &QDialog::reject); });
                // The progress dialog comes with the generation, two turns after the dialog.
                auto *poll = new QTimer(&dialog);
                QObject::connect(poll, &QTimer::timeout, &dialog, [&, poll] {
                    ReportProgressDialog *progress = dialog.progressDialog();
                    if (!progress)
                        return;
                    poll->stop();
                    hide = std::make_unique<EventWatch>(*progress, QEvent::Hide,
                                                        [&] { gone = Clock::now(); });
                    QPushButton *abort = progress->findChild<QPushButton *>();
                    QObject::connect(
                            progress->progressBar(), &QProgressBar::valueChanged, progress,
                            [&, abort](int value) {
                                if (value != steps)
                                    return;
                                const QPoint centre = abort->rect().center();
                                clicker = std::thread([&clicked, abort, centre] {
                                    std::this_thread::sleep_for(std::chrono::milliseconds(30));
                                    clicked = Clock::now();
                                    for (QEvent::Type type :
                                         {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                                        QCoreApplication::postEvent(
                                                abort,
                                                new QMouseEvent(type, centre, Qt::LeftButton,
                                                                Qt::LeftButton, Qt::NoModifier));
                                });
                            });
                });
                poll->start(1);
            });
            if (clicker.joinable())
                clicker.join();
            hide.reset();
            if (clicked != Clock::time_point{} && gone != Clock::time_point{})
                aborts.push_back(msBetween(clicked, gone));
        }
        std::sort(aborts.begin(), aborts.end());

        // The outputs and the two halves of a generation, on a report made by the dialog.
        CreateReportDialog dialog(window.get());
        dialog.generateContentsNow();
        Bench::runUntil([&] { return dialog.generationCount() > 0; }, 600000);
        const int pages = dialog.editor()->textEdit()->document()->pageCount();
        QElapsedTimer timer;
        timer.start();
        const bool pdf = dialog.writePdf(folder.dir.filePath(QStringLiteral("report.pdf")));
        const qint64 pdfMs = timer.elapsed();
        timer.restart();
        const bool html = dialog.writeHtml(folder.dir.filePath(QStringLiteral("report.html")),
                                           QStringLiteral("report_Images"));
        const qint64 htmlMs = timer.elapsed();
        const long peak = statusKb("VmHWM:");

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
        if (shown != Clock::time_point{})
            std::printf("report.command_to_report_shown_ms %.0f\n",
                        msBetween(made.triggered, shown));
        else
            std::printf("# report: the generated report was not shown\n");
        std::printf("report.longest_gui_stall_ms %.0f\n", made.longestStallMs);
        std::printf("report.plot_redraws_during_generation %llu\n",
                    static_cast<unsigned long long>(generationRedraws));
        if (!aborts.empty()) {
            std::printf("report.abort_to_dialog_gone_worst_ms %.0f\n", aborts.back());
            std::printf("report.abort_to_dialog_gone_median_ms %.0f\n",
                        aborts.at(aborts.size() / 2));
        } else {
            std::printf("# report: no abort was measured\n");
        }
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
