// The keyboard on a display server, end to end: the program started on f.csv with two tags
// plotted, a statistic added between the default markers and a marker selected (so that "Align
// Markers and Equalize Range" holds Ctrl+A). F12 puts the keyboard into the statistics table,
// where Ctrl+A selects every cell and Ctrl+C copies them all; no command fires meanwhile. Then,
// in "Configure Shortcuts and Toolbars", a cleared Ctrl+O cannot go to "Focus Markers" while it
// is still "Open Project"'s default; once "Open Project" has Ctrl+J, Ctrl+O goes to "Focus
// Markers", and pressing it fires that one command. The key-sequence dialog is answered with
// keys: typed sequences confirmed with Return. Last, Ctrl+F4 typed in the view's marker table
// closes the view. Run under xvfb-run (QT_QPA_PLATFORM=xcb) by its CTest entry: there the
// platform's own Close key is Ctrl+W, and Ctrl+F4 is the Window menu's alone.

#include "common/argv.h"
#include "common/programrun.h"
#include "integration/guisession.h"
#include "base/app/widgets/action.h"
#include "plot/app/widgets/configureactionsdialog.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/system.h"
#include "plot/dataview/dataview.h"
#include "plot/dataview/markerdisplay.h"
#include "plot/dataview/statisticsdisplay.h"
#include "plot/dialogs/actionsmodel.h"
#include "plot/dialogs/getshortcutdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/statistics/statisticsmodel.h"
#include "plot/tables/markertable.h"
#include "plot/tables/statisticstable.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QKeySequenceEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <deque>
#include <memory>

using namespace Zv::Plot;
using Zv::Base::App::Action;

namespace {

constexpr int keysWaitMs = 60000;
constexpr int keysOpenProjectId = 5166;
constexpr int keysConfigureId = 5176;
constexpr int keysFocusMarkersId = 5219;
constexpr int keysAlignMarkersId = 5262;
constexpr int keysAddStatisticId = 5295;

bool keysHoldKeyboard(const QWidget *target)
{
    const QWidget *focused = QApplication::focusWidget();
    return target && focused && (focused == target || target->isAncestorOf(focused));
}

void keysPressWhereFocused(const QKeySequence &sequence)
{
    QWidget *focused = QApplication::focusWidget();
    QVERIFY2(focused, "no widget has the keyboard focus");
    QTest::keySequence(focused, sequence);
}

// Answers the key-sequence dialogs as a user does, in order: "Clear" clicks Clear, anything
// else is typed; then Return.
class KeySequenceAnswers : public QObject
{
public:
    explicit KeySequenceAnswers(QStringList answers)
        : m_answers(answers.begin(), answers.end())
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(50);
    }

    QStringList confirmed;

private:
    void poll()
    {
        auto *dialog = qobject_cast<GetShortcutDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        if (!dialog->isActiveWindow()) {
            dialog->activateWindow();
            QApplication::setActiveWindow(dialog);
            return;
        }
        if (!keysHoldKeyboard(dialog->editor()))
            return;
        const QString answer = m_answers.empty() ? QString() : m_answers.front();
        if (!m_answers.empty())
            m_answers.pop_front();
        if (answer == QLatin1String("Clear"))
            dialog->buttonBox()->button(QDialogButtonBox::Reset)->click();
        else if (!answer.isEmpty())
            QTest::keySequence(QApplication::focusWidget(), QKeySequence(answer));
        dialog->editor()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        confirmed << (dialog->isVisible() ? QStringLiteral("<still open>")
                                          : dialog->keySequence().toString(
                                                  QKeySequence::PortableText));
    }

    std::deque<QString> m_answers;
    QTimer m_timer;
};

} // namespace

class TestGuiKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
        GuiSession::removeSettingsBesideTheProgram();
        // Boxes are read and closed, as a user does.
        connect(&m_boxReader, &QTimer::timeout, this, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                m_boxes << box->text();
                box->done(QMessageBox::Ok);
            }
        });
        m_boxReader.start(50);
        QVERIFY(TestCommon::writeDateTimeDataFile(m_dir.filePath("f.csv"), 3000));
    }

    void cleanupTestCase() { GuiSession::removeSettingsBesideTheProgram(); }

    void keyboardUserSelectsCopiesRebindsKeysAndClosesTheView()
    {
        GuiSession::installGuiParts();
        TestCommon::Argv argv({QCoreApplication::applicationFilePath(),
                               QStringLiteral("--auto-plot-first-tags=2"), m_dir.filePath("f.csv")});
        GUIAppContext context;
        context.init(argv.argc(), argv.argv());
        QVERIFY(context.isInitialized());
        {
            auto window = std::make_unique<MainWindow>(context);
            window->setPromptHandler([](const MessagePrompt &prompt) {
                qWarning("unexpected box: %s", qPrintable(prompt.title + ": " + prompt.text));
                return int(QMessageBox::Ok);
            });
            window->resize(1400, 900);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            selectAllAndCopyTheStatistics(*window);
            if (QTest::currentTestFailed())
                return;
            rebindAKey(*window);
            if (QTest::currentTestFailed())
                return;
            closeTheViewWithItsKey(*window);
        }
        context.deinit(0);
    }

private:
    void activate(MainWindow &window)
    {
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        QTRY_VERIFY(window.isActiveWindow());
    }

    void selectAllAndCopyTheStatistics(MainWindow &window)
    {
        DataView *view = nullptr;
        Plot *plot = nullptr;
        QVERIFY(QTest::qWaitFor(
                [&] {
                    view = GuiSession::onlyViewWhenIdle(window);
                    plot = view ? view->plot() : nullptr;
                    if (!plot)
                        return false;
                    int plotted = 0;
                    for (const auto &group : plot->groups())
                        for (const auto &entry : group.second->plottables())
                            if (entry.second->findMarker(0) && entry.second->findMarker(1))
                                ++plotted;
                    return plotted == 2;
                },
                keysWaitMs));

        // A statistic between the default markers, computed for both plots.
        auto *model = qobject_cast<StatisticsModel *>(plot->statisticsModel());
        QVERIFY(model);
        Action *add = window.findAction(keysAddStatisticId);
        QTRY_VERIFY(add->isEnabled());
        const int columns = model->columnCount();
        add->trigger();
        QTRY_COMPARE(model->columnCount(), columns + 1);
        QVERIFY(QTest::qWaitFor(
                [&] {
                    for (int row = 0; row < model->rowCount(); ++row)
                        for (int column = 0; column < model->columnCount(); ++column) {
                            const QString text = model->index(row, column).data().toString();
                            if (text.isEmpty() || text == QLatin1String("pending...")
                                || text == QLatin1String("busy..."))
                                return false;
                        }
                    return model->rowCount() == 2;
                },
                keysWaitMs));

        // A selected marker arms the window's Ctrl+A.
        for (const auto &group : plot->uniquePlots())
            if (!group.second.empty()) {
                view->setMarkerSelection(MarkerSelection{
                        UniqueMarkerID{UniquePlottableID(group.first, *group.second.begin()), 0}});
                break;
            }
        Action *align = window.findAction(keysAlignMarkersId);
        QTRY_VERIFY(align->isEnabled());
        QSignalSpy aligned(align, &QAction::triggered);

        activate(window);
        plot->setFocus();
        QTRY_VERIFY(keysHoldKeyboard(plot));
        StatisticsTable *table = view->statisticsDisplay()->table();
        keysPressWhereFocused(QKeySequence(Qt::Key_F12));
        QTRY_VERIFY(keysHoldKeyboard(table));
        QApplication::clipboard()->clear();
        keysPressWhereFocused(QKeySequence(QKeySequence::SelectAll));
        const QAbstractItemModel &cells = *table->model();
        QTRY_COMPARE(table->selectionModel()->selectedIndexes().size(),
                     cells.rowCount() * cells.columnCount());
        keysPressWhereFocused(QKeySequence(QKeySequence::Copy));
        QCOMPARE(aligned.count(), 0);

        // The caption line and a line per plot, each with its cell.
        QString copied;
        QVERIFY(QTest::qWaitFor(
                [&] { return !(copied = QApplication::clipboard()->text()).isEmpty(); }, 5000));
        const QStringList lines = copied.trimmed().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), cells.rowCount() + 1);
        for (int row = 0; row < cells.rowCount(); ++row)
            for (int column = 0; column < cells.columnCount(); ++column)
                QVERIFY2(lines[row + 1].contains(cells.index(row, column).data().toString()),
                         qPrintable(copied));
    }

    void rebindAKey(MainWindow &window)
    {
        Action *openProject = window.findAction(keysOpenProjectId);
        Action *focusMarkers = window.findAction(keysFocusMarkersId);
        QCOMPARE(openProject->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));

        // Clear, then Ctrl+O for "Focus Markers" (refused: still the default of "Open
        // Project"), then Ctrl+J for "Open Project" and Ctrl+O for "Focus Markers".
        m_boxes.clear();
        KeySequenceAnswers answers({"Clear", "Ctrl+O", "Ctrl+J", "Ctrl+O"});
        bool driven = false;
        QTimer::singleShot(0, this, [&] {
            QVERIFY(QTest::qWaitFor(
                    [] {
                        return qobject_cast<ConfigureActionsDialog *>(
                                QApplication::activeModalWidget());
                    },
                    keysWaitMs));
            auto *dialog = qobject_cast<ConfigureActionsDialog *>(QApplication::activeModalWidget());
            const auto setShortcut = [dialog](Action *action) {
                QTreeView *tree = dialog->widgets().actionsView;
                const QModelIndex row = dialog->actionsModel().indexOf(action);
                tree->scrollTo(row);
                tree->selectionModel()->select(
                        row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                dialog->widgets().actionSetShortcut->click();
            };
            setShortcut(openProject);
            setShortcut(focusMarkers);
            setShortcut(openProject);
            setShortcut(focusMarkers);
            dialog->widgets().ok->click();
            driven = true;
        });
        window.findAction(keysConfigureId)->trigger();
        QTRY_VERIFY(driven);
        QCOMPARE(answers.confirmed, (QStringList{"", "Ctrl+O", "Ctrl+J", "Ctrl+O"}));
        QCOMPARE(m_boxes,
                 QStringList{"Shortcut: 'Ctrl+O' is already used by action: 'Open Project'"});
        QCOMPARE(openProject->shortcut(), QKeySequence(QStringLiteral("Ctrl+J")));
        QCOMPARE(focusMarkers->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));

        // Ctrl+O fires "Focus Markers" and nothing else.
        std::vector<std::pair<QAction *, std::unique_ptr<QSignalSpy>>> spies;
        for (QAction *action : window.findChildren<QAction *>())
            spies.emplace_back(action, std::make_unique<QSignalSpy>(action, &QAction::triggered));
        activate(window);
        window.dataViews().front()->plot()->setFocus();
        keysPressWhereFocused(QKeySequence(QStringLiteral("Ctrl+O")));
        QStringList fired;
        for (const auto &spy : spies)
            if (!spy.second->isEmpty())
                fired << spy.first->text().remove(QLatin1Char('&'));
        QCOMPARE(fired, QStringList{"Focus Markers"});
        QTRY_VERIFY(keysHoldKeyboard(window.dataViews().front()->markerDisplay()->table()));
    }

    void closeTheViewWithItsKey(MainWindow &window)
    {
        QCOMPARE(window.dataViews().size(), 1);
        activate(window);
        const QPointer<DataView> view = window.dataViews().front();
        QWidget *table = view->markerDisplay()->table();
        table->setFocus();
        QTRY_VERIFY(keysHoldKeyboard(table));
        keysPressWhereFocused(QKeySequence(QStringLiteral("Ctrl+F4")));
        // Gone, not only closed: deleted while the start-up context is still there.
        QTRY_VERIFY(view.isNull());
        QVERIFY(window.dataViews().isEmpty());
    }

    QTemporaryDir m_dir;
    QTimer m_boxReader;
    QStringList m_boxes;
};

QTEST_MAIN(TestGuiKeys)
#include "tst_guikeys.moc"
