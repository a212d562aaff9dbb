// A chart's legend entry, given by makeChartWithLegendEntry, measures its name once and draws as
// QCustomPlot's own entry, also after the name, the font or the icon size changed.

#include "plot/plot/chartlegendentry.h"

#include <QTest>
#include <qcustomplot.h>

using namespace Zv::Plot;

namespace {

// What changes in a legend after its first layout, with its entries measured once already.
enum class LegendChange { None, Renamed, LegendFont, SelectedFont, IconSize };

// A plot with a legend of several entries, its graphs given their entries by
// makeChartWithLegendEntry or by QCustomPlot, drawn once, changed and drawn again.
QImage drawnLegend(bool chartEntries, LegendChange change)
{
    QCustomPlot plot;
    plot.resize(480, 320);
    plot.legend->setVisible(true);
    const QStringList names{QStringLiteral("a"), QStringLiteral("temperature [degC]"),
                            QStringLiteral("Übersicht Σ 1/2"), QString()};
    QList<QCPGraph *> graphs;
    for (const QString &name : names) {
        QCPGraph *graph = nullptr;
        if (chartEntries)
            makeChartWithLegendEntry(plot.xAxis, [&] {
                graph = new QCPGraph(plot.xAxis, plot.yAxis);
                return graph;
            });
        else
            graph = new QCPGraph(plot.xAxis, plot.yAxis);
        graph->setName(name);
        graph->setPen(QPen(QColor::fromHsv(graphs.size() * 80, 255, 200), 2));
        graphs.append(graph);
    }
    plot.toPixmap(480, 320);
    QFont font = plot.legend->font();
    switch (change) {
    case LegendChange::None:
        break;
    case LegendChange::Renamed:
        graphs.at(0)->setName(QStringLiteral("a much longer name than any other"));
        graphs.at(2)->setName(QStringLiteral("Ü"));
        break;
    case LegendChange::LegendFont:
        font.setPointSizeF(font.pointSizeF() * 1.8);
        plot.legend->setFont(font);
        break;
    case LegendChange::SelectedFont:
        font.setPointSizeF(font.pointSizeF() * 1.5);
        font.setBold(true);
        plot.legend->item(1)->setSelectedFont(font);
        plot.legend->item(1)->setSelected(true);
        break;
    case LegendChange::IconSize:
        plot.legend->setIconSize(40, 30);
        break;
    }
    return plot.toPixmap(480, 320).toImage();
}

} // namespace

class TestChartLegendEntry : public QObject
{
    Q_OBJECT

private slots:
    // A chart's legend entry keeps its measure of the name: drawn as QCustomPlot's own entry,
    // also after the name, the font or the icon size changed.
    void drawsTheLegendAsQCustomPlot_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("as made") << int(LegendChange::None);
        QTest::newRow("renamed") << int(LegendChange::Renamed);
        QTest::newRow("legend font") << int(LegendChange::LegendFont);
        QTest::newRow("selected entry's font") << int(LegendChange::SelectedFont);
        QTest::newRow("icon size") << int(LegendChange::IconSize);
    }

    void drawsTheLegendAsQCustomPlot()
    {
        QFETCH(int, change);
        const QImage plain = drawnLegend(false, LegendChange(change));
        if (LegendChange(change) != LegendChange::None)
            QVERIFY(plain != drawnLegend(false, LegendChange::None));
        QVERIFY(drawnLegend(true, LegendChange(change)) == plain);
    }
};

QTEST_MAIN(TestChartLegendEntry)
#include "tst_chartlegendentry.moc"
