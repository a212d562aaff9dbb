// The user's tool bar and key sequences, end to end as a user makes them: in-process sessions of
// the GUI program, set up as its main sets them up. In the first one "Configure Shortcuts and
// Toolbars" builds a tool bar of four commands (one with a label of its own, one of the
// commands without a menu) and gives a command a new key sequence through the key-sequence
// dialog, and the command without a menu one too; OK applies them and "Save Project As..."
// writes the project. The program is then started again and opens the project ("Open Project
// Custom..."): the tool bar and the key sequences come back with the project when it is opened
// with its global settings, and the keys and the button run their commands. CTest also runs it
// on a virtual X display (xvfb-run).

#include "common/argv.h"
#include "integration/guisession.h"
#include "base/app/widgets/action.h"
#include "base/app/widgets/toolbar.h"
#include "plot/actions/actionconfigureactions.h"
#include "plot/app/widgets/configureactionsdialog.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/app/widgets/toolbarmanager.h"
#include "plot/dialogs/actionsmodel.h"
#include "plot/dialogs/getshortcutdialog.h"
#include "plot/dialogs/toolbarsmodel.h"
#include "plot/mainwindow/mainwindow.h"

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
constexpr int saveProjectAs = 5165;
constexpr int openProjectCustom = 5167;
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

} // namespace

class TestGuiConfigureActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
        GuiSession::removeSettingsBesideTheProgram();
        GuiSession::answerMessageBoxes();
        GuiSession::installGuiParts();
    }

    void cleanupTestCase() { GuiSession::removeSettingsBesideTheProgram(); }

    void toolbarAndShortcutComeBackWithTheProject();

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

QTEST_MAIN(TestGuiConfigureActions)
#include "tst_guiconfigureactions.moc"
