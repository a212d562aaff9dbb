/*
 * Checks the widget that shows one plot's highlight and visibility controls, and the delegate that
 * creates such widgets for table rows. Each test builds its own fixture, group and widgets, so no
 * state passes between tests. Changes go in either through the widget's actions and buttons or
 * directly through the plot, and the tests then compare the model, the ticks, the icons and the
 * tool tips. The helpers read the ticked entries, compare icons and answer the modal number
 * dialogs.
 */
#include "groupplotfixture.h"

#include "../plot/modaldriver.h"

#include "plot/tables/plotiddelegate.h"
#include "plot/tables/plotidwidget.h"
#include "plot/types/icons.h"

#include <QAction>
#include <QInputDialog>
#include <QMenu>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <optional>

// QtTest keeps data table cells as QVariant, so the optional needs a metatype to serve as a column
// in settingDialogs_data() and to be fetched again.
Q_DECLARE_METATYPE(std::optional<int>)

using namespace Zv::Plot;

namespace {

using State = Types::PlottableHighlightState;
using States = std::set<State>;

// QIcon has no equality operator, so the cache keys are compared. Copies of one icon share a key,
// while two icons loaded separately from the same picture do not; the check therefore relies on
// the widget using the very icon that Icons hands out.
bool buttonShowsIcon(const QToolButton &button, const QIcon &icon)
{
    return button.icon().cacheKey() == icon.cacheKey();
}

// The ticked highlight entries of the widget's menu.
States ticked(const PlotIDWidget &widget)
{
    // None counts as an entry here: a plot without highlighting gives {None}, whereas the model's
    // own set is then empty.
    States states;
    for (const State state : {State::None, State::Fill, State::Line, State::Samples})
        if (widget.highlightAction(state)->isChecked())
            states.insert(state);
    return states;
}

// What the input dialog offered, and the answer the test gives.
struct IntDialogSeen
{
    // The -1 defaults differ from the starting values the test expects (50 and 3), so a dialog
    // that was never read fails the comparison.
    int minimum = -1;
    int maximum = -1;
    int value = -1;
    QString label;
    QString title;
};

// The returned action keeps a reference to seen, so seen must outlive the driver that runs it. An
// empty answer only records what was offered and does not accept the dialog.
ModalDriver::Action answerInt(IntDialogSeen &seen, std::optional<int> answer)
{
    return [&seen, answer](QDialog &dialog) {
        auto *input = qobject_cast<QInputDialog *>(&dialog);
        if (!input)
            return;
        // Everything is read before the answer is set, so seen.value holds the dialog's starting
        // value and not the answer.
        seen.minimum = input->intMinimum();
        seen.maximum = input->intMaximum();
        seen.value = input->intValue();
        seen.label = input->labelText();
        seen.title = input->windowTitle();
        if (answer) {
            // QInputDialog limits the value to its range, which is how an answer of 300 ends as
            // 255 and a width of 1 ends as 2.
            input->setIntValue(*answer);
            input->accept();
        }
    };
}

} // namespace

// QtTest runs each private slot as a test, except that settingDialogs_data() supplies the rows for
// settingDialogs().
class TestPlotIDWidget : public QObject
{
    Q_OBJECT

private slots:
    void highlightEntriesTickTheTypes()
    {
        // The fixture is declared before the widget so that it is destroyed after it; the widget
        // works on the fixture's model.
        GroupPlotFixture f;
        PlottableGroup *group = f.addGroup({0});
        QVERIFY(group);
        PlotIDWidget widget(f.model(), group->id(), f.plotOf(0));
        QToolButton &button = *widget.highlightButton();
        QVERIFY(buttonShowsIcon(button, Icons::lightOffIcon()));
        QCOMPARE(button.toolTip(), QStringLiteral("Click to highlight plot"));
        QVERIFY(ticked(widget) == States{State::None});
        QCOMPARE(widget.highlightAction(State::Fill)->text(), QStringLiteral("Highlight Fill"));
        QCOMPARE(widget.highlightAction(State::Fill)->statusTip(),
                 QStringLiteral("Add/remove the Highlight Fill highlight type to/from the plot"));
        // With this mode a click on the button itself toggles the highlighting, and only the arrow
        // beside it opens the menu.
        QCOMPARE(button.popupMode(), QToolButton::MenuButtonPopup);

        widget.highlightAction(State::Fill)->trigger();
        QVERIFY(ticked(widget) == States{State::Fill});
        QVERIFY(buttonShowsIcon(button, Icons::lightOnIcon()));
        QCOMPARE(button.toolTip(), QStringLiteral("Click to unhighlight plot"));
        // Types add up: Samples joins Fill instead of replacing it, and None stays unticked while
        // any type is on.
        widget.highlightAction(State::Samples)->trigger();
        QVERIFY(ticked(widget) == (States{State::Fill, State::Samples}));

        // Triggering a ticked entry removes its type. Once the last one is gone, None is ticked
        // again and the button returns to its off state.
        widget.highlightAction(State::Fill)->trigger();
        widget.highlightAction(State::Samples)->trigger();
        QVERIFY(ticked(widget) == States{State::None});
        QVERIFY(buttonShowsIcon(button, Icons::lightOffIcon()));
        QCOMPARE(button.toolTip(), QStringLiteral("Click to highlight plot"));
    }

    void menuOpenedFromTheButtonShowsTheEntriesAndTheirTicks()
    {
        GroupPlotFixture f;
        PlottableGroup *group = f.addGroup({0});
        QVERIFY(group);
        PlotIDWidget widget(f.model(), group->id(), f.plotOf(0));
        // The highlighting changes before the menu is ever opened.
        Plot::ErrorList errors;
        QVERIFY(f.plot->setPlottableHighlightState(group->id(), f.plotOf(0), State::Samples, true,
                                                   false, errors));
        QMenu *menu = widget.highlightButton()->menu();
        QVERIFY(menu);
        // popup() returns at once, unlike exec(), so the test can go on to wait for the menu and
        // read it.
        menu->popup(QPoint(0, 0));
        QTRY_VERIFY(menu->isVisible());
        QStringList texts;
        QStringList checked;
        for (const QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            texts << action->text();
            if (action->isChecked())
                checked << action->text();
        }
        menu->hide();
        QCOMPARE(texts,
                 QStringList({QStringLiteral("Highlight None"), QStringLiteral("Highlight Fill"),
                              QStringLiteral("Highlight Line"), QStringLiteral("Highlight Samples"),
                              QStringLiteral("Set Fill Highlight Transparency"),
                              QStringLiteral("Set Line Highlight Width"),
                              QStringLiteral("Set &Plot Color"),
                              QStringLiteral("Reset Plot &Color")}));
        QCOMPARE(checked, QStringList{QStringLiteral("Highlight Samples")});
        // Opened again, the menu holds its entries once.
        menu->popup(QPoint(0, 0));
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
        // The 2 stands for the separators skipped above: 8 texts and 2 separators make 10 actions.
        // Filling the menu again on each opening without clearing it would raise the count.
        QCOMPARE(menu->actions().size(), texts.size() + 2);
        // Samples was switched on through the plot, so this trigger must switch it off; the widget
        // has to act on the current state, not on the one it was built with.
        widget.highlightAction(State::Samples)->trigger();
        QVERIFY(f.model()->plottableHighlightStates(group->id(), f.plotOf(0)).empty());
    }

    void buttonSwitchesTheLastTypesOffAndOn()
    {
        GroupPlotFixture f;
        PlottableGroup *group = f.addGroup({0});
        QVERIFY(group);
        PlotIDWidget widget(f.model(), group->id(), f.plotOf(0));
        widget.highlightAction(State::Fill)->trigger();
        widget.highlightAction(State::Line)->trigger();
        const States both{State::Fill, State::Line};
        QVERIFY(f.model()->plottableHighlightStates(group->id(), f.plotOf(0)) == both);
        // The first click clears both types and the second brings both back, so the cleared set
        // has to be remembered between clicks.
        widget.highlightButton()->click();
        QVERIFY(f.model()->plottableHighlightStates(group->id(), f.plotOf(0)).empty());
        QVERIFY(ticked(widget) == States{State::None});
        widget.highlightButton()->click();
        QVERIFY(f.model()->plottableHighlightStates(group->id(), f.plotOf(0)) == both);
        QVERIFY(ticked(widget) == both);
        // The None entry does the same as the button.
        widget.highlightAction(State::None)->trigger();
        QVERIFY(ticked(widget) == States{State::None});
    }

    void visibilityButtonAndChangesElsewhere()
    {
        GroupPlotFixture f;
        PlottableGroup *first = f.addGroup({0});
        PlottableGroup *second = f.addGroup({0});
        QVERIFY(first && second);
        // Two widgets of one plot (as in the plots and markers panels) and one of the plot with
        // the same identifier in the other group.
        PlotIDWidget mine(f.model(), first->id(), f.plotOf(0));
        PlotIDWidget alsoMine(f.model(), first->id(), f.plotOf(0));
        PlotIDWidget other(f.model(), second->id(), f.plotOf(0));
        for (const PlotIDWidget *widget : {&mine, &alsoMine, &other}) {
            QVERIFY(buttonShowsIcon(*widget->visibilityButton(), Icons::eyeIcon()));
            QCOMPARE(widget->visibilityButton()->toolTip(), QStringLiteral("Click to hide plot"));
        }
        Plot::ErrorList errors;
        // The change bypasses the widgets, so they can only show it by following the plot's or
        // model's notifications.
        QVERIFY(f.plot->setPlottableVisibility(first->id(), f.plotOf(0), Plot::HideRequest,
                                               errors));
        QVERIFY(f.plot->setPlottableHighlightState(first->id(), f.plotOf(0), State::Line, true,
                                                   false, errors));
        for (const PlotIDWidget *widget : {&mine, &alsoMine}) {
            QVERIFY(buttonShowsIcon(*widget->visibilityButton(), Icons::hideIcon()));
            QCOMPARE(widget->visibilityButton()->toolTip(), QStringLiteral("Click to show plot"));
            QVERIFY(ticked(*widget) == States{State::Line});
        }
        // The plot identifier alone is ambiguous, since both groups hold the same plot. State has
        // to be looked up by group and plot together.
        QVERIFY(buttonShowsIcon(*other.visibilityButton(), Icons::eyeIcon()));
        QVERIFY(ticked(other) == States{State::None});

        mine.visibilityButton()->click();
        QVERIFY(f.model()->isPlottableVisible(first->id(), f.plotOf(0)));
        QVERIFY(buttonShowsIcon(*alsoMine.visibilityButton(), Icons::eyeIcon()));
        QVERIFY(f.model()->isPlottableVisible(second->id(), f.plotOf(0)));

        // A widget made for a hidden plot says so at once.
        QVERIFY(f.plot->setPlottableVisibility(second->id(), f.plotOf(0), Plot::HideRequest,
                                               errors));
        PlotIDWidget hidden(f.model(), second->id(), f.plotOf(0));
        QVERIFY(buttonShowsIcon(*hidden.visibilityButton(), Icons::hideIcon()));
        QCOMPARE(hidden.visibilityButton()->toolTip(), QStringLiteral("Click to show plot"));
    }

    // An empty answer stands for a cancelled dialog, and expected is the value the plot holds
    // afterwards. The starting values are 50 for alpha and 3 for width, so "alpha cancelled" and
    // "alpha unchanged" both end at 50.
    void settingDialogs_data()
    {
        QTest::addColumn<bool>("fillAlpha");
        QTest::addColumn<std::optional<int>>("answer");
        QTest::addColumn<int>("expected");
        QTest::newRow("alpha 200") << true << std::optional<int>(200) << 200;
        QTest::newRow("alpha cancelled") << true << std::optional<int>() << 50;
        QTest::newRow("alpha unchanged") << true << std::optional<int>(50) << 50;
        QTest::newRow("alpha above 255") << true << std::optional<int>(300) << 255;
        QTest::newRow("width 7") << false << std::optional<int>(7) << 7;
        QTest::newRow("width below 2") << false << std::optional<int>(1) << 2;
        QTest::newRow("width above 128") << false << std::optional<int>(500) << 128;
    }

    void settingDialogs()
    {
        QFETCH(bool, fillAlpha);
        QFETCH(std::optional<int>, answer);
        QFETCH(int, expected);
        GroupPlotFixture f;
        PlottableGroup *group = f.addGroup({0});
        QVERIFY(group);
        PlotIDWidget widget(f.model(), group->id(), f.plotOf(0));
        const Plottable *plottable = f.plot->findPlottable(group->id(), f.plotOf(0));
        QVERIFY(plottable);
        // The spy has to be connected before the action runs, or the signal would be missed.
        QSignalSpy settings(f.plot.get(), &Plot::plottableSettingChanged);
        IntDialogSeen seen;
        // The driver must be in place before the trigger, because a modal dialog holds up
        // trigger() until it is closed.
        ModalDriver driver(answerInt(seen, answer));
        (fillAlpha ? widget.fillTransparencyAction() : widget.lineWidthAction())->trigger();
        QCOMPARE(driver.seen(), 1);
        QCOMPARE(seen.title, QStringLiteral("Enter Value"));
        if (fillAlpha) {
            QCOMPARE(seen.label, QStringLiteral("Enter Transparency (alpha) Value [0,255]:"));
            QCOMPARE(seen.value, 50);
            QCOMPARE(plottable->fillAlpha(), expected);
        } else {
            QCOMPARE(seen.label, QStringLiteral("Enter Line Width [2,128]:"));
            QCOMPARE(seen.value, 3);
            QCOMPARE(plottable->lineWidth(), expected);
        }
        // The signal is expected only for a real change: 50 to 200 gives one, while cancelling or
        // entering 50 again gives none.
        QCOMPARE(settings.count(), expected == seen.value ? 0 : 1);
    }

    void delegateMakesWidgetsForPlotRowsOnly()
    {
        GroupPlotFixture f;
        PlottableGroup *group = f.addGroup({0, 1});
        QVERIFY(group);
        PlottableGroupModel &model = *f.model();
        QWidget parent;
        PlotIDDelegate tree(PlotIDDelegate::GroupTreeMode, &model, nullptr);
        PlottableGroupModelNode::PlotNodes plots;
        model.root().collectPlotNodes(plots);
        QCOMPARE(plots.size(), std::size_t(2));
        // The parent also owns the editor, but made is declared later and so destroyed first; the
        // editor then leaves its parent's child list and is not deleted twice.
        std::unique_ptr<QWidget> made(
                tree.createEditor(&parent, QStyleOptionViewItem(), model.indexOf(plots[1], 1)));
        auto *widget = dynamic_cast<PlotIDWidget *>(made.get());
        QVERIFY(widget);
        QVERIFY(widget->groupId() == group->id());
        QVERIFY(widget->plottableId() == plots[1]->plottableId());
        // A top-level row is a group, not a plot, so the delegate returns no editor for it.
        const QModelIndex groupRow = model.index(0, 1);
        QCOMPARE(tree.createEditor(&parent, QStyleOptionViewItem(), groupRow), nullptr);

        // In the marker table the rows of the marker model name the plots.
        MarkerModel &markers = *f.parts->markers();
        PlotIDDelegate table(PlotIDDelegate::MarkerTableMode, &model, &markers);
        Plottable *b = f.plot->findPlottable(group->id(), f.plotOf(1));
        QVERIFY(b);
        // The marker comes first because the marker table is looked up by plot below, and this
        // gives the second plot a row to find.
        UniqueMarkerID created;
        QVERIFY(b->addMarker(7,
                             b->resolveMarkerPosition(Types::DoubleValue(2, true),
                                                      Types::DoubleValue(0, false)),
                             Types::MarkerGroupType::Line, created));
        const int row = markers.rowOfPlottable(group->id(), f.plotOf(1));
        QVERIFY(row >= 0);
        // reset() deletes the editor made for the tree, so widget dangles until the next line
        // assigns it again.
        made.reset(table.createEditor(&parent, QStyleOptionViewItem(), markers.index(row, 0)));
        widget = dynamic_cast<PlotIDWidget *>(made.get());
        QVERIFY(widget);
        QVERIFY(widget->plottableId() == f.plotOf(1));
        // This asks for one row past the end, which names no plot and must give no editor.
        QCOMPARE(table.createEditor(&parent, QStyleOptionViewItem(),
                                    markers.index(markers.rowCount(), 0)),
                 nullptr);
        // Without a marker model the table mode cannot map a row to a plot, so even an existing
        // row of the group model yields nothing.
        PlotIDDelegate withoutRows(PlotIDDelegate::MarkerTableMode, &model, nullptr);
        QCOMPARE(withoutRows.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0)),
                 nullptr);
    }
};

// Widgets need a running application object, which this macro creates before it runs the tests.
QTEST_MAIN(TestPlotIDWidget)
#include "tst_plotidwidget.moc"
