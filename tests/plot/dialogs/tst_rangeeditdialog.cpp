// The range dialog: which selections make one and in what row order, its layout for one, two,
// three and too many axes, the begin, end and width editors kept in step and checked together,
// Apply, Ok, Cancel and Auto Apply, the resets and the link columns.

#include "../plot/requestfixture.h"

#include "plot/axes/axislocationeditor.h"
#include "plot/axes/axisscaler.h"
#include "plot/axes/axisrangeeditor.h"
#include "plot/axes/linkcheckbox.h"
#include "plot/axes/linkcheckboxgroup.h"
#include "plot/dialogs/rangeeditdialog.h"
#include "plot/dialogs/rangeeditdialogaxisbutton.h"
#include "plot/dialogs/rangeeditdialogbutton.h"
#include "plot/plot/fpsplot.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using namespace Zv::Plot;
using Types::AxisDirection;
using Types::AxisID;
using Types::DoubleValue;

namespace {

constexpr AxisDirection H = AxisDirection::Horizontal;
constexpr AxisDirection V = AxisDirection::Vertical;

// The pairs are sorted into one set of identifiers for each direction. The order in which a test
// writes them is therefore not the row order it expects.
AxisSelection axes(std::initializer_list<std::pair<AxisDirection, unsigned>> list)
{
    AxisSelection selection;
    for (const auto &[direction, id] : list)
        selection[direction].insert(AxisID(id));
    return selection;
}

// Tag A (1 ... 4) plotted over time on H0 and V0; tag B (10 ... 40) on the data axis V1 and
// tag A again on the data axis H1. Each data axis shows its data range at first.
struct RangeDialogFixture
{
    RangeDialogFixture()
        : data(1, {1000, 2000, 3000, 4000}, {1, 2, 3, 4}, {10, 20, 30, 40})
    {
        Plot::ErrorList errors;
        // This request makes the axes H0 and V0 by itself; the axes with the identifier 1 have to
        // be added by hand below.
        f.plot->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes, {data.tag(0)}, {}, {},
                            errors);
        addDataAxis(V, 1, data.tag(1));
        addDataAxis(H, 1, data.tag(0));
        // The dialog opens on a drawn plot: its axes' widest ranges follow their pixels.
        f.plot->show();
        // The wait lets the window get its real size first; the replot then lays out the axes for
        // that size.
        if (QTest::qWaitForWindowExposed(f.plot.get()))
            f.plot->surface()->replotNow();
    }

    Axis *addDataAxis(AxisDirection direction, unsigned id, const UniqueSourceID &source)
    {
        f.plot->addAxis(AxisID(id), SourceType::tagValues(), direction);
        Axis *axis = f.plot->findAxis(AxisID(id), direction);
        if (axis) {
            // The source has to be on the axis before its data range is asked for, as the range is
            // taken from the axis's sources.
            axis->addSource(source);
            axis->setVisibleRange(axis->dataRange());
        }
        return axis;
    }

    Axis *axis(AxisDirection direction, unsigned id) const
    {
        // An axis that is not there comes back as a null pointer, which the first test rules out
        // for all four axes of the fixture.
        return f.plot->findAxis(AxisID(id), direction);
    }

    std::unique_ptr<RangeEditDialog> dialog(const std::vector<Axis *> &list)
    {
        // This makes the dialog directly, without the plot and its factory, and its rows keep the
        // order of the list. It has no parent, so the returned pointer is the only owner. The
        // dialog works on the fixture's axes and must go before them, which holds when a test
        // declares it after the fixture.
        return std::make_unique<RangeEditDialog>(nullptr, list,
                                                 &f.project.config.project());
    }

    // The data comes before the plot fixture: members are built in this order and destroyed in
    // reverse, so the tags are there for as long as the plot that shows them.
    TwoTagDataSet data;
    RequestPlotFixture f;
};

// Joins the messages of the three editors so that one comparison covers them all. A row without
// messages gives "||".
QString messagesOf(const RangeEditDialog::Row &row)
{
    return QStringList({row.begin->shownMessage(), row.end->shownMessage(),
                        row.range->shownMessage()})
            .join(QLatin1Char('|'));
}

} // namespace

// Most tests open the dialog on axes of a fresh fixture and then look at three things: the editors
// of a row, the visible range of its axis, and the state of the buttons. An edit changes the
// editors first and reaches the axis only with Apply, Ok or Auto Apply.
class TestRangeEditDialog : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function. The factory belongs to the class and not to a plot, so one
    // left installed would still be there in the tests that follow.
    void cleanup() { Plot::setRangeEditDialogFactory({}); }

    void thePlotMakesDialogsOnlyForOneSourceType()
    {
        RangeDialogFixture x;
        QVERIFY(x.axis(H, 0) && x.axis(V, 0) && x.axis(V, 1) && x.axis(H, 1));
        // Without the dialog library's factory the plot makes none.
        QVERIFY(!x.f.plot->createRangeEditDialog(nullptr, axes({{V, 0}})));

        // From here on the plot can make dialogs, so a null result below means that the selection
        // was refused and not that the factory is missing.
        RangeEditDialog::install();
        // A time axis with data axes, and an axis that does not exist, are refused.
        QVERIFY(!x.f.plot->createRangeEditDialog(nullptr, axes({{H, 0}, {V, 0}})));
        QVERIFY(!x.f.plot->createRangeEditDialog(nullptr, axes({{V, 0}, {V, 7}})));

        // Rows follow the selection: horizontal axes first, then identifiers ascending.
        std::unique_ptr<QDialog> made =
                x.f.plot->createRangeEditDialog(nullptr, axes({{V, 1}, {V, 0}, {H, 1}}));
        // The plot knows the dialog only as a QDialog; the cast reaches its rows and fails if the
        // factory made something else.
        auto *dialog = qobject_cast<RangeEditDialog *>(made.get());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Set Range"));
        // The selection was written as V1, V0, H1, and the rows must come as H1, V0, V1.
        const std::vector<Axis *> order{x.axis(H, 1), x.axis(V, 0), x.axis(V, 1)};
        // The sizes are compared first, so the loop below cannot index past the rows.
        QCOMPARE(dialog->rows().size(), order.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            QCOMPARE(dialog->rows()[i].axis, order[i]);

        // An empty selection has one source type: a dialog without rows.
        made = x.f.plot->createRangeEditDialog(nullptr, {});
        // The assignment above destroyed the first dialog, so the pointer has to be taken anew
        // before it is used.
        dialog = qobject_cast<RangeEditDialog *>(made.get());
        QVERIFY(dialog && dialog->rows().empty());
    }

    void layoutFollowsTheNumberOfAxes_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("links");
        QTest::addColumn<bool>("autoFollow");
        // One axis needs 7 columns. From two axes on, the two link columns bring it to 9, and the
        // boxes for automatic following come only with the third axis.
        QTest::newRow("one axis") << 1 << 1 << 7 << false << false;
        QTest::newRow("two axes") << 2 << 2 << 9 << true << false;
        QTest::newRow("three axes") << 3 << 3 << 9 << true << true;
        // The dialog stops at 16 rows, so the seventeenth axis gets none.
        QTest::newRow("seventeen axes") << 17 << 16 << 9 << true << true;
    }

    void layoutFollowsTheNumberOfAxes()
    {
        QFETCH(int, count);
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(bool, links);
        QFETCH(bool, autoFollow);
        RangeDialogFixture x;
        std::vector<Axis *> list;
        for (int i = 0; i < count; ++i) {
            // V0 comes from the fixture and the others are new. The fixture already has V1, so the
            // second axis is V2: i = 1 gives the identifier 2, and seventeen axes end at V17.
            Axis *axis = i == 0 ? x.axis(V, 0) : x.addDataAxis(V, unsigned(i + 1), x.data.tag(1));
            QVERIFY(axis);
            list.push_back(axis);
        }
        const auto dialog = x.dialog(list);
        QCOMPARE(int(dialog->rows().size()), rows);
        auto *grid = qobject_cast<QGridLayout *>(dialog->layout());
        QVERIFY(grid);
        QCOMPARE(grid->columnCount(), columns);
        for (const RangeEditDialog::Row &row : dialog->rows()) {
            QCOMPARE(row.beginEndLink != nullptr, links);
            QCOMPARE(row.rangeLink != nullptr, links);
            QVERIFY(row.begin && row.end && row.range);
            // Reset has nothing to bring back while a row still shows its opening values; the
            // other two buttons can be used from the start.
            QVERIFY(!row.reset->isEnabled());
            QVERIFY(row.toDefault->isEnabled() && row.bestFit->isEnabled());
        }
        QCOMPARE(dialog->resetAllButton() != nullptr, links);
        QCOMPARE(dialog->defaultAllButton() != nullptr, links);
        QCOMPARE(dialog->autoFollowBeginEndBox() != nullptr, autoFollow);
        QCOMPARE(dialog->autoFollowRangeBox() != nullptr, autoFollow);
        if (autoFollow)
            QVERIFY(dialog->autoFollowBeginEndBox()->isChecked()
                    && dialog->autoFollowRangeBox()->isChecked());
        // A new leader is followed at once: ticked boxes, or no boxes at all.
        QVERIFY(dialog->beginEndGroup().autoFollowAll() && dialog->rangeGroup().autoFollowAll());
        // Ok only, and it is the default button; no tool tips, What's This texts instead.
        QVERIFY(dialog->okButton()->isEnabled() && dialog->okButton()->isDefault());
        // Nothing has changed yet, so there is nothing to apply and nothing to take back.
        QVERIFY(!dialog->cancelButton()->isEnabled() && !dialog->applyButton()->isEnabled());
        QVERIFY(!dialog->autoApplyBox()->isChecked());
        QCOMPARE(dialog->applyButton()->whatsThis(), QStringLiteral("Press to apply all changes."));
        QVERIFY(dialog->rows().front().range->whatsThis().startsWith(
                QStringLiteral("The visible range of this axis.\n")));
        // Push buttons in a QDialog are auto-default unless told otherwise. The Enter key could
        // then press a row's button instead of the dialog's default one.
        const auto buttons = dialog->findChildren<RangeEditDialogButton *>();
        for (const RangeEditDialogButton *button : buttons)
            QVERIFY(!button->autoDefault() && !button->isDefault());
    }

    void beginEndAndWidthStayInStep()
    {
        RangeDialogFixture x;
        Axis *axis = x.axis(V, 1);
        // A copy of the range, so the comparisons below still have the opening values after the
        // axis has changed.
        const Range opening = axis->visibleRange();
        QVERIFY(opening.valid);
        const auto dialog = x.dialog({axis});
        const RangeEditDialog::Row &row = dialog->rows().front();
        QCOMPARE(row.range->range(), opening);

        // The data runs from 10 to 40. The three edits lead from there to 15 ... 40, then 15 ...
        // 35, then 15 ... 25, and after each one the other editors must agree. The true marks the
        // value as valid.
        row.begin->setLocation(DoubleValue(15, true));
        QCOMPARE(row.range->range(), Range(15, opening.upper));
        row.end->setLocation(DoubleValue(35, true));
        QCOMPARE(row.range->range(), Range(15, 35));
        // A width typed moves the end and keeps the begin.
        row.range->setRange(Range(15, 25));
        QCOMPARE(row.begin->location().value, 15.0);
        QCOMPARE(row.end->location().value, 25.0);
        // Nothing reached the axis yet.
        QCOMPARE(axis->visibleRange(), opening);
        // hasChanges() is about edits the axis does not have yet, canRestore() about the way back
        // to the opening values. Both hold now; after Apply only the second does.
        QVERIFY(dialog->hasChanges() && dialog->canRestore());
        QVERIFY(row.reset->isEnabled() && dialog->cancelButton()->isEnabled());
        // The default button moves along: Apply while there is something to apply, Ok otherwise.
        QVERIFY(dialog->applyButton()->isEnabled() && dialog->applyButton()->isDefault());

        dialog->onApplyButtonClicked();
        QCOMPARE(axis->visibleRange(), Range(15, 25));
        QVERIFY(!dialog->hasChanges());
        QVERIFY(!dialog->applyButton()->isEnabled() && dialog->okButton()->isDefault());
        // The opening values can still be brought back.
        QVERIFY(dialog->canRestore());

        // A row's reset fills the editors only. The axis keeps 15 ... 25 until the next Apply, so
        // the dialog has changes again.
        dialog->onAxisResetButtonClicked(*axis);
        QCOMPARE(row.begin->location().value, opening.lower);
        QCOMPARE(row.end->location().value, opening.upper);
        QVERIFY(dialog->hasChanges());
        QCOMPARE(axis->visibleRange(), Range(15, 25));
    }

    void rowsAreCheckedAsAWhole_data()
    {
        QTest::addColumn<double>("begin");
        QTest::addColumn<double>("end");
        QTest::addColumn<QString>("message");
        QTest::newRow("begin above the end") << 30.0 << 20.0 << "Invalid range";
        // The limits follow from the pixels of the drawn plot and are not known when the table is
        // made, so the last two rows hold marks that the test replaces.
        QTest::newRow("narrower than the axis allows") << 20.0 << -1.0 << "Range too small";
        QTest::newRow("wider than the axis allows") << 20.0 << -2.0 << "Range too large";
    }

    void rowsAreCheckedAsAWhole()
    {
        QFETCH(double, begin);
        QFETCH(double, end);
        QFETCH(QString, message);
        RangeDialogFixture x;
        Axis *axis = x.axis(V, 1);
        const Range opening = axis->visibleRange();
        // An axis rectangle without height would give no useful limits, so the drawing is checked
        // first.
        QVERIFY(x.f.plot->surface()->axisRect()->rect().height() > 1);
        // The two numbers are widths and not positions: lower is the smallest width the axis can
        // show, upper the largest.
        const Range limit = axis->visibleRangeLimit();
        QVERIFY(limit.valid && limit.lower > 0);
        // -1 and -2 stand for just below the smallest and just above the largest width.
        if (end == -1.0)
            end = begin + limit.lower / 2;
        else if (end == -2.0)
            end = begin + limit.upper * 2;
        const auto dialog = x.dialog({axis});
        const RangeEditDialog::Row &row = dialog->rows().front();
        QSignalSpy validity(dialog.get(), &RangeEditDialog::validityChanged);
        // The end goes first: in the first row 10 ... 20 is still a good range, and only the begin
        // of 30 makes it wrong.
        row.end->setLocation(DoubleValue(end, true));
        row.begin->setLocation(DoubleValue(begin, true));

        QVERIFY(!dialog->isValid());
        QVERIFY(!validity.isEmpty());
        // The fault lies in the begin and the end together, so all three editors show the same
        // message.
        QCOMPARE(messagesOf(row), QStringList({message, message, message}).join(QLatin1Char('|')));
        QVERIFY(!row.begin->isValid() && !row.end->isValid() && !row.range->isValid());
        QVERIFY(!dialog->okButton()->isEnabled() && !dialog->applyButton()->isEnabled());
        // The button is disabled, but the slot is called directly: it has to refuse a wrong row by
        // itself, and the axis keeps its range.
        dialog->onApplyButtonClicked();
        QCOMPARE(axis->visibleRange(), opening);

        // A good end clears the message on all three.
        row.end->setLocation(DoubleValue(begin + (limit.lower + 1) * 2, true));
        // The new end lies twice the smallest width plus 2 above the begin, so the width is above
        // the limit however small that limit is.
        QVERIFY(dialog->isValid());
        QCOMPARE(messagesOf(row), QStringLiteral("||"));
        QVERIFY(dialog->okButton()->isEnabled() && dialog->applyButton()->isEnabled());
    }

    void cancelRestoresTheOpeningRanges_data()
    {
        QTest::addColumn<bool>("autoApply");
        QTest::newRow("after Apply") << false;
        QTest::newRow("with Auto Apply") << true;
    }

    void cancelRestoresTheOpeningRanges()
    {
        QFETCH(bool, autoApply);
        RangeDialogFixture x;
        Axis *first = x.axis(V, 0);
        Axis *second = x.axis(V, 1);
        const Range openingFirst = first->visibleRange();
        const Range openingSecond = second->visibleRange();
        const auto dialog = x.dialog({first, second});
        const RangeEditDialog::Row &a = dialog->rows()[0];
        const RangeEditDialog::Row &b = dialog->rows()[1];
        if (autoApply)
            dialog->autoApplyBox()->setChecked(true);
        QCOMPARE(dialog->autoApply(), autoApply);

        a.begin->setLocation(DoubleValue(2, true));
        // The second row is edited through its width, so both ways of editing have to be undone by
        // Cancel.
        b.range->setRange(Range(openingSecond.lower, openingSecond.lower + 5));
        if (autoApply) {
            // Every change reached its axis at once.
            QCOMPARE(first->visibleRange(), Range(2, openingFirst.upper));
            QCOMPARE(second->visibleRange(), Range(openingSecond.lower, openingSecond.lower + 5));
        } else {
            QCOMPARE(first->visibleRange(), openingFirst);
            dialog->onApplyButtonClicked();
            QCOMPARE(first->visibleRange(), Range(2, openingFirst.upper));
            // A further edit stays pending.
            b.end->setLocation(DoubleValue(openingSecond.lower + 7, true));
        }
        // Cancel is enabled in both cases. With Auto Apply no edit is pending, but the axes no
        // longer have their opening ranges.
        QVERIFY(dialog->cancelButton()->isEnabled());

        QSignalSpy rejected(dialog.get(), &QDialog::rejected);
        // After Apply, one click has to do two things: set back a range the axis already has and
        // drop the end that is still pending. With Auto Apply there is only the first.
        dialog->cancelButton()->click();
        QCOMPARE(rejected.count(), 1);
        QCOMPARE(first->visibleRange(), openingFirst);
        QCOMPARE(second->visibleRange(), openingSecond);
    }

    void okAppliesWhatIsValid()
    {
        RangeDialogFixture x;
        Axis *first = x.axis(V, 0);
        Axis *second = x.axis(V, 1);
        const Range openingSecond = second->visibleRange();
        const auto dialog = x.dialog({first, second});
        // Only the first row is edited and Apply is not pressed, so the new end can reach the axis
        // only through Ok; the second axis must keep its range.
        dialog->rows()[0].end->setLocation(DoubleValue(3, true));
        QSignalSpy accepted(dialog.get(), &QDialog::accepted);
        dialog->okButton()->click();
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(first->visibleRange().upper, 3.0);
        QCOMPARE(second->visibleRange(), openingSecond);
    }

    void autoApplyTakesPendingRowsWhole()
    {
        RangeDialogFixture x;
        Axis *axis = x.axis(V, 1);
        const auto dialog = x.dialog({axis});
        const RangeEditDialog::Row &row = dialog->rows().front();
        // Both bounds typed, then Auto Apply: the axis gets both, the end is not lost to the
        // begin going first.
        row.begin->setLocation(DoubleValue(12, true));
        row.end->setLocation(DoubleValue(18, true));
        dialog->setAutoApply(true);
        QVERIFY(dialog->autoApplyBox()->isChecked());
        QCOMPARE(axis->visibleRange(), Range(12, 18));
        QVERIFY(!dialog->hasChanges());
        // The setting has to reach every editor and not just the box, as each of them has its own.
        // The casts give the three pointers one type, which the list in the loop needs.
        for (AxisEditor *editor : {static_cast<AxisEditor *>(row.begin),
                                   static_cast<AxisEditor *>(row.end),
                                   static_cast<AxisEditor *>(row.range)})
            QVERIFY(editor->autoApply());
        // No Apply follows: from now on an edit goes straight to the axis.
        row.end->setLocation(DoubleValue(25, true));
        QCOMPARE(axis->visibleRange(), Range(12, 25));
    }

    void resetsToDefaultAndBestFit()
    {
        RangeDialogFixture x;
        Axis *axis = x.axis(V, 1);
        // The axis is set to 0 ... 100 first, away from its data, so that a reset that does
        // nothing would be noticed.
        QVERIFY(axis->setVisibleRange(Range(0, 100)));
        const Range opening = axis->visibleRange();
        const auto dialog = x.dialog({axis});
        const RangeEditDialog::Row &row = dialog->rows().front();
        // Data 10 ... 40: a best fit adds 5 % of the width on each side.
        dialog->onAxisBestFitButtonClicked(*axis);
        // The data is 30 wide and 5 % of that is 1.5, so the bounds are 10 - 1.5 = 8.5 and 40 +
        // 1.5 = 41.5.
        QCOMPARE(row.begin->location().value, 8.5);
        QCOMPARE(row.end->location().value, 41.5);
        QCOMPARE(row.range->range(), Range(8.5, 41.5));
        // The default scaler of the axis gives what the plot's reset to default gives.
        const Range expected = axis->defaultScaler()->scale(*axis);
        dialog->onAxisRestoreToDefaultButtonClicked(*axis);
        QCOMPARE(row.begin->location().value, expected.lower);
        QCOMPARE(row.end->location().value, expected.upper);
        // Both resets changed the editors only; the axis still has the range it had when the
        // dialog opened.
        QCOMPARE(axis->visibleRange(), opening);
    }

    void linkedRowsFollowTheirLeader()
    {
        RangeDialogFixture x;
        Axis *first = x.axis(V, 0);
        Axis *second = x.axis(V, 1);
        const auto dialog = x.dialog({first, second});
        const RangeEditDialog::Row &a = dialog->rows()[0];
        const RangeEditDialog::Row &b = dialog->rows()[1];

        // Begin/end: the first row leads, the second takes its bounds and is locked.
        a.beginEndLink->setCheckState(Qt::Checked);
        // The check state tells the part a row plays: checked for the leader, partially checked
        // for a follower, unchecked for a row without a link.
        QCOMPARE(dialog->beginEndGroup().leader(), a.beginEndLink);
        QCOMPARE(b.beginEndLink->checkState(), Qt::PartiallyChecked);
        QVERIFY(b.followsBeginEnd);
        QCOMPARE(b.begin->location().value, a.begin->location().value);
        QCOMPARE(b.end->location().value, a.end->location().value);
        // All that could give the follower values of its own is locked, its reset included, since
        // its bounds now come from the leader.
        QVERIFY(!b.begin->isEnabled() && !b.range->isEnabled() && !b.toDefault->isEnabled()
                && !b.bestFit->isEnabled() && !b.reset->isEnabled());
        a.begin->setLocation(DoubleValue(1.5, true));
        QCOMPARE(b.begin->location().value, 1.5);

        // A range link ends every begin/end link.
        a.rangeLink->setCheckState(Qt::Checked);
        // A row follows either both bounds or only the width. Linking the ranges therefore ends
        // the other link for both rows.
        QCOMPARE(b.rangeLink->checkState(), Qt::PartiallyChecked);
        QVERIFY(b.followsRange && !b.followsBeginEnd);
        QCOMPARE(b.beginEndLink->checkState(), Qt::Unchecked);
        // The follower keeps its begin and takes the leader's width.
        b.begin->setEnabled(true);
        const double ownBegin = b.begin->location().value;
        // The leader becomes 0.5 wide, so the follower's end must lie 0.5 above the begin it had
        // before.
        a.range->setRange(Range(1.5, 2.0));
        QCOMPARE(b.begin->location().value, ownBegin);
        QCOMPARE(b.end->location().value, ownBegin + 0.5);

        // Unchecking the leader frees the row again.
        a.rangeLink->setCheckState(Qt::Unchecked);
        // With its leader gone the second row follows nobody, and its editors and buttons can be
        // used again.
        QVERIFY(!b.followsRange);
        QVERIFY(b.begin->isEnabled() && b.toDefault->isEnabled());
    }

    // With CURVALO_SHOT_DIR set, a picture of a three-axis dialog with one row in error.
    void picture()
    {
        const QByteArray dir = qgetenv("CURVALO_SHOT_DIR");
        // Without a folder the test counts as skipped and not as failed.
        if (dir.isEmpty())
            QSKIP("CURVALO_SHOT_DIR not set");
        RangeDialogFixture x;
        Axis *extra = x.addDataAxis(V, 2, x.data.tag(0));
        const auto dialog = x.dialog({x.axis(V, 0), x.axis(V, 1), extra});
        // The data of the second row ends at 40, so a begin of 50 puts that row in error. The
        // third row gets an end of 3.5, which lies within the 1 ... 4 of its tag and is a valid
        // edit waiting to be applied.
        dialog->rows()[1].begin->setLocation(DoubleValue(50, true));
        dialog->rows()[2].end->setLocation(DoubleValue(3.5, true));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QVERIFY(dialog->grab().save(QString::fromLocal8Bit(dir)
                                    + QStringLiteral("/k27-range-dialog.png")));
    }
};

// Provides the QApplication for the plots and dialogs and runs the slots in the order in which
// they are declared.
QTEST_MAIN(TestRangeEditDialog)
#include "tst_rangeeditdialog.moc"
