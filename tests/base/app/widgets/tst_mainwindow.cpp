/*
 * Checks the main window from start to close or restart, by running real windows on a context
 * built over a fresh temporary folder. RecordingWindow and Document stand where an application's
 * own classes would: the framework calls their overrides, and these count, record or refuse. A
 * test starts a window, triggers a close or a restart, then compares the counters, the signals,
 * the recorded titles and the text that logLines() reads back. The context is declared before the
 * window that uses it, so that the window is destroyed first.
 */
#include "widgettesthelpers.h"

#include "base/app/programrestart.h"
#include "base/app/widgets/action.h"
#include "base/app/widgets/menu.h"
#include "base/platform/instanceregistry.h"

#include <QCloseEvent>
#include <QFile>

using Zv::Base::App::MainWindow;
using Zv::Base::App::MdiSubWindow;
using Zv::Base::App::VersionInfo;

namespace {

// A main window that records what the framework asks of a derived window.
class RecordingWindow : public MainWindow
{
public:
    using MainWindow::MainWindow;

    // Handed back by confirmClose(). It starts as true, so a window agrees to close unless a test
    // asks for a refusal.
    bool allowClose = true;
    int quitCalls = 0;
    // Copied out at each call of readVersionInfo(), so a test may still change it after
    // construction.
    QString patch = QStringLiteral("0");

    // A virtual call made while the base constructor runs cannot reach this override, so the
    // version given here can take effect only once the base part is built.
    void readVersionInfo(VersionInfo &info) const override
    {
        info.major = "1";
        info.minor = "2";
        info.patch = patch;
    }

protected:
    bool confirmClose() override { return allowClose; }
    // Counts the request and leaves the base version uncalled, so that a test can go on and check
    // its results after a close or a restart.
    void quit() override { ++quitCalls; }
};

// A document window that may refuse to close, and tells when it is asked.
class Document : public MdiSubWindow
{
public:
    Document(MainWindow *window, QStringList *closed)
        : MdiSubWindow(window)
        , m_closed(closed)
    { }
    // Looked at on each close event, so a test can switch it between two attempts to close the
    // same window.
    bool refuse = false;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // An ignored event makes close() return false. Leaving before the title is added keeps the
        // list to the windows that agreed to close.
        if (refuse) {
            event->ignore();
            return;
        }
        *m_closed << baseWindowTitle();
        MdiSubWindow::closeEvent(event);
    }

private:
    QStringList *m_closed;
};

// Returns the messages of the log without their prefix, by cutting each line after the first "] :
// ". For "x] : Hello" the marker is found at 1, so the text from 1 + 4 = 5 on is kept: "Hello".
// Lines without the marker are dropped, among them the empty piece after the final newline. A log
// that cannot be opened gives an empty list.
QStringList logLines()
{
    QFile file(Zv::Base::Util::appLog().filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        const int at = line.indexOf(QLatin1String("] : "));
        if (at >= 0)
            lines << line.mid(at + 4);
    }
    return lines;
}

// Gives back null when the window is not initialized within 5 seconds, so callers test the pointer
// first. The check is left to them because QVERIFY returns without a value and cannot be used in a
// function that has a result.
std::unique_ptr<RecordingWindow> startedWindow(Zv::Base::App::GUIAppContext &context)
{
    auto window = std::make_unique<RecordingWindow>(context);
    if (!QTest::qWaitFor([&] { return window->isInitialized(); }, 5000))
        return nullptr;
    WidgetTest::settle();
    return window;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Runs once, before the first test, so the runtime folder is set before a context is made.
        // The folder belongs to a member because QTemporaryDir deletes it when destroyed.
        QVERIFY(m_runtime.isValid());
        WidgetTest::useTemporaryRuntimeFolder(m_runtime);
    }
    void init()
    {
        // Qt Test calls this before each data row too, so every row starts with an empty folder of
        // its own.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void cleanup() { m_dir.reset(); }

    void titleCarriesTheVersion_data();
    void titleCarriesTheVersion();
    void refusedCloseKeepsTheWindow();
    void closeClosesSubWindowsInOrderThenQuits();
    void subWindowThatRefusesStopsTheQuit();
    void restartStoresTheOriginalArguments();
    void restartStartsTheProgramAgain();
    void restartWithoutArgumentsIsAnError();
    void largeLogFolderIsReported_data();
    void largeLogFolderIsReported();
    void runningWindowCountsAsAnInstance();
    void menuItemsAreInsertedById();

private:
    QTemporaryDir m_runtime;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestMainWindow::titleCarriesTheVersion_data()
{
    QTest::addColumn<QString>("patch");
    QTest::addColumn<QString>("version");
    // A patch of 0 is left out of the text, while any other patch shown here is added as a third
    // part.
    QTest::newRow("patch 0") << "0" << "v1.2";
    QTest::newRow("patch 3") << "3" << "v1.2.3";
}

void TestMainWindow::titleCarriesTheVersion()
{
    QFETCH(QString, patch);
    QFETCH(QString, version);
    WidgetTest::Context context(*m_dir, {});
    RecordingWindow window(context);
    // Set after construction but before the event loop runs, so the title made during
    // initialization already has this patch.
    window.patch = patch;
    QCOMPARE(window.versionText(), version);
    QVERIFY(QTest::qWaitFor([&] { return window.isInitialized(); }, 5000));
    QCOMPARE(window.windowTitle(), "Default Application Name " + version);
    // The stored patch stays "0" even where the text leaves it out.
    QCOMPARE(window.versionInfo().patch, patch);
}

void TestMainWindow::refusedCloseKeepsTheWindow()
{
    WidgetTest::Context context(*m_dir, {});
    auto window = startedWindow(context);
    QVERIFY(window);
    window->allowClose = false;
    // The signal must not come at all here: the answer of confirmClose() is needed before anybody
    // is told that the window closes.
    QSignalSpy aboutToClose(window.get(), &MainWindow::aboutToClose);
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    QCOMPARE(aboutToClose.count(), 0);
    QCOMPARE(window->quitCalls, 0);
    // Just the last two messages are compared, since starting the window has written to the same
    // log before.
    QCOMPARE(logLines().mid(logLines().size() - 2),
             (QStringList{"---------- CLOSE application request: REQUESTED ----------",
                          "---------- CLOSE application request: IGNORED ----------"}));
}

void TestMainWindow::closeClosesSubWindowsInOrderThenQuits()
{
    QStringList closed; // outlives the documents, which write into it when they close
    WidgetTest::Context context(*m_dir, {});
    auto window = startedWindow(context);
    QVERIFY(window);
    for (const QString &title : QStringList{"A", "B", "C"}) {
        auto document = std::make_unique<Document>(window.get(), &closed);
        // The title is set while the test still owns the document; after the move below the
        // pointer is empty.
        document->setBaseWindowTitle(title);
        window->mdiArea()->addSubWindow(std::move(document));
    }
    WidgetTest::settle();
    QSignalSpy aboutToClose(window.get(), &MainWindow::aboutToClose);
    QVERIFY(window->close());
    // Equal lists prove both the order and that no document was closed twice.
    QCOMPARE(closed, (QStringList{"A", "B", "C"}));
    QCOMPARE(aboutToClose.count(), 1);
    QCOMPARE(window->mdiSubWindowCount(), 0);
    QCOMPARE(window->quitCalls, 1);
    // Looks for the message anywhere in the log, so lines written after it do no harm.
    QVERIFY(logLines().contains("---------- CLOSE application request: ACCEPTED ----------"));
}

void TestMainWindow::subWindowThatRefusesStopsTheQuit()
{
    QStringList closed; // outlives the documents, which write into it when they close
    WidgetTest::Context context(*m_dir, {});
    auto window = startedWindow(context);
    QVERIFY(window);
    Document *refusing = nullptr;
    for (const QString &title : QStringList{"A", "B", "C"}) {
        auto document = std::make_unique<Document>(window.get(), &closed);
        document->setBaseWindowTitle(title);
        // The plain pointer is taken before the move empties the owner. It stays usable because
        // this document refuses to close.
        if (title == QLatin1String("B"))
            refusing = document.get();
        window->mdiArea()->addSubWindow(std::move(document));
    }
    WidgetTest::settle();
    refusing->refuse = true;
    // Returns (no endless loop); the refusing window and those after it stay.
    QVERIFY(!window->close());
    QCOMPARE(closed, QStringList{"A"});
    // A has closed, B refused and C was not asked: 3 - 1 = 2 windows are left.
    QCOMPARE(window->mdiSubWindowCount(), 2);
    QCOMPARE(window->quitCalls, 0);
    QVERIFY(window->isVisible());
    QCOMPARE(logLines().last(), QStringLiteral("---------- CLOSE application request: IGNORED ----------"));
    // Lifted before the locals are destroyed, so that a close event sent during teardown would be
    // accepted.
    refusing->refuse = false;
}

void TestMainWindow::restartStoresTheOriginalArguments()
{
    const QString file = m_dir->filePath("data.csv");
    WidgetTest::Context context(*m_dir, {file});
    QVERIFY(context.isInitialized());
    auto window = startedWindow(context);
    QVERIFY(window);
    window->restartApplication();
    QVERIFY(context.restartRequest().requested);
    // The stored request holds the arguments without the program, while the log line checked below
    // puts the program's path in front of them.
    QCOMPARE(context.restartRequest().arguments, QStringList{file});
    QCOMPARE(window->quitCalls, 1);
    const QStringList lines = logLines();
    // The place of this message is kept because the arguments must be in the very next line, and
    // the quit message must come after it rather than from earlier.
    const int at = lines.indexOf("Restarting application...");
    QVERIFY(at >= 0);
    QCOMPARE(lines.at(at + 1), "Args=" + m_dir->filePath("Curvalo") + "," + file);
    QVERIFY(lines.mid(at).contains("Quiting application..."));
}

void TestMainWindow::restartStartsTheProgramAgain()
{
    // A stand-in program that records the arguments it was started with.
    const QString record = m_dir->filePath("arguments.txt");
    const QString standIn = m_dir->filePath("standin.sh");
    QFile script(standIn);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script writes one argument per line to a side file and renames it only when that
    // succeeded. The wait below looks just for the existence of the record, so a record written in
    // place could be read half full.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.part\" && mv \"$0.part\" " + record.toUtf8()
                 + "\n");
    // Closing writes out the buffered text and lets go of the file before it is run.
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);

    // Blanks, & and # would be split or interpreted if the arguments passed through a shell
    // command line; each has to arrive as one unchanged argument.
    const QStringList arguments{"-c", "file with blanks.csv", "x&y #1"};
    WidgetTest::Context context(*m_dir, arguments);
    auto window = startedWindow(context);
    QVERIFY(window);
    window->restartApplication();
    QVERIFY(context.restartRequest().requested);
    // The window's quit() merely counts, so the test itself starts the program from the stored
    // request.
    QVERIFY(Zv::Base::App::startProgramAgain(standIn, context.restartRequest().arguments));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
    QFile recorded(record);
    QVERIFY(recorded.open(QIODevice::ReadOnly));
    // The newline after the third argument would give an empty fourth part, hence the skipping.
    QCOMPARE(QString::fromUtf8(recorded.readAll()).split('\n', Qt::SkipEmptyParts), arguments);

    QVERIFY(!Zv::Base::App::startProgramAgain(m_dir->filePath("missing"), {}));
}

void TestMainWindow::restartWithoutArgumentsIsAnError()
{
    Zv::Base::App::GUIAppContext bare; // never started: no command line, no log
    // Has to exist before the window, because the first dialog already comes up while the window
    // initializes.
    WidgetTest::ModalCloser closer;
    RecordingWindow window(bare);
    QVERIFY(QTest::qWaitFor([&] { return window.isInitialized(); }, 5000));
    QCOMPARE(closer.texts.size(), 1);
    // Start and end are compared, and the path between the quotes is left open.
    QVERIFY(closer.texts.first().startsWith("Unable to initialize log file: '"));
    QVERIFY(closer.texts.first().endsWith("'\nLogging is disabled."));
    window.restartApplication();
    QCOMPARE(closer.texts.size(), 2);
    QCOMPARE(closer.texts.last(), QStringLiteral("ERROR: Not enough arguments to application!"));
    // The error ends the restart early: no request is stored and quit() is not reached.
    QVERIFY(!bare.restartRequest().requested);
    QCOMPARE(window.quitCalls, 0);
}

void TestMainWindow::largeLogFolderIsReported_data()
{
    QTest::addColumn<qint64>("excess");
    QTest::addColumn<bool>("reported");
    // The limit itself is still accepted. Both totals would read 128.00 MB, so the presence of the
    // dialog is what tells the rows apart.
    QTest::newRow("exactly 128 MiB") << qint64(0) << false;
    QTest::newRow("one byte more") << qint64(1) << true;
}

void TestMainWindow::largeLogFolderIsReported()
{
    QFETCH(qint64, excess);
    QFETCH(bool, reported);
    using Zv::Base::Util::Log;
    WidgetTest::Context context(*m_dir, {});
    const QString folder = Zv::Base::Util::appLog().directory();
    // The folder holds this run's log, which grows by the window's first line before the check.
    const qint64 firstLine = Log::formatLine(QDateTime::currentDateTime(), Log::currentThreadId(),
                                             "Initializing Main Window...")
                                     .size()
            + 1;
    QFile filler(folder + "/filler.bin");
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const qint64 logSize = QFileInfo(Zv::Base::Util::appLog().filePath()).size();
    // With a log of 1000 bytes and a first line of 80, the filler gets 134217728 - 1000 - 80 =
    // 134216648 bytes. The window's own line then brings the total to exactly 134217728, plus the
    // excess.
    QVERIFY(filler.resize(134217728 + excess - logSize - firstLine)); // sparse
    filler.close();

    WidgetTest::ModalCloser closer;
    RecordingWindow window(context);
    QVERIFY(QTest::qWaitFor([&] { return window.isInitialized(); }, 5000));
    if (reported) {
        QCOMPARE(closer.texts.size(), 1);
        QCOMPARE(closer.texts.first(),
                 QStringLiteral("Total size of log files is 128.00 MB\nLog directory: %1").arg(folder));
        QCOMPARE(closer.titles.first(), QStringLiteral("Default Application Name"));
    } else {
        QCOMPARE(closer.texts, QStringList());
    }
}

void TestMainWindow::runningWindowCountsAsAnInstance()
{
    using Zv::Base::Platform::countInstancesWithTitle;
    WidgetTest::Context context(*m_dir, {});
    auto window = startedWindow(context);
    QVERIFY(window);
    const QString title = window->applicationTitle();
    QCOMPARE(countInstancesWithTitle(title).matching, qint64(1));
    // A longer title that merely begins with the registered one must not match.
    QCOMPARE(countInstancesWithTitle(title + "9").matching, qint64(0));
    // The context lives on, so the count has to drop with the window alone.
    window.reset();
    QCOMPARE(countInstancesWithTitle(title).instances, qint64(0));
}

void TestMainWindow::menuItemsAreInsertedById()
{
    WidgetTest::Context context(*m_dir, {});
    RecordingWindow window(context);
    using Zv::Base::App::Action;
    using Zv::Base::App::MenuItems;
    MenuItems items;
    items.push_back(std::make_unique<Action>(500, QIcon(), "a", nullptr));
    items.push_back(std::make_unique<Action>(501, QIcon(), "b", nullptr));
    MainWindow::insertMenuItemAfter(std::make_unique<Action>(502, QIcon(), "c", nullptr), 500, items);
    MainWindow::insertMenuItemBefore(std::make_unique<Action>(503, QIcon(), "d", nullptr), 500, items);
    // No item has the id 999, so the new one goes to the end. The list grows from 500, 501 to 500,
    // 502, 501, then 503, 500, 502, 501, and last 504 is added.
    MainWindow::insertMenuItemAfter(std::make_unique<Action>(504, QIcon(), "e", nullptr), 999, items);
    QList<int> ids;
    for (const auto &item : items)
        ids << item->id();
    QCOMPARE(ids, (QList<int>{503, 500, 502, 501, 504}));
    QVERIFY(!window.findMenu(77));

    // Moves the item with id 503 out and leaves an empty pointer at the front, which is why the
    // ids were collected before.
    QVERIFY(window.registerAction(std::move(items.front())));
    QVERIFY(window.findAction(503));
    window.unregisterAction(503);
    QVERIFY(!window.findAction(503));
}

// Supplies main() with an application object. The include after it is needed because a class with
// Q_OBJECT is defined in a source file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
