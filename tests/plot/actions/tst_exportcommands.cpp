// The export commands (5331 to 5337) with the real exporter: their texts and disabled reasons by
// kind, the files they write beside the data files, the selection error, the failure box of a
// run that did not succeed (write error, vanished input, refused target) with nothing left
// under the target's name, Cancel, Abort, and the main window's progress dialog and closing box
// that follow the run while the event loop goes on.

#include "actionfixture.h"

#include "common/atfirstturn.h"
#include "common/logtext.h"
#include "common/programrun.h"
#include "plot/actions/actionexport.h"
#include "plot/data/exporter.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/datasetdisplay.h"
#include "plot/dialogs/exportcsvconfigdialog.h"
#include "plot/mainwindow/exportprogressdialog.h"
#include "plot/plot/plot.h"
#include "plot/tables/datasettable.h"
#include "plot/tables/tableplotparts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTimer>

#include <qcustomplot.h>

#include <csignal>
#include <deque>
#include <functional>

#include <sys/resource.h>

using namespace Zv::Plot;

namespace {

// Upper limits in milliseconds, not fixed delays: the waits below return as soon as their
// condition holds. exportTimeoutMs also limits how long the abort test holds the run's thread, so
// a missed click ends in a failed check instead of a hang.
constexpr int loadTimeoutMs = 30000;
constexpr int exportTimeoutMs = 30000;

// Answers the export dialog whenever it is in front: OK or Cancel, remembering its title.
class ExportDialogAnswer : public QObject
{
public:
    // Must exist before the command is triggered. The export dialog runs its own event loop inside
    // trigger(), so the test function cannot act until the dialog closes; this timer fires in that
    // loop and does the clicking.
    explicit ExportDialogAnswer(bool ok, std::function<void()> beforeOk = {})
        : m_ok(ok)
        , m_beforeOk(std::move(beforeOk))
    {
        // Ticks without an export dialog in front do nothing, so an answer object may outlive the
        // dialog or never meet one. In the second case titles stays empty, which the tests use as
        // proof that a command stopped before its dialog.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *dialog = qobject_cast<ExportCSVConfigDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            titles << dialog->windowTitle();
            // The hook runs right before the click on OK and is skipped for Cancel. It runs once
            // per answered dialog, so a hook that must act a single time has to check that itself,
            // as failedRunShowsFileAndReason does.
            if (m_ok && m_beforeOk)
                m_beforeOk();
            dialog->buttonBox()
                    ->button(m_ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                    ->click();
        });
        m_timer.start(20);
    }

    QStringList titles;

private:
    bool m_ok;
    std::function<void()> m_beforeOk;
    QTimer m_timer;
};

// Every file in the folder, hidden ones (temporary files) included.
QStringList folderEntries(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System
                                               | QDir::NoDotAndDotDot);
    // Sorted by plain string comparison, so that results can be compared with lists sorted by
    // QStringList::sort() whatever order QDir returns. An empty or missing folder gives an empty
    // list.
    names.sort();
    return names;
}

// The file-size limit of the process for the time of a scope; writes past it fail with EFBIG
// (SIGXFSZ ignored), also for root.
class FileSizeLimit
{
public:
    // The limit holds for the whole process, so other files written meanwhile, such as a log or
    // settings, meet it too. Keep the scope as short as the run that is meant to fail.
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The signal is ignored before the limit is lowered: by default SIGXFSZ ends the process,
        // and a write on another thread could come between the two calls.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        // Just the soft limit is lowered. The hard limit keeps its old value, so the destructor
        // can raise the soft one again without special rights.
        limit.rlim_cur = bytes;
        m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        // The reverse of the constructor's order: the old limit is back before the old signal
        // handling, so no write past the small limit can raise a signal that ends the process.
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // False when the system refused the limit. The test checks this, since a run without the limit
    // would not meet the write error it is about.
    bool isSet() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_set = false;
};

// The program with a data view, its boxes recorded instead of shown.
class ExportProgram : public ProgramFixture
{
public:
    // When the program did not start, the constructor leaves view null and records no boxes, so
    // each test checks started before it uses anything else.
    ExportProgram()
    {
        if (!started)
            return;
        // Each box is stored and answered with OK at once. No message box opens, so none can block
        // the event loop, and a test reads texts, icons and order from prompts afterwards.
        window->setPromptHandler([this](const MessagePrompt &prompt) {
            prompts.push_back(prompt);
            return int(QMessageBox::Ok);
        });
        view = addDataView(1);
    }

    System &system() const { return window->system(); }
    const TagDataSets &dataSets() const { return system().tagStorage()->dataSets(); }

    // Loads the files and waits until the store has grown by one dataset per file. Returns false
    // when the load is refused or the time runs out. With one dataset present and two files given,
    // it waits for three.
    bool load(const QStringList &files)
    {
        const int before = dataSets().size();
        if (!window->loadDatasetFiles(files, true, true))
            return false;
        return QTest::qWaitFor(
                [&] {
                    // The count alone is not enough: a dataset is already in the store while its
                    // rows are still being read, as exportOfACutDatasetSaysWhatItHolds relies on.
                    // Waiting for the idle state as well gives the tests complete datasets.
                    return dataSets().size() == before + files.size()
                            && !system().isBusyProcessing();
                },
                loadTimeoutMs);
    }

    // Null when the id is unknown or belongs to another kind of action; runCommand turns that into
    // a plain false.
    ActionExport *command(int id) const
    {
        return dynamic_cast<ActionExport *>(window->findAction(id));
    }

    // Triggers the command and waits until the run (if any) has ended and its boxes are shown.
    bool runCommand(int id, int expectedPrompts)
    {
        // expectedPrompts is compared with all boxes recorded so far, not just those of this run,
        // so a test that runs a second command clears prompts first. It is a lower bound: callers
        // compare promptTexts() afterwards to catch a box too many.
        ActionExport *action = command(id);
        if (!action)
            return false;
        // Brings the enabled state up to date right here. Callers change a selection and run the
        // command at once, without giving the event loop a turn in which the action could follow.
        action->handleEnabledCheckerUpdateRequired();
        if (!action->isEnabled()) {
            qWarning("disabled: %s", qPrintable(action->statusTip()));
            return false;
        }
        action->trigger();
        return QTest::qWaitFor(
                [&] {
                    // All three conditions are needed: the run goes on after trigger() returns,
                    // and its closing box and the release of the store are separate events.
                    // Stopping at the first of them could let a test read files or boxes too
                    // early.
                    return int(prompts.size()) >= expectedPrompts && !window->isExportRunning()
                            && !system().isBusyProcessing();
                },
                exportTimeoutMs);
    }

    QStringList promptTexts() const
    {
        QStringList texts;
        for (const MessagePrompt &prompt : prompts)
            texts << prompt.text.trimmed();
        return texts;
    }

    std::vector<MessagePrompt> prompts;
    DataView *view = nullptr;
};

// Looks a tag up by its exact name; the first match wins. Without a match the result is
// TagIdxType(-1), which is no valid index and must not be used as one.
Types::TagIdxType tagNamed(const TagDataSet &set, const QString &name)
{
    for (quint32 tag = 0; tag < set.tagCount(); ++tag) {
        if (set.tagName(tag) == name)
            return tag;
    }
    return Types::TagIdxType(-1);
}

} // namespace

// Every test function starts a program of its own, and those that need data files also take a
// folder of their own, so selections, boxes and exported files do not carry over from one test or
// data row to the next.
class TestExportCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textsAndDisabledReasonsByKind_data();
    void textsAndDisabledReasonsByKind();
    void markerIdentifiersDecideTheMarkerKinds();
    void twoSelectedDatasetsGiveTwoFiles();
    void selectedCellsGiveTheirRange();
    void markersOnDifferentTagsWriteNothing();
    void markersOfTwoDatasetsNameTheOneMissing();
    void failedRunShowsFileAndReason_data();
    void failedRunShowsFileAndReason();
    void cancelWritesNothing();
    void abortEndsTheRunWithoutPartialFile();
    void runningLoadDisablesEveryExport();
    void exportOfACutDatasetSaysWhatItHolds();

private:
    QTemporaryDir m_dir;
    int m_folders = 0;
    QString newFolder();
};

void TestExportCommands::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // As the program's main sets the GUI up: plots get their markers.
    TablePlotParts::install();
}

QString TestExportCommands::newFolder()
{
    // The counter goes up before use, giving run1, run2 and so on. A data-driven test gets a new
    // folder for each row, which lets the tests compare the complete folder content instead of
    // searching for single files.
    const QString folder = m_dir.filePath(QStringLiteral("run%1").arg(++m_folders));
    QDir().mkpath(folder);
    return folder;
}

void TestExportCommands::textsAndDisabledReasonsByKind_data()
{
    // Kind and id do not run in parallel: kind 0 is 5332 and kind 1 is 5331, kind 3 is 5335 and
    // kind 4 is 5334. The rows fix this mapping, and the texts are compared character for
    // character with those of the commands.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("reason");

    QTest::newRow("0 all") << 0 << 5332 << "Export &All" << "Exports all datasets to file"
                           << "No datasets loaded";
    QTest::newRow("1 selected datasets")
            << 1 << 5331 << "Export &Selected Datasets" << "Exports selected datasets to file"
            << "No dataset selected";
    QTest::newRow("2 plots between markers")
            << 2 << 5333 << "Export &Plots between Markers"
            << "Exports data of all plots between markers to file"
            << "Exactly two different selected line markers required";
    QTest::newRow("3 selected plots between markers")
            << 3 << 5335 << "Export &Selected Plots between Markers"
            << "Exports data of selected plots between markers to file"
            << "Exactly two different selected line markers and a plot selection required";
    QTest::newRow("4 all tags between markers")
            << 4 << 5334 << "Export &All Tags between Markers"
            << "Exports data of al tags between markers to file"
            << "Exactly two different selected line markers required";
    QTest::newRow("5 all tags of selected datasets between markers")
            << 5 << 5336 << "Export &All Tags of Selected Datasets between Markers"
            << "Exports data of al tags of selected datasets between markers to file"
            << "Exactly two different selected line markers and a dataset selection required";
    QTest::newRow("6 selected data") << 6 << 5337 << "Export &Selected Data"
                                     << "Exports selected data to file"
                                     << "Data selection required";
}

void TestExportCommands::textsAndDisabledReasonsByKind()
{
    QFETCH(int, kind);
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(QString, description);
    QFETCH(QString, reason);

    // The plain fixture is used here, not ExportProgram, because the first checks need a window
    // without a data view and ExportProgram adds one on construction.
    ProgramFixture program;
    QVERIFY(program.started);
    auto *action = dynamic_cast<ActionExport *>(program.window->findAction(id));
    QVERIFY(action);
    QTRY_VERIFY(action->isInitialized());
    QCOMPARE(action->kind, kind);
    QCOMPARE(ActionExport::idOfKind(kind), id);
    QCOMPARE(action->QAction::text(), text);
    QVERIFY(action->defaultShortcut().isEmpty());
    QVERIFY(action->shortcut().isEmpty());
    QVERIFY(!action->QAction::icon().isNull());
    // Without a data view.
    QVERIFY(!action->isEnabled());
    QCOMPARE(action->statusTip(),
             QStringLiteral("%1 [Disabled: No data view selected]").arg(description));

    program.addDataView(1);
    // With a view present the general reason gives way to the one of the kind. The tip is polled
    // because the action may take up the new view only in a later turn of the event loop.
    QTRY_COMPARE(action->statusTip(), QStringLiteral("%1 [Disabled: %2]").arg(description, reason));
    QVERIFY(!action->isEnabled());
    // Nothing to export: the command says so without the dialog.
    std::vector<MessagePrompt> prompts;
    program.window->setPromptHandler([&prompts](const MessagePrompt &prompt) {
        prompts.push_back(prompt);
        return int(QMessageBox::Ok);
    });
    // execute() is called directly because a disabled action does not react to trigger(). This
    // reaches the command's own check of its input, which has to hold without the enabled state in
    // front of it.
    QVERIFY(!action->execute());
    QCOMPARE(int(prompts.size()), 1);
    // Between markers, the box says what is missing.
    const bool betweenMarkers = kind >= 2 && kind <= 5;
    // Kinds 2 to 5 need markers and report the missing marker; kinds 0, 1 and 6 share the general
    // text about the data selection.
    QCOMPARE(prompts.front().text,
             betweenMarkers ? QStringLiteral("Could not perform export.\nNo marker is selected. "
                                             "Select the two markers to export between.")
                            : QStringLiteral("Could not perform export.\nPlease check data "
                                             "selection."));
    QCOMPARE(prompts.front().title, QString());
    QCOMPARE(prompts.front().icon, QMessageBox::Critical);
}

void TestExportCommands::markerIdentifiersDecideTheMarkerKinds()
{
    // No data is loaded in this test. The marker points are bare identifiers with a tag and a
    // marker number, which shows that the enabled state depends on the selected identifiers and
    // not on plots that exist.
    ExportProgram program;
    QVERIFY(program.started);
    const auto marker = [](quint32 tag, Types::MarkerID id) {
        UniqueMarkerID made;
        made.plottable.plottable.vertical.tag = tag;
        made.markerId = id;
        return made;
    };
    const auto enabledKinds = [&] {
        QList<int> kinds;
        // A command that is missing is left out just like a disabled one, so it shows up as a gap
        // in the compared list.
        for (int kind = 2; kind <= 5; ++kind) {
            ActionExport *action = program.command(ActionExport::idOfKind(kind));
            if (action && action->isEnabled())
                kinds << kind;
        }
        return kinds;
    };
    // Three points of one marker and one of another: two identifiers.
    program.view->setMarkerSelection({marker(1, 1), marker(2, 1), marker(3, 1), marker(1, 2)});
    // Four points are selected, but their marker numbers are 1, 1, 1 and 2, so two different
    // markers count. Kinds 3 and 5 stay disabled because they also need a plot or a dataset
    // selection, which the next two lines add.
    QTRY_COMPARE(enabledKinds(), (QList<int>{2, 4}));
    program.view->setPlottableSelection({{Types::PlottableGroupID(1), {Types::PlottableID()}}});
    program.view->setDatasetSelection({0});
    QTRY_COMPARE(enabledKinds(), (QList<int>{2, 3, 4, 5}));
    // Points of three markers.
    program.view->setMarkerSelection({marker(1, 1), marker(1, 2), marker(1, 3)});
    // The plot and dataset selections are still in place, so the third marker number alone
    // disables all four kinds: exactly two are required, not at least two.
    QTRY_COMPARE(enabledKinds(), QList<int>());
    QCOMPARE(program.command(5333)->statusTip(),
             QStringLiteral("Exports data of all plots between markers to file [Disabled: Exactly "
                            "two different selected line markers required]"));
    // One marker only.
    program.view->setMarkerSelection({marker(1, 1), marker(2, 1)});
    // Two points again, but both carry number 1, which makes one marker.
    QTRY_COMPARE(enabledKinds(), QList<int>());
}

void TestExportCommands::twoSelectedDatasetsGiveTwoFiles()
{
    const QString folder = newFolder();
    for (const char *name : {"a.csv", "b.csv", "c.csv"})
        QVERIFY(TestCommon::writeDateTimeDataFile(QDir(folder).filePath(QLatin1String(name)), 500));
    ExportProgram program;
    QVERIFY(program.started);
    QVERIFY(program.load({QDir(folder).filePath("a.csv"), QDir(folder).filePath("b.csv"),
                          QDir(folder).filePath("c.csv")}));
    // The indexes are looked up by file name, so the test does not depend on the order in which
    // three files loaded together enter the store. The third file, b.csv, stays unselected and
    // must get no export.
    int a = -1;
    int c = -1;
    for (int i = 0; i < program.dataSets().size(); ++i) {
        const QString name = QFileInfo(program.dataSets().dataSet(i)->sourceName()).fileName();
        if (name == QLatin1String("a.csv"))
            a = i;
        if (name == QLatin1String("c.csv"))
            c = i;
    }
    QVERIFY(a >= 0 && c >= 0);
    program.view->setDatasetSelection({a, c});

    ExportDialogAnswer answer(true);
    QVERIFY(program.runCommand(5331, 1));
    QCOMPARE(answer.titles, QStringList{"Export Selected Datasets"});
    // One file per selected dataset, named by the exporter after its input, numbered in order.
    const QString first = QStringLiteral("%1-1-export.csv").arg(a < c ? "a" : "c");
    // The numbers follow the dataset order. With a.csv at index 0 and c.csv at index 2 the names
    // are a-1-export.csv and c-2-export.csv; were c.csv first, they would be c-1-export.csv and
    // a-2-export.csv.
    const QString second = QStringLiteral("%1-2-export.csv").arg(a < c ? "c" : "a");
    QStringList expected{"a.csv", first, second, "b.csv", "c.csv"};
    expected.sort();
    QCOMPARE(folderEntries(folder), expected);
    for (const QString &name : {first, second}) {
        const QByteArray text = TestCommon::readFile(QDir(folder).filePath(name));
        QVERIFY(text.left(text.indexOf('\n')).endsWith(",A,B,C"));
        // 500 data rows and the header line, each ended by a newline, make 501.
        QCOMPARE(text.count('\n'), 501);
    }
    // The closing box lists both files; no failure box follows.
    QCOMPARE(program.promptTexts(), QStringList{"Export finished."});
    const MessagePrompt &box = program.prompts.front();
    QCOMPARE(box.icon, QMessageBox::Information);
    QVERIFY2(box.informativeText.contains(QStringLiteral(" 2: %1").arg(second)),
             qPrintable(box.informativeText));
    // The short text lists bare file names and the detailed text full paths. Matching the end of
    // the detailed text also shows that nothing follows the second file.
    QVERIFY(box.detailedText.endsWith(QStringLiteral(" 2: %1").arg(QDir(folder).filePath(second))));
    QVERIFY(!program.window->exportProgressDialog());
}

void TestExportCommands::selectedCellsGiveTheirRange()
{
    const QString folder = newFolder();
    const QString input = QDir(folder).filePath("f.csv");
    QVERIFY(TestCommon::writeDateTimeDataFile(input, 100));
    ExportProgram program;
    QVERIFY(program.started);
    QVERIFY(program.load({input}));
    DataSetTable *table = program.view->dataSetDisplay()->table();
    table->setCurrentDataSet(program.dataSets().dataSet(0));
    ActionExport *action = program.command(5337);
    QTRY_VERIFY(!action->isEnabled());
    const TagDataSet &set = *program.dataSets().dataSet(0);
    const int b = int(tagNamed(set, "B"));
    QVERIFY(b >= 0);
    QVERIFY(table->model() && table->selectionModel());
    // The table has one column per tag, so the tag index serves as the column. Rows 10 to 12 of
    // column B are selected, three cells in all, and the export has to be limited to these rows
    // and this tag.
    table->selectionModel()->select(QItemSelection(table->model()->index(10, b),
                                                   table->model()->index(12, b)),
                                    QItemSelectionModel::Select);
    QTRY_VERIFY(action->isEnabled());

    ExportDialogAnswer answer(true);
    QVERIFY(program.runCommand(5337, 1));
    QCOMPARE(program.promptTexts(), QStringList{"Export finished."});
    const QByteArray text = TestCommon::readFile(QDir(folder).filePath("f-export.csv"));
    const QList<QByteArray> lines = text.split('\n');
    QCOMPARE(lines.size(), 5); // header, rows 10 to 12, the end of the last line
    QVERIFY(lines.at(0).endsWith(",B"));
    // B holds twice the row number: row 10 gives 20 and row 12 gives 24. The two values fix both
    // ends of the range, so a shift by one row would be noticed.
    QVERIFY2(lines.at(1).endsWith(",20"), lines.at(1).constData());
    QVERIFY(lines.at(3).endsWith(",24"));

    // Clearing the cells has to disable the command again, so its state follows the table in both
    // directions.
    table->selectionModel()->clearSelection();
    QTRY_VERIFY(!action->isEnabled());
}

void TestExportCommands::markersOnDifferentTagsWriteNothing()
{
    const QString folder = newFolder();
    const QString input = QDir(folder).filePath("f.csv");
    QVERIFY(TestCommon::writeDateTimeDataFile(input, 2000));
    ExportProgram program;
    QVERIFY(program.started);
    QVERIFY(program.load({input}));
    TagDataSet *set = program.dataSets().dataSet(0);
    const Types::TagIdxType a = tagNamed(*set, "A");
    const Types::TagIdxType b = tagNamed(*set, "B");
    QVERIFY(program.window->plotTagsNow({{Types::DataSetIdxType(0), {a, b}}}));
    Plot *plot = program.view->plot();
    // Plots are counted over all groups, because the two tags may share a group or have one each.
    // The lambda is part of the polled expression and is evaluated anew on every try.
    QTRY_COMPARE([plot] {
        int count = 0;
        for (const auto &entry : plot->uniquePlots())
            count += int(entry.second.size());
        return count;
    }(), 2);
    UniquePlottableID onA;
    UniquePlottableID onB;
    for (const auto &[group, plots] : plot->uniquePlots()) {
        // Whatever is not tag A is taken for B. This relies on the check above that there are
        // exactly two plots.
        for (const Types::PlottableID &id : plots) {
            (id.vertical.tag == a ? onA : onB) = UniquePlottableID(group, id);
        }
    }
    // The two default markers of each plot.
    std::vector<Types::MarkerID> ids;
    // Collects the marker numbers from 0 to 7 that exist on both plots. The list is cleared on
    // every try; otherwise repeated polling would add the same number twice and pass with a single
    // marker.
    QTRY_VERIFY([&] {
        ids.clear();
        for (Types::MarkerID id = 0; id < 8; ++id) {
            if (plot->findMarker({onA, id}) && plot->findMarker({onB, id}))
                ids.push_back(id);
        }
        return ids.size() >= 2;
    }());

    ActionExport *action = program.command(5333);
    // One marker on tag A only, the other on tag B only.
    program.view->setMarkerSelection({{onA, ids[0]}, {onB, ids[1]}});
    // Two different marker numbers are enough to enable the command. That they lie on different
    // plots is found out when it runs, hence the message instead of a disabled action.
    QTRY_VERIFY(action->isEnabled());
    {
        // No dialog is expected. Should one open, it is cancelled and its title recorded, so the
        // test fails at the check of titles instead of hanging in the dialog.
        ExportDialogAnswer answer(false);
        action->trigger();
        QCOMPARE(program.promptTexts(),
                 QStringList{QStringLiteral(
                         "Could not perform export.\nOn dataset 0 (f.csv), M%1 is selected on "
                         "the plots of A but M%2 on those of B. Select two markers on the same "
                         "plots.").arg(ids[0]).arg(ids[1])});
        QVERIFY(answer.titles.isEmpty());
        QCOMPARE(folderEntries(folder), QStringList{"f.csv"});
    }

    // Both markers on both tags: the range between them, both tags.
    program.prompts.clear();
    program.view->setMarkerSelection({{onA, ids[0]}, {onB, ids[0]}, {onA, ids[1]}, {onB, ids[1]}});
    ExportDialogAnswer ok(true);
    QVERIFY(program.runCommand(5333, 1));
    QCOMPARE(program.promptTexts(), QStringList{"Export finished."});
    const QByteArray text = TestCommon::readFile(QDir(folder).filePath("f-export.csv"));
    QVERIFY2(text.left(text.indexOf('\n')).endsWith(",A,B"), text.left(80).constData());
    // More than one newline means at least one data row below the header; 2001 is the whole file,
    // 2000 rows and the header. The exact number depends on where the default markers stand, so
    // just the bounds are checked.
    QVERIFY2(text.count('\n') > 1 && text.count('\n') <= 2001, text.left(300).constData());
}

// Two datasets, one tag of each plotted: each on a time axis of its own with the lines M0 and
// M1 at its first and last sample. With M0 selected on the first dataset's plot and M1 on the
// second's (their flags clicked on the two axes), Export Plots between Markers says which marker
// the first dataset lacks and what to select.
void TestExportCommands::markersOfTwoDatasetsNameTheOneMissing()
{
    const QString folder = newFolder();
    // Writes 20 rows, one per second, whose value equals the second. f.csv covers seconds 0 to 19
    // and g.csv 10 to 29, so their times overlap in part. firstSecond must not exceed 40, as the
    // seconds field would otherwise pass 59.
    const auto write = [&folder](const QString &name, const QByteArray &tag, int firstSecond) {
        QByteArray text = "$DateTime_YMD," + tag + "\n";
        for (int s = firstSecond; s < firstSecond + 20; ++s)
            text += "2024-05-06 08:00:" + QByteArray::number(s).rightJustified(2, '0') + ".000,"
                    + QByteArray::number(s) + "\n";
        QFile file(QDir(folder).filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    };
    QVERIFY(write("f.csv", "A", 0));
    QVERIFY(write("g.csv", "C", 10));
    ExportProgram program;
    QVERIFY(program.started);
    QVERIFY(program.load({QDir(folder).filePath("f.csv"), QDir(folder).filePath("g.csv")}));
    Plot *plot = program.view->plot();
    // Finds the plot through the dataset of its horizontal axis; entries without a dataset are
    // skipped. One tag per dataset is plotted, so the match is unique. Before the plot exists the
    // result is a default-constructed id, which is why the wait below calls this again on each
    // try.
    const auto plotOf = [plot](quint32 dataSet) {
        for (const auto &[group, plots] : plot->uniquePlots())
            for (const Types::PlottableID &id : plots)
                if (id.horizontal.dataSet && id.horizontal.dataSet->index() == int(dataSet))
                    return UniquePlottableID(group, id);
        return UniquePlottableID();
    };
    // Unlike in twoSelectedDatasetsGiveTwoFiles, the load order matters here: f.csv has to be
    // dataset 0 and g.csv dataset 1, as the expected message names them.
    const Types::TagIdxType a = tagNamed(*program.dataSets().dataSet(0), "A");
    const Types::TagIdxType c = tagNamed(*program.dataSets().dataSet(1), "C");
    QVERIFY(program.window->plotTagsNow({{Types::DataSetIdxType(0), {a}},
                                         {Types::DataSetIdxType(1), {c}}}));
    QTRY_VERIFY(plot->findMarker({plotOf(0), 0}) && plot->findMarker({plotOf(0), 1})
                && plot->findMarker({plotOf(1), 0}) && plot->findMarker({plotOf(1), 1}));

    // M0 and M1 are two different numbers, so the command is enabled, yet neither dataset has both
    // of them. The message names the first dataset that lacks one.
    program.view->setMarkerSelection({{plotOf(0), 0}, {plotOf(1), 1}});
    ActionExport *action = program.command(5333);
    QTRY_VERIFY(action->isEnabled());
    ExportDialogAnswer answer(false);
    action->trigger();
    QCOMPARE(program.promptTexts(),
             QStringList{"Could not perform export.\nM1 is selected, but not on the plots of "
                         "dataset 0 (f.csv), where only M0 is. Each dataset is exported between "
                         "its own two markers: select M0 and M1 on the plots of dataset 0 (f.csv) "
                         "too, or both on the plots of one dataset only."});
    QVERIFY(answer.titles.isEmpty());
    QCOMPARE(folderEntries(folder), (QStringList{"f.csv", "g.csv"}));
}

void TestExportCommands::failedRunShowsFileAndReason_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    // The reasons are compared as beginnings. After "Cannot write: " comes a text that the table
    // leaves open.
    QTest::newRow("write error") << "write error" << "Cannot write: ";
    QTest::newRow("vanished input") << "vanished input" << "the input file no longer exists";
    QTest::newRow("refused target") << "refused target" << "Cannot choose an export file name";
}

void TestExportCommands::failedRunShowsFileAndReason()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);

    const QString folder = newFolder();
    // A name the file system takes for the input but not with "-export" added.
    const QString name = fault == QLatin1String("refused target")
            ? QString(251, QLatin1Char('n')) + QStringLiteral(".csv")
            : QStringLiteral("f.csv");
    // 251 letters and ".csv" make 255 characters, the longest file name common Linux file systems
    // accept. With "-export" added the name would have 262, so the input can be created but its
    // export cannot.
    const QString input = QDir(folder).filePath(name);
    // 20000 rows are far more than the 64 KiB limit can hold: 65536 bytes would leave about three
    // per row, less than a time stamp needs. The write error is thus met in the middle of the
    // file.
    QVERIFY(TestCommon::writeDateTimeDataFile(input, 20000));
    ExportProgram program;
    QVERIFY(program.started);
    QVERIFY(program.load({input}));
    // Removed after the load has ended, so the dataset is complete in the store and the export is
    // the first to miss the file.
    if (fault == QLatin1String("vanished input"))
        QVERIFY(QFile::remove(input));

    // Declared before the answer object, whose hook refers to it, and after the program. If a
    // check fails early, the limit is lifted before the program shuts down.
    std::unique_ptr<FileSizeLimit> limit;
    ExportDialogAnswer answer(true, [&] {
        // Set once the dialog has stored its choices: the export alone meets the limit.
        if (fault == QLatin1String("write error") && !limit)
            limit = std::make_unique<FileSizeLimit>(64 * 1024);
    });
    QVERIFY(program.runCommand(5332, 2));
    if (fault == QLatin1String("write error"))
        QVERIFY(limit && limit->isSet());
    // Lifted as soon as the run is over, before the log and the folder are read, so that nothing
    // the program writes from here on meets the limit.
    limit.reset();

    // The closing box in its warning form, then the failure box naming the file and the reason.
    QCOMPARE(program.promptTexts(),
             (QStringList{"Export finished with errors.", "Export operation failed"}));
    QCOMPARE(program.prompts.at(0).icon, QMessageBox::Warning);
    // One error and an empty list: the note follows directly after the heading "Exported Files:",
    // so the failed file is not listed as exported.
    QVERIFY(program.prompts.at(0).informativeText.startsWith("Number of errors:\n1\nExported Files:\n\nNote"));
    const MessagePrompt &failure = program.prompts.at(1);
    QCOMPARE(failure.icon, QMessageBox::Critical);
    QCOMPARE(failure.title, QString());
    // A write error is reported for the target, since its name was already chosen. In the other
    // two cases the input file is named.
    const QString expectedFile = fault == QLatin1String("write error")
            ? QDir(folder).filePath("f-export.csv")
            : input;
    QVERIFY2(failure.detailedText.startsWith(expectedFile + QStringLiteral(": ") + reason),
             qPrintable(failure.detailedText));
    // The failure stays in the log, with the command that met it.
    QVERIFY(TestCommon::appLogText().contains(
            QStringLiteral("ERROR: Export All: Export operation failed (%1: %2")
                    .arg(expectedFile, reason)));
    // Nothing under the target's name, no temporary file.
    const QStringList left = folderEntries(folder);
    // The vanished input leaves an empty folder; in the other cases the input is the one entry
    // left. Hidden files are listed too, so a temporary file left behind would fail this check.
    QCOMPARE(left, fault == QLatin1String("vanished input") ? QStringList() : QStringList{name});
}

void TestExportCommands::cancelWritesNothing()
{
    const QString folder = newFolder();
    const QString input = QDir(folder).filePath("f.csv");
    QVERIFY(TestCommon::writeDateTimeDataFile(input, 100));
    ExportProgram program;
    QVERIFY(program.started);
    QVERIFY(program.load({input}));
    ExportDialogAnswer answer(false);
    // trigger() returns once the dialog has been cancelled, so the checks follow without waiting.
    // Cancelling is no failure: no box appears and no run starts.
    program.command(5332)->trigger();
    QCOMPARE(answer.titles.size(), 1);
    QVERIFY(program.prompts.empty());
    QVERIFY(!program.window->isExportRunning());
    QCOMPARE(folderEntries(folder), QStringList{"f.csv"});
}

void TestExportCommands::abortEndsTheRunWithoutPartialFile()
{
    const QString folder = newFolder();
    const QString input = QDir(folder).filePath("f.csv");
    QVERIFY(TestCommon::writeDateTimeDataFile(input, 20000));
    ExportProgram program;
    QVERIFY(program.started);
    QVERIFY(program.load({input}));
    // The run waits on its thread until the user has pressed Abort, which they do as soon as the
    // progress dialog is there (the main window made it before this slot runs).
    QSemaphore pressed;
    program.system().exporter()->setWorkerCount(1);
    // The direct connection makes the slot run on the thread that emits the signal, so the wait
    // holds up the run itself. Queued to the exporter's own thread, it could block the event loop
    // that has to deliver the click on Abort.
    QMetaObject::Connection hold = QObject::connect(
            program.system().exporter(), &Exporter::exportStarted, program.system().exporter(),
            [&pressed] { pressed.tryAcquire(1, exportTimeoutMs); }, Qt::DirectConnection);
    QStringList shown;
    // With the window as context this slot runs on the GUI thread, where the dialog may be
    // touched. A failed check in it leaves the lambda alone, not the test function; the comparison
    // of shown further down proves that the dialog was met.
    QMetaObject::Connection pressAbort = QObject::connect(
            &program.system(), &System::exportStarted, program.window.get(), [&] {
                ExportProgressDialog *dialog = program.window->exportProgressDialog();
                if (!dialog)
                    return;
                shown << dialog->windowTitle() << dialog->labelText();
                QVERIFY(dialog->isVisible());
                QVERIFY(dialog->windowModality() == Qt::WindowModal);
                QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
                if (auto *button = dialog->findChild<QPushButton *>())
                    button->click();
                // Released after the click, so the run goes on with the abort already requested.
                // The dialog stays visible at this point, because the run has yet to end.
                pressed.release();
                QVERIFY(dialog->isVisible());
                QVERIFY(dialog->isAbortRequested());
            });
    ExportDialogAnswer answer(true);
    QVERIFY(program.runCommand(5332, 1));
    // Both slots refer to local variables that are destroyed before the program, so the
    // connections are cut while those variables still exist.
    QObject::disconnect(pressAbort);
    QObject::disconnect(hold);
    QCOMPARE(shown, (QStringList{"Exporting and Normalizing", "Initializing Export..."}));
    QCOMPARE(program.promptTexts(), QStringList{"Export aborted."});
    QCOMPARE(program.prompts.front().icon, QMessageBox::Warning);
    QCOMPARE(program.prompts.front().informativeText,
             QStringLiteral("Exported Files:\n\nNote: files are placed in the same directory as "
                            "the originals if possible."));
    QCOMPARE(folderEntries(folder), QStringList{"f.csv"});
    QTRY_VERIFY(!program.window->exportProgressDialog());
}

void TestExportCommands::runningLoadDisablesEveryExport()
{
    const QString folder = newFolder();
    const QString first = QDir(folder).filePath("a.csv");
    const QString second = QDir(folder).filePath("b.csv");
    QVERIFY(TestCommon::writeDateTimeDataFile(first, 100));
    QVERIFY(TestCommon::writeDateTimeDataFile(second, 200000));
    ExportProgram program;
    QVERIFY(program.started);
    QVERIFY(program.load({first}));
    // With a dataset selected, 5331 and 5332 are both enabled before the second load. Their
    // disabled state during the load can then come from nothing but the load.
    program.view->setDatasetSelection({0});
    QTRY_VERIFY(program.command(5332)->isEnabled());
    QVERIFY(program.command(5331)->isEnabled());

    // What every export command shows while the second file is being read.
    QStringList whileBusy;
    QMetaObject::Connection watch = QObject::connect(
            &program.system(), &System::isBusyProcessingChanged, program.window.get(),
            [&](bool busy) {
                // Keeps the first busy moment and ignores later ones and the return to idle. The
                // commands must already have been updated when this slot runs, because it reads
                // their state as it finds it.
                if (!busy || !whileBusy.isEmpty())
                    return;
                for (int id = 5331; id <= 5337; ++id) {
                    ActionExport *action = program.command(id);
                    // section() returns what follows the first bracket: a tip ending in
                    // "[Disabled: reason]" becomes "Disabled: reason]". The closing bracket stays,
                    // which is why the expected texts end with one.
                    whileBusy << QStringLiteral("%1 %2 %3")
                                         .arg(id)
                                         .arg(action->isEnabled() ? "enabled" : "disabled")
                                         .arg(action->statusTip().section('[', 1));
                }
            });
    QVERIFY(program.window->loadDatasetFiles({second}, true, true));
    QTRY_VERIFY_WITH_TIMEOUT(!whileBusy.isEmpty(), loadTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(program.dataSets().size() == 2 && !program.system().isBusyProcessing(),
                             loadTimeoutMs);
    QObject::disconnect(watch);
    QStringList expected;
    for (int id = 5331; id <= 5337; ++id)
        expected << QStringLiteral("%1 disabled Disabled: At least one dataset is being processed]")
                            .arg(id);
    // All seven commands give the busy reason, also those that lack markers or selected cells at
    // the time: a running load takes precedence over the reasons of the kinds.
    QCOMPARE(whileBusy, expected);
    QTRY_VERIFY(program.command(5332)->isEnabled());
    // A run of the GUI keeps loads away from the datasets it reads.
    program.system().setExportRunning(true);
    // While the flag is set, queueFile() has to refuse the file. These checks do not poll, so the
    // flag must reach the commands before setExportRunning() returns.
    QVERIFY(!program.system().queueFile(first));
    QVERIFY(!program.command(5332)->isEnabled());
    // The reason names what keeps the store busy.
    QCOMPARE(program.command(5332)->statusTip().section('[', 1),
             QStringLiteral("Disabled: An export is running]"));
    program.system().setExportRunning(false);
    QVERIFY(program.command(5332)->isEnabled());
}

// A dataset whose load was aborted holds the first rows of its file only; its export writes
// those rows and the closing box says so.
void TestExportCommands::exportOfACutDatasetSaysWhatItHolds()
{
    const QString folder = newFolder();
    const QString input = QDir(folder).filePath("big.csv");
    // Large enough that the load is normally still going on when the abort arrives. A much smaller
    // file would mostly end in the skip below.
    const quint32 fileRows = 2000000;
    QVERIFY(TestCommon::writeDateTimeDataFile(input, int(fileRows)));
    ExportProgram program;
    QVERIFY(program.started);
    bool aborted = false;
    // The abort waits for the first rows to be in the dataset, since one that comes earlier could
    // leave nothing to export. aborted records whether the program accepted the request.
    const TestCommon::AtFirstTurn abort(
            [&] { return TestCommon::firstDataSetHoldsRows(program.dataSets()); },
            [&] { aborted = program.system().abortDatasetLoad(); });
    QVERIFY(program.window->loadDatasetFiles({input}, true, true));
    QTRY_VERIFY_WITH_TIMEOUT(abort.isDone(), loadTimeoutMs);
    QVERIFY(aborted);
    QTRY_VERIFY(!program.system().isBusyProcessing());
    const TagDataSet &set = *program.dataSets().dataSet(0);
    QVERIFY(set.wasLoadAborted());
    // The number of rows kept differs from run to run, so it is read here and used for both the
    // expected message and the expected line count.
    const quint32 rows = set.timestampCount();
    QVERIFY(rows > 0);
    // The reader parses blocks of megabytes on several threads: under a heavy load it can still
    // be through the file before the abort reaches it.
    if (rows == fileRows)
        QSKIP("The reader was through the whole file before the abort reached it.");

    program.view->setDatasetSelection({0});
    ExportDialogAnswer answer(true);
    QVERIFY(program.runCommand(5331, 1));
    QCOMPARE(program.promptTexts(), QStringList{"Export finished."});
    const MessagePrompt &box = program.prompts.front();
    // The run itself succeeded, so the text stays "Export finished."; the warning icon and the
    // opening sentence about the aborted load mark the incomplete data.
    QCOMPARE(box.icon, QMessageBox::Warning);
    // %L1 writes the number with the digit grouping of the default locale, so the expected text
    // follows the locale the test runs in and holds no fixed separator.
    QVERIFY2(box.informativeText.startsWith(
                     QStringLiteral("The load of 'big.csv' was aborted: the dataset, and so its "
                                    "export, holds only the first %L1 rows of the file.\n\n"
                                    "Exported Files:")
                             .arg(rows)),
             qPrintable(box.informativeText));
    const QByteArray text = TestCommon::readFile(QDir(folder).filePath("big-export.csv"));
    // One line per row held and one for the header: the export contains the rows of the dataset
    // and does not go back to the file for the rest.
    QCOMPARE(quint32(text.count('\n')), rows + 1);
}

QTEST_MAIN(TestExportCommands)
#include "tst_exportcommands.moc"
