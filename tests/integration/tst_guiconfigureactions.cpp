// The user's tool bar and key sequences, end to end as a user makes them: in-process sessions of
// the GUI program, set up as its main sets them up. In the first one "Configure Shortcuts and
// Toolbars" builds a tool bar of four commands (one with a label of its own, one of the
// commands without a menu) and gives a command a new key sequence through the key-sequence
// dialog, and the command without a menu one too; OK applies them and "Save Project As..."
// writes the project. The program is then started again and opens the project ("Open Project
// Custom..."): the tool bar and the key sequences come back with the project when it is opened
// with its global settings, and the keys and the button run their commands. The user's key
// sequence also survives every road to a project (named on the command line, a data file named
// there, Open Project, the last session), with a data file whose name is not UTF-8, loaded
// through Load Dataset and saved in the project and the settings. CTest also runs it on a
// virtual X display (xvfb-run).

#include "base/app/widgets/action.h"
#include "base/app/widgets/toolbar.h"
#include "base/platform/filenamecodec.h"
#include "common/argv.h"
#include "common/programrun.h"
#include "integration/guisession.h"
#include "plot/actions/actionconfigureactions.h"
#include "plot/app/widgets/configureactionsdialog.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/app/widgets/toolbarmanager.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dialogs/actionsmodel.h"
#include "plot/dialogs/getshortcutdialog.h"
#include "plot/dialogs/openfilesdialog.h"
#include "plot/dialogs/toolbarsmodel.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/schema/shortcutmanager.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Zv::Plot;
using Zv::Base::App::Action;

namespace {

constexpr int waitMs = 20000;
constexpr int configureActions = 5176;
constexpr int loadDataset = 5162;
constexpr int saveProjectAs = 5165;
constexpr int openProject = 5166;
constexpr int openProjectCustom = 5167;
constexpr int addStatistic = 5295;
constexpr int newDataView = 5200;
constexpr int newTagErrorView = 5201;
constexpr int projectView = 5170;
constexpr int normalizeFileHeader = 5171;

// Runs the handler once on the first modal dialog of the given class that comes up.
class ModalHandler : public QObject
{
public:
    ModalHandler(const char *className, std::function<void(QDialog &)> handler)
        : m_className(className)
        , m_handler(std::move(handler))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (handled || !dialog || !dialog->isVisible() || !dialog->inherits(m_className))
                return;
            handled = true;
            m_handler(*dialog);
        });
        m_timer.start(20);
    }

    bool handled = false;

private:
    const char *m_className;
    std::function<void(QDialog &)> m_handler;
    QTimer m_timer;
};

void selectRow(QAbstractItemView &view, const QModelIndex &index)
{
    view.selectionModel()->select(index,
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// "<title>|<label>:<command>,..." of every user tool bar of the window.
QStringList toolbarSummary(MainWindow &window)
{
    QStringList list;
    for (Zv::Base::App::ToolBar *toolbar : window.toolbarManager()->toolbars()) {
        QStringList entries;
        for (const auto &entry : toolbar->entries())
            entries << entry.first + QLatin1Char(':')
                            + entry.second->text().remove(QLatin1Char('&'));
        list << toolbar->windowTitle() + QLatin1Char('|') + entries.join(QLatin1Char(','));
    }
    return list;
}

std::unique_ptr<MainWindow> startWindow(GUIAppContext &context)
{
    auto window = std::make_unique<MainWindow>(context);
    window->setPromptHandler([](const MessagePrompt &prompt) {
        if (!prompt.text.startsWith(QLatin1String("Continue with project of the last session?")))
            qWarning("unexpected box: %s", qPrintable(prompt.title + ": " + prompt.text));
        return int(QMessageBox::No);
    });
    window->resize(1400, 900);
    if (!QTest::qWaitFor([&] { return window->isInitialized(); }, waitMs))
        return nullptr;
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    // The start-up is over once it has restored (or been told not to restore) the last
    // session: project commands wait for that.
    if (!QTest::qWaitFor(
                [&] { return window->isStartupComplete() && !window->runningApplier(); }, waitMs))
        return nullptr;
    return window;
}

// The roads by which a project comes back.
enum class ProjectRoad { CommandLineProject, CommandLineDataFile, OpenProjectCommand, LastSession };

// One start of the program as its main makes it, over the settings beside the test program, with
// the files of the command line. The last session's question is answered with continueSession;
// any other box with its choice that keeps things as they are (No, Close, OK).
struct ProgramStart
{
    ProgramStart(const QStringList &files, bool continueSession)
        : argv(QStringList{QCoreApplication::applicationFilePath()} + files)
    {
        // A session quits by closing its window, which ends the application's event loop as
        // the program's main returns from it; until that loop runs again, every event loop
        // started (a dialog's) returns at once. It runs for one turn here, as a new program's.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        context.init(argv.argc(), argv.argv());
        if (!context.isInitialized())
            return;
        window = std::make_unique<MainWindow>(context);
        window->setPromptHandler([this, continueSession](const MessagePrompt &prompt) {
            prompts << prompt.title + QStringLiteral(": ") + prompt.text;
            if (prompt.text.startsWith(QLatin1String("Continue with project of the last")))
                return int(continueSession ? QMessageBox::Yes : QMessageBox::No);
            for (const QMessageBox::StandardButton keep :
                 {QMessageBox::No, QMessageBox::Close, QMessageBox::Ok}) {
                if (prompt.buttons & keep)
                    return int(keep);
            }
            return int(QMessageBox::NoButton);
        });
        window->resize(1400, 900);
        window->show();
    }
    ~ProgramStart()
    {
        window.reset();
        context.deinit(0);
    }
    TagDataSets &datasets() { return window->system().tagStorage()->dataSets(); }
    // Started, with nothing being applied or loaded, and the datasets and data views given.
    bool settled(int sets, int views)
    {
        return QTest::qWaitFor(
                [&] {
                    return window->isStartupComplete() && !window->runningApplier()
                            && !window->system().isBusyProcessing() && datasets().size() == sets
                            && window->dataViews().size() == views;
                },
                waitMs);
    }

    // What settled waits for, and the boxes shown: for a failure's message.
    QByteArray state()
    {
        return QStringLiteral("started %1, applying %2, busy %3, datasets %4, views %5; boxes: %6")
                .arg(window->isStartupComplete())
                .arg(window->runningApplier() != nullptr)
                .arg(window->system().isBusyProcessing())
                .arg(datasets().size())
                .arg(window->dataViews().size())
                .arg(prompts.join(QStringLiteral(" | ")))
                .toUtf8();
    }

    TestCommon::Argv argv;
    GUIAppContext context;
    std::unique_ptr<MainWindow> window;
    QStringList prompts;
};

} // namespace

class TestGuiConfigureActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        GuiSession::startSession(m_dir.path());
        // As the program does at its start on a UTF-8 locale: names keep their bytes.
        QVERIFY(Zv::Base::Platform::installFileNameCodec());
    }

    void cleanupTestCase() { GuiSession::removeSettingsBesideTheProgram(); }

    void toolbarAndShortcutComeBackWithTheProject();
    void userKeySequenceSurvivesEveryRoadToAProject_data();
    void userKeySequenceSurvivesEveryRoadToAProject();

private:
    QTemporaryDir m_dir;
};

void TestGuiConfigureActions::toolbarAndShortcutComeBackWithTheProject()
{
    const QString projectFile = m_dir.filePath(QStringLiteral("commands.zvp"));
    const QStringList expectedToolbar{
            QStringLiteral("Toolbar #1|:New Data View,Errors:New Tag Error View,:Project View,"
                           ":Normalize File Header")};
    const QKeySequence sequence(QStringLiteral("Ctrl+Alt+K"));
    const QKeySequence normalizeSequence(QStringLiteral("Ctrl+Alt+J"));

    {
        TestCommon::Argv argv({QCoreApplication::applicationFilePath()});
        GUIAppContext context;
        context.init(argv.argc(), argv.argv());
        QVERIFY(context.isInitialized());
        {
            std::unique_ptr<MainWindow> window = startWindow(context);
            QVERIFY(window);
            window->setProjectFileChooser(
                    [&](const QString &, bool, const QString &) { return projectFile; });
            Action *configure = window->findAction(configureActions);
            QVERIFY(configure);
            QTRY_VERIFY(configure->isInitialized() && configure->isEnabled());

            // The key-sequence dialog of "Project View": the user types the new sequence.
            ModalHandler keys("Zv::Plot::GetShortcutDialog", [&](QDialog &dialog) {
                auto &edit = static_cast<GetShortcutDialog &>(dialog);
                edit.editor()->setKeySequence(sequence);
                edit.buttonBox()->button(QDialogButtonBox::Ok)->click();
            });
            ModalHandler configureDialog("Zv::Plot::ConfigureActionsDialog", [&](QDialog &dialog) {
                auto &configure = static_cast<ConfigureActionsDialog &>(dialog);
                const auto &w = configure.widgets();
                w.toolbarAdd->click();
                const QModelIndex toolbar = configure.toolbarsModel().index(0, 0);
                for (const int id :
                     {newDataView, newTagErrorView, projectView, normalizeFileHeader}) {
                    selectRow(*w.actionsView,
                              configure.actionsModel().indexOf(window->findAction(id)));
                    w.actionAddToToolbar->click();
                }
                selectRow(*w.toolbarsView, configure.toolbarsModel().index(1, 0, toolbar));
                w.actionAlias->setText(QStringLiteral("Errors"));
                selectRow(*w.actionsView,
                          configure.actionsModel().indexOf(window->findAction(projectView)));
                w.actionSetShortcut->click();
                configure.assignShortcut(window->findAction(normalizeFileHeader),
                                         normalizeSequence);
                w.ok->click();
            });
            configure->trigger();
            QVERIFY(configureDialog.handled);
            QVERIFY(keys.handled);
            QCOMPARE(toolbarSummary(*window), expectedToolbar);
            QCOMPARE(window->findAction(projectView)->shortcut(), sequence);
            QCOMPARE(window->findAction(normalizeFileHeader)->shortcut(), normalizeSequence);

            Action *saveAs = window->findAction(saveProjectAs);
            QVERIFY(saveAs);
            QTRY_VERIFY(saveAs->isEnabled());
            saveAs->trigger();
            QTRY_COMPARE(window->projectFileName(), projectFile);
            QVERIFY(QFileInfo::exists(projectFile));
        }
        context.deinit(0);
    }
    // The program started again, whose user declines the last session, opens the project with
    // its global settings (a plain open takes only the workspace).
    GuiSession::removeSettingsBesideTheProgram();
    TestCommon::Argv argv({QCoreApplication::applicationFilePath()});
    GUIAppContext context;
    context.init(argv.argc(), argv.argv());
    QVERIFY(context.isInitialized());
    {
        std::unique_ptr<MainWindow> window = startWindow(context);
        QVERIFY(window);
        Action *command = window->findAction(projectView);
        QVERIFY(command);
        QTRY_VERIFY(command->isInitialized());
        QVERIFY(window->toolbarManager()->toolbars().empty());
        QCOMPARE(command->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+Shift+P")));
        window->setProjectFileChooser(
                [&](const QString &, bool, const QString &) { return projectFile; });
        window->setProjectItemChooser([](const QString &, bool &workspace, bool &global) {
            workspace = true;
            global = true;
            return true;
        });
        Action *openCustom = window->findAction(openProjectCustom);
        QVERIFY(openCustom);
        QTRY_VERIFY(openCustom->isEnabled());
        openCustom->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(toolbarSummary(*window) == expectedToolbar, waitMs);
        QTRY_COMPARE(command->shortcut(), sequence);
        QCOMPARE(window->projectFileName(), projectFile);

        // The apply is over and nothing modal is left in front of the window.
        QTRY_VERIFY_WITH_TIMEOUT(!window->runningApplier(), waitMs);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QSignalSpy triggered(command, &QAction::triggered);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
        QTRY_COMPARE(triggered.count(), 1);

        // The command without a menu: its key and its button bring up its file dialog.
        Action *normalize = window->findAction(normalizeFileHeader);
        QCOMPARE(normalize->shortcut(), normalizeSequence);
        QSignalSpy normalized(normalize, &QAction::triggered);
        for (int press = 1; press <= 2; ++press) {
            ModalHandler files("Zv::Plot::OpenFilesDialog",
                               [](QDialog &dialog) { dialog.reject(); });
            if (press == 1) {
                QTest::keyClick(window.get(), Qt::Key_J, Qt::ControlModifier | Qt::AltModifier);
            } else {
                auto *button
                        = window->toolbarManager()->toolbars().front()->widgetForAction(normalize);
                QVERIFY(button);
                QTest::mouseClick(button, Qt::LeftButton);
            }
            QTRY_COMPARE(normalized.count(), press);
            QVERIFY(files.handled);
        }
    }
    context.deinit(0);
}

Q_DECLARE_METATYPE(ProjectRoad)

void TestGuiConfigureActions::userKeySequenceSurvivesEveryRoadToAProject_data()
{
    QTest::addColumn<ProjectRoad>("road");
    QTest::newRow("project on the command line") << ProjectRoad::CommandLineProject;
    QTest::newRow("data file on the command line") << ProjectRoad::CommandLineDataFile;
    QTest::newRow("Open Project") << ProjectRoad::OpenProjectCommand;
    QTest::newRow("last session continued") << ProjectRoad::LastSession;
}

void TestGuiConfigureActions::userKeySequenceSurvivesEveryRoadToAProject()
{
    QFETCH(ProjectRoad, road);
    // A Latin-1 name: its 0xE9 is no UTF-8.
    const QByteArray dataBytes = QFile::encodeName(m_dir.path()) + "/fichier_\xE9.csv";
    const QString dataFile = QFile::decodeName(dataBytes);
    QVERIFY(TestCommon::writeDateTimeDataFile(dataFile, 500));
    const QString projectFile = m_dir.filePath(QStringLiteral("latin1.zvp"));
    QFile::remove(projectFile);
    const QKeySequence sequence(QStringLiteral("Ctrl+Shift+J"));
    GuiSession::removeSettingsBesideTheProgram();
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QString settingsFile
            = program.dir().filePath(program.completeBaseName() + QStringLiteral(".cfg"));

    {
        // The user gives Add Statistic a key, loads the file through Load Dataset, saves the
        // project and quits.
        ProgramStart start({}, false);
        QVERIFY(start.window);
        QVERIFY(start.settled(0, 0));
        auto *command
                = dynamic_cast<ShortcutManager::Holder *>(start.window->findAction(addStatistic));
        QVERIFY(command);
        start.window->shortcutManager()->setShortcut(command, sequence);
        ModalHandler pick("Zv::Plot::OpenFilesDialog", [&](QDialog &dialog) {
            auto &files = static_cast<OpenFilesDialog &>(dialog);
            files.setDirectory(m_dir.path());
            auto *view = files.findChild<QTreeView *>(QStringLiteral("treeView"));
            QModelIndex chosen;
            // The file is picked from the list, as a user picks it.
            QTest::qWaitFor(
                    [&] {
                        const QModelIndex root = view->rootIndex();
                        for (int row = 0; row < view->model()->rowCount(root); ++row) {
                            const QModelIndex name = view->model()->index(row, 0, root);
                            if (QFile::encodeName(name.data().toString()) == "fichier_\xE9.csv")
                                chosen = name;
                        }
                        return chosen.isValid();
                    },
                    waitMs);
            if (chosen.isValid())
                view->selectionModel()->select(
                        chosen, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            files.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Open)->click();
        });
        Action *load = start.window->findAction(loadDataset);
        QTRY_VERIFY(load->isInitialized() && load->isEnabled());
        load->trigger();
        QVERIFY(pick.handled);
        QVERIFY2(start.settled(1, 1), start.state().constData());
        start.window->setProjectFileChooser(
                [&](const QString &, bool, const QString &) { return projectFile; });
        start.window->findAction(saveProjectAs)->trigger();
        QTRY_COMPARE(start.window->projectFileName(), projectFile);
        QVERIFY(start.window->close());
        QVERIFY2(start.prompts.isEmpty(), qPrintable(start.prompts.join('\n')));
    }
    // The settings of the session were written at the quit, the file's name with its bytes.
    QFile settings(settingsFile);
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QVERIFY(settings.readAll().contains("value-bytes=\"fichier_%E9.csv\""));
    settings.close();

    {
        QStringList files;
        if (road == ProjectRoad::CommandLineProject)
            files << projectFile;
        else if (road == ProjectRoad::CommandLineDataFile)
            files << dataFile;
        ProgramStart start(files, road == ProjectRoad::LastSession);
        QVERIFY(start.window);
        if (road == ProjectRoad::OpenProjectCommand) {
            QVERIFY(start.settled(0, 0));
            start.window->setProjectFileChooser(
                    [&](const QString &, bool, const QString &) { return projectFile; });
            Action *open = start.window->findAction(openProject);
            QTRY_VERIFY(open->isInitialized() && open->isEnabled());
            open->trigger();
        }
        QVERIFY2(start.settled(1, 1), start.state().constData());
        QCOMPARE(QFile::encodeName(start.datasets().dataSet(0)->sourceName()), dataBytes);
        QCOMPARE(start.window->projectFileName(),
                 road == ProjectRoad::CommandLineDataFile ? QString() : projectFile);
        Action *command = start.window->findAction(addStatistic);
        QCOMPARE(command->shortcut(), sequence);
        QTRY_VERIFY(command->isEnabled());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QSignalSpy triggered(command, &QAction::triggered);
        start.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(start.window.get()));
        QTest::keyClick(start.window.get(), Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(triggered.count(), 1);
        start.window->close();
    }
    {
        // The next start still has the key: the quit wrote it into the settings again.
        ProgramStart start({}, false);
        QVERIFY(start.window);
        QVERIFY(start.settled(0, 0));
        QCOMPARE(start.window->findAction(addStatistic)->shortcut(), sequence);
    }
    GuiSession::removeSettingsBesideTheProgram();
    QFile::remove(dataFile);
    QFile::remove(projectFile);
}

QTEST_MAIN(TestGuiConfigureActions)
#include "tst_guiconfigureactions.moc"
