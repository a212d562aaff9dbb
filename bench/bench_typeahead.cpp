// The longest stall of the GUI thread for typed keys in each table and tree of a data view and in
// the tag error view, run as the user runs them (the GUI program built as its main builds it,
// offscreen): a file of R rows x 4 tags whose first column holds date-times and in which one
// row in R / E has an unreadable value (E tag errors, both error limits above that), its first
// three tags plotted (with the default markers and statistics), every panel shown and a tag
// error view open. In each view the current cell is put in the first row of a column, and two
// things are typed: "x", which matches nothing, and the text of the last row, key by key, each
// key's search left to end before the next. The figure of each is the longest gap between two
// turns of the event loop (a 1 ms timer) from the first key until the last search has ended,
// and the time until then; beside them the longest gap of two seconds without a key, which
// shows what the machine's load adds.
//
// With "qt" as the third argument, Qt's own type-ahead is timed once on the samples for
// comparison: a bare QTableView on the same model, "x" in the value column.
//
//   bench_typeahead [rows, default 3000000] [errors, default 100000] [qt]

#include <qcustomplot.h>

#include "benchreport.h"
#include "eventloopwait.h"
#include "stallmeter.h"

#include "common/temporaryprogramfolder.h"

#include "app/programallocator.h"
#include "base/app/widgets/actionopenmdisubwindow.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/system.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagerrormodel.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/axisdisplay.h"
#include "plot/dataview/datasetdisplay.h"
#include "plot/dataview/datasetsdisplay.h"
#include "plot/dataview/dataview.h"
#include "plot/dataview/markerdisplay.h"
#include "plot/dataview/plottablegroupdisplay.h"
#include "plot/dataview/statisticsdisplay.h"
#include "plot/dataview/tagdisplay.h"
#include "plot/dialogs/rangeeditdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/mainwindow/tagerrordisplay.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/plot.h"
#include "plot/project/widgets/widgeteditorfactory.h"
#include "plot/reader/widgets/widgetreaderstatusfactory.h"
#include "plot/tables/axistable.h"
#include "plot/tables/datasetstable.h"
#include "plot/tables/datasettable.h"
#include "plot/tables/markertable.h"
#include "plot/tables/plottablegrouptable.h"
#include "plot/tables/statisticsheader.h"
#include "plot/tables/statisticstable.h"
#include "plot/tables/tableplotparts.h"
#include "plot/tables/tagtable.h"
#include "plot/tables/typeaheadsearch.h"
#include "plot/tables/typeaheadtableview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Zv::Plot;

namespace {

constexpr int waitLimitMs = 30 * 60 * 1000;

// "$DateTime_YMD,T0,T1,T2,T3", rows 10 ms apart from 2024-05-06 08:00; T1 unreadable in one row
// of every rows / errors.
bool writeFile(const QString &path, long rows, long errors)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const long every = errors > 0 ? std::max(1L, rows / errors) : rows + 1;
    std::string block = "$DateTime_YMD,T0,T1,T2,T3\n";
    char line[128];
    for (long row = 0; row < rows; ++row) {
        const long ms = row * 10;
        const long s = ms / 1000;
        const int n = row % every == every - 1
                ? std::snprintf(line, sizeof line,
                                "2024-05-06 %02ld:%02ld:%02ld.%03ld,%ld,bad,%ld,%ld\n",
                                8 + s / 3600, (s / 60) % 60, s % 60, ms % 1000, row % 1000,
                                row % 77, row % 13)
                : std::snprintf(line, sizeof line,
                                "2024-05-06 %02ld:%02ld:%02ld.%03ld,%ld,%ld.5,%ld,%ld\n",
                                8 + s / 3600, (s / 60) % 60, s % 60, ms % 1000, row % 1000,
                                row % 500, row % 77, row % 13);
        block.append(line, std::size_t(n));
        if (block.size() > (1u << 22)) {
            if (file.write(block.data(), qint64(block.size())) != qint64(block.size()))
                return false;
            block.clear();
        }
    }
    return file.write(block.data(), qint64(block.size())) == qint64(block.size());
}

struct Measured
{
    double stallMs = 0;
    double searchMs = 0;
    bool found = false;
};

// Types the keys into the view, each search left to end, under the stall meter.
Measured typeInto(QAbstractItemView &view, const QModelIndex &start, const QString &keys)
{
    view.setFocus();
    view.setCurrentIndex(start);
    auto *typeAhead = qobject_cast<TypeAheadTableView *>(&view);
    const auto searching = [typeAhead] {
        return typeAhead && typeAhead->typeAhead().isSearching();
    };
    const int interval = QApplication::keyboardInputInterval();
    Bench::StallMeter meter;
    meter.start();
    Bench::runFor(30);
    QElapsedTimer clock;
    clock.start();
    // The first key starts a text (no key within the interval before it), the others lengthen
    // it.
    QApplication::setKeyboardInputInterval(0);
    QThread::msleep(2);
    for (int i = 0; i < keys.size(); ++i) {
        if (i == 1)
            QApplication::setKeyboardInputInterval(std::numeric_limits<int>::max());
        QTest::keyClick(&view, keys.at(i).toLatin1());
        Bench::runUntil([&] { return !searching(); }, waitLimitMs);
    }
    Measured measured;
    measured.searchMs = double(clock.nsecsElapsed()) / 1e6;
    Bench::runFor(30);
    meter.stop();
    QApplication::setKeyboardInputInterval(interval);
    measured.stallMs = meter.longestStallMs();
    const QModelIndex current = view.currentIndex();
    measured.found = current.isValid()
            && current.data().toString().startsWith(keys, Qt::CaseInsensitive);
    return measured;
}

// The last row of the view in the column: the last top-level row of a tree, or its last child
// when it has children (what a tree shows last, its items expanded).
QModelIndex lastRow(const QAbstractItemView &view, int column)
{
    const QAbstractItemModel *model = view.model();
    QModelIndex last;
    QModelIndex parent;
    while (model && model->rowCount(parent) > 0) {
        last = model->index(model->rowCount(parent) - 1, column, parent);
        if (!qobject_cast<const QTreeView *>(&view))
            break;
        parent = model->index(model->rowCount(parent) - 1, 0, parent);
    }
    return last;
}

void measureView(const Bench::Report &report, const char *name, QAbstractItemView *view,
                 int column, double &longest)
{
    if (!view || !view->model() || view->model()->rowCount() == 0) {
        report.note(QStringLiteral("%1: no rows").arg(QLatin1String(name)));
        return;
    }
    if (auto *tree = qobject_cast<QTreeView *>(view))
        tree->expandAll();
    const QModelIndex first = view->model()->index(0, column);
    const QModelIndex last = lastRow(*view, column);
    const QString lastText = last.data().toString().left(24);
    const Measured none = typeInto(*view, first, QStringLiteral("x"));
    const Measured far = lastText.isEmpty() ? Measured{} : typeInto(*view, first, lastText);
    report.note(QStringLiteral("%1: %2 rows, last row's text \"%3\" %4")
                        .arg(QLatin1String(name))
                        .arg(view->model()->rowCount())
                        .arg(lastText, far.found ? QStringLiteral("found")
                                                 : QStringLiteral("not found")));
    report.figure(QStringLiteral("%1_x_longest_stall").arg(QLatin1String(name)), none.stallMs,
                  "ms");
    report.figure(QStringLiteral("%1_x_search").arg(QLatin1String(name)), none.searchMs, "ms");
    report.figure(QStringLiteral("%1_last_row_longest_stall").arg(QLatin1String(name)),
                  far.stallMs, "ms");
    report.figure(QStringLiteral("%1_last_row_search").arg(QLatin1String(name)), far.searchMs,
                  "ms");
    longest = std::max({longest, none.stallMs, far.stallMs});
}

} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Zv::setUpProgramAllocator();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const long rows = argc > 1 && std::atol(argv[1]) > 0 ? std::atol(argv[1]) : 3000000;
    const long errors = argc > 2 && std::atol(argv[2]) >= 0 ? std::atol(argv[2]) : 100000;
    const bool qtBaseline = argc > 3 && std::string(argv[3]) == "qt";
    const Bench::Report report("typeahead");

    QTemporaryDir data;
    const QString path = data.filePath(QStringLiteral("typeahead.csv"));
    if (!writeFile(path, rows, errors)) {
        report.note(QStringLiteral("cannot write %1").arg(path));
        return 1;
    }
    WidgetEditorFactory::install();
    WidgetReaderStatusFactory::install();
    TablePlotParts::install();
    RangeEditDialog::install();

    TestCommon::TemporaryProgramFolder folder;
    const QString limit = QString::number(errors + 1000);
    TestCommon::Argv arguments({folder.dir.filePath(QStringLiteral("Curvalo")),
                                QStringLiteral("--auto-plot-first-tags=3"),
                                QStringLiteral("--max-error-count=") + limit,
                                QStringLiteral("--max-error-type-count=") + limit, path});
    GUIAppContext context;
    context.setProgramFolders(folder.programFolders());
    context.init(arguments.argc(), arguments.argv());
    if (!context.isInitialized()) {
        report.note(QStringLiteral("start-up failed"));
        return 1;
    }
    {
        auto window = std::make_unique<MainWindow>(context);
        window->setPromptHandler([&report](const MessagePrompt &prompt) {
            report.note(QStringLiteral("box: %1: %2").arg(prompt.title, prompt.text));
            return int(QMessageBox::Ok);
        });
        window->resize(1400, 900);
        window->show();
        DataView *view = nullptr;
        TagErrorModel &errorModel = *window->system().tagErrorModel();
        const bool loaded = Bench::runUntil(
                [&] {
                    const QList<DataView *> views = window->dataViews();
                    view = views.size() == 1 ? views.front() : nullptr;
                    return view && view->plot() && !window->system().isBusyProcessing()
                            && window->system().tagStorage()->dataSets().size() == 1
                            && view->statisticsDisplay()->table()->model()
                            && view->statisticsDisplay()->table()->model()->rowCount() == 3
                            && view->markerDisplay()->table()->model()->rowCount() == 3
                            && errorModel.rowCount() >= errors && errorModel.queuedCount() == 0;
                },
                waitLimitMs);
        if (!loaded) {
            report.note(QStringLiteral("the file did not load and plot"));
            return 1;
        }
        // Every panel shown, then the tag error view.
        window->findAction(5211)->trigger();
        auto *open = dynamic_cast<Zv::Base::App::ActionOpenMdiSubWindow *>(window->findAction(5201));
        auto *errorView = open ? qobject_cast<TagErrorDisplay *>(open->openSubWindow(QVariant()))
                               : nullptr;
        if (!errorView
            || !Bench::runUntil([&] { return errorView->isInitialized() && errorView->isVisible(); }))
            return 1;
        // The pointer is not over the plot, which would take the keys meanwhile.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(view->plot()->surface(), &leave);
        Bench::runFor(1000);
        report.note(QStringLiteral("%1 rows, %2 tag errors").arg(rows).arg(errorModel.rowCount()));

        // The stalls the machine and the program make without a key, for comparison.
        Bench::StallMeter idle;
        idle.start();
        Bench::runFor(2000);
        idle.stop();
        report.figure(QStringLiteral("idle_longest_stall"), idle.longestStallMs(), "ms");

        double longest = 0;
        measureView(report, "tags", view->tagDisplay()->table(), 0, longest);
        measureView(report, "datasets", view->dataSetsDisplay()->table(), 0, longest);
        measureView(report, "data_time", view->dataSetDisplay()->table(), 0, longest);
        measureView(report, "data_value", view->dataSetDisplay()->table(), 2, longest);
        measureView(report, "axes", view->axisDisplay()->table(), 0, longest);
        measureView(report, "plots", view->plottableGroupDisplay()->table(), 0, longest);
        measureView(report, "markers", view->markerDisplay()->table(), 2, longest);
        measureView(report, "statistics", view->statisticsDisplay()->table(), 0, longest);
        measureView(report, "statistics_header", view->statisticsDisplay()->header(), 0, longest);
        measureView(report, "tag_errors", errorView->tableView(), 3, longest);
        report.figure(QStringLiteral("longest_stall"), longest, "ms");

        if (qtBaseline) {
            QTableView bare;
            bare.setModel(view->dataSetDisplay()->table()->model());
            bare.resize(800, 600);
            bare.show();
            bare.setCurrentIndex(bare.model()->index(0, 2));
            QElapsedTimer clock;
            clock.start();
            bare.keyboardSearch(QStringLiteral("x"));
            report.figure(QStringLiteral("qt_data_value_x"), double(clock.nsecsElapsed()) / 1e6,
                          "ms");
        }
    }
    context.deinit(0);
    return 0;
}
