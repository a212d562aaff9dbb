// The mouse marker's modes chosen by Shift, Ctrl and Alt, when it is shown, and how plottable
// markers follow a hidden plottable.

#include "markerfixture.h"

#include "plot/axes/axissource.h"

#include <QSignalSpy>

using namespace Zv::Plot;
namespace Ids = Zv::Plot::Types::NodeIds;

namespace {

// The mouse over the graph: closest sample (2, 100), the curve at (2.2, 80), the mouse at
// (2.2, 70).
MouseInfo infoAt(Plottable &plottable, int modifiers, bool closestInPlot = true,
                 bool nearLine = true, bool nearPoint = true)
{
    MouseInfo info;
    MousePos pos;
    pos.x = 100;
    pos.y = 100;
    pos.valid = true;
    pos.modifiers = modifiers;
    info.setMousePos(pos);
    // The sample's x is 2 while the curve and the mouse share 2.2, so a test on x can tell a
    // marker on the sample from the other two modes. Curve and mouse differ only in y, 80 against
    // 70.
    info.setClosestPoint(Types::PointF(2, 100, true));
    info.setKeyValue(Types::PointF(2.2, 80, true));
    info.setMouseCoordinates(Types::PointF(2.2, 70, true));
    info.setPlottable(&plottable);
    info.setClosestInPlot(closestInPlot);
    info.setNearLine(nearLine);
    info.setNearPoint(nearPoint);
    return info;
}

} // namespace

// Each test builds its own MarkerFixture, waits for settle() and then either feeds the mouse
// marker a MouseInfo from infoAt() or changes the plottable under an ordinary marker. Qt Test runs
// a slot once for each row of its _data partner, so no marker state carries over between rows.
class TestMouseMarker : public QObject
{
    Q_OBJECT

private slots:
    // Ctrl moves the marker from the sample to the curve, Shift lifts the closest and near
    // conditions, and Alt replaces them with the selected condition. Shift with Alt acts as Alt
    // alone, except that adding Ctrl gives Anywhere, which asks for the closest plottable again.
    void modifiersChooseTheMode_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<Types::MarkerPositionType>("type");
        QTest::addColumn<double>("x");
        QTest::addColumn<bool>("closestOnly");
        QTest::addColumn<bool>("nearCurveOnly");
        QTest::addColumn<bool>("nearSampleOnly");
        QTest::addColumn<bool>("selectedOnly");
        using T = Types::MarkerPositionType;
        // Held as int so that combining them with | stays an int. The Qt enumerators combined
        // directly would give a flags type, which does not match the int column.
        const int shift = Qt::ShiftModifier;
        const int ctrl = Qt::ControlModifier;
        const int alt = Qt::AltModifier;
        QTest::newRow("none") << 0 << T::OnData << 2.0 << true << true << true << false;
        QTest::newRow("ctrl") << ctrl << T::OnInterpolatedData << 2.2 << true << true << false << false;
        QTest::newRow("ctrl shift") << (ctrl | shift) << T::OnInterpolatedData << 2.2 << false << false << false << false;
        QTest::newRow("ctrl alt") << (ctrl | alt) << T::OnInterpolatedData << 2.2 << false << false << false << true;
        QTest::newRow("shift") << shift << T::OnData << 2.0 << false << false << false << false;
        QTest::newRow("alt") << alt << T::OnData << 2.0 << false << false << false << true;
        QTest::newRow("shift alt") << (shift | alt) << T::OnData << 2.0 << false << false << false << true;
        QTest::newRow("ctrl shift alt") << (ctrl | shift | alt) << T::Anywhere << 2.2 << true << false << false << false;
    }

    void modifiersChooseTheMode()
    {
        QFETCH(int, modifiers);
        QFETCH(Types::MarkerPositionType, type);
        QFETCH(double, x);
        QFETCH(bool, closestOnly);
        QFETCH(bool, nearCurveOnly);
        QFETCH(bool, nearSampleOnly);
        QFETCH(bool, selectedOnly);
        MarkerFixture f;
        QVERIFY(f.settle());
        auto m = f.mouseMarker();
        m->setMouseInfo(infoAt(*f.plottable, modifiers));
        QCOMPARE(int(m->positionType()), int(type));
        // Curve and mouse both have x 2.2, so this separates only the sample modes; the type
        // compared above tells OnInterpolatedData from Anywhere.
        QCOMPARE(m->position().x, x);
        QCOMPARE(m->isClosestOnly(), closestOnly);
        QCOMPARE(m->isNearCurveOnly(), nearCurveOnly);
        QCOMPARE(m->isNearSampleOnly(), nearSampleOnly);
        QCOMPARE(m->isSelectedOnly(), selectedOnly);
        QCOMPARE(m->isAnywhere(), type == Types::MarkerPositionType::Anywhere);
        const bool ctrl = modifiers & Qt::ControlModifier;
        const bool both = (modifiers & Qt::ShiftModifier) && (modifiers & Qt::AltModifier);
        // Ctrl alone is not enough: with Shift and Alt also held the mode is Anywhere, and the
        // marker must not report itself as interpolated. Ctrl with just one of them still counts.
        QCOMPARE(m->isInterpolated(), ctrl && !both);
    }

    // The first three rows break one condition of the plain mode at a time. The Alt rows show that
    // selection alone decides: a close but unselected plottable stays without a marker, a selected
    // one that is neither closest nor near gets it.
    void shownOnlyWhereTheModeAllows_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closest");
        QTest::addColumn<bool>("nearPoint");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("drag");
        QTest::addColumn<bool>("shown");
        const int shift = Qt::ShiftModifier;
        const int alt = Qt::AltModifier;
        QTest::newRow("near the closest sample") << 0 << true << true << false << false << true;
        QTest::newRow("not the closest plottable") << 0 << false << true << false << false << false;
        QTest::newRow("away from the sample") << 0 << true << false << false << false << false;
        QTest::newRow("shift: every plottable") << shift << false << false << false << false << true;
        QTest::newRow("alt: unselected plottable") << alt << true << true << false << false << false;
        QTest::newRow("alt: selected plottable") << alt << false << false << true << false << true;
        // Shift shows the marker even with no condition met, as an earlier row proves, so only the
        // drag can hide it here.
        QTest::newRow("while dragging") << shift << true << true << false << true << false;
    }

    void shownOnlyWhereTheModeAllows()
    {
        QFETCH(int, modifiers);
        QFETCH(bool, closest);
        QFETCH(bool, nearPoint);
        QFETCH(bool, selected);
        QFETCH(bool, drag);
        QFETCH(bool, shown);
        MarkerFixture f;
        QVERIFY(f.settle());
        // Selection is set before the mouse info arrives, so the marker already finds it when it
        // takes the info. Nothing here covers a selection that changes afterwards.
        f.plottable->setSelected(selected);
        auto m = f.mouseMarker();
        MouseInfo info = infoAt(*f.plottable, modifiers, closest, true, nearPoint);
        // This is a copy, so the drag flag reaches the info only through setMousePos() below.
        MousePos pos = info.mousePos();
        pos.leftDrag = drag;
        info.setMousePos(pos);
        m->setMouseInfo(info);
        QCOMPARE(m->isVisible(), shown);
        QCOMPARE(m->horizontalMarker()->isVisible(), shown);
        QCOMPARE(m->pointMarker()->isVisible(), shown);
    }

    void labelsShowSourceNameAndValue()
    {
        MarkerFixture f;
        QVERIFY(f.settle());
        auto m = f.mouseMarker();
        m->setMouseInfo(infoAt(*f.plottable, 0));
        const QStringList y = m->verticalMarker()->text().split(QLatin1Char('\n'));
        // The size is checked first because reading the second line of a shorter list would be out
        // of range.
        QCOMPARE(y.size(), 2);
        QCOMPARE(y.at(0), f.plottable->verticalSource()->displayName());
        // With no modifier the marker sits on the sample, whose value is 100; the curve would give
        // 80 and the mouse 70. Only the digits are looked for, leaving the rest of the number's
        // format free.
        QVERIFY(y.at(1).contains(QStringLiteral("100")));
        const QStringList x = m->horizontalMarker()->text().split(QLatin1Char('\n'));
        QCOMPARE(x.at(0), f.plottable->horizontalSource()->displayName());
    }

    void hiddenPlottableHidesPointAndValueOfItsMarkers_data()
    {
        QTest::addColumn<bool>("hide");
        QTest::newRow("setting on") << true;
        QTest::newRow("setting off") << false;
    }

    void hiddenPlottableHidesPointAndValueOfItsMarkers()
    {
        QFETCH(bool, hide);
        MarkerFixture f;
        QVERIFY(f.settle());
        QVERIFY(f.surface.setOption(Ids::HidePointMarkersWhenPlotHidden, hide));
        auto m = f.marker(2, 50);
        m->setSelected(true);
        // Makes sure the value label is shown to begin with; otherwise the check after hiding
        // could pass without the plottable having had any effect.
        QVERIFY(m->verticalMarker()->isVisible());
        f.plottable->setVisible(false);
        QCOMPARE(m->pointMarker()->isVisible(), !hide);
        QCOMPARE(m->verticalMarker()->isVisible(), !hide);
        // The horizontal marker stays whichever way the option is set.
        QVERIFY(m->horizontalMarker()->isVisible());
        f.plottable->setVisible(true);
        // Showing the plottable again must bring both parts back without touching the marker. With
        // the option off they were never hidden, so the same checks hold.
        QVERIFY(m->pointMarker()->isVisible());
        QVERIFY(m->verticalMarker()->isVisible());
    }
};

// Supplies main() and runs the slots. The moc file included after it is needed because the
// Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestMouseMarker)
#include "tst_mousemarker.moc"
