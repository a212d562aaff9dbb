// "Set Marker Position" over real plot markers: one row per marker number and horizontal axis,
// the number's label once, Auto Apply moving markers at once, an invalid row disabling Ok and
// Apply, Cancel and Reset giving the markers their opening places back, Enter applying pending
// changes (else accepting) and Interpolate deciding whether markers may sit between samples.
// With CURVALO_SHOTS_DIR set, the dialog with two numbers and one invalid row is saved.

#include "../markers/markerplotfixture.h"

#include "plot/axes/axislocationeditor.h"
#include "plot/dialogs/setmarkerposdialog.h"
#include "plot/markers/plottablemarker.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Zv::Plot;
using Types::DoubleValue;

namespace {

// Two groups, each on its own time axis: group 0 plots tag A, group 1 tag B. M1 stands at 3 s
// on both plots, M2 at 6 s on the first.
struct MarkerDialogFixture : MarkerPlotFixture
{
    bool build()
    {
        first = addGroup({0});
        second = addGroup({1});
        if (!first || !second)
            return false;
        Plottable *a = plottableOf(*first, 0);
        Plottable *b = plottableOf(*second, 1);
        if (!a || !b)
            return false;
        m1a = mark(*a, 1, 3);
        m1b = mark(*b, 1, 3);
        m2a = mark(*a, 2, 6);
        for (const UniqueMarkerID &id : {m1a, m1b, m2a}) {
            auto *marker = dynamic_cast<PlottableMarker *>(plot->findMarker(id));
            if (!marker)
                return false;
            input[id.markerId][plot->findPlottable(id.plottable.group, id.plottable.plottable)
                                       ->horizontalAxis()]
                    .insert(marker);
        }
        return true;
    }

    PlottableGroup *first = nullptr;
    PlottableGroup *second = nullptr;
    UniqueMarkerID m1a;
    UniqueMarkerID m1b;
    UniqueMarkerID m2a;
    SetMarkerPosDialog::Input input;
};

QStringList markerLabelTexts(const QWidget &dialog)
{
    QStringList texts;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

} // namespace

class TestSetMarkerPosDialog : public QObject
{
    Q_OBJECT

private slots:
    void oneRowPerNumberAndAxis();
    void autoApplyMovesAtOnceAndCancelPutsBack();
    void invalidRowDisablesOkAndApply();
    void enterAppliesPendingChangesElseAccepts();
    void resetRestoresWithoutClosing();
    void interpolateOffSnapsOntoASample();
    void positionTypeTexts();
};

void TestSetMarkerPosDialog::oneRowPerNumberAndAxis()
{
    MarkerDialogFixture f;
    QVERIFY(f.build());
    SetMarkerPosDialog dialog(nullptr, f.input);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Set Marker Position"));
    // M1 on two horizontal axes: two rows; M2 on one: one row.
    QCOMPARE(int(dialog.editors().size()), 3);
    QCOMPARE(int(dialog.positionLabels().size()), 3);
    const QStringList texts = markerLabelTexts(dialog);
    QCOMPARE(texts.count(QStringLiteral("M1")), 1);
    QCOMPARE(texts.count(QStringLiteral("M2")), 1);
    QVERIFY(dialog.autoApplyBox()->isChecked());
    QVERIFY(dialog.interpolateBox()->isChecked());
    QVERIFY(dialog.okButton()->isEnabled() && dialog.okButton()->isDefault());
    QVERIFY(!dialog.applyButton()->isEnabled());
    QVERIFY(!dialog.cancelButton()->isEnabled());
    QVERIFY(!dialog.resetButton()->isEnabled());
    // Markers of one number on plots that share an axis share a row.
    MarkerDialogFixture shared;
    QVERIFY(shared.build());
    Plottable *b = shared.plottableOf(*shared.second, 1);
    auto *onFirstAxis = dynamic_cast<PlottableMarker *>(shared.plot->findMarker(shared.m1b));
    QVERIFY(b && onFirstAxis);
    SetMarkerPosDialog::Input one;
    auto *m1a = dynamic_cast<PlottableMarker *>(shared.plot->findMarker(shared.m1a));
    one[1][shared.first->horizontalAxis()] = {m1a, onFirstAxis};
    SetMarkerPosDialog together(nullptr, one);
    QCOMPARE(int(together.editors().size()), 1);
}

void TestSetMarkerPosDialog::autoApplyMovesAtOnceAndCancelPutsBack()
{
    MarkerDialogFixture f;
    QVERIFY(f.build());
    SetMarkerPosDialog dialog(nullptr, f.input);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Row 0 is M1 on the first axis.
    AxisLocationEditor *editor = dialog.editors()[0];
    editor->setLocation(DoubleValue(4.5, true));
    QCOMPARE(f.markerX(f.m1a), 4.5);
    // The other axis' M1 row is untouched.
    QCOMPARE(f.markerX(f.m1b), 3.0);
    QVERIFY(dialog.cancelButton()->isEnabled());
    QVERIFY(dialog.resetButton()->isEnabled());
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(f.markerX(f.m1a), 3.0);
}

void TestSetMarkerPosDialog::invalidRowDisablesOkAndApply()
{
    MarkerDialogFixture f;
    QVERIFY(f.build());
    SetMarkerPosDialog dialog(nullptr, f.input);
    dialog.autoApplyBox()->setChecked(false);
    // The data ends at 10 s: 40 s is no position for M2.
    dialog.editors()[2]->setLocation(DoubleValue(40, true));
    QCOMPARE(dialog.positionLabels()[2]->text(), QStringLiteral("Invalid Position"));
    QVERIFY(!dialog.isValid());
    QVERIFY(!dialog.okButton()->isEnabled());
    QVERIFY(!dialog.applyButton()->isEnabled());
    // The other rows keep their position type.
    QVERIFY(dialog.positionLabels()[0]->text() != QStringLiteral("Invalid Position"));
    // Nothing invalid is applied, not even by Apply.
    dialog.onApplyButtonClicked();
    QCOMPARE(f.markerX(f.m2a), 6.0);
    const QString shots = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    if (!shots.isEmpty()) {
        dialog.editors()[0]->setLocation(DoubleValue(4, true));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.grab().save(shots + QStringLiteral("/set-marker-position.png"));
    }
    dialog.editors()[2]->setLocation(DoubleValue(7, true));
    QVERIFY(dialog.isValid());
    QVERIFY(dialog.okButton()->isEnabled());
    QVERIFY(dialog.applyButton()->isEnabled());
    QCOMPARE(dialog.positionLabels()[2]->text(), SetMarkerPosDialog::positionTypeText(0));
}

void TestSetMarkerPosDialog::enterAppliesPendingChangesElseAccepts()
{
    MarkerDialogFixture f;
    QVERIFY(f.build());
    SetMarkerPosDialog dialog(nullptr, f.input);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.autoApplyBox()->setChecked(false);
    dialog.editors()[2]->setLocation(DoubleValue(8, true));
    QCOMPARE(f.markerX(f.m2a), 6.0);
    QVERIFY(dialog.applyButton()->isDefault());
    QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(f.markerX(f.m2a), 8.0);
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.okButton()->isDefault());
    QTest::keyClick(&dialog, Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(f.markerX(f.m2a), 8.0);
}

void TestSetMarkerPosDialog::resetRestoresWithoutClosing()
{
    MarkerDialogFixture f;
    QVERIFY(f.build());
    SetMarkerPosDialog dialog(nullptr, f.input);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.editors()[1]->setLocation(DoubleValue(5, true));
    QCOMPARE(f.markerX(f.m1b), 5.0);
    QTest::mouseClick(dialog.resetButton(), Qt::LeftButton);
    QCOMPARE(f.markerX(f.m1b), 3.0);
    QVERIFY(dialog.isVisible());
}

void TestSetMarkerPosDialog::interpolateOffSnapsOntoASample()
{
    MarkerDialogFixture f;
    QVERIFY(f.build());
    SetMarkerPosDialog dialog(nullptr, f.input);
    dialog.interpolateBox()->setChecked(false);
    dialog.editors()[2]->setLocation(DoubleValue(7.4, true));
    const double x = f.markerX(f.m2a);
    QVERIFY2(x == 7.0 || x == 8.0, qPrintable(QString::number(x)));
    dialog.interpolateBox()->setChecked(true);
    dialog.editors()[2]->setLocation(DoubleValue(7.6, true));
    QCOMPARE(f.markerX(f.m2a), 7.6);
}

void TestSetMarkerPosDialog::positionTypeTexts()
{
    QCOMPARE(SetMarkerPosDialog::positionTypeText(0), QStringLiteral("On Data Point"));
    QCOMPARE(SetMarkerPosDialog::positionTypeText(1), QStringLiteral("On Interpolated Data"));
    QCOMPARE(SetMarkerPosDialog::positionTypeText(2), QStringLiteral("Anywhere"));
    QCOMPARE(SetMarkerPosDialog::positionTypeText(3), QStringLiteral("error"));
}

QTEST_MAIN(TestSetMarkerPosDialog)
#include "tst_setmarkerposdialog.moc"
