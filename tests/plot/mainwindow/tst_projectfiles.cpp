// Project files in-process, over the real settings tree and System of a started GUI context:
// saving (atomically; a failed save keeps the old file byte for byte and stops the close),
// opening with its checks before anything is closed, the close question in all its forms, the
// texts of the dialogs, the open-project item choice and the project commands.

#include "base/app/widgets/action.h"
#include "base/app/widgets/mdiarea.h"
#include "base/app/widgets/toolbar.h"
#include "base/util/widgets/centeredmessagebox.h"
#include "common/argv.h"
#include "common/messageboxcloser.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/app/widgets/toolbarmanager.h"
#include "plot/data/system.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/dataview.h"
#include "plot/dialogs/openprojectconfigdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/mainwindow/unloadprompt.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/xmlfile.h"
#include "plot/project/xmlnode.h"
#include "plot/schema/config.h"
#include "plot/schema/projectnodeshortcut.h"
#include "plot/schema/projectnodeshortcuts.h"
#include "plot/schema/shortcutmanager.h"
#include "plot/types/nodeids.h"
#include "plot/types/projectnodeapplystate.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <memory>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;

namespace {

// A started program over fresh settings; boxes are recorded and answered from `answers` (OK
// when none is left), project file dialogs from `files` (cancelled when none is left).
class FilesProgram
{
public:
    FilesProgram()
        : m_argv(QStringList{QCoreApplication::applicationFilePath()})
    {
        const QFileInfo program(QCoreApplication::applicationFilePath());
        QFile::remove(program.dir().filePath(program.completeBaseName() + QStringLiteral(".cfg")));
        {
            // The first start's box waits for its OK on a display.
            TestCommon::MessageBoxCloser startBoxes;
            context.init(m_argv.argc(), m_argv.argv());
        }
        if (!context.isInitialized())
            return;
        window = std::make_unique<MainWindow>(context);
        window->setInstanceCounter([] { return quint64(1); });
        window->setPromptHandler([this](const MessagePrompt &prompt) {
            prompts.push_back(prompt);
            if (answers.empty())
                return int(QMessageBox::Ok);
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
        window->setProjectFileChooser(
                [this](const QString &title, bool save, const QString &start) {
                    dialogs << QStringLiteral("%1|%2|%3").arg(title).arg(save).arg(start);
                    return files.isEmpty() ? QString() : files.takeFirst();
                });
        window->resize(1000, 700);
    }
    ~FilesProgram()
    {
        window.reset();
        context.deinit(0);
    }

    bool start()
    {
        if (!window)
            return false;
        window->show();
        // The start-up's restore of the last session is over once nothing is being applied.
        return QTest::qWaitFor([this] {
            return window->isInitialized() && model().suppressModifiedCount() == 0
                    && !window->runningApplier();
        });
    }
    ProjectModel &model() { return context.configuration()->project(); }
    ProjectNode &root() { return *model().rootNode(); }
    System &system() { return window->system(); }
    TagDataSets &datasets() { return system().tagStorage()->dataSets(); }
    bool load(const QString &file)
    {
        QSignalSpy finished(&system(), &System::processingFinished);
        return system().queueFile(file) && finished.wait(20000);
    }
    // Loads a data file and waits for the first data view it opens.
    bool loadWithView(const QString &file)
    {
        return load(file) && QTest::qWaitFor([this] { return window->dataViews().size() == 1; });
    }
    bool applied()
    {
        return QTest::qWaitFor([this] { return !window->runningApplier(); }, 20000);
    }

    GUIAppContext context;
    std::unique_ptr<MainWindow> window;
    std::vector<MessagePrompt> prompts;
    std::deque<int> answers;
    QStringList files;
    QStringList dialogs;

private:
    TestCommon::Argv m_argv;
};

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeDataTable(const QString &path)
{
    QByteArray text = "$DateTime_YMD,a,b,c\n";
    for (int row = 0; row < 5; ++row)
        text += QStringLiteral("2024-05-06 08:00:0%1.000,%2,%3,%4\n")
                        .arg(row)
                        .arg(row)
                        .arg(row * 2)
                        .arg(row * 3)
                        .toUtf8();
    return writeBytes(path, text);
}

void saveFilesShot(QWidget &widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    if (!folder.isEmpty())
        widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// Ignores SIGXFSZ and limits the size of files this process writes, for the time it lives: a
// write past the limit fails as on a full file system.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_old{};
    void (*m_handler)(int) = nullptr;
};

// Every node of a sub-tree as "key path=value (saved value)", in tree order: two pictures are
// equal when nothing below the node changed.
QStringList subtreePicture(const ProjectNode &node)
{
    QStringList lines{QStringLiteral("%1=%2 (%3)")
                              .arg(node.keyPath(), node.value().toString(),
                                   node.savedValue().toString())};
    for (int row = 0; row < node.childCount(); ++row)
        lines << subtreePicture(*node.childAt(row));
    return lines;
}

} // namespace

class TestProjectFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
    }

    void unloadPromptTexts_data();
    void unloadPromptTexts();
    void badProjectFilesLeaveEverythingOpen_data();
    void badProjectFilesLeaveEverythingOpen();
    void savedProjectOpensAgain();
    void saveAsProposesTheNameUpToTheFirstDot();
    void failedSaveKeepsTheOldFileAndStopsTheClose_data();
    void failedSaveKeepsTheOldFileAndStopsTheClose();
    void killedSavesLeaveAWholeFile();
    void closeQuestions_data();
    void closeQuestions();
    void closeAnswers_data();
    void closeAnswers();
    void openCustomWithoutItemsClosesAndLoadsNothing();
    void openCustomWithOnlyGlobalSettings();
    void globalResetBoxes_data();
    void globalResetBoxes();
    void openProjectConfigDialogTexts();
    void projectFileDialogTexts();
    void saveCommandFollowsTheModifiedFlag();
    void newProjectCancelledKeepsTheProject();
    void importSettingsCommand_data();
    void importSettingsCommand();

private:
    QTemporaryDir m_dir;
};

void TestProjectFiles::unloadPromptTexts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("one") << 1 << false << "Unload dataset" << "unload 1 dataset";
    QTest::newRow("three") << 3 << false << "Unload datasets" << "unload 3 datasets";
    QTest::newRow("all") << 0 << true << "Unload datasets" << "unload all datasets";
    QTest::newRow("all of one") << 1 << true << "Unload dataset" << "unload all dataset";
}

void TestProjectFiles::unloadPromptTexts()
{
    QFETCH(int, count);
    QFETCH(bool, all);
    QString title;
    QString text;
    unloadPromptText(count, all, title, text);
    QTEST(title, "title");
    QTEST(text, "text");
}

void TestProjectFiles::badProjectFilesLeaveEverythingOpen_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("textStart");
    const QString unreadable = "Unable to open file for reading:\n'";
    const QString header = "Unable to open project file:\n'";
    const QString failed = "Failed to open project file:\n'";
    QTest::newRow("truncated") << "truncated" << "Error" << failed;
    QTest::newRow("not well-formed") << "malformed" << "Error" << failed;
    QTest::newRow("another program's XML") << "foreign" << "Error" << failed;
    QTest::newRow("no header") << "noheader" << "Open Project" << header;
    QTest::newRow("empty") << "empty" << "Open Project" << header;
    QTest::newRow("directory") << "directory" << "Open Project" << unreadable;
    QTest::newRow("FIFO") << "fifo" << "Open Project" << unreadable;
    QTest::newRow("missing") << "missing" << "Open Project" << unreadable;
    QTest::newRow("dangling link") << "link" << "Open Project" << unreadable;
}

void TestProjectFiles::badProjectFilesLeaveEverythingOpen()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QString, textStart);
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeDataTable(data));
    const QString path = dir.filePath(kind + ".zvp");

    // A real project to cut short.
    FilesProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    const QString good = dir.filePath("good.zvp");
    program.files << good;
    QVERIFY(program.window->saveProject(true));
    const QByteArray saved = readBytes(good);
    QVERIFY(saved.size() > 200);
    program.model().setProjectModified(true);

    if (kind == "truncated")
        QVERIFY(writeBytes(path, saved.left(saved.size() / 2)));
    else if (kind == "malformed")
        QVERIFY(writeBytes(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><a></b></root>\n"));
    else if (kind == "foreign")
        QVERIFY(writeBytes(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html><body>x</body>"
                                 "</html>\n"));
    else if (kind == "noheader")
        QVERIFY(writeBytes(path, "<root/>\n"));
    else if (kind == "empty")
        QVERIFY(writeBytes(path, QByteArray()));
    else if (kind == "directory")
        QVERIFY(QDir(dir.path()).mkdir(kind + ".zvp"));
    else if (kind == "fifo")
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == "link")
        QVERIFY(QFile::link(dir.filePath("nowhere.zvp"), path));

    program.prompts.clear();
    QVERIFY(!program.window->openProject(path, false));
    QCOMPARE(program.prompts.size(), size_t(1));
    QCOMPARE(program.prompts[0].title, title);
    QVERIFY2(program.prompts[0].text.startsWith(textStart), qPrintable(program.prompts[0].text));
    QVERIFY(program.prompts[0].text.contains(path));
    // No close question came, and nothing was closed.
    QCOMPARE(program.window->dataViews().size(), 1);
    QCOMPARE(program.datasets().size(), 1);
    QCOMPARE(program.window->projectFileName(), good);
    QVERIFY(program.model().isModified());
    QVERIFY(!program.window->runningApplier());
}

void TestProjectFiles::savedProjectOpensAgain()
{
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeDataTable(data));
    const QString project = dir.filePath("p.zvp");
    {
        FilesProgram program;
        QVERIFY(program.start());
        QVERIFY(program.loadWithView(data));
        QVERIFY(program.model().isModified());
        QSignalSpy names(program.window.get(), &MainWindow::projectFilenameChanged);
        program.files << project;
        QVERIFY(program.window->saveProject(false)); // no name yet: asks
        QCOMPARE(program.dialogs.size(), 1);
        QVERIFY(program.dialogs[0].startsWith("Save Project As|1|"));
        QCOMPARE(program.window->projectFileName(), project);
        QCOMPARE(names.count(), 1);
        QVERIFY(!program.model().isModified());
        // The file is a project file the program reads, with the dataset relative to it.
        QVERIFY(isXmlFile(project));
        QVERIFY(readBytes(project).contains("data.csv"));
        // Closing without changes asks Yes or No.
        program.answers = {QMessageBox::Yes};
        QVERIFY(program.window->confirmCloseProject("Close Project", true, true));
        QTRY_VERIFY(program.window->dataViews().isEmpty());
        QCOMPARE(program.prompts.back().buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(program.datasets().size(), 0);
        QVERIFY(program.window->projectFileName().isEmpty());

        // Opening brings the dataset and the data view back.
        QVERIFY(program.window->openProject(project, false));
        QVERIFY(program.applied());
        QTRY_COMPARE(program.datasets().size(), 1);
        QTRY_COMPARE(program.window->dataViews().size(), 1);
        QCOMPARE(program.window->projectFileName(), project);
        QVERIFY(!program.model().isModified());
    }
}

void TestProjectFiles::saveAsProposesTheNameUpToTheFirstDot()
{
    QTemporaryDir dir;
    FilesProgram program;
    QVERIFY(program.start());
    const QString first = dir.filePath("a.b.zvp");
    program.files << first;
    QVERIFY(program.window->saveProject(true));
    QCOMPARE(program.window->projectFileName(), first);
    // The next Save As starts in the file's folder with the name up to the first dot; cancelled,
    // it saves nothing and reports so.
    QVERIFY(!program.window->saveProject(true));
    QCOMPARE(program.dialogs.last(),
             QStringLiteral("Save Project As|1|%1").arg(QDir(dir.path()).filePath("a")));
    QCOMPARE(program.window->projectFileName(), first);
}

void TestProjectFiles::failedSaveKeepsTheOldFileAndStopsTheClose_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("full file system") << "full";
    QTest::newRow("folder replaced by a file") << "folder";
    QTest::newRow("save as into a file's place") << "saveas";
}

void TestProjectFiles::failedSaveKeepsTheOldFileAndStopsTheClose()
{
    QFETCH(QString, failure);
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeDataTable(data));
    const QString folder = dir.filePath("work");
    QVERIFY(QDir().mkpath(folder));
    const QString project = QDir(folder).filePath("p.zvp");

    FilesProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    program.files << project;
    QVERIFY(program.window->saveProject(true));
    const QByteArray before = readBytes(project);
    QVERIFY(!before.isEmpty());
    // A change worth saving, big enough to pass the file size limit.
    program.root().setValue<QString>(Ids::ProjectDescription, QString(20000, QLatin1Char('x')));
    QVERIFY(program.model().isModified());

    std::unique_ptr<FileSizeLimit> limit;
    if (failure == "full") {
        limit = std::make_unique<FileSizeLimit>(rlim_t(before.size() + 1000));
    } else if (failure == "folder") {
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(writeBytes(folder, "now a file"));
    } else {
        program.files << QDir(dir.filePath("data.csv")).filePath("p.zvp");
    }
    program.prompts.clear();
    program.answers = {QMessageBox::Save};
    const bool closed = program.window->confirmCloseProject("Close Project", true, true);
    if (failure == "saveas") {
        // Saving as into a place that cannot take a file: nothing is written.
        QVERIFY(!program.window->saveProject(true));
        QCOMPARE(program.prompts.back().title, QStringLiteral("Save Project"));
        QVERIFY(program.prompts.back().text.startsWith("Unable to open file for writing:\n'"));
        QVERIFY(closed); // the plain save before it went through
        return;
    }
    limit.reset();
    QVERIFY(!closed);
    QCOMPARE(program.prompts.size(), size_t(2));
    QCOMPARE(program.prompts[1].title, QStringLiteral("ERROR"));
    QCOMPARE(program.prompts[1].text,
             QStringLiteral("One or more errors occurred while saving project to file:\n'%1'")
                     .arg(project));
    QCOMPARE(program.window->dataViews().size(), 1);
    QCOMPARE(program.datasets().size(), 1);
    QCOMPARE(program.window->projectFileName(), project);
    QVERIFY(program.model().isModified());
    if (failure == "full")
        QCOMPARE(readBytes(project), before);
    // No temporary file is left beside it.
    if (QFileInfo(folder).isDir())
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"p.zvp"});
}

void TestProjectFiles::killedSavesLeaveAWholeFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.zvp");
    // Two contents of different sizes, each recognisable when read back whole.
    const auto writeTree = [&path](const QString &value) {
        XMLFile file(path, true);
        std::list<QString> errors;
        file.root()->setValue(XMLNode::Path{"workspace", "description"}, QVariant(value));
        return file.writeLocked(errors);
    };
    const QString small = QString(1000, QLatin1Char('a'));
    const QString large = QString(400000, QLatin1Char('b'));
    QVERIFY(writeTree(small));
    for (int round = 0; round < 12; ++round) {
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            for (int i = 0;; ++i)
                writeTree(i % 2 ? small : large);
        }
        usleep(useconds_t(1000 + QRandomGenerator::global()->bounded(30000)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        QFile::remove(XMLFile::lockFileName(path));
        XMLFile file(path, true);
        std::list<QString> errors;
        QVERIFY2(file.read(errors), qPrintable(QString::number(round)));
        QVariant value;
        QVERIFY(file.root()->getValue(XMLNode::Path{"workspace", "description"}, value));
        QVERIFY(value.toString() == small || value.toString() == large);
    }
}

void TestProjectFiles::closeQuestions_data()
{
    QTest::addColumn<bool>("datasets");
    QTest::addColumn<bool>("views");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("text");
    const QString save = "\n\nThe project has unsaved modifications.\n\nClick Save to save & close "
                         "the project.\nClick Close to close the project without saving.\nClick "
                         "Cancel to not close the project.";
    const QString sure = "\n\nAre you sure?";
    const QString both = "You are about to close all data views and unload all datasets.";
    const QString sets = "You are about to unload all datasets.";
    const QString views = "You are about to close all data views.";
    QTest::newRow("datasets, views, modified") << true << true << true << false << both + save;
    QTest::newRow("datasets, views") << true << true << false << false << both + sure;
    QTest::newRow("datasets, modified") << true << false << true << false << sets + save;
    QTest::newRow("datasets") << true << false << false << false << sets + sure;
    QTest::newRow("views, modified") << false << true << true << false << views + save;
    QTest::newRow("views") << false << true << false << false << views + sure;
    QTest::newRow("modified, named")
            << false << false << true << true
            << QString("You are about to close a project with unsaved modifications.\n\nClick "
                       "Save to save & close the project.\nClick Close to close the project "
                       "without saving.\nClick Cancel to not close the project.");
    QTest::newRow("modified, unnamed") << false << false << true << false << QString();
}

void TestProjectFiles::closeQuestions()
{
    QFETCH(bool, datasets);
    QFETCH(bool, views);
    QFETCH(bool, modified);
    QFETCH(bool, named);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeDataTable(data));
    FilesProgram program;
    QVERIFY(program.start());
    if (datasets)
        QVERIFY(program.load(data));
    QTRY_COMPARE(program.window->dataViews().size(), datasets ? 1 : 0);
    if (datasets && !views) {
        program.window->closeAllMdiSubWindows();
        QTRY_VERIFY(program.window->dataViews().isEmpty());
    }
    if (!datasets && views)
        program.window->findAction(5200)->trigger();
    QTRY_COMPARE(program.window->dataViews().size(), views ? 1 : 0);
    if (named)
        program.window->setProjectFilename(dir.filePath("named.zvp"));
    program.model().setProjectModified(modified);
    program.prompts.clear();
    program.answers = {QMessageBox::Cancel};
    const bool closed = program.window->confirmCloseProject("Close Project", true, true);
    if (text.isEmpty()) {
        // Nothing to lose: closed without a question and without saving.
        QVERIFY(closed);
        QVERIFY(program.prompts.empty());
        QVERIFY(program.dialogs.isEmpty());
        return;
    }
    QVERIFY(!closed);
    QCOMPARE(program.prompts.size(), size_t(1));
    const MessagePrompt &prompt = program.prompts[0];
    QCOMPARE(prompt.title, QStringLiteral("Close Project"));
    QCOMPARE(prompt.text, text);
    QCOMPARE(prompt.buttons, modified ? QMessageBox::Save | QMessageBox::Close | QMessageBox::Cancel
                                      : QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(program.window->dataViews().size(), views ? 1 : 0);
    if (!qEnvironmentVariable("CURVALO_SHOTS_DIR").isEmpty()
        && QByteArray(QTest::currentDataTag()) == "datasets, views, modified") {
        Zv::Base::Util::CenteredMessageBox box(prompt.icon, prompt.title, prompt.text,
                                               prompt.buttons, program.window.get());
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        saveFilesShot(box, QStringLiteral("close-project-question"));
    }
}

void TestProjectFiles::closeAnswers_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("chosen"); // the save-as answer; empty cancels
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Save") << true << int(QMessageBox::Save) << "p.zvp" << true << true;
    QTest::newRow("Save, dialog cancelled")
            << true << int(QMessageBox::Save) << "" << false << false;
    QTest::newRow("Close") << true << int(QMessageBox::Close) << "" << true << false;
    QTest::newRow("Cancel") << true << int(QMessageBox::Cancel) << "" << false << false;
    QTest::newRow("Yes") << false << int(QMessageBox::Yes) << "" << true << false;
    QTest::newRow("No") << false << int(QMessageBox::No) << "" << false << false;
}

void TestProjectFiles::closeAnswers()
{
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(QString, chosen);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeDataTable(data));
    FilesProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    program.model().setProjectModified(modified);
    program.answers = {answer};
    if (!chosen.isEmpty())
        program.files << dir.filePath(chosen);
    QCOMPARE(program.window->confirmCloseProject("Close Project", true, true), closed);
    QCOMPARE(QFileInfo::exists(dir.filePath("p.zvp")), saved);
    if (closed) {
        QTRY_VERIFY(program.window->dataViews().isEmpty());
        QCOMPARE(program.datasets().size(), 0);
        QVERIFY(!program.model().isModified());
        QVERIFY(program.window->projectFileName().isEmpty());
    } else {
        QCOMPARE(program.window->dataViews().size(), 1);
        QCOMPARE(program.datasets().size(), 1);
        QCOMPARE(program.model().isModified(), modified);
    }
}

void TestProjectFiles::openCustomWithoutItemsClosesAndLoadsNothing()
{
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeDataTable(data));
    const QString project = dir.filePath("p.zvp");
    FilesProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    program.files << project;
    QVERIFY(program.window->saveProject(true));

    int asked = 0;
    program.window->setProjectItemChooser(
            [&asked](const QString &, bool &workspace, bool &global) {
                // Both boxes start as the dialog shows them; the user unticks the workspace.
                asked += workspace && !global ? 1 : 100;
                workspace = false;
                return true;
            });
    program.prompts.clear();
    program.answers = {QMessageBox::Yes, QMessageBox::Ok};
    QVERIFY(program.window->openProject(project, true));
    QCOMPARE(asked, 1);
    QCOMPARE(program.prompts.size(), size_t(2));
    QCOMPARE(program.prompts[0].title, QStringLiteral("Open Project")); // the close question
    QCOMPARE(program.prompts[1].title, QStringLiteral("Open Project"));
    QCOMPARE(program.prompts[1].text, QStringLiteral("No items specified. Open project cancelled."));
    QCOMPARE(program.prompts[1].icon, QMessageBox::Information);
    // The project had already been closed; nothing came back.
    QTRY_VERIFY(program.window->dataViews().isEmpty());
    QCOMPARE(program.datasets().size(), 0);
    QVERIFY(!program.window->runningApplier());

    // The close question cancelled: the open stops without a box and the project stays.
    QVERIFY(program.window->openProject(project, false));
    QVERIFY(program.applied());
    QTRY_COMPARE(program.window->dataViews().size(), 1);
    program.model().setProjectModified(true);
    program.prompts.clear();
    program.answers = {QMessageBox::Cancel};
    asked = 0;
    QVERIFY(program.window->openProject(project, true));
    QCOMPARE(asked, 0);
    QCOMPARE(program.prompts.size(), size_t(1));
    QCOMPARE(program.window->dataViews().size(), 1);
    QVERIFY(program.model().isModified());
}

// The titles of the user's tool bars, in order.
QStringList userToolbarTitles(MainWindow &window)
{
    QStringList titles;
    for (const Zv::Base::App::ToolBar *toolbar : window.toolbarManager()->toolbars())
        titles << toolbar->windowTitle();
    return titles;
}

void TestProjectFiles::openCustomWithOnlyGlobalSettings()
{
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeDataTable(data));
    const QString project = dir.filePath("p.zvp");
    FilesProgram program;
    QVERIFY(program.start());
    MainWindow &window = *program.window;
    auto *save = dynamic_cast<Zv::Base::App::Action *>(window.findAction(5164));
    QVERIFY(save);
    const QKeySequence initial = save->shortcut();
    // The file holds a workspace and a global configuration: a tool bar and a key sequence.
    QVERIFY(program.loadWithView(data));
    QVERIFY(window.toolbarManager()->addToolbar(QStringLiteral("Stored"), 2, true, false,
                                                {{QString(), save}})
            >= 0);
    window.shortcutManager()->setShortcut(save, QKeySequence(QStringLiteral("Ctrl+Alt+F9")));
    program.files << project;
    QVERIFY(window.saveProject(true));
    // Meanwhile the user has other ones.
    window.resetGlobalSettings(true);
    QVERIFY(window.toolbarManager()->addToolbar(QStringLiteral("Later"), 2, true, false,
                                                {{QString(), save}})
            >= 0);
    window.shortcutManager()->setShortcut(save, QKeySequence(QStringLiteral("Ctrl+Alt+F8")));

    window.setProjectItemChooser([](const QString &, bool &workspace, bool &global) {
        workspace = false;
        global = true;
        return true;
    });
    program.prompts.clear();
    program.answers = {QMessageBox::Close /* close without saving */};
    QVERIFY(window.openProject(project, true));
    QVERIFY(program.applied());
    // The file's tool bar and key sequence replace the user's; no dataset and no data view.
    QTRY_COMPARE(userToolbarTitles(window), QStringList{"Stored"});
    QCOMPARE(save->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+F9")));
    QTRY_VERIFY(window.dataViews().isEmpty());
    QCOMPARE(program.datasets().size(), 0);
    QCOMPARE(program.root().findNode(Ids::Datasets, true)->childCount(), 0);
    // Resetting without removing the elements gives the defaults back.
    window.resetGlobalSettings(false);
    QCOMPARE(save->shortcut(), initial);
    QVERIFY(window.toolbarManager()->toolbars().empty());
}

void TestProjectFiles::globalResetBoxes_data()
{
    const QString notAll = QStringLiteral("Error during global settings initialization. Not all "
                                          "global settings could be removed.");
    const QString corrupted = QStringLiteral("Error during global settings initialization. Global "
                                             "settings have possibly been corrupted.");
    QTest::addColumn<QString>("leftover");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("all removed") << QString() << QStringList{};
    QTest::newRow("an unknown command's key sequence stays")
            << QStringLiteral("element") << QStringList{notAll, corrupted};
}

void TestProjectFiles::globalResetBoxes()
{
    QFETCH(QString, leftover);
    QFETCH(QStringList, boxes);
    FilesProgram program;
    QVERIFY(program.start());
    MainWindow &window = *program.window;
    auto *save = dynamic_cast<Zv::Base::App::Action *>(window.findAction(5164));
    QVERIFY(save);
    const QKeySequence initial = save->shortcut();
    QVERIFY(window.toolbarManager()->addToolbar(QStringLiteral("Mine"), 2, true, false,
                                                {{QString(), save}})
            >= 0);
    window.shortcutManager()->setShortcut(save, QKeySequence(QStringLiteral("Ctrl+Alt+F9")));
    ProjectNode *global = program.root().findNode(Ids::Global, true);
    QVERIFY(global);
    auto *shortcuts = qobject_cast<ProjectNodeShortcuts *>(global->findNode(Ids::Shortcuts, true));
    QVERIFY(shortcuts);
    QCOMPARE(shortcuts->childCount(), 1);
    if (leftover == QLatin1String("element")) {
        QVERIFY(shortcuts->insertElementByUid(
                                 QStringLiteral("999999"),
                                 shortcuts->makeElement(QStringLiteral("999999"),
                                                        QStringLiteral("Gone"),
                                                        QStringLiteral("Ctrl+F12"),
                                                        Types::ProjectNodeApplyState::Applied),
                                 false)
                        .second);
    }
    program.prompts.clear();
    window.resetGlobalSettings(true);
    QStringList shown;
    for (const MessagePrompt &prompt : program.prompts) {
        QCOMPARE(prompt.title, QStringLiteral("Error"));
        QCOMPARE(prompt.icon, QMessageBox::Critical);
        QCOMPARE(prompt.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        shown << prompt.text;
    }
    QCOMPARE(shown, boxes);
    // The user's tool bar and key sequence are gone either way.
    QVERIFY(window.toolbarManager()->toolbars().empty());
    QCOMPARE(save->shortcut(), initial);
}

void TestProjectFiles::openProjectConfigDialogTexts()
{
    QWidget parent;
    OpenProjectConfigDialog dialog(QStringLiteral("/some/folder/my.project.zvp"), &parent);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Open Project"));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    QCOMPARE(dialog.label()->text(),
             QStringLiteral("Opening project: my.project.zvp\nPlease specify which items to load:"));
    QCOMPARE(dialog.workspaceBox()->text(), QStringLiteral("Load workspace"));
    QCOMPARE(dialog.globalSettingsBox()->text(), QStringLiteral("Load global settings"));
    QVERIFY(dialog.loadWorkspace());
    QVERIFY(!dialog.loadGlobalSettings());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    saveFilesShot(dialog, QStringLiteral("open-project-custom"));
    dialog.globalSettingsBox()->click();
    dialog.buttonBox()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.loadGlobalSettings());
}

void TestProjectFiles::projectFileDialogTexts()
{
    FilesProgram program;
    QVERIFY(program.start());
    program.window->setProjectFileChooser(nullptr);
    QStringList filters;
    QString title;
    QString suffix;
    int mode = -1;
    // Answers the dialog as a user who looked at it and cancelled.
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(qobject_cast<QFileDialog *>(QApplication::activeModalWidget()));
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        filters = dialog->nameFilters();
        title = dialog->windowTitle();
        suffix = dialog->defaultSuffix();
        mode = int(dialog->fileMode());
        dialog->reject();
    });
    QVERIFY(program.window->askProjectFileName(QStringLiteral("Open Project")).isEmpty());
    QCOMPARE(filters,
             (QStringList{"Known file types (*.zvp *.txt *.cfg)", "Quorvane Project files (*.zvp)",
                          "Text files (*.txt)", "CFG Files (*.cfg)", "All files (*)"}));
    QCOMPARE(title, QStringLiteral("Open Project"));
    QCOMPARE(suffix, QStringLiteral("zvp"));
    QCOMPARE(mode, int(QFileDialog::ExistingFile));
}

void TestProjectFiles::saveCommandFollowsTheModifiedFlag()
{
    QTemporaryDir dir;
    FilesProgram program;
    QVERIFY(program.start());
    auto *save = dynamic_cast<Zv::Base::App::Action *>(program.window->findAction(5164));
    auto *saveAs = dynamic_cast<Zv::Base::App::Action *>(program.window->findAction(5165));
    QVERIFY(save && saveAs);
    // Never saved: enabled whatever the flag says.
    QVERIFY(save->isEnabled());
    program.files << dir.filePath("p.zvp");
    QVERIFY(program.window->saveProject(true));
    QTRY_VERIFY(!save->isEnabled());
    QVERIFY(save->statusTip().contains(QStringLiteral("Project not modified")));
    QVERIFY(saveAs->isEnabled());
    program.model().setProjectModified(true);
    QTRY_VERIFY(save->isEnabled());
    QVERIFY(!save->statusTip().contains(QStringLiteral("Project not modified")));
    save->trigger();
    QTRY_VERIFY(!save->isEnabled());
    QVERIFY(!program.model().isModified());
    // The other project commands are real commands now, not stand-ins.
    for (const int id : {5166, 5167, 5168, 5169, 5173})
        QVERIFY2(program.window->findAction(id)->isEnabled(), qPrintable(QString::number(id)));
}

void TestProjectFiles::newProjectCancelledKeepsTheProject()
{
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeDataTable(data));
    FilesProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    program.model().setProjectModified(true);
    program.answers = {QMessageBox::Cancel};
    program.window->findAction(5169)->trigger();
    QCOMPARE(program.dialogs.size(), 0);
    QCOMPARE(program.window->dataViews().size(), 1);
    // Closed without saving: a new project is saved at once under the chosen name.
    program.answers = {QMessageBox::Close};
    program.files << dir.filePath("new.zvp");
    program.window->findAction(5169)->trigger();
    QTRY_VERIFY(program.window->dataViews().isEmpty());
    QCOMPARE(program.dialogs.size(), 1);
    QCOMPARE(program.window->projectFileName(), dir.filePath("new.zvp"));
    QVERIFY(QFileInfo::exists(dir.filePath("new.zvp")));
}

void TestProjectFiles::importSettingsCommand_data()
{
    // What the file holds, by name: "exported" is what Export Settings wrote for a tool bar
    // "Imported" and a key sequence of Save; the others are made from it or stand alone.
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("imports");
    QTest::newRow("an exported file") << "exported" << true;
    QTest::newRow("cancelled") << "" << false;
    QTest::newRow("truncated") << "truncated" << false;
    QTest::newRow("not well-formed") << "garbage" << false;
    QTest::newRow("another program's XML") << "other" << false;
    QTest::newRow("empty") << "empty" << false;
    QTest::newRow("a directory") << "directory" << false;
    // Well-formed, and the settings and key sequences before it load; the tool bar's action
    // does not.
    QTest::newRow("fails partway") << "partway" << false;
}

void TestProjectFiles::importSettingsCommand()
{
    QFETCH(QString, file);
    QFETCH(bool, imports);
    QTemporaryDir dir;
    FilesProgram program;
    QVERIFY(program.start());
    MainWindow &window = *program.window;
    auto *save = dynamic_cast<Zv::Base::App::Action *>(window.findAction(5164));
    QVERIFY(save);

    // The file, written by Export Settings.
    const QString exported = dir.filePath("exported.cfg");
    QVERIFY(window.toolbarManager()->addToolbar(QStringLiteral("Imported"), 2, true, false,
                                                {{QString(), save}})
            >= 0);
    window.shortcutManager()->setShortcut(save, QKeySequence(QStringLiteral("Ctrl+Alt+F7")));
    program.files << exported;
    window.findAction(5174)->trigger();
    QCOMPARE(program.dialogs.takeLast(), QStringLiteral("Export Settings As|1|"));
    const QByteArray whole = readBytes(exported);
    QVERIFY(whole.contains("Ctrl+Alt+F7"));
    QString path = dir.filePath(file + QStringLiteral(".cfg"));
    if (file == QLatin1String("exported") || file.isEmpty()) {
        path = file.isEmpty() ? QString() : exported;
    } else if (file == QLatin1String("truncated")) {
        QVERIFY(writeBytes(path, whole.left(whole.size() / 2)));
    } else if (file == QLatin1String("garbage")) {
        QVERIFY(writeBytes(path, "<?xml version=\"1.0\"?>\n<project><global></project>\n"));
    } else if (file == QLatin1String("other")) {
        QVERIFY(writeBytes(path, "<?xml version=\"1.0\"?>\n<svg width=\"10\"><g/></svg>\n"));
    } else if (file == QLatin1String("empty")) {
        QVERIFY(writeBytes(path, QByteArray()));
    } else if (file == QLatin1String("partway")) {
        QByteArray broken = whole;
        broken.replace("<action-id value=\"5164\" type=\"int\"/>",
                       "<action-id value=\"five\" type=\"int\"/>");
        QVERIFY(broken != whole);
        QVERIFY(broken.indexOf("Ctrl+Alt+F7") < broken.indexOf("five"));
        QVERIFY(writeBytes(path, broken));
    } else if (file == QLatin1String("directory")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("directory.cfg")));
    }

    // Meanwhile the user has other settings.
    window.resetGlobalSettings(true);
    QVERIFY(window.toolbarManager()->addToolbar(QStringLiteral("Mine"), 2, true, false,
                                                {{QString(), save}})
            >= 0);
    window.shortcutManager()->setShortcut(save, QKeySequence(QStringLiteral("Ctrl+Alt+F8")));
    ProjectNode *global = program.root().findNode(Ids::Global, true);
    QVERIFY(global);
    const QStringList before = subtreePicture(*global);
    program.prompts.clear();
    program.dialogs.clear();
    if (!path.isEmpty())
        program.files << path;
    TestCommon::MessageBoxCloser boxes;
    window.findAction(5173)->trigger();
    QVERIFY(program.applied());
    QCOMPARE(program.dialogs, QStringList{"Import Settings|0|"});

    if (imports) {
        QVERIFY(program.prompts.empty());
        QVERIFY(boxes.shown.isEmpty());
        QTRY_COMPARE(userToolbarTitles(window), QStringList{"Imported"});
        QCOMPARE(save->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+F7")));
        QVERIFY(subtreePicture(*program.root().findNode(Ids::Global, true)) != before);
        return;
    }
    if (path.isEmpty()) {
        // Cancelled: no message, nothing changed.
        QVERIFY(program.prompts.empty());
        QVERIFY(boxes.shown.isEmpty());
    } else {
        // The model's own box, then the command's.
        QCOMPARE(boxes.shown,
                 QStringList{QStringLiteral("FATAL Error: FATAL Error\n%1 failed to load.\nThe "
                                            "file may have been corrupted.\nCheck the log file "
                                            "for errors.")
                                     .arg(path)});
        QCOMPARE(program.prompts.size(), size_t(1));
        const MessagePrompt &error = program.prompts.front();
        QCOMPARE(error.icon, QMessageBox::Critical);
        QCOMPARE(error.title, QStringLiteral("ERROR"));
        QCOMPARE(error.text, QStringLiteral("One or more errors occurred while importing settings "
                                            "from file:\n'%1'\n\nThe settings may currently be "
                                            "corrupt. Please save your work and restart the "
                                            "application.")
                                     .arg(path));
        QVERIFY(error.showsErrors);
        QVERIFY(!error.errors.empty());
    }
    // The settings are what they were, node for node, and so are the tool bars and keys.
    global = program.root().findNode(Ids::Global, true);
    QVERIFY(global);
    QCOMPARE(subtreePicture(*global), before);
    QCOMPARE(userToolbarTitles(window), QStringList{"Mine"});
    QCOMPARE(save->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+F8")));
}

QTEST_MAIN(TestProjectFiles)
#include "tst_projectfiles.moc"
