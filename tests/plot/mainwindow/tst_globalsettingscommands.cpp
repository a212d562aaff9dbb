// The global settings' commands in-process, over the real settings tree of a started GUI
// context: Open Project Custom with the global settings only, the boxes of a global reset, and
// Import Settings with a file that imports and with files that fail, which leave the settings
// as they were, node for node.

#include "projectprogram.h"

#include "base/app/widgets/action.h"
#include "base/app/widgets/toolbar.h"
#include "plot/app/widgets/toolbarmanager.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/schema/projectnodeshortcut.h"
#include "plot/schema/projectnodeshortcuts.h"
#include "plot/schema/shortcutmanager.h"
#include "plot/types/nodeids.h"
#include "plot/types/projectnodeapplystate.h"

#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;
using namespace ProjectTesting;

namespace {

// Every node of a sub-tree as "key path=value (saved value)", in tree order: two pictures are
// equal when nothing below the node changed.
QStringList subtreePicture(const ProjectNode &node)
{
    QStringList lines{
            QStringLiteral("%1=%2 (%3)")
                    .arg(node.keyPath(), node.value().toString(), node.savedValue().toString())};
    for (int row = 0; row < node.childCount(); ++row)
        lines << subtreePicture(*node.childAt(row));
    return lines;
}

// The titles of the user's tool bars, in order.
QStringList userToolbarTitles(MainWindow &window)
{
    QStringList titles;
    for (const Zv::Base::App::ToolBar *toolbar : window.toolbarManager()->toolbars())
        titles << toolbar->windowTitle();
    return titles;
}

} // namespace

class TestGlobalSettingsCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
    }

    void openCustomWithOnlyGlobalSettings();
    void globalResetBoxes_data();
    void globalResetBoxes();
    void importSettingsCommand_data();
    void importSettingsCommand();

private:
    QTemporaryDir m_dir;
};

void TestGlobalSettingsCommands::openCustomWithOnlyGlobalSettings()
{
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeDataTable(data));
    const QString project = dir.filePath("p.zvp");
    ProjectProgram program;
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

void TestGlobalSettingsCommands::globalResetBoxes_data()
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

void TestGlobalSettingsCommands::globalResetBoxes()
{
    QFETCH(QString, leftover);
    QFETCH(QStringList, boxes);
    ProjectProgram program;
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
        QVERIFY(shortcuts
                        ->insertElementByUid(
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

void TestGlobalSettingsCommands::importSettingsCommand_data()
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

void TestGlobalSettingsCommands::importSettingsCommand()
{
    QFETCH(QString, file);
    QFETCH(bool, imports);
    QTemporaryDir dir;
    ProjectProgram program;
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
        QCOMPARE(error.text,
                 QStringLiteral("One or more errors occurred while importing settings "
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

QTEST_MAIN(TestGlobalSettingsCommands)
#include "tst_globalsettingscommands.moc"
