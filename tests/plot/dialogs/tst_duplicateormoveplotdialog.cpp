// The dialog that asks how new axes are made when plots are moved or duplicated without a
// destination: its texts, the rule that keeps one box checked, and the choice it gives back.

#include "plot/dialogs/duplicateormoveplotdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Zv::Plot;
using Mode = DuplicateOrMovePlotDialog::NewAxisMode;

namespace {

// Builds count plots spread over two groups: i % 2 picks the group, so a count of 3 puts plots 0
// and 2 in group 0 and plot 1 in group 1. The ids differ in the number handed to UniqueSourceID,
// so no plot repeats another.
PlottableSelection plotsOf(int count)
{
    PlottableSelection plots;
    for (int i = 0; i < count; ++i) {
        Types::PlottableID id;
        id.vertical = UniqueSourceID(nullptr, quint32(i));
        plots[Types::PlottableGroupID(unsigned(i % 2))].insert(id);
    }
    return plots;
}

// Collects the texts of the labels at any depth below the dialog. The caller compares the whole
// list, so an added label or a changed order makes the comparison fail.
QStringList labelTexts(const QDialog &dialog)
{
    QStringList texts;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

} // namespace

// Drives the dialog through its real boxes and buttons and reads the answer from horizontalMode()
// and verticalMode(). Each slot builds its own selection and dialog, so the slots do not depend on
// their order.
class TestDuplicateOrMovePlotDialog : public QObject
{
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void oneBoxStaysChecked();
    void choiceOfBothDirections();
    void cancelRejects();
};

// The two rows cover both verbs and both number forms: "1 selected plot" when moving, "3 selected
// plots" when duplicating.
void TestDuplicateOrMovePlotDialog::texts_data()
{
    QTest::addColumn<int>("plots");
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("yAll");
    QTest::addColumn<QString>("xEach");
    QTest::newRow("move one") << 1 << false << "Move Plot"
                              << "No destination axes have been specified for moving 1 selected "
                                 "plot."
                              << "Create 1 new Y-axis and move all selected plots to that Y-axis."
                              << "Create a new X-axis for each selected plot and move each "
                                 "selected plot to its own new X-axis.";
    QTest::newRow("duplicate three")
            << 3 << true << "Duplicate Plot"
            << "No destination axes have been specified for duplicating 3 selected plots."
            << "Create 1 new Y-axis and duplicate all selected plots to that Y-axis."
            << "Create a new X-axis for each selected plot and duplicate each selected plot to "
               "its own new X-axis.";
}

void TestDuplicateOrMovePlotDialog::texts()
{
    QFETCH(int, plots);
    QFETCH(bool, duplicate);
    QFETCH(QString, title);
    QFETCH(QString, first);
    QFETCH(QString, yAll);
    QFETCH(QString, xEach);
    // Declared before the dialog, so it is destroyed after it.
    const PlottableSelection selection = plotsOf(plots);
    DuplicateOrMovePlotDialog dialog(selection, duplicate);
    QCOMPARE(dialog.windowTitle(), title);
    // Qt can give dialogs this title bar hint by default; the dialog has to come without it.
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    QCOMPARE(labelTexts(dialog),
             (QStringList{first, QStringLiteral("Please select how new axes should be created.")}));
    QCOMPARE(dialog.singleNewYAxisBox()->text(), yAll);
    QCOMPARE(dialog.multiNewXAxisBox()->text(), xEach);
    QStringList groups;
    for (const QGroupBox *box : dialog.findChildren<QGroupBox *>())
        groups << box->title();
    QCOMPARE(groups, (QStringList{"New Y-Axes", "New X-Axes"}));
    // At the start only the single Y box is checked, so it cannot be unchecked.
    QVERIFY(dialog.singleNewYAxisBox()->isChecked());
    QVERIFY(!dialog.singleNewYAxisBox()->isEnabled());
    // The unchecked boxes stay enabled: locking applies to the one box that is still checked.
    QVERIFY(!dialog.multiNewYAxisBox()->isChecked() && dialog.multiNewYAxisBox()->isEnabled());
    QVERIFY(!dialog.singleNewXAxisBox()->isChecked() && dialog.singleNewXAxisBox()->isEnabled());
    // The X boxes decide the horizontal mode and the Y boxes the vertical one. With no X box
    // checked the horizontal answer is NoNewAxis.
    QCOMPARE(dialog.horizontalMode(), Mode::NoNewAxis);
    QCOMPARE(dialog.verticalMode(), Mode::OneAxisForAll);
}

void TestDuplicateOrMovePlotDialog::oneBoxStaysChecked()
{
    const PlottableSelection selection = plotsOf(2);
    DuplicateOrMovePlotDialog dialog(selection, false);
    // One click has three effects: it checks this box, unchecks the other Y box, and moves the
    // lock from that one to this one.
    dialog.multiNewYAxisBox()->click();
    QVERIFY(!dialog.singleNewYAxisBox()->isChecked());
    QVERIFY(dialog.multiNewYAxisBox()->isChecked());
    QVERIFY(!dialog.multiNewYAxisBox()->isEnabled());
    QVERIFY(dialog.singleNewYAxisBox()->isEnabled());
    QCOMPARE(dialog.verticalMode(), Mode::OneAxisPerPlot);
    // A click on the disabled box changes nothing.
    dialog.multiNewYAxisBox()->click();
    QVERIFY(dialog.multiNewYAxisBox()->isChecked());
}

void TestDuplicateOrMovePlotDialog::choiceOfBothDirections()
{
    const PlottableSelection selection = plotsOf(2);
    DuplicateOrMovePlotDialog dialog(selection, true);
    dialog.singleNewXAxisBox()->click();
    // Two boxes are checked now, one per direction, so either may be unchecked and neither is
    // locked.
    QVERIFY(dialog.singleNewXAxisBox()->isChecked() && dialog.singleNewXAxisBox()->isEnabled());
    QVERIFY(dialog.singleNewYAxisBox()->isChecked() && dialog.singleNewYAxisBox()->isEnabled());
    // Boxes of one direction exclude each other; the Y choice is left alone, as the vertical mode
    // at the end shows.
    dialog.multiNewXAxisBox()->click();
    QVERIFY(!dialog.singleNewXAxisBox()->isChecked());
    // The spy has to exist before the click, because the signal is emitted while click() runs.
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.buttonBox()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The modes are read after the dialog has closed, as a caller does once it is accepted.
    QCOMPARE(dialog.horizontalMode(), Mode::OneAxisPerPlot);
    QCOMPARE(dialog.verticalMode(), Mode::OneAxisForAll);
}

void TestDuplicateOrMovePlotDialog::cancelRejects()
{
    const PlottableSelection selection = plotsOf(1);
    DuplicateOrMovePlotDialog dialog(selection, false);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    dialog.buttonBox()->button(QDialogButtonBox::Cancel)->click();
    // The result of a new QDialog is already 0, the value of Rejected, so the signal count is what
    // proves that Cancel did something.
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// Supplies main() with a QApplication, which widgets need. The moc include after it is required
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestDuplicateOrMovePlotDialog)
#include "tst_duplicateormoveplotdialog.moc"
