// The marker labels and statistic texts keep the measure of their text between redraws; what
// they draw, where they are hit and where their anchors lie must stay those of the chart's own
// text item after any change of what the measure depends on. A text with no place on the screen
// is neither hit nor drawn.

#include "plot/markers/measuredtextitem.h"

#include <qcustomplot.h>

#include <QImage>
#include <QTest>

#include <functional>
#include <limits>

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

// A chart of several labels that look alike: a white box with a border around one text, each at
// its own place, all at the same place within a pixel (the marker labels of plots that share
// their samples' times).
struct LabelsChart
{
    LabelsChart(bool measured, QPointF fraction, const TextChange &look)
    {
        chart.resize(320, 200);
        chart.axisRect()->setAutoMargins(QCP::msNone);
        chart.axisRect()->setMargins(QMargins(30, 20, 30, 20));
        for (int i = 0; i < 6; ++i) {
            QCPItemText *label = measured ? newMeasuredTextItem(&chart) : new QCPItemText(&chart);
            label->position->setType(QCPItemPosition::ptAbsolute);
            // Each overlaps the one before (the labels of many plots lie on one another); the
            // last one straddles the axis rect's left edge.
            const QPointF at = i == 5 ? QPointF(28, 100) : QPointF(40 + 12 * i, 30 + 7 * i);
            label->position->setCoords(at + fraction);
            label->setText(QStringLiteral("M1"));
            label->setPen(QPen(Qt::darkBlue, 0));
            label->setBrush(QBrush(Qt::white));
            label->setPadding(QMargins(4, 2, 4, 2));
            label->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            label->setClipToAxisRect(i == 5);
            label->setAntialiased(false);
            look(*label);
            labels.push_back(label);
        }
    }

    QImage screen()
    {
        chart.replot(QCustomPlot::rpImmediateRefresh);
        return chart.grab().toImage();
    }

    QCustomPlot chart;
    QVector<QCPItemText *> labels;
};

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

    // Labels of one look are drawn from one picture of it: the same pixels as the chart's text
    // items at every place within a pixel, in the looks a marker's label takes, and when the
    // text changes and changes back (a marker's arrow as its value leaves the range and comes
    // back).
    void labelsOfOneLookDrawAsTheChartsText_data()
    {
        QTest::addColumn<QPointF>("fraction");
        QTest::addColumn<TextChange>("look");
        const TextChange plainLook = [](QCPItemText &) {};
        const struct
        {
            const char *name;
            QPointF fraction;
        } places[] = {{"whole pixels", {0, 0}},
                      {"a quarter", {0.25, 0.75}},
                      {"halves", {0.5, 0.5}},
                      {"just below a half", {0.4999, 0.49}},
                      {"just above a half", {0.5001, 0.51}},
                      {"three quarters", {0.75, 0.25}}};
        for (const auto &place : places)
            QTest::newRow(place.name) << place.fraction << plainLook;
        QTest::newRow("focused border")
                << QPointF(0.3, 0.6)
                << TextChange([](QCPItemText &t) { t.setPen(QPen(Qt::darkBlue, 2)); });
        QTest::newRow("dotted copy")
                << QPointF(0.6, 0.3)
                << TextChange([](QCPItemText &t) { t.setPen(QPen(Qt::darkBlue, 0, Qt::DotLine)); });
        QTest::newRow("selected") << QPointF(0.5, 0.25) << TextChange([](QCPItemText &t) {
            t.setSelectedFont(QFont(QStringLiteral("Sans"), 10, QFont::Bold));
            t.setSelectedColor(Qt::red);
            t.setSelectedPen(QPen(Qt::red, 0));
            t.setSelectable(true);
            t.setSelected(true);
        });
        QTest::newRow("two lines, right") << QPointF(0.7, 0.7) << TextChange([](QCPItemText &t) {
            t.setText(QStringLiteral("Tag 7\n12.5 V"));
            t.setTextAlignment(Qt::AlignRight);
            t.setPositionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        });
        QTest::newRow("text out of its box") << QPointF(0.2, 0.2) << TextChange([](QCPItemText &t) {
            t.setText(QStringLiteral("fjf"));
            t.setFont(QFont(QStringLiteral("Serif"), 22, QFont::Normal, true));
            t.setPadding(QMargins());
        });
        QTest::newRow("translucent box") << QPointF(0.5, 0.5) << TextChange([](QCPItemText &t) {
            t.setBrush(QBrush(QColor(255, 255, 255, 128)));
        });
        QTest::newRow("antialiased") << QPointF(0.5, 0.5) << TextChange([](QCPItemText &t) {
            t.setAntialiased(true);
            t.setPen(QPen(Qt::darkBlue, 1.5));
        });
    }
    void labelsOfOneLookDrawAsTheChartsText()
    {
        QFETCH(QPointF, fraction);
        QFETCH(TextChange, look);
        LabelsChart plain(false, fraction, look);
        LabelsChart measured(true, fraction, look);
        const QString shown = plain.labels.first()->text();
        const QString texts[] = {shown, shown + QChar(0x25BA), shown};
        for (const QString &text : texts) {
            for (LabelsChart *chart : {&plain, &measured})
                for (QCPItemText *label : chart->labels)
                    label->setText(text);
            const QImage expected = plain.screen();
            // Drawn again: the looks seen before come from their pictures now.
            for (int round = 0; round < 2; ++round)
                QCOMPARE(measured.screen(), expected);
        }
    }

    // A label whose place is not a number (a marker on a value that is not one) or lies
    // beyond any whole pixel (a view zoomed far in): never hit, nothing drawn.
    void textWithoutAPlaceIsNeitherHitNorDrawn_data()
    {
        QTest::addColumn<QPointF>("at");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("x not a number") << QPointF(nan, 90);
        QTest::newRow("y not a number") << QPointF(150, nan);
        QTest::newRow("y at infinity") << QPointF(150, -inf);
        QTest::newRow("x far beyond whole pixels") << QPointF(4e12, 90);
        QTest::newRow("y far beyond whole pixels") << QPointF(150, -3e9);
    }
    void textWithoutAPlaceIsNeitherHitNorDrawn()
    {
        QFETCH(QPointF, at);
        TextChart hidden(true);
        hidden.text->setVisible(false);
        TextChart measured(true);
        measured.text->setSelectable(true);
        measured.text->position->setCoords(at);
        for (int x = 0; x <= 320; x += 40)
            for (int y = 0; y <= 200; y += 40)
                QCOMPARE(measured.text->selectTest(QPointF(x, y), false), -1.0);
        QCOMPARE(measured.screen(), hidden.screen());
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
