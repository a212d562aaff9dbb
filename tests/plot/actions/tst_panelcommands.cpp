// The panel commands on a loaded, plotted data file: the tags filter, the copy commands, the
// show-data-points modes as radio items, unloading datasets (disabled while one is processed,
// asked before) and Del, which deletes what the focused panel has selected, asking with
// "Confirm Delete" when several kinds are selected. With CURVALO_SHOTS_DIR set, "Confirm Delete"
// and the unload question are saved as pictures.

#include <qcustomplot.h>

#include "loadedprogramfixture.h"

#include "base/util/widgets/centeredmessagebox.h"
#include "plot/actions/actioncontextsensitivedeletechoicedialog.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/plot/markeronplottable.h"

#include <QCheckBox>
#include <QDialog>

using namespace Zv::Plot;
using View = Types::DataViewViewId;

namespace {

// Reads the reason a disabled action appends to its status tip as "[Disabled: reason]". The marker
// "[Disabled: " is 11 characters long, so mid(at + 11) starts at the reason and chopped(1) drops
// the closing bracket: "Unload [Disabled: No dataset selected]" gives "No dataset selected". The
// bracket has to be the last character of the tip. Without the marker the result is empty.
QString disabledReason(const QAction &action)
{
    const QString tip = action.statusTip();
    const int at = tip.indexOf(QStringLiteral("[Disabled: "));
    return at < 0 ? QString() : tip.mid(at + 11).chopped(1);
}

// Flattens the plot's groups into one list of IDs, in the order the groups and their plottables
// are iterated. The tests take front() and back() as two different plots, which holds only while
// there are at least two. The list is a snapshot: its IDs can still be used for lookups after the
// plots themselves are deleted.
std::vector<UniquePlottableID> plotList(const Plot &plot)
{
    std::vector<UniquePlottableID> plots;
    for (const auto &group : plot.uniquePlots())
        for (const Types::PlottableID &plottable : group.second)
            plots.emplace_back(group.first, plottable);
    return plots;
}

// A selection of exactly one plottable: one group entry holding one member.
PlottableSelection selectionOf(const UniquePlottableID &plot)
{
    return PlottableSelection{{plot.group, {plot.plottable}}};
}

// Empty when the variable is not set; the callers then skip the picture and run the same checks.
QString shotsDir()
{
    return qEnvironmentVariable("CURVALO_SHOTS_DIR");
}

} // namespace

// Qt Test runs the slots in the order they are declared, and all of them work on the one program
// in m_program, so each test inherits what the earlier ones left. The plots go from 2 to 1 in
// delAsksWhichKindGoesAndRemovesOnlyThat and to 0 in delRemovesPlotsThenTheirMarkers, and the
// dataset goes last. Moving a deleting test forward breaks the counts the others expect.
class TestPanelCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void texts_data();
    void texts();
    void dataPointModesBehaveAsRadioItems();
    void filterOpensTheTagsFilter();
    void unloadWaitsForTheLoad();
    void unloadAsksFirst();
    void delInTheTagsPanelDoesNothing();
    void delInTheAxesPanelRemovesTheAxisAtOnce();
    void delAsksWhichKindGoesAndRemovesOnlyThat();
    void delRemovesPlotsThenTheirMarkers();
    void unloadYesRemovesTheDataset();

private:
    bool focus(View panel);

    std::unique_ptr<LoadedProgramFixture> m_program;
};

void TestPanelCommands::initTestCase()
{
    m_program = std::make_unique<LoadedProgramFixture>();
    QVERIFY(m_program->started);
}

void TestPanelCommands::cleanupTestCase()
{
    m_program.reset();
}

// Gives a panel the focus and waits up to 5 seconds until the view reports it. The window is made
// active first, because a widget gets the keyboard only in the active window. The result must be
// checked, since Del acts on the panel that is focused at that moment.
bool TestPanelCommands::focus(View panel)
{
    DataView *view = m_program->view();
    QApplication::setActiveWindow(m_program->window.get());
    view->focusView(panel);
    return QTest::qWaitFor([&] { return view->isViewFocused(panel); }, 5000);
}

void TestPanelCommands::texts_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("widgetContext");
    QTest::newRow("filter") << 5244 << "&Filter..." << "Set a display filter on the tag table"
                            << "Ctrl+Alt+F" << false;
    // One row for each copy command, named "copy 5350" to "copy 5354". They share the text and
    // Ctrl+C, which is unambiguous only because each shortcut is limited to its own widget.
    for (int id = 5350; id <= 5354; ++id)
        QTest::addRow("copy %d", id) << id << "&Copy" << "Copy selected cells to clipboard"
                                     << "Ctrl+C" << true;
    QTest::newRow("unload") << 5277 << "&Unload Dataset"
                            << "Remove the selected datasets from memory" << "Del" << true;
    QTest::newRow("auto") << 5328 << "Auto" << "Set the show data points mode to Auto" << ""
                          << false;
    QTest::newRow("always") << 5329 << "Always Show"
                            << "Set the show data points mode to Always Show" << "" << false;
    QTest::newRow("never") << 5330 << "Never Show"
                           << "Set the show data points mode to Never Show" << "" << false;
}

void TestPanelCommands::texts()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(QString, status);
    QFETCH(QString, key);
    QFETCH(bool, widgetContext);
    Zv::Base::App::Action *action = m_program->action(id);
    QVERIFY(action);
    QCOMPARE(action->text(), text);
    QCOMPARE(action->description(), status);
    QCOMPARE(action->shortcut(), QKeySequence(key));
    // Only tells a widget shortcut from the rest: a row with false accepts every other context,
    // not one in particular.
    QCOMPARE(action->shortcutContext() == Qt::WidgetShortcut, widgetContext);
}

// Walks through Always, Never and Auto. After each trigger the chosen mode has to be checked and
// disabled, so it cannot be chosen twice, and the mode before it has to be free again. Always Show
// must not be the current mode at the start, or the first check fails. The test leaves the mode on
// Auto.
void TestPanelCommands::dataPointModesBehaveAsRadioItems()
{
    Zv::Base::App::Action *autoMode = m_program->action(5328);
    Zv::Base::App::Action *always = m_program->action(5329);
    Zv::Base::App::Action *never = m_program->action(5330);
    QVERIFY(always->isEnabled());
    always->trigger();
    QTRY_VERIFY(always->isChecked());
    QVERIFY(!always->isEnabled());
    QCOMPARE(disabledReason(*always), QStringLiteral("Already selected"));
    QVERIFY(!autoMode->isChecked() && autoMode->isEnabled());
    QVERIFY(!never->isChecked() && never->isEnabled());
    never->trigger();
    QTRY_VERIFY(never->isChecked());
    QVERIFY(!always->isChecked() && always->isEnabled());
    autoMode->trigger();
    QTRY_VERIFY(autoMode->isChecked());
    QVERIFY(!autoMode->isEnabled());
}

void TestPanelCommands::filterOpensTheTagsFilter()
{
    QString title;
    // Registered before the trigger, because the title is compared as soon as trigger() returns.
    // The callback notes the title and then rejects the dialog, which ends it without applying a
    // filter. If no modal window appears, the title stays empty and the comparison fails.
    onNextModal([&title](QWidget *modal) {
        title = modal->windowTitle();
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
    });
    m_program->action(5244)->trigger();
    QCOMPARE(title, QStringLiteral("Set Tags Filter"));
}

void TestPanelCommands::unloadWaitsForTheLoad()
{
    DataView *view = m_program->view();
    Zv::Base::App::Action *unload = m_program->action(5277);
    // Starts from no selection, so that the first reason is about the selection and the later one
    // about the processing.
    view->setDatasetSelection({});
    QVERIFY(!unload->isEnabled());
    QCOMPARE(disabledReason(*unload), QStringLiteral("No dataset selected"));
    view->setDatasetSelection({0});
    QVERIFY(unload->isEnabled());
    TagDataSet *dataSet = m_program->window->system().tagStorage()->dataSets().dataSet(0);
    QVERIFY(dataSet);
    // Stands for a load still running on the selected dataset. The command has to follow the flag
    // at once, as the checks do not wait.
    dataSet->setBeingProcessed(true);
    QVERIFY(!unload->isEnabled());
    QCOMPARE(disabledReason(*unload),
             QStringLiteral("At least one of the selected datasets is being processed"));
    // Has to be set back: the later unload tests use the same dataset and need the command
    // enabled.
    dataSet->setBeingProcessed(false);
    QVERIFY(unload->isEnabled());
}

void TestPanelCommands::unloadAsksFirst()
{
    DataView *view = m_program->view();
    view->setDatasetSelection({0});
    m_program->prompts.clear();
    // The answer callback takes the place of the user: it receives the prompt and returns the
    // button as an int. A real message box is built only for the picture, with show() instead of
    // exec(), so nothing blocks. Returning No must leave the dataset loaded.
    m_program->answer = [](const MessagePrompt &prompt) {
        if (!shotsDir().isEmpty()) {
            Zv::Base::Util::CenteredMessageBox box(prompt.icon, prompt.title, prompt.text,
                                                   prompt.buttons, nullptr);
            box.show();
            // Grabbing waits until the box is on the screen, so that the picture shows it laid
            // out.
            QTest::qWaitForWindowExposed(&box);
            box.grab().save(shotsDir() + QStringLiteral("/unload-question.png"));
        }
        return int(QMessageBox::No);
    };
    m_program->action(5277)->trigger();
    // The callback is removed again so that it does not answer prompts of later tests.
    m_program->answer = nullptr;
    QCOMPARE(int(m_program->prompts.size()), 1);
    // A reference into prompts, so the list must not be cleared before the comparisons below are
    // done.
    const MessagePrompt &asked = m_program->prompts.front();
    QCOMPARE(asked.title, QStringLiteral("Unload dataset"));
    QCOMPARE(asked.text, QStringLiteral("You are about to unload 1 dataset.\n\nAre you sure?"));
    QCOMPARE(asked.icon, QMessageBox::Question);
    QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
    // The answer was No, so the single dataset is still there; the tests after this one need it.
    QCOMPARE(m_program->window->system().tagStorage()->dataSets().size(), 1);
}

void TestPanelCommands::delInTheTagsPanelDoesNothing()
{
    DataView *view = m_program->view();
    const std::vector<UniquePlottableID> plots = plotList(*m_program->plot());
    // A plot is selected on purpose, so that there is something Del could delete. Only the focus
    // on the Tags panel keeps it from being removed.
    view->setPlottableSelection(selectionOf(plots.front()));
    QVERIFY(focus(View::Tags));
    bool asked = false;
    // Closes any dialog that appears after all, so that the test fails on the asked flag instead
    // of hanging in a modal loop.
    QPointer<QTimer> watch = onNextModal([&asked](QWidget *modal) {
        asked = true;
        modal->close();
    });
    m_program->action(5344)->trigger();
    QCOMPARE(m_program->plotCount(), 2);
    QVERIFY(!asked);
    // No modal window came, so the watch is still waiting and would close the dialog of a later
    // test. The QPointer is null if the timer is already gone, and deleting null does nothing.
    delete watch.data();
}

void TestPanelCommands::delInTheAxesPanelRemovesTheAxisAtOnce()
{
    DataView *view = m_program->view();
    Plot *plot = m_program->plot();
    using Direction = Types::AxisDirection;
    // Adds an axis of its own to delete, so the plots keep theirs. The result is a pair: whether
    // it worked, and the ID of the new axis.
    const Plot::AxisResult added = plot->addAxis(plot->nextFreeAxisID(Direction::Vertical),
                                                 SourceType::tagValues(), Direction::Vertical);
    QVERIFY(added.first);
    // The other selections are emptied so that the axis is the only kind selected. The previous
    // test left a plot selected, and a second kind would bring up the "Confirm Delete" dialog.
    view->setPlottableSelection({});
    view->setSourceAxisSelection({});
    view->setAxisSelection(AxisSelection{{Direction::Vertical, {added.second}}});
    QVERIFY(focus(View::Axes));
    m_program->prompts.clear();
    QPointer<QTimer> watch = onNextModal([](QWidget *modal) { modal->close(); });
    m_program->action(5344)->trigger();
    delete watch.data();
    QTRY_VERIFY(!plot->findAxis(added.second, Direction::Vertical));
    // No message box was asked either; the plot count below shows that nothing else went with the
    // axis.
    QVERIFY(m_program->prompts.empty());
    QCOMPARE(m_program->plotCount(), 2);
}

void TestPanelCommands::delAsksWhichKindGoesAndRemovesOnlyThat()
{
    DataView *view = m_program->view();
    Plot *plot = m_program->plot();
    const std::vector<UniquePlottableID> plots = plotList(*plot);
    // Needs both plots: with one, front() and back() would be the same plot and the marker would
    // vanish together with it.
    QCOMPARE(int(plots.size()), 2);
    // The first plot and M0 of the second.
    const UniqueMarkerID marker{plots.back(), 0};
    view->setAxisSelection({});
    view->setPlottableSelection(selectionOf(plots.front()));
    view->setMarkerSelection(MarkerSelection{marker});
    QVERIFY(focus(View::View));
    QString title;
    QStringList boxes;
    QList<bool> ticked;
    // Runs while the key press below is handled, so the locals it captures by reference are still
    // alive. It reads the check boxes before accepting and changes none, so what gets deleted
    // follows from the default ticks alone.
    onNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<ActionContextSensitiveDeleteChoiceDialog *>(modal);
        if (!dialog)
            return;
        title = dialog->windowTitle();
        for (QCheckBox *box : dialog->checkBoxes()) {
            boxes << box->text();
            ticked << box->isChecked();
        }
        if (!shotsDir().isEmpty())
            dialog->grab().save(shotsDir() + QStringLiteral("/confirm-delete.png"));
        dialog->accept();
    });
    // Del as the user presses it, in the focused plot.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QCOMPARE(title, QStringLiteral("Confirm Delete"));
    QCOMPARE(boxes, (QStringList{"Delete Selected Plots", "Delete Selected Markers"}));
    // Plots are ticked and markers are not, which is why the marker must survive below while the
    // plot count drops from 2 to 1.
    QCOMPARE(ticked, (QList<bool>{true, false}));
    QTRY_COMPARE(m_program->plotCount(), 1);
    QVERIFY(plot->findMarker(marker));
}

void TestPanelCommands::delRemovesPlotsThenTheirMarkers()
{
    DataView *view = m_program->view();
    Plot *plot = m_program->plot();
    const std::vector<UniquePlottableID> plots = plotList(*plot);
    // The one plot left by the previous test.
    QCOMPARE(int(plots.size()), 1);
    // The plot and its own markers: the markers are gone with the plot when their command runs.
    view->setAxisSelection({});
    view->setPlottableSelection(selectionOf(plots.front()));
    view->setMarkerSelection(MarkerSelection{{plots.front(), 0}, {plots.front(), 1}});
    QVERIFY(focus(View::View));
    onNextModal([](QWidget *modal) {
        if (auto *dialog = qobject_cast<ActionContextSensitiveDeleteChoiceDialog *>(modal)) {
            // Ticks both kinds, unlike the previous test, so that the plot and the marker
            // deletions both run from one Del.
            for (QCheckBox *box : dialog->checkBoxes())
                box->setChecked(true);
            dialog->accept();
        }
    });
    m_program->action(5344)->trigger();
    QTRY_COMPARE(m_program->plotCount(), 0);
    // The ID comes from the list taken before the deletion, so it still names the removed plot;
    // looking it up must find nothing.
    QVERIFY(!plot->findMarker({plots.front(), 0}));
}

void TestPanelCommands::unloadYesRemovesTheDataset()
{
    DataView *view = m_program->view();
    view->setDatasetSelection({0});
    QVERIFY(focus(View::Datasets));
    // Answers Yes this time, so the unload goes through. This has to be the last test, as it
    // leaves the program without data.
    m_program->answer = [](const MessagePrompt &) { return int(QMessageBox::Yes); };
    // Del in the datasets panel unloads.
    m_program->action(5344)->trigger();
    m_program->answer = nullptr;
    QTRY_COMPARE(m_program->window->system().tagStorage()->dataSets().size(), 0);
}

QTEST_MAIN(TestPanelCommands)
#include "tst_panelcommands.moc"
