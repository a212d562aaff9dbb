// The button strip of an axis row: colour buttons, visibility, grid modes, colour and name
// commands, and how it follows the axis model's change reports.

#include "axisdirections.h"
#include "axisfixture.h"
#include "../plot/modaldriver.h"

#include "plot/tables/axisiddelegate.h"
#include "plot/tables/axisidaxiscolorwidget.h"
#include "plot/tables/axisidwidget.h"
#include "plot/tables/selectiontypes.h"
#include "plot/types/icons.h"

#include <QColorDialog>
#include <QInputDialog>
#include <QMenu>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>

#include <qcustomplot.h>

using namespace Zv::Plot;
using Direction = Types::AxisDirection;
using GridMode = Types::AxisGridShowMode;

namespace {

// The texts of the menu's entries; separators as empty texts.
QStringList entryTexts(const QMenu &menu)
{
    QStringList texts;
    // The texts keep their mnemonic ampersands, so expected lists and lookups have to spell them
    // out, as in "Set &Name".
    for (const QAction *action : menu.actions())
        texts << action->text();
    return texts;
}

// Matches the whole text, ampersand included, and gives null when nothing matches. The tests
// dereference the result straight away, so the text has to be exactly the one the menu shows.
QAction *entry(const QMenu &menu, const QString &text)
{
    for (QAction *action : menu.actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// The grid modes whose entries are ticked.
QList<int> tickedModes(const AxisIDWidget &widget)
{
    // The result follows the fixed order of this list, not the menu's. A mode without an action
    // counts as not ticked.
    QList<int> ticked;
    for (const GridMode mode : {GridMode::ShowWhenSelected, GridMode::ShowAlways, GridMode::ShowNever})
        if (QAction *action = widget.gridModeAction(mode); action && action->isChecked())
            ticked << int(mode);
    return ticked;
}

// Copies of a QIcon share one cache key, so this tells whether the button holds a copy of that
// very icon. Two icons loaded separately from the same picture would not match.
bool showsIcon(const QToolButton &button, const QIcon &icon)
{
    return button.icon().cacheKey() == icon.cacheKey();
}

} // namespace

// The class has no fields: each test builds its own fixture and widgets, so the tests can run
// alone or in another order.
class TestAxisIDWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerTableSelectionMetaTypes(); }

    // The two greys pin the border: 139 still takes white text and 140 already takes black. Blue
    // has one channel at full strength and still expects white, so a choice by the largest channel
    // alone would fail here.
    void buttonTextIsWhiteOnDarkAndBlackOnLightColours_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QColor>("text");
        QTest::newRow("blue") << QColor(0, 0, 255) << QColor(Qt::white);
        QTest::newRow("yellow") << QColor(255, 255, 0) << QColor(Qt::black);
        QTest::newRow("grey 139") << QColor(139, 139, 139) << QColor(Qt::white);
        QTest::newRow("grey 140") << QColor(140, 140, 140) << QColor(Qt::black);
    }
    void buttonTextIsWhiteOnDarkAndBlackOnLightColours()
    {
        QFETCH(QColor, color);
        QFETCH(QColor, text);
        QWidget parent;
        AxisIDAxisColorWidget button(&parent, QStringLiteral("Axis"), color, true);
        QCOMPARE(button.color(), color);
        QCOMPARE(AxisIDAxisColorWidget::textColorOn(color), text);
        // For blue this gives "QToolButton { color: rgb(255,255,255); }". The sheet has to begin
        // with this rule, while further rules may follow it.
        const QString rule = QStringLiteral("QToolButton { color: rgb(%1,%2,%3); }")
                                     .arg(text.red())
                                     .arg(text.green())
                                     .arg(text.blue());
        QVERIFY2(button.button()->styleSheet().startsWith(rule),
                 qPrintable(button.button()->styleSheet()));
        // A tool button with a menu normally draws a small arrow; this rule takes it away.
        QVERIFY(button.button()->styleSheet().contains(
                QStringLiteral("QToolButton::menu-indicator { image: none; }")));
        QCOMPARE(button.button()->text(), QStringLiteral("Axis"));

        // Drawn behind the button with a margin of one pixel.
        parent.resize(80, 30);
        // Rows run from 0 to 29, so the pixel at (4, 28) lies just inside the bottom margin and
        // has the colour, while (0, 0) lies in the margin and must not have it. Grabbing renders
        // the widget without showing it.
        button.setGeometry(0, 0, 80, 30);
        const QImage drawn = button.grab().toImage();
        QCOMPARE(QColor(drawn.pixel(4, 28)), color);
        QVERIFY(QColor(drawn.pixel(0, 0)) != color);
    }

    void colourButtonMenusSetAndReset()
    {
        QWidget parent;
        AxisIDAxisColorWidget axis(&parent, QStringLiteral("Axis"), QColor(), true);
        AxisIDAxisColorWidget grid(&parent, QStringLiteral("Grid"), QColor(Qt::red), false);
        QVERIFY(!axis.color().isValid()); // an invalid colour leaves the button as it is
        QCOMPARE(entryTexts(*axis.menu()),
                 QStringList({"Set &Axis Color", "Reset Axis &Color"}));
        // The entry texts are built around the button's own name. The set entry has its mnemonic
        // on that name and the reset entry on "Color", so the two do not clash within one menu.
        QCOMPARE(entryTexts(*grid.menu()),
                 QStringList({"Set &Grid Color", "Reset Grid &Color"}));
        QCOMPARE(grid.menu()->actions()[1]->statusTip(),
                 QStringLiteral("Reset the color of the grid of the selected axes to default"));
        QCOMPARE(axis.button()->popupMode(), QToolButton::InstantPopup);
        // The button only asks for a change: nothing but the spies listens here, so triggering the
        // entries opens no colour dialog that would need an answer. The direct slot call after the
        // two triggers accounts for the second reset.
        QSignalSpy changes(&grid, &AxisIDAxisColorWidget::colorChangeRequested);
        QSignalSpy resets(&grid, &AxisIDAxisColorWidget::colorResetRequested);
        grid.menu()->actions()[0]->trigger();
        grid.menu()->actions()[1]->trigger();
        grid.onResetColorClicked();
        QCOMPARE(changes.count(), 1);
        QCOMPARE(resets.count(), 2);
    }

    void stripShowsTheAxisAndItsMenu()
    {
        AxisPlotFixture fixture;
        Axis *axis = fixture.addDataAxis(vertical, 0);
        // Mode and colour are set before the widget exists, so the checks below show that its
        // constructor reads the present state and does not depend on a later change report.
        fixture.plot->setAxisGridShowMode({{vertical, {Types::AxisID(0)}}}, GridMode::ShowAlways);
        fixture.plot->setAxisColor({vertical, Types::AxisID(0)}, QColor(10, 20, 200));
        AxisIDWidget widget(fixture.model(), vertical, Types::AxisID(0));

        QCOMPARE(widget.axisColorButton()->color(), QColor(10, 20, 200));
        // The grid colour was not set, so it is compared with whatever the axis holds rather than
        // with a fixed value.
        QCOMPARE(widget.gridColorButton()->color(), axis->gridColor());
        QCOMPARE(widget.gridColorButton()->button()->text(), QStringLiteral("Grid"));
        QVERIFY(widget.shownVisibility());
        QVERIFY(showsIcon(*widget.visibilityButton(), Icons::eyeIcon()));
        QCOMPARE(widget.visibilityButton()->toolTip(), QStringLiteral("Click to hide plot"));
        QVERIFY(showsIcon(*widget.menuButton(), Icons::menuIcon()));
        QCOMPARE(tickedModes(widget), QList<int>({int(GridMode::ShowAlways)}));
        // The empty texts are the two separators: grid modes, then colours, then the name. Adding
        // or moving an entry in the strip's menu means changing this list too.
        QCOMPARE(entryTexts(*widget.menu()),
                 QStringList({"Grid ShowWhenSelected", "Grid ShowAlways", "Grid ShowNever", "",
                              "Set &Axis Color", "Reset Axis &Color", "Set &Grid Color",
                              "Reset Grid &Color", "", "Set &Name"}));
        QCOMPARE(entry(*widget.menu(), "Grid ShowNever")->statusTip(),
                 QStringLiteral("Never show the grid of the selected axes"));
        QCOMPARE(entry(*widget.menu(), "Set &Name")->statusTip(),
                 QStringLiteral("Set the name of the selected axes"));

        // Left to right: visibility, menu, axis colour, grid colour.
        widget.resize(300, 30);
        // The layout places the buttons when the widget is shown; before that their x positions
        // would say nothing about the order.
        widget.show();
        QVERIFY(widget.visibilityButton()->x() < widget.menuButton()->x());
        QVERIFY(widget.menuButton()->x() < widget.axisColorButton()->x());
        QVERIFY(widget.axisColorButton()->x() < widget.gridColorButton()->x());
    }

    void anAxisWithoutRowGivesRedButtonsAndNoTick()
    {
        AxisPlotFixture fixture;
        // No axis 4 was added, so there is no row to read. The constructor has to cope and fall
        // back to red colours, the hide icon and an empty tooltip.
        AxisIDWidget widget(fixture.model(), vertical, Types::AxisID(4));
        QCOMPARE(widget.axisColorButton()->color(), QColor(Qt::red));
        QCOMPARE(widget.gridColorButton()->color(), QColor(Qt::red));
        QVERIFY(showsIcon(*widget.visibilityButton(), Icons::hideIcon()));
        QVERIFY(widget.visibilityButton()->toolTip().isEmpty());
        QVERIFY(tickedModes(widget).isEmpty());
    }

    void bothSetAxisColorEntriesChooseTheAxisColour()
    {
        AxisPlotFixture fixture;
        Axis *axis = fixture.addDataAxis(vertical, 0);
        Axis *other = fixture.addDataAxis(vertical, 1);
        const QColor otherColor = other->axisColor();
        AxisIDWidget widget(fixture.model(), vertical, Types::AxisID(0));
        // The driver's function holds this by reference, so assigning a new colour before each
        // trigger lets one driver answer all the dialogs of the test.
        QColor next(200, 30, 40);
        // A failing QVERIFY returns from this function only, not from the test, and the dialog is
        // then not accepted here.
        ModalDriver driver([&next](QDialog &dialog) {
            auto *colors = qobject_cast<QColorDialog *>(&dialog);
            QVERIFY(colors);
            colors->setCurrentColor(next);
            dialog.accept();
        });

        // The same command can be reached through the colour button's own menu and through the
        // strip's menu. Both routes must end at the same axis and bring the new colour back to the
        // button.
        widget.axisColorButton()->menu()->actions()[0]->trigger();
        QCOMPARE(driver.seen(), 1);
        QCOMPARE(axis->axisColor(), QColor(200, 30, 40));
        QCOMPARE(widget.axisColorButton()->color(), QColor(200, 30, 40));

        next = QColor(240, 240, 20);
        entry(*widget.menu(), "Set &Axis Color")->trigger();
        QCOMPARE(driver.seen(), 2);
        QCOMPARE(axis->axisColor(), QColor(240, 240, 20));
        QCOMPARE(widget.axisColorButton()->color(), QColor(240, 240, 20));
        QCOMPARE(other->axisColor(), otherColor); // the row's own axis only

        entry(*widget.menu(), "Reset Axis &Color")->trigger();
        QCOMPARE(axis->axisColor(), axis->defaultAxisColor());
        QCOMPARE(widget.axisColorButton()->color(), axis->defaultAxisColor());

        next = QColor(0, 128, 0);
        widget.gridColorButton()->menu()->actions()[0]->trigger();
        QCOMPARE(axis->gridColor(), QColor(0, 128, 0));
        QCOMPARE(widget.gridColorButton()->color(), QColor(0, 128, 0));
        entry(*widget.menu(), "Reset Grid &Color")->trigger();
        QCOMPARE(axis->gridColor(), axis->defaultGridColor());
        QCOMPARE(widget.gridColorButton()->color(), axis->defaultGridColor());
    }

    void theVisibilityButtonHidesAndShowsTheAxis()
    {
        AxisPlotFixture fixture;
        Axis *axis = fixture.addDataAxis(vertical, 0);
        AxisIDWidget widget(fixture.model(), vertical, Types::AxisID(0));
        QVERIFY(axis->impl()->visible());

        // Each click is checked at both ends, on the axis and on the button. The tooltip names
        // what the next click does, not the present state: a hidden axis reads "Click to show
        // plot".
        widget.visibilityButton()->click();
        QVERIFY(!axis->impl()->visible());
        QVERIFY(!widget.shownVisibility());
        QVERIFY(showsIcon(*widget.visibilityButton(), Icons::hideIcon()));
        QCOMPARE(widget.visibilityButton()->toolTip(), QStringLiteral("Click to show plot"));

        widget.visibilityButton()->click();
        QVERIFY(axis->impl()->visible());
        QVERIFY(showsIcon(*widget.visibilityButton(), Icons::eyeIcon()));
        QCOMPARE(widget.visibilityButton()->toolTip(), QStringLiteral("Click to hide plot"));
    }

    void gridEntriesSetTheModeAndKeepOneTicked()
    {
        AxisPlotFixture fixture;
        Axis *axis = fixture.addDataAxis(vertical, 0);
        AxisIDWidget widget(fixture.model(), vertical, Types::AxisID(0));
        // Nothing has set a mode yet, so this is the default of a new axis.
        QCOMPARE(tickedModes(widget), QList<int>({int(GridMode::ShowWhenSelected)}));

        entry(*widget.menu(), "Grid ShowNever")->trigger();
        QCOMPARE(axis->gridShowMode(), GridMode::ShowNever);
        QCOMPARE(tickedModes(widget), QList<int>({int(GridMode::ShowNever)}));
        // Choosing the mode the axis has keeps its entry ticked.
        entry(*widget.menu(), "Grid ShowNever")->trigger();
        // Triggering a checkable action can untick it, and since the mode stays the same there
        // need not be a change report that would tick it again. The widget has to keep the tick by
        // itself.
        QCOMPARE(tickedModes(widget), QList<int>({int(GridMode::ShowNever)}));
    }

    void setNameRenamesTheAxis()
    {
        AxisPlotFixture fixture;
        Axis *axis = fixture.addDataAxis(vertical, 0);
        AxisIDWidget widget(fixture.model(), vertical, Types::AxisID(0));
        // The driver has to exist before the entry is triggered, because the modal dialog holds up
        // the trigger until something answers it.
        ModalDriver driver([](QDialog &dialog) {
            auto *input = qobject_cast<QInputDialog *>(&dialog);
            QVERIFY(input);
            QCOMPARE(input->windowTitle(), QStringLiteral("Set Name"));
            input->setTextValue(QStringLiteral("Flow"));
            dialog.accept();
        });
        entry(*widget.menu(), "Set &Name")->trigger();
        QCOMPARE(driver.seen(), 1);
        QCOMPARE(axis->name(), QStringLiteral("Flow"));
    }

    void aWideChangeReportUpdatesOnlyTheWidgetsOfTheRowsItNames()
    {
        // A model of its own, not told by the plot: the axes change silently until the test
        // reports it.
        AxisPlotFixture fixture(false);
        AxisModel model(fixture.plot.get());
        std::vector<Axis *> axes;
        std::vector<std::unique_ptr<AxisIDWidget>> widgets;
        for (unsigned id = 0; id < 3; ++id)
            axes.push_back(fixture.addDataAxis(vertical, id));
        // Nobody else tells this model about the axes, so the test adds their rows itself. The
        // widgets made below then find a row to read.
        model.changeAxes(vertical, {Types::AxisID(0), Types::AxisID(1), Types::AxisID(2)}, {});
        QVERIFY(axes[2]->addSource(fixture.first.tag(0)));
        // The three sets are the added, the removed and the changed sources. The source is put on
        // the axis first and reported afterwards, so its new row has something to show.
        model.changeSources(*axes[2], {fixture.first.tag(0)}, {}, {});
        for (unsigned id = 0; id < 3; ++id)
            widgets.push_back(std::make_unique<AxisIDWidget>(&model, vertical, Types::AxisID(id)));
        const QColor before = widgets[2]->axisColorButton()->color();
        // From here on the axes and the widgets disagree, which makes every refresh visible: a
        // widget shows the new colour only if a report reached it.
        for (Axis *axis : axes) {
            axis->setAxisColor(QColor(1, 2, 3));
            axis->setGridShowMode(GridMode::ShowNever);
        }

        const QModelIndex dataAxes = model.index(1, 0, model.index(1, 0));
        // The range covers rows 0 and 1 in both columns below the vertical "Data Axes" row, so it
        // names axes 0 and 1 and leaves out axis 2 in row 2.
        emit model.dataChanged(model.index(0, 0, dataAxes), model.index(1, 1, dataAxes));
        for (int i : {0, 1}) {
            QCOMPARE(widgets[std::size_t(i)]->axisColorButton()->color(), QColor(1, 2, 3));
            QCOMPARE(tickedModes(*widgets[std::size_t(i)]), QList<int>({int(GridMode::ShowNever)}));
        }
        QCOMPARE(widgets[2]->axisColorButton()->color(), before);
        // A change of a source row below the third axis is not the axis' own.
        const QModelIndex third = model.index(2, 0, dataAxes);
        // This range has the axis row as its parent, so the widget has to tell a report about its
        // own row from one about rows beneath it.
        emit model.dataChanged(model.index(0, 0, third), model.index(0, 1, third));
        QCOMPARE(widgets[2]->axisColorButton()->color(), before);
        model.notifyRowChanged(third);
        QCOMPARE(widgets[2]->axisColorButton()->color(), QColor(1, 2, 3));
    }

    void theDelegateMakesWidgetsForAxisRowsOnly()
    {
        AxisPlotFixture fixture;
        AxisModel &model = *fixture.model();
        fixture.addDataAxis(vertical, 0);
        // The axis gets a source so that a source row exists as well; it is the last of the three
        // rows the delegate has to refuse below.
        qint32 status = 0;
        Plot::ErrorList errors;
        fixture.plot->addOrRemoveSources(status, {fixture.first.tag(0)},
                                         {{vertical, {Types::AxisID(0)}}}, true, errors);
        AxisIDDelegate delegate(&model);
        QWidget parent;
        const QModelIndex dataAxes = model.index(1, 0, model.index(1, 0));
        const QModelIndex axisRow = model.index(0, 1, dataAxes);
        // The editor is also a child of the parent widget. It is declared later and so destroyed
        // first, which takes it out of the parent's children before the parent deletes those.
        std::unique_ptr<QWidget> made(delegate.createEditor(&parent, QStyleOptionViewItem(), axisRow));
        auto *widget = qobject_cast<AxisIDWidget *>(made.get());
        QVERIFY(widget);
        QCOMPARE(widget->axisId(), Types::AxisID(0));
        QCOMPARE(widget->direction(), vertical);
        QCOMPARE(widget->parentWidget(), &parent);
        // One row of each other kind: a direction, an axis type and a source. Column 1 is asked
        // for each time, as for the axis row, so the refusal comes from the row's kind and not
        // from the column. Child rows hang below column 0, hence the change of column for the
        // source row.
        for (const QModelIndex &index : {model.index(1, 1), dataAxes.siblingAtColumn(1),
                                         model.index(0, 1, axisRow.siblingAtColumn(0))})
            QCOMPARE(delegate.createEditor(&parent, QStyleOptionViewItem(), index), nullptr);
    }
};

// QTEST_MAIN sets up the application object that widgets need before any test runs. The moc output
// is included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestAxisIDWidget)
#include "tst_axisidwidget.moc"
