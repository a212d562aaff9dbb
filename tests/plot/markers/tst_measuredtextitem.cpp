// The marker labels and statistic texts keep the measure of their text between redraws; what
// they draw, where they are hit and where their anchors lie must stay those of the chart's own
// text item after any change of what the measure depends on.

#include "plot/markers/measuredtextitem.h"

#include <qcustomplot.h>

#include <QImage>
#include <QTest>

#include <functional>

using namespace Zv::Plot;

namespace {

using TextChange = std::function<void(QCPItemText &)>;

// A chart with one text item: the chart's own, or one that keeps its measure.
struct TextChart
{
    explicit TextChart(bool measured)
    {
        chart.resize(320, 200);
        text = measured ? newMeasuredTextItem(&chart) : new QCPItemText(&chart);
        text->position->setType(QCPItemPosition::ptAbsolute);
        text->position->setCoords(150.5, 90.25);
        text->setText(QStringLiteral("M12"));
        text->setPen(QPen(Qt::darkBlue));
        text->setBrush(QBrush(Qt::white));
        text->setPadding(QMargins(4, 2, 4, 2));
        text->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        text->setSelectedFont(QFont(QStringLiteral("Sans"), 14, QFont::Bold));
        text->setClipToAxisRect(false);
    }

    // The picture of the screen after a redraw: the text drawn into the chart's paint buffers.
    QImage screen()
    {
        chart.replot(QCustomPlot::rpImmediateRefresh);
        return chart.grab().toImage();
    }

    QCustomPlot chart;
    QCPItemText *text = nullptr;
};

// Where the item is hit and where its anchors lie, as numbers to compare.
QVector<double> answersOf(const QCPItemText &text)
{
    QVector<double> answers;
    for (int x = 100; x <= 200; x += 7)
        for (int y = 60; y <= 110; y += 5)
            answers << text.selectTest(QPointF(x, y), false);
    for (QCPItemAnchor *anchor : {text.topLeft, text.top, text.topRight, text.right,
                                  text.bottomRight, text.bottom, text.bottomLeft, text.left})
        answers << anchor->pixelPosition().x() << anchor->pixelPosition().y();
    return answers;
}

} // namespace

Q_DECLARE_METATYPE(TextChange)

class TestMeasuredTextItem : public QObject
{
    Q_OBJECT

private slots:
    void drawsAndAnswersAsTheChartsTextAfterAChange_data()
    {
        QTest::addColumn<TextChange>("change");
        QTest::newRow("text") << TextChange(
                [](QCPItemText &t) { t.setText(QStringLiteral("M12345 wider")); });
        QTest::newRow("lines") << TextChange(
                [](QCPItemText &t) { t.setText(QStringLiteral("Tag 7\n12.5 V")); });
        QTest::newRow("font") << TextChange(
                [](QCPItemText &t) { t.setFont(QFont(QStringLiteral("Sans"), 18)); });
        QTest::newRow("bold font") << TextChange([](QCPItemText &t) {
            QFont bold = t.font();
            bold.setBold(true);
            t.setFont(bold);
        });
        QTest::newRow("selected") << TextChange([](QCPItemText &t) {
            t.setSelectable(true);
            t.setSelected(true);
        });
        QTest::newRow("text alignment") << TextChange([](QCPItemText &t) {
            t.setText(QStringLiteral("a\nlonger line"));
            t.setTextAlignment(Qt::AlignRight);
        });
        QTest::newRow("position alignment") << TextChange(
                [](QCPItemText &t) { t.setPositionAlignment(Qt::AlignRight | Qt::AlignVCenter); });
        QTest::newRow("padding") << TextChange(
                [](QCPItemText &t) { t.setPadding(QMargins(9, 1, 3, 6)); });
        QTest::newRow("moved") << TextChange(
                [](QCPItemText &t) { t.position->setCoords(40.75, 150.5); });
        QTest::newRow("rotated") << TextChange([](QCPItemText &t) { t.setRotation(30); });
    }
    void drawsAndAnswersAsTheChartsTextAfterAChange()
    {
        QFETCH(TextChange, change);
        TextChart plain(false);
        TextChart measured(true);
        // Drawn and asked once before the change: the measure is taken.
        QCOMPARE(measured.screen(), plain.screen());
        QCOMPARE(answersOf(*measured.text), answersOf(*plain.text));

        change(*plain.text);
        change(*measured.text);
        const QImage expected = plain.screen();
        QCOMPARE(measured.screen(), expected);
        QCOMPARE(answersOf(*measured.text), answersOf(*plain.text));
        // And again, from the measure kept.
        QCOMPARE(measured.screen(), expected);
    }

    // Items share the measures of their texts: an item showing a text another item has shown
    // draws and answers as the chart's own, in its own font and alignment, also when its text
    // goes back to one it showed before.
    void sharesMeasuresWithoutMixingFontsOrAlignments_data()
    {
        QTest::addColumn<TextChange>("change");
        QTest::newRow("same text") << TextChange([](QCPItemText &) {});
        QTest::newRow("letter spacing") << TextChange([](QCPItemText &t) {
            // Not part of the font's description string.
            QFont spaced = t.font();
            spaced.setLetterSpacing(QFont::AbsoluteSpacing, 3);
            t.setFont(spaced);
        });
        QTest::newRow("bold") << TextChange([](QCPItemText &t) {
            QFont bold = t.font();
            bold.setBold(true);
            t.setFont(bold);
        });
        QTest::newRow("text alignment")
                << TextChange([](QCPItemText &t) { t.setTextAlignment(Qt::AlignRight); });
        QTest::newRow("selected") << TextChange([](QCPItemText &t) {
            t.setSelectable(true);
            t.setSelected(true);
        });
    }
    void sharesMeasuresWithoutMixingFontsOrAlignments()
    {
        QFETCH(TextChange, change);
        const QString texts[]
                = {QStringLiteral("M3\nvalue %1").arg(QChar(0x25BA)), QStringLiteral("M3"),
                   QStringLiteral("M3\nvalue %1").arg(QChar(0x25BA))};
        TextChart plain(false);
        TextChart measured(true);
        QCPItemText *plainOther = new QCPItemText(&plain.chart);
        QCPItemText *measuredOther = newMeasuredTextItem(&measured.chart);
        for (QCPItemText *other : {plainOther, measuredOther}) {
            other->position->setType(QCPItemPosition::ptAbsolute);
            other->position->setCoords(60.25, 150.5);
            other->setPadding(QMargins(4, 2, 4, 2));
            other->setFont(QFont(QStringLiteral("Sans"), 11));
            change(*other);
        }
        for (const QString &text : texts) {
            // The first item measures the text, then the other shows it too.
            for (QCPItemText *item : {plain.text, measured.text, plainOther, measuredOther}) {
                item->setFont(QFont(QStringLiteral("Sans"), 11));
                item->setText(text);
            }
            change(*plainOther);
            change(*measuredOther);
            QCOMPARE(measured.screen(), plain.screen());
            QCOMPARE(answersOf(*measured.text), answersOf(*plain.text));
            QCOMPARE(answersOf(*measuredOther), answersOf(*plainOther));
        }
    }

    // An export draws at another resolution than the screen: the measure of the screen is not
    // used for it, and the screen's is right again afterwards.
    void exportsAsTheChartsText()
    {
        TextChart plain(false);
        TextChart measured(true);
        QCOMPARE(measured.screen(), plain.screen());
        for (const double scale : {2.0, 0.5}) {
            const QImage expected = plain.chart.toPixmap(320, 200, scale).toImage();
            QCOMPARE(measured.chart.toPixmap(320, 200, scale).toImage(), expected);
        }
        QCOMPARE(measured.screen(), plain.screen());
    }
};

QTEST_MAIN(TestMeasuredTextItem)
#include "tst_measuredtextitem.moc"
