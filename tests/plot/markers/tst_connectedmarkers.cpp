// Notes and delta markers on plottable markers: when they hide with their plottables, the
// connection radius option, the selection they show, the ends and corners of a delta marker,
// its texts and which of its parts a type shows, and the note's label, text and dialog.

#include "connectedfixture.h"

#include "plot/axes/axissource.h"
#include "plot/plot/fpsplot.h"

#include <QSignalSpy>
#include <qcustomplot.h>

using namespace Zv::Plot;
namespace Ids = Zv::Plot::Types::NodeIds;
using DeltaType = Zv::Plot::Types::DeltaMarkerType;

// The delta type is used as a column of a test data table, and addColumn and QFETCH need it
// declared as a meta-type.
Q_DECLARE_METATYPE(Zv::Plot::Types::DeltaMarkerType)

namespace {

// The Greek capital delta that the label texts begin with; the expected strings insert it as %1.
const QChar delta(0x0394);

// Takes the expected text from the axis source itself, so the tests do not repeat its time format.
// The duration option matters because a Δx is a length of time and not a moment on the axis.
QString durationText(const AxisSource &source, double value)
{
    AxisValueTextOptions options;
    options.asDuration = true;
    return source.valueText(value, options);
}

// Half the sum of two opposite corners: (10, 20) and (30, 40) give (20, 30). Rounded to whole
// pixels because a mouse position holds integers.
QPoint centre(QCPItemText *text)
{
    return ((text->topLeft->pixelPosition() + text->bottomRight->pixelPosition()) / 2).toPoint();
}

// The flags are independent of the buttons, so a test can describe a click or a double click with
// no button held, as it looks after the release.
MousePos mouse(QPoint p, int buttons, bool press = false, bool drag = false,
               bool click = false, bool doubleClick = false)
{
    MousePos pos;
    pos.x = p.x();
    pos.y = p.y();
    pos.valid = true;
    pos.buttons = buttons;
    pos.leftPressed = press;
    pos.leftDrag = drag;
    pos.leftClicked = click;
    pos.doubleClicked = doubleClick;
    return pos;
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which then runs once per
// row. Each run builds a new ConnectedFixture, so options set in one row do not leak into the
// next.
class TestConnectedMarkers : public QObject
{
    Q_OBJECT

private slots:
    void hiddenRule_data()
    {
        QTest::addColumn<bool>("anyOption");
        QTest::addColumn<bool>("allOption");
        QTest::addColumn<bool>("firstHidden");
        QTest::addColumn<bool>("secondHidden");
        QTest::addColumn<bool>("deltaShown");
        QTest::addColumn<bool>("noteShown");
        // The note hangs on the first plottable's marker, the delta marker on both.
        QTest::newRow("none hidden, both options") << true << true << false << false << true << true;
        QTest::newRow("one hidden, no option") << false << false << true << false << true << true;
        // The first plottable is the hidden one. It carries the note and one end of the delta
        // marker, so both disappear.
        QTest::newRow("one hidden, any") << true << false << true << false << false << false;
        // Here the second plottable is hidden. The delta marker still has one visible plottable,
        // and the note does not depend on the hidden one.
        QTest::newRow("one hidden, all") << false << true << false << true << true << true;
        QTest::newRow("both hidden, no option") << false << false << true << true << true << true;
        // A note has a single plottable, so for it the two options come to the same thing.
        QTest::newRow("both hidden, all") << false << true << true << true << false << false;
        QTest::newRow("both hidden, any") << true << false << true << true << false << false;
    }

    void hiddenRule()
    {
        QFETCH(bool, anyOption);
        QFETCH(bool, allOption);
        QFETCH(bool, firstHidden);
        QFETCH(bool, secondHidden);
        QFETCH(bool, deltaShown);
        QFETCH(bool, noteShown);
        ConnectedFixture f;
        QVERIFY(f.settle());
        auto other = f.graph(1);
        // Both options are switched off first, so the markers start out visible whatever the
        // defaults are.
        QVERIFY(f.surface.setOption(Ids::HideMarkerItemWhenAnyPlotHidden, false));
        QVERIFY(f.surface.setOption(Ids::HideMarkerItemWhenAllPlotsHidden, false));
        auto a = f.marker(1, 0);
        // Made by hand because it belongs on the second graph. It may have the same number 0 as a,
        // since the two sit on different plottables.
        auto b = std::make_unique<PlottableMarker>(f.settings(), f.surface.layers, 0, *other);
        b->reapplyChildStates();
        b->setPos(Types::PointF(3, 0, true));
        auto note = f.note(*a);
        auto d = f.delta(*a, *b);
        QVERIFY(f.manager.addConnectedMarker(note).first);
        QVERIFY(f.manager.addConnectedMarker(d).first);
        QVERIFY(note->isVisible() && d->isVisible());

        // The options change while the plottables are hidden: the markers follow at once.
        f.plottable->setVisible(!firstHidden);
        // Hiding comes before the options are set, so the options alone have to bring about the
        // change in visibility.
        other->setVisible(!secondHidden);
        QVERIFY(f.surface.setOption(Ids::HideMarkerItemWhenAnyPlotHidden, anyOption));
        QVERIFY(f.surface.setOption(Ids::HideMarkerItemWhenAllPlotsHidden, allOption));
        QCOMPARE(d->isVisible(), deltaShown);
        QCOMPARE(note->isVisible(), noteShown);
        // The circle and the text box are separate plot items, so their visibility is checked
        // apart from that of the note.
        QCOMPARE(note->connectionPoint()->visible(), noteShown);
        QCOMPARE(note->textBox()->visible(), noteShown);

        // Options off again: shown again without any other action.
        QVERIFY(f.surface.setOption(Ids::HideMarkerItemWhenAnyPlotHidden, false));
        QVERIFY(f.surface.setOption(Ids::HideMarkerItemWhenAllPlotsHidden, false));
        QVERIFY(note->isVisible() && d->isVisible());
    }

    // The third column counts change signals: a value that is ignored must leave the radius at 8
    // and also stay silent.
    void radiusOptionNeedsAPositiveNumber_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("radius");
        QTest::addColumn<int>("emissions");
        QTest::newRow("12") << 12 << 12 << 1;
        QTest::newRow("0 is ignored") << 0 << 8 << 0;
        QTest::newRow("negative is ignored") << -3 << 8 << 0;
    }

    void radiusOptionNeedsAPositiveNumber()
    {
        QFETCH(int, value);
        QFETCH(int, radius);
        QFETCH(int, emissions);
        ConnectedFixture f;
        QVERIFY(f.settle());
        // Sets a known start value before the note exists, so the spy created later does not count
        // this change.
        f.surface.setOption(Ids::ConnectedMarkerRadius, 8);
        auto a = f.marker(2, 100);
        auto note = f.note(*a);
        QVERIFY(f.manager.addConnectedMarker(note).first);
        QSignalSpy changed(note.get(), &ConnectedMarker::connectionPointRadiusChanged);
        f.surface.setOption(Ids::ConnectedMarkerRadius, value);
        QCOMPARE(note->connectionPointRadius(), radius);
        QCOMPARE(changed.count(), emissions);
        // The distance between opposite corners of the circle's box is its diameter both ways:
        // radius 12 gives 24 by 24, and an ignored value leaves 16 by 16.
        const QPointF corner = note->connectionPoint()->bottomRight->pixelPosition()
                - note->connectionPoint()->topLeft->pixelPosition();
        QCOMPARE(corner, QPointF(2 * radius, 2 * radius));
    }

    void selectionShownThroughThePlottableMarker()
    {
        ConnectedFixture f;
        QVERIFY(f.settle());
        // Without a project the selection is not written back as the markers' own.
        ConnectedMarkerManager manager{DataViewNodeRef()};
        auto a = f.marker(2, 100);
        auto b = f.marker(4, 100, 1);
        auto note = f.note(*a);
        auto d = f.delta(*a, *b);
        QVERIFY(manager.addConnectedMarker(note).first);
        QVERIFY(manager.addConnectedMarker(d).first);
        a->setSelected(true);
        QVERIFY(note->isSelected() && d->isSelected());
        // The note looks selected because its plottable marker is, but it has no selection of its
        // own; that difference decides what happens when a is deselected.
        QVERIFY(!note->isSelfSelected());
        // Being selected through the plottable marker is enough to lift the note to the layer for
        // selected markers.
        QCOMPARE(note->layer(), f.surface.layers.markersSelected());
        a->setSelected(false);
        QVERIFY(!note->isSelected() && !d->isSelected());
        // Now the note is selected in its own right, so switching a on and off again must leave it
        // selected.
        note->setSelected(true);
        a->setSelected(true);
        a->setSelected(false);
        QVERIFY(note->isSelected());
    }

    void deltaEndsAreOrderedOnTheScreen_data()
    {
        QTest::addColumn<QPointF>("p");
        QTest::addColumn<QPointF>("q");
        QTest::addColumn<QPointF>("first");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("above");
        QTest::newRow("second right and above") << QPointF(1, 0) << QPointF(3, 100) << QPointF(1, 0) << true << true;
        QTest::newRow("second right and below") << QPointF(1, 100) << QPointF(3, 0) << QPointF(1, 100) << true << false;
        // The points are swapped: (1, 100) becomes the first end because it lies further left, and
        // (3, 0) is then to the right of it and below.
        QTest::newRow("given right to left") << QPointF(3, 0) << QPointF(1, 100) << QPointF(1, 100) << true << false;
        // With equal x the height decides, so (2, 0) comes first although it was given second.
        // Equal x counts as being to the right.
        QTest::newRow("same x: lower first") << QPointF(2, 100) << QPointF(2, 0) << QPointF(2, 0) << true << true;
    }

    void deltaEndsAreOrderedOnTheScreen()
    {
        QFETCH(QPointF, p);
        QFETCH(QPointF, q);
        QFETCH(QPointF, first);
        QFETCH(bool, right);
        QFETCH(bool, above);
        ConnectedFixture f;
        QVERIFY(f.settle());
        auto a = f.marker(p.x(), p.y());
        auto b = f.marker(q.x(), q.y(), 1);
        auto d = f.delta(*a, *b);
        QVERIFY(f.manager.addConnectedMarker(d).first);
        QCOMPARE(QPointF(d->firstMarker()->position().x, d->firstMarker()->position().y), first);
        QCOMPARE(d->secondRightOfFirst(), right);
        QCOMPARE(d->secondAboveFirst(), above);
        // The ids stay as given.
        QCOMPARE(d->firstMarkerId().markerId, 0u);
        // Corner names are screen places, whichever end lies higher.
        QVERIFY(d->upperLeft()->pixelPosition().y() <= d->lowerLeft()->pixelPosition().y());
        // Pixel y grows downwards, so the upper corner has the smaller y. The comparisons allow
        // equality because corners coincide when the ends share an x value.
        QVERIFY(d->upperRight()->pixelPosition().y() <= d->lowerRight()->pixelPosition().y());
        QVERIFY(d->upperLeft()->pixelPosition().x() <= d->upperRight()->pixelPosition().x());
        QVERIFY(d->upperEdgeMiddle()->pixelPosition().y()
                <= d->lowerEdgeMiddle()->pixelPosition().y());
        // The Δy arrow ends at the second end, the Δx arrow starts at the first.
        QCOMPARE(d->dyArrow()->end->pixelPosition(),
                 d->secondMarker()->connectionAnchor()->pixelPosition());
        QCOMPARE(d->dxArrow()->start->pixelPosition(),
                 d->firstMarker()->connectionAnchor()->pixelPosition());
    }

    void deltaTexts()
    {
        ConnectedFixture f;
        QVERIFY(f.settle());
        auto a = f.marker(1, 0);
        auto b = f.marker(2, 100, 1);
        auto d = f.delta(*a, *b);
        QVERIFY(f.manager.addConnectedMarker(d).first);
        // The expected Δx texts are built with the source of the same axis the marker measures on.
        const AxisSource &time = *f.plottable->horizontalSource();
        // The ends lie at 1 s and 2 s, so Δx is 1.0 in axis units. The rate below counts the same
        // distance as 1000 ms: 100 / 1000 = 0.1.
        QCOMPARE(d->dxText()->text(),
                 QStringLiteral("%1x %2\u25BA").arg(delta).arg(durationText(time, 1.0)));
        QCOMPARE(d->dyText()->text(), QStringLiteral("%1y 100\u25B2").arg(delta));
        // 1000 ms apart: per millisecond.
        QCOMPARE(d->rateText()->text(), QStringLiteral("%1y/%1x 0.1/ms").arg(delta));

        // Same x: the rate cannot be computed.
        b->setPos(Types::PointF(1, 100, true));
        // Moving b above a makes Δx zero. The rate would divide by it and shows an error word,
        // while Δx itself remains a proper duration of zero.
        QCOMPARE(d->rateText()->text(), QStringLiteral("%1y/%1x range_error").arg(delta));
        QCOMPARE(d->dxText()->text(),
                 QStringLiteral("%1x %2\u25BA").arg(delta).arg(durationText(time, 0.0)));

        // Falling Δy.
        b->setPos(Types::PointF(3, -50, true));
        // The first end is still at 0, so Δy is -50 - 0 = -50, and the arrow sign turns to point
        // down.
        QCOMPARE(d->dyText()->text(), QStringLiteral("%1y -50\u25BC").arg(delta));

        // An end without a valid position: everything invalid.
        b->setPos(Types::PointF(3, 0, false));
        // With no difference to take a direction from, the signs stay at right and up.
        QCOMPARE(d->dxText()->text(), QStringLiteral("%1x invalid\u25BA").arg(delta));
        QCOMPARE(d->dyText()->text(), QStringLiteral("%1y invalid\u25B2").arg(delta));
        QCOMPARE(d->rateText()->text(), QStringLiteral("%1y/%1x invalid").arg(delta));
    }

    void deltaBetweenTimeAndDataAxesIsIncompatible()
    {
        ConnectedFixture f;
        QVERIFY(f.settle());
        // The curve draws a tag against a tag, so its horizontal position is a data value and
        // cannot be subtracted from a time.
        auto curve = f.curve();
        // Keeps the marker at x = 5 inside the visible part of the curve's own horizontal axis.
        f.horizontalData->setVisibleRange(Range(0, 10));
        auto a = f.marker(1, 0);
        auto b = std::make_unique<PlottableMarker>(f.settings(), f.surface.layers, 0, *curve);
        b->reapplyChildStates();
        b->setPos(Types::PointF(5, 100, true));
        auto d = f.delta(*a, *b);
        QVERIFY(f.manager.addConnectedMarker(d).first);
        QCOMPARE(d->dxText()->text(), QStringLiteral("%1x incompatible\u25BA").arg(delta));
        QCOMPARE(d->rateText()->text(), QStringLiteral("%1y/%1x incompatible").arg(delta));
        // Vertically both ends are data values, so Δy is still worked out: 100 - 0 = 100.
        QCOMPARE(d->dyText()->text(), QStringLiteral("%1y 100\u25B2").arg(delta));
    }

    void typeChoosesTheParts_data()
    {
        QTest::addColumn<DeltaType>("type");
        QTest::addColumn<QPointF>("second");
        QTest::addColumn<bool>("dy");
        QTest::addColumn<bool>("dx");
        QTest::addColumn<bool>("rate");
        QTest::addColumn<bool>("diagonal");
        const QPointF apart(3, 100);
        // The same height as the first end at (1, 0), so the direct line between the ends is
        // horizontal.
        const QPointF level(3, 0);
        QTest::newRow("full") << DeltaType::Full << apart << true << true << true << true;
        QTest::newRow("dy only") << DeltaType::DyOnly << apart << true << false << false << true;
        QTest::newRow("dx only") << DeltaType::DxOnly << apart << false << true << false << true;
        QTest::newRow("rate only") << DeltaType::DyDxOnly << apart << false << false << true << true;
        // Between level ends the diagonal would run along the Δx arrow, so the full type leaves it
        // out.
        QTest::newRow("full, level") << DeltaType::Full << level << true << true << true << false;
        // This type has no Δx arrow, so the diagonal stays as the one line that joins the ends.
        QTest::newRow("rate only, level") << DeltaType::DyDxOnly << level << false << false << true << true;
    }

    void typeChoosesTheParts()
    {
        QFETCH(DeltaType, type);
        QFETCH(QPointF, second);
        QFETCH(bool, dy);
        QFETCH(bool, dx);
        QFETCH(bool, rate);
        QFETCH(bool, diagonal);
        ConnectedFixture f;
        QVERIFY(f.settle());
        auto a = f.marker(1, 0);
        auto b = f.marker(second.x(), second.y(), 1);
        // The type is given at creation, before the marker is added, so its parts have to be right
        // from the start without a later change of type.
        auto d = f.delta(*a, *b, type);
        QVERIFY(f.manager.addConnectedMarker(d).first);
        QCOMPARE(d->dyArrow()->visible(), dy);
        QCOMPARE(d->dyText()->visible(), dy);
        QCOMPARE(d->dxArrow()->visible(), dx);
        QCOMPARE(d->dxText()->visible(), dx);
        QCOMPARE(d->rateText()->visible(), rate);
        QCOMPARE(d->diagonal()->visible(), diagonal);
        // The translucent area shows only while the marker itself is highlighted.
        QCOMPARE(d->deltaArea()->brush().style(), Qt::NoBrush);
    }

    void clickSelectedDeltaIsBoldAndBlue()
    {
        ConnectedFixture f;
        QVERIFY(f.settle());
        auto a = f.marker(1, 0);
        auto b = f.marker(3, 100, 1);
        auto d = f.delta(*a, *b);
        QVERIFY(f.manager.addConnectedMarker(d).first);
        // The rate text belongs to the delta marker alone, so a hit there cannot come from one of
        // the plottable markers.
        const QPoint p = centre(d->rateText());
        f.manager.setMousePos(mouse(p, 0));
        ConnectedMarkerManager::MarkerSet under;
        // Preset to true so that the check below proves the call has written false.
        bool dragging = true;
        f.manager.currentMouseMarker(under, dragging);
        QCOMPARE(under.size(), std::size_t(1));
        QVERIFY(!dragging);
        // The click goes straight to the delta marker, so this checks its own reaction and not how
        // the manager passes mouse input on.
        d->processMouse(mouse(p, 0, false, false, true), true);
        QVERIFY(d->isSelfSelected());
        for (QCPItemText *text : {d->dxText(), d->dyText(), d->rateText()}) {
            QVERIFY(text->font().bold());
            QCOMPARE(text->color(), d->selectedColor());
        }
        QCOMPARE(d->selectedColor(), QColor(Qt::blue));
        QCOMPARE(d->deltaArea()->brush().style(), Qt::SolidPattern);
        // 31 of 255 is about 12 percent opacity, so the curves under the area can still be seen.
        QCOMPARE(d->deltaArea()->brush().color().alpha(), 31);
    }

    void noteDefaultsAndSignals()
    {
        ConnectedFixture f;
        QVERIFY(f.settle());
        auto a = f.marker(2, 100);
        auto note = f.note(*a);
        QCOMPARE(note->text(), QStringLiteral("New Note"));
        QVERIFY(f.manager.addConnectedMarker(note).first);
        // The offset is in pixels from the plottable marker with y growing downwards, so -50 means
        // above it.
        QCOMPARE(note->lineStartPos(), QPointF(50, -50));
        // The label centre sits 50 px right of and above the plottable marker.
        const QPointF anchor = a->connectionAnchor()->pixelPosition();
        QCOMPARE(note->textBox()->position->pixelPosition() - anchor, QPointF(50, -50));

        int texts = 0;
        int moves = 0;
        connect(note.get(), &NoteMarker::textChanged, this, [&texts] { ++texts; });
        connect(note.get(), &SingleLineConnectedMarker::lineStartPosChanged, this,
                [&moves] { ++moves; });
        note->setText(QStringLiteral("New Note"));
        // Differs from the current offset by about 1e-13, which is rounding noise. It has to count
        // as no change, or such noise would set off signals and project writes.
        note->setLineStartPos(QPointF(50, -50.0000000000001));
        QCOMPARE(texts, 0);
        QCOMPARE(moves, 0);
        note->setText(QStringLiteral("Peak"));
        note->setLineStartPos(QPointF(-20, 30));
        QCOMPARE(texts, 1);
        QCOMPARE(moves, 1);
        // An offset of (-20, 30) puts the label to the left of the plottable marker and below it.
        QCOMPARE(note->textBox()->position->pixelPosition() - anchor, QPointF(-20, 30));
    }

    void onlyTheTextBoxDragsTheLabel_data()
    {
        QTest::addColumn<bool>("onBox");
        QTest::newRow("text box") << true;
        QTest::newRow("circle") << false;
    }

    void onlyTheTextBoxDragsTheLabel()
    {
        QFETCH(bool, onBox);
        ConnectedFixture f;
        QVERIFY(f.settle());
        auto a = f.marker(2, 100);
        auto note = f.note(*a);
        QVERIFY(f.manager.addConnectedMarker(note).first);
        const QPoint anchor = a->connectionAnchor()->pixelPosition().toPoint();
        // The second start point lies 8 px beside the anchor, on the connection circle and away
        // from the label.
        const QPoint start = onBox ? centre(note->textBox()) : anchor + QPoint(8, 0);
        // From the default offset (50, -50), a drag that is followed moves the label to about (80,
        // -10).
        const QPoint target = start + QPoint(30, 40);
        note->processMouse(mouse(start, Qt::LeftButton, true), true);
        // A short first step, then the long one, so the drag arrives in several moves as it would
        // from a real mouse.
        note->processMouse(mouse(start + QPoint(3, 3), Qt::LeftButton, false, true), true);
        note->processMouse(mouse(target, Qt::LeftButton, false, true), true);
        // No button is held any more, which ends the drag; the label has to stay where the last
        // move put it.
        note->processMouse(mouse(target, 0), false);
        // The offset moves in whole pixels: the label centre lands within a pixel of the mouse.
        if (onBox)
            QVERIFY((note->textBox()->position->pixelPosition().toPoint() - target)
                            .manhattanLength()
                    <= 2);
        else
            QCOMPARE(note->lineStartPos(), QPointF(50, -50));
    }

    void doubleClickEditsTheText_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("text");
        QTest::newRow("accepted") << true << "Valve open" << "Valve open";
        QTest::newRow("cancelled") << false << "" << "Old";
        // An accepted but empty text is treated like a cancel: the note keeps the text it had.
        QTest::newRow("accepted empty") << true << "" << "Old";
    }

    void doubleClickEditsTheText()
    {
        QFETCH(bool, accept);
        QFETCH(QString, entered);
        QFETCH(QString, text);
        ConnectedFixture f;
        QVERIFY(f.settle());
        auto a = f.marker(2, 100);
        auto note = f.note(*a);
        note->setText(QStringLiteral("Old"));
        QVERIFY(f.manager.addConnectedMarker(note).first);
        QString shown;
        // The static hook takes the place of the dialog, so the test runs without a user. Its
        // string works both ways: it brings in the current text and takes back the entered one,
        // while the return value says whether to accept.
        NoteMarker::setTextEditor([&](QString &t, QWidget *) {
            shown = t;
            t = entered;
            return accept;
        });
        note->processMouse(mouse(centre(note->textBox()), 0, false, false, false, true), true);
        // The lambda refers to locals of this function, so the static hook must be cleared before
        // they go. This is done ahead of the checks because a failing QCOMPARE returns at once.
        NoteMarker::setTextEditor({});
        QCOMPARE(shown, QStringLiteral("Old"));
        QCOMPARE(note->text(), text);
        // The double click also selected the note, as a click does.
        QVERIFY(note->isSelfSelected());
    }

    void defaultNoteText()
    {
        ConnectedFixture f;
        QVERIFY(f.settle());
        // Without a marker there are no sources to name, so the result is empty.
        QCOMPARE(Zv::Plot::defaultNoteText(nullptr), QString());
        // Tag against time: the tag alone, no leading line break.
        auto a = f.marker(2, 100);
        const QString tag = f.plottable->verticalSource()->displayName();
        // Without this check, the comparison below would also pass if both the tag name and the
        // note text were empty.
        QVERIFY(!tag.isEmpty());
        QCOMPARE(Zv::Plot::defaultNoteText(a.get()), tag);
        // Tag against tag: both, horizontal first.
        auto curve = f.curve();
        // This marker gets neither a position nor its child states, because the default text
        // depends on the axis sources of its plottable.
        PlottableMarker onCurve(f.settings(), f.surface.layers, 0, *curve);
        QCOMPARE(Zv::Plot::defaultNoteText(&onCurve),
                 curve->horizontalSource()->displayName() + QLatin1Char('\n') + tag);
    }
};

// As a class with Q_OBJECT in a .cpp file, the test needs its moc output included behind it.
QTEST_MAIN(TestConnectedMarkers)
#include "tst_connectedmarkers.moc"
