// The axis editors: checks of typed locations and ranges against the axis with their messages,
// colours and validity signals; has-changes and auto-apply; restoring; the negative width rule;
// following the axis; the time editors' texts.

#include "axisfixture.h"

#include "base/util/timespan.h"
#include "base/util/widgets/doublespinbox.h"
#include "plot/axes/axismetatypes.h"
#include "plot/axes/dataaxislocationeditor.h"
#include "plot/axes/dataaxisrangeeditor.h"
#include "plot/axes/timeaxislocationeditor.h"
#include "plot/axes/timeaxisrangeeditor.h"
#include "plot/reader/producermetatypes.h"

#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using namespace Zv::Plot;
using Types::DoubleValue;

namespace {

// A data axis showing tag A with values 10 to 20.
struct DataAxisFixture
{
    DataAxisFixture()
        : data({1000, 2000, 3000}, {10, 15, 20})
        , axis(surface.dataAxis())
    {
        // Only after this does the axis have a data range, which the checks of typed values are
        // measured against.
        axis->addSource(data.tag(0));
    }

    // Mode 0 edits the begin of the visible range, 1 its end and 2 a free location. The axis hands
    // out the base type; ownership moves on to a pointer of the derived type so that tests can
    // reach the spin box. The static cast holds because a data axis makes this kind of editor,
    // which eachAxisMakesItsOwnEditors checks.
    std::unique_ptr<DataAxisLocationEditor> location(int mode, DoubleValue initial = {})
    {
        std::unique_ptr<AxisLocationEditor> editor = axis->createLocationEditor(nullptr, mode,
                                                                                initial);
        return std::unique_ptr<DataAxisLocationEditor>(
                static_cast<DataAxisLocationEditor *>(editor.release()));
    }
    std::unique_ptr<DataAxisRangeEditor> range()
    {
        std::unique_ptr<AxisRangeEditor> editor = axis->createRangeEditor(nullptr);
        return std::unique_ptr<DataAxisRangeEditor>(
                static_cast<DataAxisRangeEditor *>(editor.release()));
    }

    // The axis is made from the surface and so comes after it. As the last member it is also
    // destroyed first, while its dataset and the plot still exist.
    AxisSurface surface;
    AxisDataSet data;
    std::unique_ptr<DataAxis> axis;
};

// Looks at the widget's palette, so it works for an editor that was never shown.
bool showsInvalid(const QWidget &widget)
{
    return widget.palette().color(QPalette::Base) == QColor(Qt::red);
}

} // namespace

class TestAxisEditors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerDataSetMetaTypes();
        registerAxisMetaTypes();
    }
    // Each test builds its own surface, data and axis, so none depends on what another left
    // behind.
    void eachAxisMakesItsOwnEditors();
    void typedLocationIsCheckedAgainstTheData_data();
    void typedLocationIsCheckedAgainstTheData();
    void freeLocationWithoutDataRange();
    void rangeWidthIsCheckedAgainstTheLimit_data();
    void rangeWidthIsCheckedAgainstTheLimit();
    void negativeWidthCountsBackFromTheUpperBound();
    void autoApplyAppliesEveryValidEdit();
    void axisChangesAreFollowedWithoutChanges();
    void restoreBringsBackTheInitialValue();
    void timeRangeText_data();
    void timeRangeText();
    void timeLocationShowsLocalTime();
    void typedBeginMovesTheRangeOnceWhole();
    void invalidRangeIsShownInRed();
    void invalidValuesStayInvalidWhenShown();
    void externalResultJoinsTheEditorsOwn();
};

void TestAxisEditors::eachAxisMakesItsOwnEditors()
{
    AxisSurface surface;
    const auto time = surface.timeAxis();
    const auto data = surface.dataAxis();
    const auto timeLocation = time->createLocationEditor(nullptr, 0, {});
    // A DoubleValue carries its number and whether it is valid; the empty braces above give an
    // invalid one.
    const auto dataLocation = data->createLocationEditor(nullptr, 2, DoubleValue(3.0, true));
    const auto timeRange = time->createRangeEditor(nullptr);
    const auto dataRange = data->createRangeEditor(nullptr);
    QVERIFY(qobject_cast<TimeAxisLocationEditor *>(timeLocation.get()));
    QVERIFY(qobject_cast<DataAxisLocationEditor *>(dataLocation.get()));
    QVERIFY(qobject_cast<TimeAxisRangeEditor *>(timeRange.get()));
    QVERIFY(qobject_cast<DataAxisRangeEditor *>(dataRange.get()));
    QCOMPARE(timeLocation->mode(), AxisLocationEditor::BeginOfVisibleRange);
    QCOMPARE(dataLocation->mode(), AxisLocationEditor::FreeLocation);
    for (const AxisEditor *editor : {static_cast<AxisEditor *>(timeLocation.get()),
                                     static_cast<AxisEditor *>(dataLocation.get()),
                                     static_cast<AxisEditor *>(timeRange.get()),
                                     static_cast<AxisEditor *>(dataRange.get())}) {
        QVERIFY(editor->isInitialized());
        QVERIFY(editor->inherits("Zv::Plot::AxisEditor"));
    }
    // The axis has no source here. A starting value that was passed in is kept all the same and
    // counts as already applied.
    QCOMPARE(dataLocation->location().value, 3.0);
    QCOMPARE(dataLocation->appliedLocation().value, 3.0);
}

void TestAxisEditors::typedLocationIsCheckedAgainstTheData_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("typed");
    QTest::addColumn<QString>("message");
    // The data runs from 10 to 20. A begin fails only above 20, because nothing would be visible;
    // exactly 20 still passes, and so does any distance below the data.
    QTest::newRow("begin above the data") << 0 << 25.0 << "Begin above maximum data";
    QTest::newRow("begin at the data's end") << 0 << 20.0 << "";
    QTest::newRow("begin below the data") << 0 << -100.0 << "";
    // The mirror image for the end: it fails below 10, while 500 is accepted although it lies far
    // above the data.
    QTest::newRow("end below the data") << 1 << 5.0 << "End below minimum data";
    QTest::newRow("end above the data") << 1 << 500.0 << "";
    // A free location has to lie within the data on both sides, so 25 and 9.5 both fail.
    QTest::newRow("free location above") << 2 << 25.0 << "Location out of range";
    QTest::newRow("free location below") << 2 << 9.5 << "Location out of range";
    QTest::newRow("free location inside") << 2 << 12.0 << "";
}

void TestAxisEditors::typedLocationIsCheckedAgainstTheData()
{
    QFETCH(int, mode);
    QFETCH(double, typed);
    QFETCH(QString, message);
    DataAxisFixture f;
    const Range data = f.axis->dataRange();
    // The expected messages rest on these bounds, so they are checked before anything is typed.
    QVERIFY(data.valid && data.lower == 10 && data.upper == 20);
    // 15 lies inside the data, so a free location starts out valid. The spies are set up
    // afterwards and see only what the typing causes.
    const auto editor = f.location(mode, DoubleValue(15.0, true));
    QVERIFY(editor->isValid());
    QSignalSpy validity(editor.get(), &AxisEditor::validityChanged);
    QSignalSpy changes(editor.get(), &AxisEditor::hasChangesChanged);

    editor->spinBox()->setValue(typed);
    const bool ok = message.isEmpty();
    QCOMPARE(editor->location().value, typed);
    QCOMPARE(editor->isValid(), ok);
    QCOMPARE(editor->shownMessage(), message);
    QCOMPARE(editor->spinBox()->toolTip(), message);
    QCOMPARE(showsInvalid(*editor->spinBox()), !ok);
    // The signal reports a change of the verdict, not each check. The editor was valid before, so
    // a valid value emits nothing and an invalid one emits once.
    QCOMPARE(validity.size(), ok ? 0 : 1);
    // A typed value that differs from the target is a change.
    QCOMPARE(changes.size(), 1);
    QVERIFY(editor->hasChanges());
    // An invalid change is not applied.
    const Range visible = f.axis->visibleRange();
    // Called in both cases on purpose: for an invalid value it must leave the axis alone, for a
    // valid one it must reach the target.
    editor->applyChanges();
    if (!ok) {
        QCOMPARE(f.axis->visibleRange(), visible);
        // Typing a value inside the data clears the message.
        editor->spinBox()->setValue(15.5);
        QVERIFY(editor->isValid());
        QCOMPARE(editor->spinBox()->toolTip(), QString());
        // Going back to valid is the second change of the verdict.
        QCOMPARE(validity.size(), 2);
        QVERIFY(!showsInvalid(*editor->spinBox()));
    } else {
        QVERIFY(!editor->hasChanges());
        // A begin or an end shows up as a bound of the visible range. A free location is not one
        // of the bounds, so it is read back from the editor.
        if (mode == 0)
            QCOMPARE(f.axis->visibleRange().lower, typed);
        else if (mode == 1)
            QCOMPARE(f.axis->visibleRange().upper, typed);
        else
            QCOMPARE(editor->appliedLocation().value, typed);
    }
}

void TestAxisEditors::freeLocationWithoutDataRange()
{
    AxisSurface surface;
    // Tag B has no values: the axis has a source but no data range.
    AxisDataSet data({1000, 2000}, {1, 2});
    const auto axis = surface.dataAxis();
    QVERIFY(axis->addSource(data.tag(1)));
    QVERIFY(!axis->dataRange().valid);
    const auto editor = axis->createLocationEditor(nullptr, 2, DoubleValue(0.0, true));
    // Without a data range there is nothing to lie outside of, so even very distant values on
    // either side are accepted.
    editor->setLocation(DoubleValue(1e12, true));
    QVERIFY(editor->isValid());
    editor->setLocation(DoubleValue(-1e12, true));
    QVERIFY(editor->isValid());

    // On an axis without sources a typed value has no coordinate.
    const auto empty = surface.dataAxis(2);
    const auto typed = empty->createLocationEditor(nullptr, 2, DoubleValue(0.0, true));
    static_cast<DataAxisLocationEditor *>(typed.get())->spinBox()->setValue(7.0);
    // The editor must drop the number instead of keeping 7 as a location, and say so with a
    // message of its own, not the one for a value out of range.
    QVERIFY(!typed->location().valid);
    QVERIFY(!typed->isValid());
    QCOMPARE(typed->shownMessage(), QStringLiteral("Invalid location"));
}

void TestAxisEditors::rangeWidthIsCheckedAgainstTheLimit_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("message");
    // The three widths stand for too little, too much and an accepted one between them. Each row
    // is tried both through setRange and through the spin box.
    QTest::newRow("narrower than the resolution") << 0.00005 << "Range too small";
    QTest::newRow("wider than a pixel per scaled range") << 1e9 << "Range too large";
    QTest::newRow("inside the limit") << 3.0 << "";
}

void TestAxisEditors::rangeWidthIsCheckedAgainstTheLimit()
{
    QFETCH(double, width);
    QFETCH(QString, message);
    DataAxisFixture f;
    const Range limit = f.axis->visibleRangeLimit();
    // Without a valid limit the width could not be judged and the expected messages would mean
    // nothing.
    QVERIFY(limit.valid);

    // Set directly by the dialog.
    const auto set = f.range();
    QSignalSpy validity(set.get(), &AxisEditor::validityChanged);
    // The lower bound stays at 10, so only the width differs between the rows: 3.0 gives the range
    // 10 to 13.
    set->setRange(Range(10.0, 10.0 + width));
    QCOMPARE(set->isValid(), message.isEmpty());
    QCOMPARE(set->shownMessage(), message);
    QCOMPARE(validity.size(), message.isEmpty() ? 0 : 1);

    // The same width typed into the spin box.
    const auto typed = f.range();
    // A second, fresh editor, so that the range set on the first has no part in the result.
    typed->spinBox()->setValue(width);
    QCOMPARE(typed->isValid(), message.isEmpty());
    QCOMPARE(typed->spinBox()->toolTip(), message);
    // A positive width keeps the lower bound of the visible range and moves the upper one, even
    // when the result is not valid.
    QCOMPARE(typed->range().lower, f.axis->visibleRange().lower);
    QCOMPARE(typed->range().width(), width);
}

void TestAxisEditors::negativeWidthCountsBackFromTheUpperBound()
{
    DataAxisFixture f;
    // Inside the data, so that the narrower range needs no moving into the visible bounds.
    QVERIFY(f.axis->setVisibleRange(Range(11.0, 19.0)));
    const auto editor = f.range();
    const double upper = f.axis->visibleRange().upper;
    // The upper bound 19 stays and the lower one moves: -5 gives the range 14 to 19.
    editor->spinBox()->setValue(-5.0);
    QCOMPARE(editor->range().upper, upper);
    QCOMPARE(editor->range().lower, upper - 5.0);
    QVERIFY(editor->isValid());

    // Emitted by hand, because setting the value from code does not finish an edit.
    emit editor->spinBox()->editingFinished();
    // The field turns to the positive width while the range stays 14 to 19. Were the 5 read like a
    // newly typed width, it would count from the lower bound and give 11 to 16.
    QCOMPARE(editor->spinBox()->value(), 5.0);
    QCOMPARE(editor->range().upper, upper);
    QCOMPARE(editor->range().lower, upper - 5.0);

    editor->applyChanges();
    QCOMPARE(f.axis->visibleRange().lower, upper - 5.0);
    QCOMPARE(f.axis->visibleRange().upper, upper);
    QVERIFY(!editor->hasChanges());
}

void TestAxisEditors::autoApplyAppliesEveryValidEdit()
{
    DataAxisFixture f;
    // Mode 1, so the editor's target is the upper bound of the visible range.
    const auto editor = f.location(1);
    QSignalSpy changes(editor.get(), &AxisEditor::hasChangesChanged);
    editor->spinBox()->setValue(18.0);
    QVERIFY(editor->hasChanges());
    // The typed value only waits in the editor; the axis still has the bound it had before.
    QCOMPARE(f.axis->visibleRange().upper == 18.0, false);

    // Turning auto-apply on applies the pending change.
    editor->setAutoApply(true);
    QCOMPARE(f.axis->visibleRange().upper, 18.0);
    QVERIFY(!editor->hasChanges());

    // From now on every valid edit reaches the axis at once.
    editor->spinBox()->setValue(19.0);
    QCOMPARE(f.axis->visibleRange().upper, 19.0);
    QVERIFY(!editor->hasChanges());
    // An invalid one does not.
    editor->spinBox()->setValue(5.0);
    // 5 lies below the smallest value, 10, and is refused as an end. The axis keeps 19 while the
    // editor keeps the rejected value as an open change.
    QCOMPARE(f.axis->visibleRange().upper, 19.0);
    QVERIFY(!editor->isValid());
    QVERIFY(editor->hasChanges());
    // At least three: the typed 18 opened a change, auto-apply closed it and the rejected 5 opened
    // one again. The edit to 19 may add more, so the number is not fixed.
    QVERIFY(changes.size() >= 3);
}

void TestAxisEditors::axisChangesAreFollowedWithoutChanges()
{
    DataAxisFixture f;
    // Two editors on the same axis, one for the begin and one for the width, must both follow it.
    const auto begin = f.location(0);
    const auto range = f.range();
    QSignalSpy beginChanges(begin.get(), &AxisEditor::hasChangesChanged);
    QSignalSpy rangeChanges(range.get(), &AxisEditor::hasChangesChanged);
    QSignalSpy objectChanges(begin.get(), &AxisEditor::objectChanged);
    // The range is set on the axis directly and not through an editor: the begin becomes 11 and
    // the width 17 - 11 = 6.
    QVERIFY(f.axis->setVisibleRange(Range(11.0, 17.0)));
    QCOMPARE(begin->location().value, 11.0);
    QCOMPARE(begin->spinBox()->value(), 11.0);
    QCOMPARE(range->range(), Range(11.0, 17.0));
    QCOMPARE(range->spinBox()->value(), 6.0);
    // What the editor shows and its target move together, so at no point is there a difference to
    // report.
    QVERIFY(beginChanges.isEmpty());
    QVERIFY(rangeChanges.isEmpty());
    QVERIFY(!objectChanges.isEmpty());
    QVERIFY(!begin->hasChanges());

    // An edit that the axis then overtakes is dropped without being applied.
    begin->spinBox()->setValue(12.0);
    QVERIFY(begin->hasChanges());
    QVERIFY(f.axis->setVisibleRange(Range(13.0, 17.0)));
    QVERIFY(!begin->hasChanges());
    // The editor now shows the new begin. The typed 12 is gone, and the check of the axis below
    // makes sure that it was not written there.
    QCOMPARE(begin->location().value, 13.0);
    QCOMPARE(f.axis->visibleRange().lower, 13.0);
}

void TestAxisEditors::restoreBringsBackTheInitialValue()
{
    DataAxisFixture f;
    // The editors take the range of this moment as their original, so it is kept for comparison.
    const Range initial = f.axis->visibleRange();
    const auto begin = f.location(0);
    const auto range = f.range();
    // Nothing differs from the original yet, so there is nothing to restore.
    QVERIFY(!begin->canRestoreToOriginal());
    QVERIFY(!range->canRestoreToOriginal());

    begin->spinBox()->setValue(12.0);
    range->spinBox()->setValue(2.0);
    QVERIFY(begin->canRestoreToOriginal());
    QVERIFY(range->canRestoreToOriginal());
    // Restoring acts on the editor's value only. Nothing was applied here, so the axis still has
    // the initial range and the restored value leaves no change open.
    begin->restoreToOriginal();
    range->restoreToOriginal();
    QCOMPARE(begin->location().value, initial.lower);
    QCOMPARE(range->range(), initial);
    QVERIFY(!begin->hasChanges());
    QVERIFY(!range->canRestoreToOriginal());

    // The axis moved away: the editors can bring it back.
    QVERIFY(f.axis->setVisibleRange(Range(12.0, 14.0)));
    // The comparison is with the original value and not with the last edit, so a move of the axis
    // alone is enough.
    QVERIFY(begin->canRestoreToOriginal());
    range->restoreToOriginal();
    // After the axis has moved, the restored range differs from it and is an open change; it
    // reaches the axis only when applied.
    QVERIFY(range->hasChanges());
    range->applyChanges();
    QCOMPARE(f.axis->visibleRange(), initial);
}

void TestAxisEditors::timeRangeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<qint64>("widthMs");
    QTest::addColumn<bool>("fromUpper");
    QTest::newRow("two seconds") << "2s" << "" << qint64(2000) << false;
    // One second and 500 ms make 1500 ms; the sign in front means that the span counts back from
    // the end.
    QTest::newRow("back from the end") << "-1s,500ms" << "" << qint64(1500) << true;
    // A width of -1 marks a text that cannot be read as a span, so no range is expected from it.
    QTest::newRow("not a span") << "2 parsecs" << "Invalid range" << qint64(-1) << false;
    // Zero is a readable span, unlike the row above: it does change the range, to one without
    // width, and is then refused as too small.
    QTest::newRow("too short") << "0ms" << "Range too small" << qint64(0) << false;
}

void TestAxisEditors::timeRangeText()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(qint64, widthMs);
    QFETCH(bool, fromUpper);
    AxisSurface surface;
    AxisDataSet data({1000, 2000, 3000, 9000}, {1, 2, 3, 4});
    const auto axis = surface.timeAxis();
    // The id names the timestamps themselves here, not one of the tags.
    QVERIFY(axis->addSource(UniqueSourceID(&data.dataSet, Types::timestampsTagIndex)));
    const Range visible = axis->visibleRange();
    QVERIFY(visible.valid);

    const auto editor = axis->createRangeEditor(nullptr);
    auto *time = static_cast<TimeAxisRangeEditor *>(editor.get());
    const QString shown = time->lineEdit()->text();
    // Dataset times are in milliseconds and axis coordinates in seconds, hence the factor 1000.
    // Rounding takes away what floating point leaves behind, as the span counts whole
    // milliseconds.
    QCOMPARE(Zv::Base::Util::TimeSpan::fromString(shown).totalMilliseconds(),
             quint64(std::llround((visible.upper - visible.lower) * 1000)));

    QSignalSpy rangeChanges(time, &AxisRangeEditor::rangeChanged);
    // The text arrives as a whole, so the editor never judges a half typed span.
    time->lineEdit()->setText(text);
    QCOMPARE(time->shownMessage(), message);
    QCOMPARE(time->lineEdit()->toolTip(), message);
    QCOMPARE(time->isValid(), message.isEmpty());
    // Text that cannot be read is a change as well, since the field no longer shows what the axis
    // has.
    QVERIFY(time->hasChanges());
    if (widthMs < 0) {
        QVERIFY(rangeChanges.isEmpty());
        // The last readable range stays, and no signal announced a new one.
        QCOMPARE(time->range(), visible);
        return;
    }
    const double width = double(widthMs) / 1000.0;
    QCOMPARE(time->range(), fromUpper ? Range(visible.upper - width, visible.upper)
                                      : Range(visible.lower, visible.lower + width));
    // Finishing the edit writes the span back in its positive form; the range stays.
    const Range typed = time->range();
    emit time->lineEdit()->editingFinished();
    // For "-1s,500ms" the field now holds the span of 1500 ms without its sign. The next check
    // makes sure that this rewriting is not taken for a new edit, which would count from the
    // begin.
    QCOMPARE(time->lineEdit()->text(),
             Zv::Base::Util::TimeSpan(quint64(widthMs), false).toString());
    QCOMPARE(time->range(), typed);
}

void TestAxisEditors::timeLocationShowsLocalTime()
{
    AxisSurface surface;
    AxisDataSet data({1700000000000, 1700000001000}, {1, 2});
    const auto axis = surface.timeAxis();
    QVERIFY(axis->addSource(UniqueSourceID(&data.dataSet, Types::timestampsTagIndex)));
    // Half a second in the coordinate has to appear as 500 ms in the field, so the fraction must
    // survive the conversion.
    const auto editor = axis->createLocationEditor(nullptr, 2, DoubleValue(1700000000.5, true));
    auto *time = static_cast<TimeAxisLocationEditor *>(editor.get());
    QCOMPARE(time->dateTimeEdit()->dateTime(),
             QDateTime::fromMSecsSinceEpoch(1700000000500, Qt::LocalTime));
    QCOMPARE(time->dateTimeEdit()->displayFormat(), QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    // The expected text is made from the same moment in local time, so the test holds in whatever
    // time zone it runs.
    QCOMPARE(time->dateTimeEdit()->text(),
             QDateTime::fromMSecsSinceEpoch(1700000000500, Qt::LocalTime)
                     .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")));
    QVERIFY(time->isValid());

    // A date-time typed after the data is out of range.
    time->dateTimeEdit()->setDateTime(QDateTime::fromMSecsSinceEpoch(1700000005000));
    // The data ends at 1700000001 s, four seconds earlier. The editor takes over the typed
    // location and marks it instead of moving it to the last sample.
    QCOMPARE(time->location().value, 1700000005.0);
    QCOMPARE(time->shownMessage(), QStringLiteral("Location out of range"));
}

void TestAxisEditors::typedBeginMovesTheRangeOnceWhole()
{
    AxisSurface surface;
    AxisDataSet data({1700000000000, 1700000010000}, {1, 2});
    const auto axis = surface.timeAxis();
    QVERIFY(axis->addSource(UniqueSourceID(&data.dataSet, Types::timestampsTagIndex)));
    // Sets the begin to a known value, so that the move expected below is a real change.
    QVERIFY(axis->setVisibleRange(Range(1700000000.0, 1700000010.0)));
    const auto editor = axis->createLocationEditor(nullptr, 0, {});
    auto *begin = static_cast<TimeAxisLocationEditor *>(editor.get());
    // With auto-apply each valid edit goes to the axis at once, which is what could disturb the
    // typing.
    begin->setAutoApply(true);
    QDateTimeEdit *field = begin->dateTimeEdit();
    // Keeps the lower bound of every range the axis reports, so that an extra move in between
    // would show up.
    std::vector<double> lowers;
    connect(axis.get(), &Axis::visibleRangeChanged, this,
            [&lowers](Axis &, Range range) { lowers.push_back(range.lower); });

    // Ctrl+A and a begin 2.25 s into the data: the range moves once, when the last digit is in,
    // and the axis' answer does not write over the typing.
    const QString typed = QDateTime::fromMSecsSinceEpoch(1700000002250, Qt::LocalTime)
                                  .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    // All but the last digit: the milliseconds are incomplete, so nothing may reach the axis yet
    // and the field must leave the text as it is.
    QTest::keyClicks(field, typed.left(typed.size() - 1));
    QVERIFY(lowers.empty());
    QCOMPARE(field->text(), typed.left(typed.size() - 1));
    QTest::keyClicks(field, typed.right(1));
    // Exactly one move, to the complete value: 2250 ms after the start is 1700000002.25 s.
    QCOMPARE(lowers, std::vector<double>{1700000002.25});
    QCOMPARE(field->text(), typed);
    QCOMPARE(begin->location().value, 1700000002.25);

    // The old form with ':' before the milliseconds is read as well.
    QString older = QDateTime::fromMSecsSinceEpoch(1700000003500, Qt::LocalTime)
                            .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss:zzz"));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, older);
    // 3500 ms after the start, so the begin is 1700000003.5 s. The text keeps the ':' that was
    // typed and is not rewritten in the current form.
    QCOMPARE(axis->visibleRange().lower, 1700000003.5);
    QCOMPARE(field->text(), older);
}

void TestAxisEditors::invalidRangeIsShownInRed()
{
    DataAxisFixture f;
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    // The row is the parent of both editors, yet the unique pointers own them. They are declared
    // after the row and so are destroyed before it; a widget that goes first leaves its parent,
    // which then does not delete it again.
    std::unique_ptr<AxisRangeEditor> valid = f.axis->createRangeEditor(&row);
    std::unique_ptr<AxisRangeEditor> tooSmall = f.axis->createRangeEditor(&row);
    layout->addWidget(valid.get());
    layout->addWidget(tooSmall.get());
    // 4.0 is an accepted width that differs from the axis, so this editor has an open change. The
    // other one gets a width below the resolution.
    static_cast<DataAxisRangeEditor *>(valid.get())->spinBox()->setValue(4.0);
    static_cast<DataAxisRangeEditor *>(tooSmall.get())->spinBox()->setValue(0.00001);
    QCOMPARE(tooSmall->shownMessage(), QStringLiteral("Range too small"));
    row.resize(420, 40);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    // This format has no transparency, so a pixel can be compared directly with an opaque colour.
    const QImage shown = row.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString folder = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    // The picture is written only when the variable names a folder; the checks below do not need
    // it.
    if (!folder.isEmpty())
        QVERIFY(shown.save(folder + QStringLiteral("/p30-rangeeditor.png")));
    // The field that is not valid is drawn red, the changed valid one green.
    const auto contains = [&shown](const QWidget *widget, QRgb color) {
        // The grabbed picture covers the whole window, so the widget's corner is converted to
        // window coordinates before its pixels are searched.
        const QRect area(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
        // The bottom and right of a QRect belong to it, hence the comparisons with <=.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (shown.pixel(x, y) == color)
                    return true;
        return false;
    };
    // One pixel of exactly the colour is enough. The valid editor is also searched for red, so
    // that the colour of one field cannot pass for that of both.
    QVERIFY(contains(tooSmall.get(), QColor(Qt::red).rgb()));
    QVERIFY(!contains(valid.get(), QColor(Qt::red).rgb()));
    QVERIFY(contains(valid.get(), QColor(Qt::green).rgb()));
}


// The widget shows 0 for a value that is not there; that stand-in must not become the value.
void TestAxisEditors::invalidValuesStayInvalidWhenShown()
{
    DataAxisFixture f;
    const auto location = f.location(2, DoubleValue(15.0, true));
    // Replaces a valid 15 by a value without validity, so the editor cannot simply keep what it
    // had.
    location->setLocation(DoubleValue());
    QVERIFY(!location->location().valid);
    QVERIFY(!location->isValid());
    QCOMPARE(location->shownMessage(), QStringLiteral("Invalid location"));
    QCOMPARE(location->spinBox()->toolTip(), QStringLiteral("Invalid location"));

    const auto range = f.range();
    // A default range is not valid. It gets the message for an invalid range, not the one for a
    // range that is too small.
    range->setRange(Range());
    QVERIFY(!range->range().valid);
    QVERIFY(!range->isValid());
    QCOMPARE(range->shownMessage(), QStringLiteral("Invalid range"));
    // A value typed afterwards is taken as usual.
    range->spinBox()->setValue(2.0);
    // The invalid state does not stick: the typed width makes a whole range again.
    QVERIFY(range->range().valid);
    QCOMPARE(range->range().width(), 2.0);
}

// A host's verdict (the range dialog checks begin, end and width together) makes a valid
// editor invalid with the host's message; the editor's own message comes first.
void TestAxisEditors::externalResultJoinsTheEditorsOwn()
{
    DataAxisFixture f;
    const auto begin = f.location(0);
    QSignalSpy validity(begin.get(), &AxisEditor::validityChanged);
    // The message comes with the verdict; false means that the host rejects the value.
    begin->setExternalValidity(QStringLiteral("Invalid range"), false);
    QVERIFY(!begin->isValid());
    // The editor's own check still passes. isInputValid() reports that alone, while isValid()
    // needs the host's agreement too.
    QVERIFY(begin->isInputValid());
    QCOMPARE(begin->shownMessage(), QStringLiteral("Invalid range"));
    QCOMPARE(validity.count(), 1);
    // Its own check fails as well: its own message is shown.
    begin->setLocation(DoubleValue(25.0, true));
    // 25 lies above the largest value, 20. The editor was invalid already, so this second reason
    // does not emit the signal again.
    QCOMPARE(begin->shownMessage(), QStringLiteral("Begin above maximum data"));
    begin->setExternalValidity(QString(), true);
    // The host has withdrawn its objection, but the editor's own check of 25 still fails.
    QVERIFY(!begin->isValid());
    begin->setLocation(DoubleValue(12.0, true));
    QVERIFY(begin->isValid());
    QCOMPARE(begin->shownMessage(), QString());
    // The verdict changed twice in all: to invalid with the host's objection, and back to valid at
    // 12, when both checks passed.
    QCOMPARE(validity.count(), 2);
}

QTEST_MAIN(TestAxisEditors)
#include "tst_axiseditors.moc"
