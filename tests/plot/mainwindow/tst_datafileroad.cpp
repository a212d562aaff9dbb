// The main window's road of data files in-process, over the real settings tree and System of a
// started GUI context: which file combinations are taken, drops, the command line, the load
// dialog, the automatic actions after a load (first data view, auto-plot) and closing the
// project. The plot command is replaced by a recorder where a test reads what was asked to be
// plotted; the real commands run where the test needs a data view.

#include "base/app/widgets/action.h"
#include "base/app/widgets/mdiarea.h"
#include "base/util/instance.h"
#include "base/util/widgets/centeredmessagebox.h"
#include "common/argv.h"
#include "common/programrun.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagdatasetsmodel.h"
#include "plot/data/tagerrormodel.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/datasetsdisplay.h"
#include "plot/dataview/dataview.h"
#include "plot/dataview/tagdisplay.h"
#include "plot/mainwindow/loadfileprogressdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/mainwindow/sourceselectionplotter.h"
#include "plot/plot/sourceselection.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodeapplier.h"
#include "plot/reader/csvreadersettings.h"
#include "plot/schema/config.h"
#include "plot/tables/datasetstable.h"
#include "plot/tables/tagtable.h"
#include "plot/types/nodeids.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;

// Drives a real main window and System inside the test process and reads the outcome from signal
// spies, recorded message boxes and recorded plot selections. A test builds a Program, calls
// start() where it needs the running window, swaps in the plot recorder and changes settings
// before it loads, because the automatic actions run after the load. The programs run one after
// another over one settings file beside the test executable, which is removed first unless a test
// asks to keep it. That something does not happen is checked by running the event loop for a short
// while and looking again.
Q_DECLARE_METATYPE(Zv::Plot::AutoPlotRequest)

namespace {

// Id under which the plot command is registered. recordPlots() unregisters this id and the
// recorder registers under it again, so both must use the same number.
constexpr int plotActionId = 5312;
// Long enough for a load that was wrongly started to have reported itself.
constexpr int quietMs = 400;

// Stands in for the plot command: keeps every selection it is asked to plot.
class RecordingPlotter : public Zv::Base::App::Action, public SourceSelectionPlotter
{
public:
    // Passes the plot command's own id to the base class, so that the recorder can take its place
    // in the window.
    explicit RecordingPlotter(QObject *parent)
        : Action(plotActionId, QIcon(), QStringLiteral("Plot"), parent)
    { }
    bool plotSelection(const SourceSelection &sources) override
    {
        calls.push_back(sources);
        return true;
    }
    // One entry for each request in the order they came: front() is the first and back() the
    // latest. Tests also use the size to show that nothing was asked for.
    std::vector<SourceSelection> calls;
};

// Gives the tests the window's drag-and-drop handlers: Qt delivers drop events to the target of
// a running drag only.
class RoadProbeWindow : public MainWindow
{
public:
    using MainWindow::dragEnterEvent;
    using MainWindow::dropEvent;
    using MainWindow::MainWindow;
};

// An applier that has nothing to abort. Handing it to the window as the running applier puts the
// window in the state of a project being applied, without any project file.
class RoadNullApplier : public ProjectNodeApplier
{
public:
    void abortApply() override { }
};

// A started program: the GUI context over fresh settings beside the test program (or over the
// settings an earlier one left), with the given further command-line arguments, and its main
// window. Boxes are kept in `prompts` and answered with OK.
class Program
{
public:
    // FreshSettings removes the settings file before the context starts. LastSettings leaves it,
    // so that a second Program finds the session the one before it stored.
    enum Settings { FreshSettings, LastSettings };

    // If the context fails to initialize, the window stays null and start() returns false. Tests
    // that use the window before start() check the pointer first. The prompt handler captures this
    // object's address, so a Program must stay where it was built.
    explicit Program(const QStringList &arguments = {}, Settings settings = FreshSettings)
        : m_argv(QStringList{QCoreApplication::applicationFilePath()} + arguments)
    {
        const QFileInfo program(QCoreApplication::applicationFilePath());
        // The removal has to come before init(), or the context would begin with what an earlier
        // test left. The name is that of the executable without its last suffix, plus ".cfg": for
        // "tst_datafileroad" it is "tst_datafileroad.cfg".
        if (settings == FreshSettings)
            QFile::remove(
                    program.dir().filePath(program.completeBaseName() + QStringLiteral(".cfg")));
        context.init(m_argv.argc(), m_argv.argv());
        if (!context.isInitialized())
            return;
        // Built only after the context is initialized, since the window works on it from its
        // constructor on.
        window = std::make_unique<RoadProbeWindow>(context);
        // The window is told of exactly one instance, whatever else is running on the machine, so
        // the outcome does not depend on it.
        window->setInstanceCounter([] { return quint64(1); });
        // Set before the window is shown, so that boxes raised during start-up are recorded too
        // and do not block the test. The answer is OK even for a box that offers only Yes and No.
        window->setPromptHandler([this](const MessagePrompt &prompt) {
            prompts.push_back(prompt);
            return int(QMessageBox::Ok);
        });
        window->resize(1000, 700);
    }
    ~Program()
    {
        // The window goes first because it was built on the context. Without this reset it would
        // be destroyed after the body, when deinit() has already run, and after the prompts its
        // handler writes to. deinit() runs as well when init() did not succeed.
        window.reset();
        context.deinit(0);
    }

    // Shows the window and runs the event loop until it reports itself initialized and nothing
    // suppresses the modified state any more. Returns false on a missing window or when qWaitFor's
    // default timeout passes, so callers wrap it in QVERIFY.
    bool start()
    {
        if (!window)
            return false;
        window->show();
        return QTest::qWaitFor([this] {
            return window->isInitialized() && model().suppressModifiedCount() == 0;
        });
    }
    ProjectModel &model() { return context.configuration()->project(); }
    ProjectNode &root() { return *model().rootNode(); }
    // Dereferences the window, so it and datasets() may be used only once the window is known to
    // exist.
    System &system() { return window->system(); }
    TagDataSets &datasets() { return system().tagStorage()->dataSets(); }
    void setSetting(Types::ProjectNodeID id, const QVariant &value)
    {
        // A failing QVERIFY returns from this helper only: the test is marked as failed, but its
        // next lines still run.
        ProjectNode *node = root().findNode(id, true);
        QVERIFY(node);
        QVERIFY(node->setValue(value));
    }
    // Replaces the plot command by a recorder.
    RecordingPlotter *recordPlots()
    {
        // The real command has to leave before the recorder registers under the same id.
        window->unregisterAction(plotActionId);
        auto recorder = std::make_unique<RecordingPlotter>(window.get());
        // The raw pointer is taken before the unique_ptr is moved away. The window then owns the
        // recorder, and the pointer returned is good for as long as the action stays registered
        // there.
        RecordingPlotter *raw = recorder.get();
        window->registerAction(std::move(recorder));
        return raw;
    }
    // Queues files as a drop would and waits until the System has finished with them.
    bool load(const QStringList &files)
    {
        // The first file that is refused ends the call with false; files queued before it stay
        // queued.
        QSignalSpy finished(&system(), &System::processingFinished);
        for (const QString &file : files) {
            if (!system().queueFile(file))
                return false;
        }
        // QSignalSpy::wait() counts only signals that arrive while it waits. The call thus relies
        // on the load ending through the event loop and not inside queueFile(), and gives up after
        // 20 seconds.
        return finished.wait(20000);
    }
    // The titles in the order the boxes came up. Comparing the whole list checks number, order and
    // kind at once, so an unexpected extra box fails the test too.
    QStringList promptTitles() const
    {
        QStringList titles;
        for (const MessagePrompt &prompt : prompts)
            titles << prompt.title;
        return titles;
    }

    GUIAppContext context;
    // Null when the context could not be initialized.
    std::unique_ptr<RoadProbeWindow> window;
    // Written by the window's prompt handler, so it has to outlive the window; the destructor sees
    // to that by resetting the window first.
    std::vector<MessagePrompt> prompts;

private:
    // Declared last, so it is destroyed before the context member. By then the destructor body has
    // already called deinit(), so the arguments exist from init() to deinit().
    TestCommon::Argv m_argv;
};

// Replaces an existing file and succeeds only if every byte was taken, so a short write counts as
// a failure.
bool writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// A data file with a date-time column and the given tags, three rows.
bool writeDataFile(const QString &path, const QStringList &tags)
{
    // Each value is row * 10 + tag, so no two cells of a row are equal. With the tags a and b, row
    // 1 reads "2024-05-06 08:00:01.000,10,11". The date-time column becomes tag 0 of the dataset,
    // which puts a at index 1 and b at index 2.
    QByteArray text = "$DateTime_YMD," + tags.join(QLatin1Char(',')).toUtf8() + "\n";
    for (int row = 0; row < 3; ++row) {
        text += QStringLiteral("2024-05-06 08:00:0%1.000").arg(row).toUtf8();
        for (int tag = 0; tag < tags.size(); ++tag)
            text += "," + QByteArray::number(row * 10 + tag);
        text += "\n";
    }
    return writeFile(path, text);
}

// The smallest text the tests use as a project: an XML declaration alone on its line, then an
// empty root element. The "xmltext" kind differs by having text after the declaration on the same
// line.
const QByteArray projectText = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Curvalo/>\n";

// The names of the plotted sources, in plotting order.
QStringList plottedNames(const SourceSelection &selection)
{
    // A source without a dataset gives "?", so it shows up in the comparison and is not
    // dereferenced.
    QStringList out;
    for (const UniqueSourceID &source : selection)
        out << (source.dataSet ? source.dataSet->tagName(source.tag) : QStringLiteral("?"));
    return out;
}

// The files of one test: kinds "data", "data2", "project", "project2", "xmltext", "missing",
// "directory", "fifo", and files with the project extension that are no projects:
// "notxml.zvp" (data text), "NOTXML.ZVP", "truncated.zvp" (cut inside its declaration).
QString makeFile(const QTemporaryDir &dir, const QString &kind)
{
    // These kinds are file names already and keep their spelling, so that "NOTXML.ZVP" tests the
    // extension in capitals. Neither of the two texts written here holds a complete XML
    // declaration, which leaves the extension as the only sign of a project.
    if (kind.endsWith(QLatin1String(".zvp"), Qt::CaseInsensitive)) {
        const QString path = dir.filePath(kind);
        writeFile(path, kind.startsWith(QLatin1String("truncated"))
                                ? QByteArray("<?xml version=\"1.0\" enc")
                                : QByteArray("time,value\n1,2\n"));
        return path;
    }
    // Project files get ".csv" too: "project" becomes "project.csv", so only its contents can tell
    // it from data. The directory keeps its bare name.
    const QString path = dir.filePath(kind == QLatin1String("directory") ? kind : kind + ".csv");
    // The kind "missing" matches no branch, so its path is returned with nothing behind it. The
    // fifo has no writer: a check that opened it for reading in the usual blocking way would hang
    // the test.
    if (kind.startsWith(QLatin1String("data")))
        writeDataFile(path, {"a", "b"});
    else if (kind.startsWith(QLatin1String("project")))
        writeFile(path, projectText);
    else if (kind == QLatin1String("xmltext"))
        writeFile(path, "<?xml version=\"1.0\"?> and more text\n<Curvalo/>\n");
    else if (kind == QLatin1String("directory"))
        QDir(dir.path()).mkdir(kind);
    else if (kind == QLatin1String("fifo"))
        mkfifo(QFile::encodeName(path).constData(), 0600);
    return path;
}

// Does nothing unless the environment names a folder for pictures, so an ordinary run writes none.
// The result of saving is not checked, and a picture that fails does not fail the test.
void saveRoadShot(QWidget &widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    if (!folder.isEmpty())
        widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// The box the program shows for a prompt, as a picture beside the others.
void saveBoxShot(QWidget *parent, const MessagePrompt &prompt, const QString &name)
{
    // Returns before any box is built, so that ordinary runs do not spend time showing one.
    if (qEnvironmentVariable("CURVALO_SHOTS_DIR").isEmpty())
        return;
    // The prompt handler keeps the real box from appearing, so an equal one is built here from the
    // recorded prompt.
    Zv::Base::Util::CenteredMessageBox box(prompt.icon, prompt.title, prompt.text, prompt.buttons,
                                           parent);
    box.show();
    // The picture is taken only once the box is exposed; a window not yet on screen may not have
    // its final layout.
    if (QTest::qWaitForWindowExposed(&box))
        saveRoadShot(box, name);
}

// Drags the URLs (or a text without any) over the window and drops them there or on a plot
// that did not take them; whether the window accepted the drag.
bool dropOn(RoadProbeWindow &window, const QList<QUrl> &urls, bool onPlot)
{
    // Lives on the stack and the events hold only a pointer to it, so it is gone when this
    // function returns.
    QMimeData data;
    if (urls.isEmpty())
        data.setText(QStringLiteral("just text"));
    else
        data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Cleared beforehand, so that an accepted event can only be the work of the window's handler.
    enter.setAccepted(false);
    window.dragEnterEvent(&enter);
    // The drop is delivered whatever the answer to the drag was. This way a text without URLs also
    // reaches the drop handler, which has to ignore it.
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    if (onPlot)
        window.onPlotDropEventUnhandled(&event);
    else
        window.dropEvent(&event);
    return enter.isAccepted();
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, with initTestCase() before
// them all. A slot ending in _data fills a table for the test it is named after, and that test
// then runs once for each row.
class TestDataFileRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Set before the first Program exists, so runtime files that follow this variable land in
        // the temporary directory and not in the user's own. It holds for the whole process, hence
        // for all tests here.
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
    }

    void checkFileCombination_data();
    void checkFileCombination();
    void drops_data();
    void drops();
    void dropsWaitWhileAProjectIsApplied();
    void commandLineFiles_data();
    void commandLineFiles();
    void invalidCommandLineStillOffersTheLastSession();
    void projectExtensionIsRefusedAsAProject_data();
    void projectExtensionIsRefusedAsAProject();
    void autoPlot_data();
    void autoPlot();
    void autoPlotTriggers_data();
    void autoPlotTriggers();
    void nothingHappensAfterALoadDuringAnApply();
    void plotTagsNowSkipsWhatIsNotThere();
    void loadDialogLabelsAndProgress();
    void loadDialogStaysOpenAfterAbort();
    void batchLoadShowsItsDialogUntilTheEnd();
    void loadDatasetFilesRefusesAnEmptyList();
    void closeProjectLeavesNothing();
    void closeProjectEndsTheLoadsItCloses_data();
    void closeProjectEndsTheLoadsItCloses();
    void abortedLoadSaysWhatItKept();
    void anOpenViewShowsALoadedDataset_data();
    void anOpenViewShowsALoadedDataset();
    void aNewViewShowsTheFirstDataset();

private:
    // Belongs to the test object and not to a single test, so the directory named in the
    // environment exists until the last test is over.
    QTemporaryDir m_dir;
};

// isProject is true only for a valid list of exactly one project. A refused combination reports
// false even if it contains projects, and an empty list is valid.
void TestDataFileRoad::checkFileCombination_data()
{
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("isProject");
    QTest::newRow("empty") << QStringList{} << true << false;
    QTest::newRow("one data file") << QStringList{"data"} << true << false;
    QTest::newRow("two data files") << QStringList{"data", "data2"} << true << false;
    QTest::newRow("one project") << QStringList{"project"} << true << true;
    QTest::newRow("two projects") << QStringList{"project", "project2"} << false << false;
    QTest::newRow("project then data") << QStringList{"project", "data"} << false << false;
    QTest::newRow("data then project") << QStringList{"data", "project"} << false << false;
    QTest::newRow("declaration followed by text is data")
            << QStringList{"xmltext"} << true << false;
    QTest::newRow("declaration with text beside a project")
            << QStringList{"project", "xmltext"} << false << false;
    // A file that cannot be read is no reason to refuse the combination here. It passes as data,
    // and the reader reports the failure later, as the last row of the drops test shows.
    QTest::newRow("unreadable file is data") << QStringList{"missing"} << true << false;
    QTest::newRow("directory is data") << QStringList{"directory"} << true << false;
    QTest::newRow("fifo is data, never opened") << QStringList{"fifo"} << true << false;
    // The extension alone makes a file a project, whatever its text. It also counts in a mixed
    // list: "truncated.zvp" beside a data file is refused just like a well-formed project would
    // be.
    QTest::newRow("project extension without a header is a project")
            << QStringList{"notxml.zvp"} << true << true;
    QTest::newRow("project extension in capitals") << QStringList{"NOTXML.ZVP"} << true << true;
    QTest::newRow("project extension beside data")
            << QStringList{"data", "truncated.zvp"} << false << false;
}

void TestDataFileRoad::checkFileCombination()
{
    QFETCH(QStringList, kinds);
    QFETCH(bool, valid);
    QFETCH(bool, isProject);
    QTemporaryDir dir;
    QStringList files;
    for (const QString &kind : kinds)
        files << makeFile(dir, kind);
    Program program;
    QVERIFY(program.window);
    // Starts as the opposite of the expected value, so the test fails if the call leaves its
    // output argument untouched. For "one project" it starts as false and must come back true.
    bool project = !isProject;
    QCOMPARE(program.window->checkFileCombination(files, project), valid);
    QCOMPARE(project, isProject);
}

// A refused row always expects 0 datasets, because a drop is taken as a whole: one web address
// among the URLs keeps the local data file beside it from loading as well.
void TestDataFileRoad::drops_data()
{
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QStringList>("foreignUrls");
    QTest::addColumn<bool>("onPlot");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("datasets");
    QTest::newRow("text only: nothing") << QStringList{} << QStringList{} << false << false << 0;
    QTest::newRow("one data file") << QStringList{"data"} << QStringList{} << false << false << 1;
    QTest::newRow("two data files on a plot")
            << QStringList{"data", "data2"} << QStringList{} << true << false << 2;
    QTest::newRow("two projects")
            << QStringList{"project", "project2"} << QStringList{} << false << true << 0;
    QTest::newRow("project and data on a plot")
            << QStringList{"project", "data"} << QStringList{} << true << true << 0;
    QTest::newRow("web address") << QStringList{} << QStringList{"https://example.org/a.csv"}
                                 << false << true << 0;
    QTest::newRow("data file with a web address")
            << QStringList{"data"} << QStringList{"https://example.org/a.csv"} << false << true
            << 0;
    // -1: the reader's error is looked for instead of a dataset.
    QTest::newRow("unreadable file: queued, the reader fails")
            << QStringList{"missing"} << QStringList{} << false << false << -1;
}

void TestDataFileRoad::drops()
{
    QFETCH(QStringList, kinds);
    QFETCH(QStringList, foreignUrls);
    QFETCH(bool, onPlot);
    QFETCH(bool, refused);
    QFETCH(int, datasets);
    QTemporaryDir dir;
    QList<QUrl> urls;
    for (const QString &kind : kinds)
        urls << QUrl::fromLocalFile(makeFile(dir, kind));
    for (const QString &url : foreignUrls)
        urls << QUrl(url);
    Program program;
    QVERIFY(program.start());
    // Both spies exist before the drop, so that a load which starts at once is counted too.
    QSignalSpy started(&program.system(), &System::processingStarted);
    QSignalSpy finished(&program.system(), &System::processingFinished);
    // The drag is accepted as soon as it carries any URL. Whether the files fit together is judged
    // only at the drop, so refused rows expect an accepted drag as well.
    QCOMPARE(dropOn(*program.window, urls, onPlot), !urls.isEmpty());
    if (refused) {
        QTRY_COMPARE(program.promptTitles(), QStringList{"Invalid File Combination"});
        QCOMPARE(program.prompts.front().text,
                 QStringLiteral("Invalid file combination.\nEither open exactly one project "
                                "file or load one or more dataset files."));
        QCOMPARE(program.prompts.front().icon, QMessageBox::Critical);
        if (QByteArray(QTest::currentDataTag()) == "two projects")
            saveBoxShot(program.window.get(), program.prompts.front(),
                        QStringLiteral("invalid-file-combination-box"));
        // The box alone does not prove that nothing was queued. The wait gives a wrongly started
        // load the time to show itself.
        QTest::qWait(quietMs);
        QCOMPARE(started.count(), 0);
    } else if (!kinds.isEmpty()) {
        // wait() sees only signals that arrive during the wait; the count covers a load that had
        // already finished by then.
        QVERIFY(finished.wait(20000) || finished.count() > 0);
        if (datasets < 0) {
            QTRY_VERIFY(program.system().tagErrorModel()->rowCount() > 0);
            // Leaves before the final comparison, in which -1 could never equal a number of
            // datasets.
            return;
        }
        QTRY_COMPARE(program.datasets().size(), datasets);
        QVERIFY(program.prompts.empty());
    } else {
        QTest::qWait(quietMs);
        QCOMPARE(started.count(), 0);
        QVERIFY(program.prompts.empty());
    }
    QCOMPARE(program.datasets().size(), datasets);
}

void TestDataFileRoad::dropsWaitWhileAProjectIsApplied()
{
    Program program;
    QVERIFY(program.start());
    // From here on the window holds a running applier, so the drop must neither start a load nor
    // raise a box.
    program.window->setRunningApplier(std::make_unique<RoadNullApplier>());
    QSignalSpy started(&program.system(), &System::processingStarted);
    QTemporaryDir dir;
    dropOn(*program.window, {QUrl::fromLocalFile(makeFile(dir, "data"))}, false);
    QTest::qWait(quietMs);
    QCOMPARE(started.count(), 0);
    QVERIFY(program.prompts.empty());
}

// A row with 0 datasets expects a box and no load; a row with datasets expects an empty list of
// titles, that is, no box at all.
void TestDataFileRoad::commandLineFiles_data()
{
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("datasets");
    QTest::newRow("two data files") << QStringList{"data", "data2"} << QStringList{} << 2;
    QTest::newRow("two projects")
            << QStringList{"project", "project2"} << QStringList{"Invalid File Combination"} << 0;
    QTest::newRow("project and data")
            << QStringList{"project", "data"} << QStringList{"Invalid File Combination"} << 0;
}

void TestDataFileRoad::commandLineFiles()
{
    QFETCH(QStringList, kinds);
    QFETCH(QStringList, titles);
    QFETCH(int, datasets);
    QTemporaryDir dir;
    QStringList files;
    for (const QString &kind : kinds)
        files << makeFile(dir, kind);
    Program program(files);
    QVERIFY(program.window);
    // Attached between construction and start(), so that a load begun during start-up is counted
    // as well.
    QSignalSpy started(&program.system(), &System::processingStarted);
    QVERIFY(program.start());
    if (datasets > 0) {
        // The files are loaded without the test asking for it, so it polls for the result, with a
        // longer limit than QTRY_COMPARE has by default.
        QTRY_COMPARE_WITH_TIMEOUT(program.datasets().size(), datasets, 20000);
        // The datasets must stand in the order of the arguments, not merely be there.
        QCOMPARE(program.datasets().dataSet(0)->sourceName(), files.at(0));
        QCOMPARE(program.datasets().dataSet(1)->sourceName(), files.at(1));
        // The files replaced the last session's project, which is then no modification.
        QVERIFY(program.window->projectFileName().isEmpty());
    } else {
        QTRY_COMPARE(program.promptTitles(), titles);
        QTest::qWait(quietMs);
        QCOMPARE(started.count(), 0);
    }
    QCOMPARE(program.promptTitles(), titles);
}

void TestDataFileRoad::invalidCommandLineStillOffersTheLastSession()
{
    QTemporaryDir dir;
    const QString data = makeFile(dir, "data");
    {
        // A session with a dataset and its data view, kept in the settings at the end.
        Program first;
        QVERIFY(first.start());
        QVERIFY(first.load({data}));
        // The data view opens some time after the load has finished. Waiting for it makes sure the
        // stored session contains one.
        QTRY_COMPARE(first.window->dataViews().size(), 1);
    }
    // The first Program has left its scope, so its session is stored and the two contexts never
    // exist side by side. LastSettings then keeps that file from being removed.
    Program program({makeFile(dir, "project"), makeFile(dir, "project2")}, Program::LastSettings);
    QVERIFY(program.window);
    QVERIFY(program.start());
    // After the box, the start goes on as without files: the last session is offered.
    QTRY_COMPARE(program.promptTitles(), (QStringList{"Invalid File Combination", "Curvalo"}));
    // back() is the second box here, since the comparison above has already established that there
    // are exactly two.
    QCOMPARE(program.prompts.back().text,
             QStringLiteral("Restore the loaded datasets and open data views of the last session?"));
    QCOMPARE(program.prompts.back().buttons, QMessageBox::Yes | QMessageBox::No);
}

void TestDataFileRoad::projectExtensionIsRefusedAsAProject_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("dropped");
    // Each of the two files is tried both ways, which makes four rows.
    for (const char *kind : {"notxml.zvp", "truncated.zvp"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 on the command line").arg(kind)))
                << QString::fromLatin1(kind) << false;
        QTest::newRow(qPrintable(QStringLiteral("%1 dropped").arg(kind)))
                << QString::fromLatin1(kind) << true;
    }
}

void TestDataFileRoad::projectExtensionIsRefusedAsAProject()
{
    QFETCH(QString, kind);
    QFETCH(bool, dropped);
    QTemporaryDir dir;
    const QString file = makeFile(dir, kind);
    // A file to be dropped must not be on the command line too, or its box would come up twice.
    Program program(dropped ? QStringList() : QStringList{file});
    QVERIFY(program.window);
    QSignalSpy started(&program.system(), &System::processingStarted);
    QVERIFY(program.start());
    if (dropped)
        QVERIFY(dropOn(*program.window, {QUrl::fromLocalFile(file)}, false));
    QTRY_COMPARE(program.promptTitles(), QStringList{"Open Project"});
    // The message has to give the reason and, checked next, the path of the file, so that the user
    // knows which one was meant.
    QVERIFY2(program.prompts.front().text.contains(QLatin1String("Missing project header")),
             qPrintable(program.prompts.front().text));
    QVERIFY(program.prompts.front().text.contains(file));
    QTest::qWait(quietMs);
    QCOMPARE(started.count(), 0);
    QCOMPARE(program.datasets().size(), 0);
    // Compared again after the wait, to show that no second box followed the first.
    QCOMPARE(program.promptTitles(), QStringList{"Open Project"});
}

// firstTags counts from the first tag after the date-time column, and plotted lists the names in
// tag order. Each row whose plotted list is empty expects a warning, and the test relies on this
// when it chooses what to wait for.
void TestDataFileRoad::autoPlot_data()
{
    QTest::addColumn<bool>("wide");
    QTest::addColumn<int>("firstTags");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("useRegEx");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QString>("syntax");
    QTest::addColumn<bool>("stopAtFirst");
    QTest::addColumn<QStringList>("plotted");
    QTest::addColumn<QString>("warning");

    const QString head = QStringLiteral("Could not auto plot the following tags of dataset 0:\n");
    // Asking for more tags than there are is no error: of the 3 wanted only a and b exist, both
    // are plotted and no warning appears.
    QTest::newRow("first 3 on time, a, b") << false << 3 << QStringList{} << true << false
                                           << QStringLiteral("wildcard") << true << QStringList{"a", "b"} << QString();
    QTest::newRow("exact name") << true << 0 << QStringList{"b"} << false << false << QStringLiteral("wildcard")
                                << true << QStringList{"b"} << QString();
    // Without patterns a name must match exactly. "B" does not find the tag b here, although the
    // case-sensitive setting is off.
    QTest::newRow("exact name is case-sensitive")
            << true << 0 << QStringList{"B"} << false << false << QStringLiteral("wildcard") << true
            << QStringList{} << QString(head + "\"B\"");
    // "Temp_*" fits Temp_1 and Temp_2; with the stop at the first match only Temp_1 is plotted.
    // The next row turns the stop off and gets both.
    QTest::newRow("wildcard stops at its first match")
            << true << 0 << QStringList{"Temp_*"} << true << false << QStringLiteral("wildcard") << true
            << QStringList{"Temp_1"} << QString();
    // Also spells the syntax with a capital. Together with "RegEx" and "regex" below, this shows
    // that the case of the stored word does not matter.
    QTest::newRow("wildcard takes every match")
            << true << 0 << QStringList{"Temp_*"} << true << false << QStringLiteral("Wildcard") << false
            << QStringList{"Temp_1", "Temp_2"} << QString();
    QTest::newRow("regular expression") << true << 0 << QStringList{"Temp_[2-9]"} << true << false
                                        << QStringLiteral("RegEx") << true << QStringList{"Temp_2"} << QString();
    // As a fixed string the asterisk is an ordinary character, so no tag fits and the name is
    // listed in the warning.
    QTest::newRow("fixed string matches no pattern")
            << true << 0 << QStringList{"Temp_*"} << true << false << QStringLiteral("fixedstring") << true
            << QStringList{} << QString(head + "\"Temp_*\"");
    QTest::newRow("case-insensitive pattern")
            << true << 0 << QStringList{"FLOW*"} << true << false << QStringLiteral("wildcard") << false
            << QStringList{"Flow", "flow2"} << QString();
    QTest::newRow("case-sensitive pattern") << true << 0 << QStringList{"flow*"} << true << true
                                            << QStringLiteral("wildcard") << false << QStringList{"flow2"} << QString();
    // The first two tags are a and b, the named ones Temp_2 and a. The result lists a once
    // although it was chosen twice, and follows the order of the tags, not that of the settings.
    QTest::newRow("named and first tags merge in tag order")
            << true << 2 << QStringList{"Temp_2", "a"} << false << false << QStringLiteral("wildcard") << true
            << QStringList{"a", "b", "Temp_2"} << QString();
    // A broken expression is reported but does not keep the other entries from being plotted.
    QTest::newRow("invalid expression and a match")
            << true << 0 << QStringList{"[", "b"} << true << false << QStringLiteral("regex") << true
            << QStringList{"b"} << QString(head + "\"[\"");
    // "Temp" occurs inside Temp_1 and Temp_2, but a pattern has to cover the whole tag name, so
    // nothing is found.
    QTest::newRow("whole name must match") << true << 0 << QStringList{"Temp"} << true << false
                                           << QStringLiteral("regex") << true << QStringList{} << QString(head + "\"Temp\"");

    QStringList many;
    QStringList listed;
    // Filled downwards from x24 to x00, while the expected text runs upwards from x00 to x19. The
    // row therefore passes only if the warning sorts the names.
    for (int i = 24; i >= 0; --i)
        many << QStringLiteral("x%1").arg(i, 2, 10, QLatin1Char('0'));
    for (int i = 0; i < 20; ++i)
        listed << QStringLiteral("\"x%1\"").arg(i, 2, 10, QLatin1Char('0'));
    // Of 25 unmatched names 20 are written out, and the remaining 25 - 20 = 5 appear as a count.
    // The tag taken by firstTags is still plotted.
    QTest::newRow("25 unmatched: 20 sorted and a count")
            << true << 1 << many << false << false << QStringLiteral("wildcard") << true << QStringList{"a"}
            << QString(head + listed.join(", ") + "\n(Not showing 5 additional invalid tags)");
    // mid(5) drops x24 to x20 and leaves exactly 20 names. At this limit all are listed and no
    // line with a count follows.
    QTest::newRow("20 unmatched: all listed")
            << true << 0 << QStringList(many.mid(5)) << false << false << QStringLiteral("wildcard") << true << QStringList{}
            << QString(head + listed.join(", "));
}

void TestDataFileRoad::autoPlot()
{
    QFETCH(bool, wide);
    QFETCH(int, firstTags);
    QFETCH(QStringList, names);
    QFETCH(bool, useRegEx);
    QFETCH(bool, caseSensitive);
    QFETCH(QString, syntax);
    QFETCH(bool, stopAtFirst);
    QFETCH(QStringList, plotted);
    QFETCH(QString, warning);
    QTemporaryDir dir;
    const QString file = dir.filePath("data.csv");
    QVERIFY(writeDataFile(file, wide ? QStringList{"a", "b", "Flow", "flow2", "Temp_1", "Temp_2"}
                                     : QStringList{"a", "b"}));
    Program program;
    QVERIFY(program.start());
    // Has to replace the command before the load, since the automatic plot is asked for when the
    // load ends.
    RecordingPlotter *recorder = program.recordPlots();
    program.setSetting(Ids::AutoPlotFirstTags, firstTags);
    QVariantList entries;
    for (const QString &name : names)
        entries << name;
    program.setSetting(Ids::AutoPlotTag, entries);
    program.setSetting(Ids::AutoPlotUseRegEx, useRegEx);
    program.setSetting(Ids::AutoPlotCaseSensitive, caseSensitive);
    program.setSetting(Ids::AutoPlotPatternSyntax, syntax);
    program.setSetting(Ids::AutoPlotStopAtFirst, stopAtFirst);

    QVERIFY(program.load({file}));
    // Waits for whichever sign the row must give: the recorded plot if tags are expected,
    // otherwise the warning.
    if (!plotted.isEmpty())
        QTRY_COMPARE(recorder->calls.size(), std::size_t(1));
    else
        QTRY_VERIFY(!program.prompts.empty());
    // Lets a second plot request or a box that comes after the plot arrive, before the exact
    // numbers are checked.
    QTest::qWait(50);
    QCOMPARE(recorder->calls.size(), std::size_t(plotted.isEmpty() ? 0 : 1));
    if (!plotted.isEmpty())
        QCOMPARE(plottedNames(recorder->calls.front()), plotted);
    if (warning.isEmpty()) {
        QVERIFY(program.prompts.empty());
    } else {
        QCOMPARE(program.promptTitles(), QStringList{"Warning"});
        QCOMPARE(program.prompts.front().text, warning);
        QCOMPARE(program.prompts.front().icon, QMessageBox::Warning);
        if (QByteArray(QTest::currentDataTag()).startsWith("25 unmatched"))
            saveBoxShot(program.window.get(), program.prompts.front(),
                        QStringLiteral("auto-plot-warning-box"));
    }
}

// The stored words differ in their capitals on purpose of the row data; both spellings have to be
// understood.
void TestDataFileRoad::autoPlotTriggers_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("secondPlotted");
    QTest::newRow("only while no data view is open") << QStringLiteral("afterloadnodataviews") << false;
    QTest::newRow("after every load") << QStringLiteral("AfterLoadAlways") << true;
}

void TestDataFileRoad::autoPlotTriggers()
{
    QFETCH(QString, trigger);
    QFETCH(bool, secondPlotted);
    QTemporaryDir dir;
    const QString first = dir.filePath("first.csv");
    const QString second = dir.filePath("second.csv");
    QVERIFY(writeDataFile(first, {"a", "b"}));
    QVERIFY(writeDataFile(second, {"c", "d", "e"}));
    Program program;
    QVERIFY(program.start());
    RecordingPlotter *recorder = program.recordPlots();
    program.setSetting(Ids::AutoPlotFirstTags, 2);
    program.setSetting(Ids::AutoPlotTrigger, trigger);

    // The first load opens a data view that lists the dataset, its row selected.
    QVERIFY(program.load({first}));
    // No data view is open when the first load ends, so both triggers plot this time. They differ
    // only from the second load on.
    QTRY_COMPARE(recorder->calls.size(), std::size_t(1));
    QCOMPARE(plottedNames(recorder->calls.front()), (QStringList{"a", "b"}));
    QCOMPARE(program.window->dataViews().size(), 1);
    DataView *view = program.window->dataViews().front();
    QCOMPARE(program.window->currentDataView(), view);
    // Checks that the dataset just loaded is the current one in the new view, not merely listed
    // there.
    QCOMPARE(view->dataSetsDisplay()->table()->currentDataSet(), program.datasets().dataSet(0));

    QVERIFY(program.load({second}));
    if (secondPlotted) {
        QTRY_COMPARE(recorder->calls.size(), std::size_t(2));
        QCOMPARE(plottedNames(recorder->calls.back()), (QStringList{"c", "d"}));
        // Names alone would not tell where the tags came from; the source must point to the second
        // dataset.
        QCOMPARE(recorder->calls.back().begin()->dataSet, program.datasets().dataSet(1));
    } else {
        // The view opened by the first load is still there, so under this trigger the second load
        // must not ask for a plot.
        QTest::qWait(quietMs);
        QCOMPARE(recorder->calls.size(), std::size_t(1));
    }
    // No second data view either way.
    QCOMPARE(program.window->dataViews().size(), 1);
    QVERIFY(program.prompts.empty());
}

void TestDataFileRoad::nothingHappensAfterALoadDuringAnApply()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("data.csv");
    QVERIFY(writeDataFile(file, {"a", "b"}));
    Program program;
    QVERIFY(program.start());
    RecordingPlotter *recorder = program.recordPlots();
    program.setSetting(Ids::AutoPlotFirstTags, 2);
    // Called directly, so the window believes that a project is being applied although none is.
    // The load itself still runs; only what usually follows it, the data view and the plot, has to
    // stay away.
    program.window->onProjectApplyStarted();
    QVERIFY(program.load({file}));
    QTest::qWait(quietMs);
    QVERIFY(recorder->calls.empty());
    QVERIFY(program.window->dataViews().isEmpty());
    // An explicit request for dataset 0 is dropped during the apply too. After
    // onProjectApplyFinished() the same call leads to a plot, which shows that only the apply held
    // it back.
    program.window->onAutoPlotTriggered(0);
    QTest::qWait(50);
    QVERIFY(recorder->calls.empty());
    program.window->onProjectApplyFinished();
    program.window->onAutoPlotTriggered(0);
    QTRY_COMPARE(recorder->calls.size(), std::size_t(1));
}

void TestDataFileRoad::plotTagsNowSkipsWhatIsNotThere()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("data.csv");
    QVERIFY(writeDataFile(file, {"a", "b"}));
    Program program;
    QVERIFY(program.start());
    RecordingPlotter *recorder = program.recordPlots();
    QVERIFY(program.load({file}));
    TagDataSet *set = program.datasets().dataSet(0);
    // Fixes the indexes used below: tag 0 is the date-time column, 1 is a and 2 is b.
    QVERIFY(set && set->isTimestampTag(0));

    // The map goes from a dataset index to tag indexes. The result is true only if everything
    // asked for could be plotted. The call counts below also show that the load under fresh
    // settings plotted nothing by itself.
    QVERIFY(program.window->plotTagsNow({{0, {1, 2}}}));
    QCOMPARE(plottedNames(recorder->calls.back()), (QStringList{"a", "b"}));
    // A dataset beyond the list, the timestamp column and a tag beyond the dataset are skipped.
    QVERIFY(!program.window->plotTagsNow({{0, {0, 2, 99}}, {5, {1}}}));
    QCOMPARE(recorder->calls.size(), std::size_t(2));
    // Of the tags 0, 2 and 99 only 2, which is b, can be plotted. The request still goes out with
    // what is left, although the call returned false.
    QCOMPARE(plottedNames(recorder->calls.back()), QStringList{"b"});
    // Nothing left to plot: nothing asked.
    QVERIFY(!program.window->plotTagsNow({{7, {1}}}));
    QCOMPARE(recorder->calls.size(), std::size_t(2));
    // The request is carried out later from the event loop, hence the polling where the calls
    // above were checked at once.
    program.window->plotTagsLater({{0, {1}}});
    QTRY_COMPARE(recorder->calls.size(), std::size_t(3));
    QCOMPARE(plottedNames(recorder->calls.back()), QStringList{"a"});
}

void TestDataFileRoad::loadDialogLabelsAndProgress()
{
    Program program;
    QVERIFY(program.start());
    System &system = program.system();

    // The dialog shows itself: nobody calls show() before it is checked for being visible. With
    // one file the label has no counter, and a progress report does not add one.
    QPointer<LoadFileProgressDialog> single
            = new LoadFileProgressDialog(system, {"one.csv"}, program.window.get());
    QVERIFY(single->isVisible());
    QCOMPARE(single->windowModality(), Qt::ApplicationModal);
    QCOMPARE(single->labelText(), QStringLiteral("Loading file..."));
    single->onQueueProgress(0, 1);
    QCOMPARE(single->labelText(), QStringLiteral("Loading file..."));
    delete single;

    // The counter shows the file being worked on, which is the number of finished files plus one.
    // Before any report that is 1 of 3, and the report (1, 3) turns it into [2/3].
    auto *dialog = new LoadFileProgressDialog(system, {"a.csv", "b.csv", "c.csv"},
                                              program.window.get());
    QCOMPARE(dialog->labelText(), QStringLiteral("Loading files... [1/3]"));
    QCOMPARE(dialog->progressBar()->maximum(), 0); // busy until a file reports progress
    // The System's reports reach the dialog.
    emit system.queueProgress(1, 3);
    QCOMPARE(dialog->labelText(), QStringLiteral("Loading files... [2/3]"));
    emit system.queueProgress(2, 3);
    QCOMPARE(dialog->labelText(), QStringLiteral("Loading files... [3/3]"));
    // Files queued earlier still wait: the queue's own numbers.
    emit system.queueProgress(3, 5);
    QCOMPARE(dialog->labelText(), QStringLiteral("Loading files... [4/5]"));
    // 7 finished files would give 8 of 5, so the position is held at the total. The following
    // report of (0, 0) carries no position and leaves the label as it was.
    emit system.queueProgress(7, 5);
    QCOMPARE(dialog->labelText(), QStringLiteral("Loading files... [5/5]"));
    emit system.queueProgress(0, 0);
    QCOMPARE(dialog->labelText(), QStringLiteral("Loading files... [5/5]"));

    // One progress report and the state of the bar it must lead to. A maximum of 0 is Qt's way of
    // showing a busy bar without a percentage.
    struct Case
    {
        ProgressType done;
        ProgressType total;
        int value;
        int maximum;
    };
    // The value is a percentage cut down to a whole number: 50 of 200 gives 25, and 2 of 3 gives
    // 66, not 67. If the count or the total is unknown, or the total is 0, the bar goes back to
    // busy, which also avoids a division by zero.
    const Case cases[] = {
            {ProgressType::of(50), ProgressType::of(200), 25, 100},
            {ProgressType::of(2), ProgressType::of(3), 66, 100},
            {ProgressType::of(7), ProgressType(), 0, 0},       // no total known
            {ProgressType(), ProgressType::of(10), 0, 0},       // no count known
            {ProgressType::of(0), ProgressType::of(0), 0, 0},   // a total of 0: busy
            {ProgressType::of(10), ProgressType::of(10), 100, 100},
    };
    for (const Case &c : cases) {
        // Emitted on the System itself, so the test covers the dialog's connection as well as its
        // arithmetic.
        emit system.queuedProducerProgress(c.done, c.total);
        QCOMPARE(dialog->progressBar()->value(), c.value);
        QCOMPARE(dialog->progressBar()->maximum(), c.maximum);
    }
    // A bar at its maximum after one file of several keeps the dialog open.
    QVERIFY(dialog->isVisible());
    delete dialog;
}

// Button, Escape and closing the window each ask for an abort but must not take the dialog away;
// only the end of processing does. No load is running, so the test counts the abort requests and
// gives the final signal itself.
void TestDataFileRoad::loadDialogStaysOpenAfterAbort()
{
    Program program;
    QVERIFY(program.start());
    System &system = program.system();
    QSignalSpy aborts(&system, &System::abortDatasetLoadStarted);
    QPointer<LoadFileProgressDialog> dialog
            = new LoadFileProgressDialog(system, {"a.csv", "b.csv"}, program.window.get());
    auto *abort = dialog->findChild<QPushButton *>();
    QVERIFY(abort);
    QCOMPARE(abort->text(), QStringLiteral("Abort"));
    abort->click();
    QCOMPARE(aborts.count(), 1);
    QVERIFY(dialog && dialog->isVisible());
    QTest::keyClick(dialog.data(), Qt::Key_Escape);
    QCOMPARE(aborts.count(), 2);
    QVERIFY(dialog && dialog->isVisible());
    // close() returning false means that the dialog refused the close event, although it passed
    // the abort on.
    QVERIFY(!dialog->close());
    QCOMPARE(aborts.count(), 3);
    QCoreApplication::processEvents();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->labelText(), QStringLiteral("Loading files... [1/2]"));

    // The dialog hides at once but is deleted later from the event loop. That is why the first
    // check is immediate and the second one polls.
    emit system.processingFinished();
    QVERIFY(dialog && !dialog->isVisible());
    QTRY_VERIFY(dialog.isNull());
}

void TestDataFileRoad::batchLoadShowsItsDialogUntilTheEnd()
{
    QTemporaryDir dir;
    QStringList files;
    for (const char *name : {"one.csv", "two.csv", "three.csv"}) {
        files << dir.filePath(name);
        QVERIFY(writeDataFile(files.back(), {"a"}));
    }
    Program program;
    QVERIFY(program.start());
    System &system = program.system();
    QStringList labels;
    QSignalSpy finished(&system, &System::processingFinished);
    QVERIFY(program.window->loadDatasetFiles(files, true, false));
    auto *dialog = program.window->findChild<LoadFileProgressDialog *>();
    QVERIFY(dialog);
    // The dialog deletes itself when the batch ends. The guarded pointer turns null at that
    // moment, whereas the plain one would dangle.
    QPointer<LoadFileProgressDialog> guard(dialog);
    labels << dialog->labelText();
    // The dialog connected itself earlier, and Qt calls slots in the order of their connection, so
    // the label is already up to date when it is read here. Using the dialog as context ends the
    // connection together with it.
    connect(&system, &System::queueProgress, dialog,
            [&labels, dialog] { labels << dialog->labelText(); });
    saveRoadShot(*dialog, QStringLiteral("load-dialog"));
    QVERIFY(finished.wait(20000));
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(program.datasets().size(), 3);
    // Read right after the call, before the event loop ran, so it has to be the starting label.
    QCOMPARE(labels.first(), QStringLiteral("Loading files... [1/3]"));
    QVERIFY2(labels.contains(QStringLiteral("Loading files... [3/3]")), qPrintable(labels.join("|")));
    // Quiet batches show nothing.
    QVERIFY(program.window->loadDatasetFiles({files.first()}, true, true));
    QVERIFY(!program.window->findChild<LoadFileProgressDialog *>());
    QVERIFY(finished.wait(20000));
}

// Both entry points must refuse an empty list at once. A dialog opened for it would wait for an
// end of processing that never comes.
void TestDataFileRoad::loadDatasetFilesRefusesAnEmptyList()
{
    Program program;
    QVERIFY(program.start());
    QSignalSpy started(&program.system(), &System::processingStarted);
    QVERIFY(!program.window->loadDatasetFiles({}, true, false));
    QVERIFY(!program.window->findChild<LoadFileProgressDialog *>());
    QVERIFY(!program.window->queueDatasetFiles({}, CSVReaderSettings(), false, false));
    QTest::qWait(50);
    QCOMPARE(started.count(), 0);
}

void TestDataFileRoad::closeProjectLeavesNothing()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("data.csv");
    QVERIFY(writeDataFile(file, {"a", "b"}));
    Program program;
    QVERIFY(program.start());
    QVERIFY(program.load({file}));
    QTRY_COMPARE(program.window->dataViews().size(), 1);
    // Set by hand, so that the check for an unmodified project at the end has something to clear.
    program.model().setProjectModified(true);
    QSignalSpy names(program.window.get(), &MainWindow::projectFilenameChanged);

    // A close that was to save changes nothing when nothing was saved (no file was chosen).
    program.window->setProjectFileChooser(
            [](const QString &, bool, const QString &) { return QString(); });
    // The chooser returns an empty name, as a cancelled dialog would. The close is then given up
    // as a whole, with view and dataset still in place.
    QVERIFY(!program.window->closeProject(true));
    QCOMPARE(program.window->dataViews().size(), 1);
    QCOMPARE(program.datasets().size(), 1);

    program.window->setProjectFilename(dir.filePath("p.zvp"));
    QCOMPARE(names.count(), 1);
    program.window->closeProject(false);
    // The sub-windows may go only once the event loop runs, so this polls, while the checks after
    // it expect the data and the name to be gone already.
    QTRY_VERIFY(program.window->mdiSubWindowList().isEmpty());
    QCOMPARE(program.datasets().size(), 0);
    QVERIFY(program.window->projectFileName().isEmpty());
    // One signal for setting the name and one for the close that cleared it.
    QCOMPARE(names.count(), 2);
    QVERIFY(!program.model().isModified());
    // Starts with a text, so that a getValue() which leaves its argument alone cannot pass for an
    // empty setting.
    QString text = "x";
    QVERIFY(program.root().getValue<QString>(Ids::ProjectFileName, text));
    QVERIFY(text.isEmpty());
    QVERIFY(program.root().getValue<QString>(Ids::ProjectPath, text));
    QVERIFY(text.isEmpty());
}

// Close Project while a file loads and another waits, or after Abort Load left the other one
// queued: the loads end with the project, and nothing of them comes back, neither a dataset nor
// the data view a finished load opens.
void TestDataFileRoad::closeProjectEndsTheLoadsItCloses_data()
{
    QTest::addColumn<bool>("abortFirst");
    QTest::newRow("while a file loads") << false;
    QTest::newRow("after Abort Load") << true;
}

void TestDataFileRoad::closeProjectEndsTheLoadsItCloses()
{
    QFETCH(bool, abortFirst);
    QTemporaryDir dir;
    const QString big = dir.filePath("big.csv");
    const QString small = dir.filePath("small.csv");
    // A million rows keep the load going long enough for the test to step in while it runs. The
    // small file waits behind it in the queue.
    QVERIFY(TestCommon::writeDateTimeDataFile(big, 1000000));
    QVERIFY(writeDataFile(small, {"a"}));
    Program program;
    QVERIFY(program.start());
    QVERIFY(program.system().queueFile(big));
    QVERIFY(program.system().queueFile(small));
    // Waits for the first rows and not just for the dataset, so that the close hits a load which
    // is under way.
    QTRY_VERIFY(program.datasets().size() == 1
                && program.datasets().dataSet(0)->timestampCount() > 0);
    QVERIFY(program.system().isLoading());
    if (abortFirst) {
        // Ends only the running load. The small file is left in the queue, and this is the state
        // the second row wants to close.
        QVERIFY(program.system().abortDatasetLoad());
        QTRY_VERIFY(!program.system().isBusyProcessing());
    }

    QVERIFY(program.window->closeProject(false));
    // Checked without running the event loop: the datasets must be gone when closeProject()
    // returns.
    QCOMPARE(program.datasets().size(), 0);
    QTRY_VERIFY(!program.system().isBusyProcessing());
    // A load that was ending could still deliver a dataset or open a data view from the event
    // loop, so both are checked again after a pause.
    QTest::qWait(quietMs);
    QCOMPARE(program.datasets().size(), 0);
    QVERIFY(program.window->dataViews().isEmpty());
    // The next load is the user's own, without the dropped file.
    QVERIFY(program.load({small}));
    // Had the small file survived in the queue, it would be loaded here twice and give two
    // datasets.
    QCOMPARE(program.datasets().size(), 1);
}

// File › Abort Load cuts the dataset: the status bar and the dataset's row say how much of the
// file it holds, until the next load starts.
void TestDataFileRoad::abortedLoadSaysWhatItKept()
{
    QTemporaryDir dir;
    const QString big = dir.filePath("big.csv");
    const QString small = dir.filePath("small.csv");
    QVERIFY(TestCommon::writeDateTimeDataFile(big, 1000000));
    QVERIFY(writeDataFile(small, {"a"}));
    Program program;
    QVERIFY(program.start());
    // Created before the load is queued, so that no end of processing is missed.
    QSignalSpy finished(&program.system(), &System::processingFinished);
    QVERIFY(program.system().queueFile(big));
    QTRY_VERIFY(program.datasets().size() == 1
                && program.datasets().dataSet(0)->timestampCount() > 0);
    QVERIFY(program.system().abortDatasetLoad());
    // The count covers an end that was signalled during abortDatasetLoad() itself; otherwise the
    // signal is waited for.
    QVERIFY(finished.count() == 1 || finished.wait(20000));
    const TagDataSet *cut = program.datasets().dataSet(0);
    QVERIFY(cut->wasLoadAborted());
    // Formatted with the default locale, because both messages write the number with that locale's
    // digit grouping.
    const QString rows = QLocale().toString(cut->timestampCount());
    QCOMPARE(program.window->statusBar()->currentMessage(),
             QStringLiteral("Load aborted: 'big.csv' holds the first %1 rows of its file.")
                     .arg(rows));
    const QAbstractItemModel *panel = program.datasets().dataSetsModel();
    // Row 0 is the only dataset. Only the beginning of the tooltip is compared, so other details
    // may follow the sentence.
    QVERIFY(panel->data(panel->index(0, 2), Qt::ToolTipRole)
                    .toString()
                    .startsWith(QStringLiteral("The load of this file was aborted: the dataset "
                                               "holds its first %1 rows only.")
                                        .arg(rows)));

    // The start of another load has to clear the message, which would otherwise describe a load
    // that is no longer the latest.
    QVERIFY(program.load({small}));
    QVERIFY(program.window->statusBar()->currentMessage().isEmpty());
}

// shownIndex is the position after the second load, and -1 stands for no dataset shown. After the
// unload the second file takes index 0, while without it index 0 is still the first file.
void TestDataFileRoad::anOpenViewShowsALoadedDataset_data()
{
    QTest::addColumn<bool>("unloadFirst");
    QTest::addColumn<bool>("applying");
    QTest::addColumn<int>("shownIndex");
    QTest::newRow("unload all, load another") << true << false << 0;
    QTest::newRow("a second load keeps the shown dataset") << false << false << 0;
    QTest::newRow("a project being applied restores its own") << true << true << -1;
}

// With the data view open, a load after every dataset was unloaded shows the new dataset and
// its tags, as the data view opened by the first load does; a dataset already shown stays.
void TestDataFileRoad::anOpenViewShowsALoadedDataset()
{
    QFETCH(bool, unloadFirst);
    QFETCH(bool, applying);
    QFETCH(int, shownIndex);
    QTemporaryDir dir;
    const QString first = dir.filePath("first.csv");
    const QString second = dir.filePath("second.csv");
    QVERIFY(writeDataFile(first, {"a", "b"}));
    QVERIFY(writeDataFile(second, {"c", "d", "e"}));
    Program program;
    QVERIFY(program.start());
    QVERIFY(program.load({first}));
    QTRY_COMPARE(program.window->dataViews().size(), 1);
    DataView *view = program.window->dataViews().front();
    DataSetsTable *datasets = view->dataSetsDisplay()->table();
    TagTable *tags = view->tagDisplay()->table();
    // Waits until the first dataset is really shown, so that the null checks after the unload
    // prove a change.
    QTRY_COMPARE(tags->currentDataSet(), program.datasets().dataSet(0));

    if (unloadFirst) {
        program.datasets().removeDataSets({0});
        QCOMPARE(program.datasets().size(), 0);
        // Both tables must let go of the dataset as soon as it is removed, or they would keep a
        // pointer to something that is gone.
        QVERIFY(!datasets->currentDataSet());
        QVERIFY(!tags->currentDataSet());
    }
    // Set only around the load. load() returns when processing has finished, so the flag covers
    // the moment at which the view would pick the dataset.
    program.model().setApplying(applying);
    QVERIFY(program.load({second}));
    program.model().setApplying(false);
    QCOMPARE(program.window->dataViews().size(), 1);
    TagDataSet *shown = shownIndex < 0 ? nullptr
                                       : program.datasets().dataSet(Types::DataSetIdxType(shownIndex));
    QTRY_COMPARE(datasets->currentDataSet(), shown);
    QCOMPARE(tags->currentDataSet(), shown);
    // The Tags table lists the shown dataset's tags.
    if (shown) {
        QVERIFY(tags->model());
        QStringList names;
        for (int row = 0; row < tags->model()->rowCount(); ++row)
            names << tags->model()->index(row, 1).data().toString();
        // The second file has the tag c and the first one a, so the name tells which dataset the
        // table really lists. The table may hold the date-time column too, hence a search and not
        // a comparison of the whole list.
        const QString tag = unloadFirst ? QStringLiteral("c") : QStringLiteral("a");
        QVERIFY2(names.contains(tag), qPrintable(names.join(QLatin1Char(','))));
    }
}

// A data view opened while datasets are loaded shows the first of them, with its tags, without
// the user having to pick a row.
void TestDataFileRoad::aNewViewShowsTheFirstDataset()
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first.csv");
    const QString second = dir.filePath("second.csv");
    QVERIFY(writeDataFile(first, {"a", "b"}));
    QVERIFY(writeDataFile(second, {"c", "d", "e"}));
    Program program;
    QVERIFY(program.start());
    // Both files go into one queue and lead to a single data view.
    QVERIFY(program.load({first, second}));
    QTRY_COMPARE(program.window->dataViews().size(), 1);
    DataView *opened = program.window->dataViews().front();
    // The first view shows the second dataset: the new view does not copy it.
    QVERIFY(opened->dataSetsDisplay()->table()->selectRow(1));

    // Triggers the command that opens another data view, as the count of two on the next line
    // confirms.
    program.window->findAction(5200)->trigger();
    QTRY_COMPARE(program.window->dataViews().size(), 2);
    // Finds the new view by comparing pointers, without relying on the order in which the window
    // lists its views.
    DataView *view = program.window->dataViews().front();
    if (view == opened)
        view = program.window->dataViews().back();
    QVERIFY(view != opened);
    QTRY_VERIFY(view->isInitialized());
    TagDataSet *shown = program.datasets().dataSet(0);
    QTRY_COMPARE(view->dataSetsDisplay()->table()->currentDataSet(), shown);
    TagTable *tags = view->tagDisplay()->table();
    QTRY_COMPARE(tags->currentDataSet(), shown);
    QVERIFY(tags->model());
    QStringList names;
    for (int row = 0; row < tags->model()->rowCount(); ++row)
        names << tags->model()->index(row, 1).data().toString();
    QVERIFY2(names.contains(QStringLiteral("a")), qPrintable(names.join(QLatin1Char(','))));
    // Opening the second view must not change the selection in the first one.
    QCOMPARE(opened->dataSetsDisplay()->table()->currentDataSet(), program.datasets().dataSet(1));
}

// Supplies main() with an application object and runs the tests. The class with Q_OBJECT is
// defined in a .cpp file, so the generated moc code has to be included after it.
QTEST_MAIN(TestDataFileRoad)
#include "tst_datafileroad.moc"
