// Spans of whole pixels written straight into the image a screen painter draws into: the same
// pixels the painter fills for them, and nothing where the painter's state does not allow it.
// Copies of a mark's picture held with spans and written together: the pixels the painter draws.

#include "plot/plot/denselinepainter.h"
#include "plot/plot/screenpainting.h"
#include "plot/plot/screenspanbatch.h"

#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QPixmap>
#include <QTest>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

using namespace Zv::Plot;

namespace {

// Columns and rows as a dense line leaves them, some reaching past the picture's edges.
const std::vector<QRect> screenSpans{
        {10, 5, 1, 40}, {11, 30, 1, 25}, {12, -8, 1, 20}, {13, 50, 1, 40}, {79, 2, 1, 9},
        {-3, 20, 1, 4}, {40, 0, 1, 1},   {5, 33, 30, 1},  {60, 59, 30, 1}, {-10, 12, 15, 1},
        {22, 18, 3, 3}, {80, 10, 1, 5},  {30, 60, 1, 2},
};

// How a case sets up the painter before the spans are drawn.
using PainterSetup = std::function<void(QPainter &)>;

struct SpanCase
{
    QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    bool onPixmap = false;
    QColor color = QColor(20, 90, 200);
    PainterSetup setup = [](QPainter &) {};
};

QImage background(QImage::Format format)
{
    QImage image(80, 60, format);
    image.fill(QColor(250, 245, 230));
    return image;
}

// The spans drawn by the painter itself, without antialiasing.
QImage filledByThePainter(const SpanCase &spanCase)
{
    QImage image = background(spanCase.format);
    QPainter painter(&image);
    spanCase.setup(painter);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(spanCase.color);
    painter.drawRects(screenSpans.data(), int(screenSpans.size()));
    return image;
}

// The spans given to fillScreenSpans, on an image or a raster pixmap of the format; `filled`
// tells whether it drew them.
QImage filledStraight(const SpanCase &spanCase, bool &filled)
{
    const QImage start = background(spanCase.format);
    if (spanCase.onPixmap) {
        QPixmap pixmap = QPixmap::fromImage(start);
        {
            QPainter painter(&pixmap);
            spanCase.setup(painter);
            filled = fillScreenSpans(painter, screenSpans.data(), int(screenSpans.size()),
                                     spanCase.color);
        }
        return pixmap.toImage().convertToFormat(spanCase.format);
    }
    QImage image = start;
    QPainter painter(&image);
    spanCase.setup(painter);
    filled = fillScreenSpans(painter, screenSpans.data(), int(screenSpans.size()), spanCase.color);
    painter.end();
    return image;
}

// A plus sign of a two-pixel antialiased pen in a translucent colour over a translucent disc:
// pixels of every alpha.
QImage markPicture()
{
    QImage picture(14, 14, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 200, 0, 90));
    painter.drawEllipse(QPointF(7, 7), 5.5, 5.5);
    painter.setPen(QPen(QColor(200, 0, 40, 220), 2));
    painter.drawLine(QPointF(2.3, 7), QPointF(11.7, 7));
    painter.drawLine(QPointF(7, 2.3), QPointF(7, 11.7));
    return picture;
}

// Corners of copies over the whole picture and past its edges, many overlapping.
std::vector<QPoint> markCorners()
{
    std::vector<QPoint> corners;
    for (int i = 0; i < 900; ++i)
        corners.emplace_back((i * 37) % 100 - 15, (i * 53) % 80 - 15);
    return corners;
}

// A dense line of one column per pixel, crossing the picture.
DenseLine lineOfSpans(int phase)
{
    DenseLine line;
    for (int x = -5; x < 90; ++x) {
        const int low = (x * 7 + phase) % 50;
        line.spans.push_back({qint16(x), qint16(low), qint16(low + 4 + (x + 5) % 6)});
    }
    return line;
}

} // namespace

Q_DECLARE_METATYPE(SpanCase)

class TestScreenPainting : public QObject
{
    Q_OBJECT

private slots:
    // Where the painter's state allows it, the spans are written straight into its image,
    // pixel for pixel as the painter fills them: on an image of each 32-bit format and on a
    // raster pixmap (where the build reaches its pixels), moved by whole pixels and inside a clip
    // rectangle. Elsewhere nothing is drawn and the caller paints the spans itself.
    void fillsTheSpansAsThePainter_data()
    {
        QTest::addColumn<SpanCase>("spanCase");
        QTest::addColumn<bool>("straight");
        const auto row = [](const char *name, bool straight, const SpanCase &spanCase) {
            QTest::newRow(name) << spanCase << straight;
        };
        SpanCase spanCase;
        row("premultiplied image", true, spanCase);
        spanCase.format = QImage::Format_RGB32;
        row("image without alpha", true, spanCase);
        spanCase.format = QImage::Format_ARGB32;
        row("image with alpha", true, spanCase);
        spanCase = SpanCase();
        spanCase.onPixmap = true;
        row("raster pixmap", writesPixmapPixels(), spanCase);
        spanCase = SpanCase();
        spanCase.color = QColor::fromHsvF(0.61, 0.77, 0.53);
        row("colour given as hue, saturation, value", true, spanCase);
        spanCase = SpanCase();
        spanCase.setup = [](QPainter &painter) { painter.translate(7, -4); };
        row("moved by whole pixels", true, spanCase);
        spanCase.setup = [](QPainter &painter) { painter.setClipRect(QRect(8, 10, 50, 30)); };
        row("clipped to a rectangle", true, spanCase);
        spanCase.onPixmap = true;
        spanCase.setup = [](QPainter &painter) {
            painter.translate(-5, 3);
            painter.setClipRect(QRect(12, 4, 40, 50));
            painter.setClipRect(QRect(0, 8, 30, 60), Qt::IntersectClip);
        };
        row("moved and clipped twice on a pixmap", writesPixmapPixels(), spanCase);

        spanCase = SpanCase();
        spanCase.setup = [](QPainter &painter) { painter.translate(0.5, 0); };
        row("moved by half a pixel", false, spanCase);
        spanCase.setup = [](QPainter &painter) { painter.scale(2, 2); };
        row("scaled", false, spanCase);
        spanCase.setup = [](QPainter &painter) {
            QPainterPath ellipse;
            ellipse.addEllipse(QRectF(10, 10, 50, 40));
            painter.setClipPath(ellipse);
        };
        row("clipped to an ellipse", false, spanCase);
        spanCase.setup = [](QPainter &painter) {
            painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        };
        row("multiplied", false, spanCase);
        spanCase.setup = [](QPainter &painter) { painter.setOpacity(0.5); };
        row("half opaque", false, spanCase);
        spanCase = SpanCase();
        spanCase.color = QColor(20, 90, 200, 128);
        row("translucent colour", false, spanCase);
        spanCase = SpanCase();
        spanCase.format = QImage::Format_RGB16;
        row("16 bits per pixel", false, spanCase);
    }

    void fillsTheSpansAsThePainter()
    {
        QFETCH(SpanCase, spanCase);
        QFETCH(bool, straight);
        bool filled = false;
        const QImage image = filledStraight(spanCase, filled);
        QCOMPARE(filled, straight);
        if (!straight) {
            QVERIFY(image == background(spanCase.format));
            return;
        }
        const QImage expected = filledByThePainter(spanCase);
        // The painter drew the spans at all.
        QVERIFY(expected != background(spanCase.format));
        QVERIFY(image == expected);
    }

    // Copies of a picture held between two lines' spans, all written together (by bands of
    // pixel columns): each copy blended over the first line and under the second as the painter
    // draws them one after the other, on an image of either format the blending allows, moved
    // by whole pixels and inside a clip rectangle. Elsewhere nothing is held.
    void writesHeldStampsAsThePainterDrawsThem_data()
    {
        QTest::addColumn<SpanCase>("spanCase");
        QTest::addColumn<bool>("held");
        const PainterSetup asIs = [](QPainter &) {};
        const PainterSetup moved = [](QPainter &painter) { painter.translate(-6, 4); };
        const PainterSetup clipped = [](QPainter &painter) { painter.setClipRect(7, 3, 55, 41); };
        const PainterSetup copied = [](QPainter &painter) {
            painter.setCompositionMode(QPainter::CompositionMode_Source);
        };
        const PainterSetup halfOpaque = [](QPainter &painter) { painter.setOpacity(0.5); };
        const auto row = [](const char *name, QImage::Format format, const PainterSetup &setup,
                            bool held) {
            SpanCase spanCase;
            spanCase.format = format;
            spanCase.setup = setup;
            QTest::newRow(name) << spanCase << held;
        };
        row("premultiplied", QImage::Format_ARGB32_Premultiplied, asIs, true);
        row("opaque", QImage::Format_RGB32, asIs, true);
        row("moved", QImage::Format_RGB32, moved, true);
        row("clipped", QImage::Format_ARGB32_Premultiplied, clipped, true);
        row("not premultiplied", QImage::Format_ARGB32, asIs, false);
        row("copied over", QImage::Format_RGB32, copied, false);
        row("half opaque", QImage::Format_RGB32, halfOpaque, false);
    }

    void writesHeldStampsAsThePainterDrawsThem()
    {
        QFETCH(SpanCase, spanCase);
        QFETCH(bool, held);
        const QImage picture = markPicture();
        const std::vector<QPoint> corners = markCorners();
        const DenseLine below = lineOfSpans(0);
        const DenseLine above = lineOfSpans(23);
        const QColor belowColour(20, 90, 200);
        const QColor aboveColour(0, 150, 60);
        // A half transparent background, under which a premultiplied picture shows the blending.
        const QImage::Format format = spanCase.format;
        const auto start = [&] {
            QImage image = background(format);
            if (format == QImage::Format_ARGB32_Premultiplied)
                image.fill(QColor(120, 60, 250, 130));
            return image;
        };

        QImage expected = start();
        {
            QPainter painter(&expected);
            spanCase.setup(painter);
            painter.setPen(Qt::NoPen);
            for (const auto &[line, colour] :
                 {std::pair(&below, belowColour), {&above, aboveColour}}) {
                painter.setBrush(colour);
                for (const DenseLine::Span &span : line->spans)
                    painter.drawRect(
                            QRect(QPoint(span.key, span.low), QPoint(span.key, span.high)));
                if (line == &below)
                    for (const QPoint &corner : corners)
                        painter.drawImage(corner, picture);
            }
        }

        QImage image = start();
        ScreenSpanBatch &batch = ScreenSpanBatch::instance();
        batch.open();
        {
            QPainter painter(&image);
            spanCase.setup(painter);
            // The spans themselves are held wherever the painter's state allows them.
            const bool spansHeld = batch.hold(painter, below, belowColour);
            QCOMPARE(batch.holdStamps(painter, picture, corners.data(), int(corners.size())), held);
            if (held) {
                QVERIFY(spansHeld);
                QVERIFY(batch.hold(painter, above, aboveColour));
                // Nothing is written until the batch is.
                QVERIFY(image == start());
            }
            batch.close();
        }
        if (held)
            QVERIFY(image == expected);
        // The copies drew something at all.
        QVERIFY(expected != start());
    }

    // Many lines over the same pixels, held and written together, leave what the painter leaves
    // drawing their spans one line after the other: lines with gaps and spans of every length
    // (columns covered in several separate stretches), lines whose columns run from right to
    // left, a line of pixel rows and copies of a picture between the runs of lines, enough
    // spans for the writes to be shared by bands; moved by whole pixels and inside a clip.
    void writesManyLinesAsThePainterDrawsThem_data()
    {
        QTest::addColumn<SpanCase>("spanCase");
        QTest::addColumn<int>("seed");
        const auto row = [](const char *name, const PainterSetup &setup, int seed) {
            SpanCase spanCase;
            spanCase.setup = setup;
            QTest::newRow(name) << spanCase << seed;
        };
        row("as is", [](QPainter &) {}, 1);
        row("moved", [](QPainter &painter) { painter.translate(-6, 4); }, 2);
        row("clipped", [](QPainter &painter) { painter.setClipRect(7, 3, 55, 41); }, 3);
        row("as is, another seed", [](QPainter &) {}, 4);
    }

    void writesManyLinesAsThePainterDrawsThem()
    {
        QFETCH(SpanCase, spanCase);
        QFETCH(int, seed);
        std::mt19937 random{quint32(seed)};
        const auto between = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        struct Drawn
        {
            DenseLine line;
            QColor colour;
        };
        // Short spans in half of the columns: each run of lines leaves pixels of its lower
        // lines and of the runs before it to be seen.
        std::vector<Drawn> lines(240);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            Drawn &drawn = lines[i];
            drawn.colour = QColor::fromHsv(int(i * 37 % 360), 200, between(60, 255));
            drawn.line.verticalKey = i == 90;
            for (int key = -5; key < 90; ++key) {
                if (between(0, 1) == 0)
                    continue;
                const int low = between(-10, 65);
                const int length = between(0, 19) < 17 ? between(0, 2) : between(3, 20);
                drawn.line.spans.push_back({qint16(key), qint16(low), qint16(low + length)});
            }
            if (i % 5 == 3)
                std::reverse(drawn.line.spans.begin(), drawn.line.spans.end());
        }
        const QImage picture = markPicture();
        // A few copies, which leave most of what lies below them to be seen.
        std::vector<QPoint> corners = markCorners();
        corners.resize(24);
        const std::size_t stampedAfter = 150;

        QImage expected = background(spanCase.format);
        {
            QPainter painter(&expected);
            spanCase.setup(painter);
            painter.setPen(Qt::NoPen);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                painter.setBrush(lines[i].colour);
                for (const DenseLine::Span &span : lines[i].line.spans)
                    painter.drawRect(lines[i].line.verticalKey
                                             ? QRect(QPoint(span.low, span.key),
                                                     QPoint(span.high, span.key))
                                             : QRect(QPoint(span.key, span.low),
                                                     QPoint(span.key, span.high)));
                if (i == stampedAfter)
                    for (const QPoint &corner : corners)
                        painter.drawImage(corner, picture);
            }
        }

        QImage image = background(spanCase.format);
        ScreenSpanBatch &batch = ScreenSpanBatch::instance();
        batch.open();
        {
            QPainter painter(&image);
            spanCase.setup(painter);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                QVERIFY(batch.hold(painter, lines[i].line, lines[i].colour));
                if (i == stampedAfter)
                    QVERIFY(batch.holdStamps(painter, picture, corners.data(),
                                             int(corners.size())));
            }
            QVERIFY(batch.heldSpans() > 8192);
            batch.close();
        }
        QVERIFY(image == expected);
    }

    // A picture records the painter's commands and has no pixels to write.
    void leavesOtherDevicesToThePainter()
    {
        QPicture picture;
        QPainter painter(&picture);
        QVERIFY(!fillScreenSpans(painter, screenSpans.data(), int(screenSpans.size()), Qt::red));
    }
};

QTEST_MAIN(TestScreenPainting)
#include "tst_screenpainting.moc"
