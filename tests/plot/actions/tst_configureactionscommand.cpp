// "Configure &Shortcuts and Toolbars..." in the program: the command runs the configure-actions
// dialog over the main window's own menus, tool bars and key sequences. The way through a saved
// project and a new start is tests/integration/tst_guiconfigureactions.

#include "actionfixture.h"
#include "common/eventturns.h"

#include "base/app/widgets/action.h"
#include "base/app/widgets/toolbar.h"
#include "plot/actions/actionconfigureactions.h"
#include "plot/app/widgets/configureactionsdialog.h"
#include "plot/app/widgets/toolbarmanager.h"
#include "plot/dialogs/actionsmodel.h"
#include "plot/dialogs/getshortcutdialog.h"
#include "plot/dialogs/shortcutsmodel.h"
#include "plot/dialogs/shortcutsview.h"
#include "plot/dialogs/toolbarsmodel.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QTreeView>

#include <functional>

using namespace Zv::Plot;
using Zv::Base::App::Action;

namespace {

// Runs the handler on the configure-actions dialog once the command has it on screen; a
// dialog still open afterwards is rejected, so the command always returns.
class ConfigureDialogAnswer : public QObject
{
public:
    explicit ConfigureDialogAnswer(std::function<void(ConfigureActionsDialog &)> handler)
        : m_handler(std::move(handler))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(10);
    }

    bool answered = false;
    QString className;

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (answered || !modal || !modal->isVisible())
            return;
        answered = true;
        className = QString::fromLatin1(modal->metaObject()->className());
        if (auto *dialog = qobject_cast<ConfigureActionsDialog *>(modal))
            m_handler(*dialog);
        if (auto *dialog = qobject_cast<QDialog *>(modal); dialog && dialog->isVisible())
            dialog->reject();
    }

    std::function<void(ConfigureActionsDialog &)> m_handler;
    QTimer m_timer;
};

void selectRow(QAbstractItemView &view, const QModelIndex &index)
{
    view.selectionModel()->select(index,
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// "<title>|<label>:<command>,..." for every user tool bar of the window.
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

constexpr int newDataView = 5200;
constexpr int newTagErrorView = 5201;
constexpr int projectView = 5170;
constexpr int normalizeFileHeader = 5171;

} // namespace

class TestConfigureActionsCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void commandRunsTheDialogOverTheProgram();
    void dialogsAsTheUserSeesThem();
    void commandsWithoutAMenuAreListedAndTheirKeysWork();
};

void TestConfigureActionsCommand::initTestCase()
{
    // On a real display the start-up tells about the new settings file in a box; it is read
    // and closed. The tests themselves expect no box.
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, timer, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->close();
    });
    timer->start(50);
}

void TestConfigureActionsCommand::commandRunsTheDialogOverTheProgram()
{
    ProgramFixture program;
    QVERIFY(program.started);
    MainWindow &window = *program.window;
    Action *command = window.findAction(ActionConfigureActions::actionId);
    QVERIFY(dynamic_cast<ActionConfigureActions *>(command));
    QTRY_VERIFY(command->isInitialized());
    QCOMPARE(command->QAction::text(), QStringLiteral("Configure &Shortcuts and Toolbars..."));
    QCOMPARE(command->statusTip(), QStringLiteral("Configure shortcuts and toolbars"));
    QVERIFY(command->isEnabled());
    QVERIFY(command->shortcut().isEmpty());
    // Large enough for the dialog's own minimum size.
    window.resize(1600, 1000);

    QStringList menus;
    int fileMenuCommands = -1;
    QString projectViewSequence;
    QString title;
    QSize size;
    ConfigureDialogAnswer answer([&](ConfigureActionsDialog &dialog) {
        QAbstractItemModelTester actionsTester(
                &dialog.actionsModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        title = dialog.windowTitle();
        size = dialog.size();
        const ActionsModel &actions = dialog.actionsModel();
        for (int row = 0; row < actions.rowCount(); ++row)
            menus << actions.index(row, 0).data().toString();
        fileMenuCommands = actions.rowCount(actions.index(0, 0));
        const QModelIndex node = actions.indexOf(window.findAction(projectView));
        projectViewSequence = node.sibling(node.row(), 1).data().toString();
        dialog.widgets().cancel->click();
    });
    command->trigger();
    QVERIFY(answer.answered);
    QCOMPARE(answer.className, QStringLiteral("Zv::Plot::ConfigureActionsDialog"));
    QCOMPARE(title, QStringLiteral("Configure Shortcuts and Toolbars"));
    // Six tenths of the window, as far as the screen has room: the window here is wider than the
    // offscreen screen, which then bounds the dialog's width (down to what its panes need), while
    // its height keeps six tenths, less the frame the screen keeps for it.
    const QSize asked(int(0.6 * window.width()), int(0.6 * window.height()));
    const QRect room = window.screen()->availableGeometry();
    QVERIFY2(asked.width() > room.width(), "the window is meant to be wider than the screen");
    QVERIFY(size.width() < asked.width());
    QVERIFY(size.height() <= asked.height());
    QVERIFY(size.height() >= asked.height() - 10);
    // The tree follows the menu bar.
    QVERIFY2(menus.size() >= 3, qPrintable(menus.join(QLatin1Char(','))));
    QCOMPARE(menus.front(), QStringLiteral("File"));
    QVERIFY(fileMenuCommands > 0);
    QCOMPARE(projectViewSequence, QStringLiteral("Ctrl+Alt+Shift+P"));
    // Cancel: nothing reached the program.
    QVERIFY(window.toolbarManager()->toolbars().empty());
}

// Two tool bars expanded, a row shared by several commands selected, then the key-sequence
// dialog of one command; with CURVALO_SHOTS_DIR set both are saved as pictures.
void TestConfigureActionsCommand::dialogsAsTheUserSeesThem()
{
    ProgramFixture program;
    QVERIFY(program.started);
    MainWindow &window = *program.window;
    window.resize(1600, 1000);
    ToolbarManager &toolbars = *window.toolbarManager();
    QVERIFY(toolbars.addToolbar(QStringLiteral("Views"), 2, true, false,
                                {{QString(), window.findAction(newDataView)},
                                 {QStringLiteral("Errors"), window.findAction(newTagErrorView)}})
            >= 0);
    QVERIFY(toolbars.addToolbar(QStringLiteral("Project"), 2, true, true,
                                {{QString(), window.findAction(projectView)}})
            >= 0);
    // The second tool bar lies on a line of its own below the first once the window has laid
    // them out.
    QTRY_VERIFY(toolbars.toolbars().at(0)->isVisible() && toolbars.toolbars().at(1)->isVisible());
    QTRY_VERIFY(toolbars.toolbars().at(0)->y() < toolbars.toolbars().at(1)->y());
    Action *command = window.findAction(ActionConfigureActions::actionId);
    QTRY_VERIFY(command->isInitialized());
    const QString shots = qEnvironmentVariable("CURVALO_SHOTS_DIR");

    QString sharedRowAction;
    QStringList toolbarRows;
    QString label;
    QString sequence;
    ConfigureDialogAnswer answer([&](ConfigureActionsDialog &dialog) {
        const auto &w = dialog.widgets();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QAbstractItemModel &proxy = dialog.shortcutsProxy();
        for (int row = 0; row < proxy.rowCount(); ++row) {
            if (proxy.index(row, 0).data().toString() == QLatin1String("Del")) {
                selectRow(*w.shortcutsView, proxy.index(row, 0));
                w.shortcutsView->scrollTo(proxy.index(row, 0));
                sharedRowAction = proxy.index(row, 1).data().toString();
            }
        }
        const ToolbarsModel &model = dialog.toolbarsModel();
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex toolbar = model.index(row, 0);
            QVERIFY(w.toolbarsView->isExpanded(toolbar));
            toolbarRows << toolbar.data().toString();
            for (int child = 0; child < model.rowCount(toolbar); ++child)
                toolbarRows << QStringLiteral("  ") + model.index(child, 0, toolbar).data().toString()
                                + QLatin1Char('|') + model.index(child, 1, toolbar).data().toString();
        }
        selectRow(*w.toolbarsView, model.index(1, 0, model.index(0, 0)));
        if (!shots.isEmpty()) {
            TestCommon::runPendingTurns(); // the views lay out and paint before the picture
            QVERIFY(dialog.grab().save(QDir(shots).filePath(QStringLiteral("configure-actions.png"))));
        }

        // The key-sequence dialog of "New Tag Error View", pictured and cancelled.
        QTimer::singleShot(0, &dialog, [&] {
            QTRY_VERIFY(qobject_cast<GetShortcutDialog *>(QApplication::activeModalWidget()));
            auto *keys = qobject_cast<GetShortcutDialog *>(QApplication::activeModalWidget());
            QVERIFY(QTest::qWaitForWindowExposed(keys));
            label = keys->label()->text();
            sequence = keys->keySequence().toString(QKeySequence::PortableText);
            if (!shots.isEmpty())
                QVERIFY(keys->grab().save(QDir(shots).filePath(QStringLiteral("get-shortcut.png"))));
            keys->reject();
        });
        dialog.editShortcut(window.findAction(newTagErrorView));
        w.cancel->click();
    });
    command->trigger();
    QVERIFY(answer.answered);
    QCOMPARE(sharedRowAction, QStringLiteral("<Multiple Actions>"));
    QCOMPARE(toolbarRows,
             QStringList({"Views", "  New Data View|", "  New Tag Error View|Errors", "Project",
                          "  Project View|"}));
    QCOMPARE(label, QStringLiteral("Type new shortcut key for action: 'New Tag Error View':"));
    QCOMPARE(sequence, QStringLiteral("Ctrl+E"));
}

// "Normalize File Header" is in no menu: the dialog lists it in a group of its own, where it gets
// a key, and the key runs it (its file dialog comes up) as the keys of the menus do.
void TestConfigureActionsCommand::commandsWithoutAMenuAreListedAndTheirKeysWork()
{
    ProgramFixture program;
    QVERIFY(program.started);
    MainWindow &window = *program.window;
    window.resize(1600, 1000);
    Action *normalize = window.findAction(normalizeFileHeader);
    Action *command = window.findAction(ActionConfigureActions::actionId);
    QTRY_VERIFY(normalize->isInitialized() && command->isInitialized());
    QVERIFY(normalize->shortcut().isEmpty());
    const QKeySequence sequence(QStringLiteral("Ctrl+Alt+J"));

    QString path;
    QStringList group;
    ConfigureDialogAnswer answer([&](ConfigureActionsDialog &dialog) {
        const ActionsModel &actions = dialog.actionsModel();
        const QModelIndex node = actions.indexOf(normalize);
        for (QModelIndex i = node; i.isValid(); i = i.parent())
            path.prepend(QLatin1Char('/') + i.data().toString());
        const QModelIndex last = actions.index(actions.rowCount() - 1, 0);
        for (int row = 0; row < actions.rowCount(last); ++row)
            group << actions.index(row, 0, last).data().toString();
        dialog.assignShortcut(normalize, sequence);
        dialog.widgets().ok->click();
    });
    command->trigger();
    QVERIFY(answer.answered);
    QCOMPARE(path, QStringLiteral("/Commands Without a Menu/Normalize File Header"));
    // The mouse marker modes are in no menu either.
    QCOMPARE(group,
             (QStringList{"Normalize File Header", "Enable Mouse Single Marker",
                          "Enable Mouse Multi Marker", "Enable Mouse Near Marker"}));
    QCOMPARE(normalize->shortcut(), sequence);

    QSignalSpy triggered(normalize, &QAction::triggered);
    ConfigureDialogAnswer fileDialog([](ConfigureActionsDialog &) {});
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keySequence(&window, sequence);
    QCOMPARE(triggered.count(), 1);
    QVERIFY(fileDialog.answered);
    QCOMPARE(fileDialog.className, QStringLiteral("Zv::Plot::OpenFilesDialog"));
}

QTEST_MAIN(TestConfigureActionsCommand)
#include "tst_configureactionscommand.moc"
