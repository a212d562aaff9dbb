// A chart's legend entry, given by makeChartWithLegendEntry, measures its name once and draws as
// QCustomPlot's own entry, also after the name, the font or the icon size changed; in the
// surface's legend it takes the cell QCustomPlot would give it.

#include "plot/plot/chartlegendentry.h"
#include "plot/plot/surfacelegend.h"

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

// What happens to a legend between new entries.
enum class LegendStep { Add, RemoveEntry, RemovePlottable, Wrap, ColumnsFirst, FarCell, InsertRow };

// Where each entry of the legend is: its plottable's name by cell, "." for a free cell, "*" for
// another element.
QStringList legendCells(QCPLegend &legend)
{
    QStringList cells;
    for (int row = 0; row < legend.rowCount(); ++row) {
        QStringList line;
        for (int column = 0; column < legend.columnCount(); ++column) {
            auto *entry = qobject_cast<QCPPlottableLegendItem *>(legend.element(row, column));
            line << (entry ? entry->plottable()->name()
                           : (legend.element(row, column) ? QStringLiteral("*")
                                                          : QStringLiteral(".")));
        }
        cells << line.join(QLatin1Char(' '));
    }
    return cells;
}

// The legend's cells after each step: with surfaceLegend, in the surface's legend, else in
// QCustomPlot's own; new charts given their entries by makeChartWithLegendEntry.
QList<QStringList> legendAfterSteps(bool surfaceLegend, const QList<LegendStep> &steps)
{
    QCustomPlot plot;
    if (surfaceLegend) {
        plot.axisRect()->insetLayout()->remove(plot.legend);
        plot.legend = makeSurfaceLegend();
        plot.axisRect()->insetLayout()->addElement(plot.legend, Qt::AlignRight | Qt::AlignTop);
        plot.legend->setLayer(QStringLiteral("legend"));
    }
    QCPLegend &legend = *plot.legend;
    int made = 0;
    const auto add = [&](int count) {
        for (int i = 0; i < count; ++i)
            makeChartWithLegendEntry(plot.xAxis, [&] {
                auto *graph = new QCPGraph(plot.xAxis, plot.yAxis);
                graph->setName(QString::number(made++));
                return graph;
            });
    };
    QList<QStringList> after;
    for (const LegendStep step : steps) {
        switch (step) {
        case LegendStep::Add:
            add(3);
            break;
        case LegendStep::RemoveEntry:
            // Leaves its cell free, as the surface does while it holds the legend's packing.
            legend.remove(legend.item(1));
            break;
        case LegendStep::RemovePlottable:
            plot.removePlottable(plot.plottableCount() - 2);
            break;
        case LegendStep::Wrap:
            legend.setWrap(2);
            break;
        case LegendStep::ColumnsFirst:
            legend.setFillOrder(QCPLayoutGrid::foColumnsFirst, false);
            break;
        case LegendStep::FarCell:
            legend.addElement(legend.rowCount() + 2, 0,
                              new QCPTextElement(&plot, QStringLiteral("x")));
            break;
        case LegendStep::InsertRow:
            legend.insertRow(1);
            break;
        }
        add(2);
        after << legendCells(legend);
    }
    return after;
}

} // namespace

Q_DECLARE_METATYPE(LegendStep)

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

    // In the surface's legend, which searches on from the cell it filled last, every new entry
    // takes the cell QCustomPlot's legend gives it: after entries left cells free, after a
    // repacking, with other elements in the grid, inserted rows, wrapped or by columns.
    void surfaceLegendFillsTheCellsAsQCustomPlot_data()
    {
        using S = LegendStep;
        QTest::addColumn<QList<LegendStep>>("steps");
        QTest::newRow("added") << QList<S>{S::Add, S::Add};
        QTest::newRow("entry removed") << QList<S>{S::Add, S::RemoveEntry, S::Add, S::RemoveEntry};
        QTest::newRow("plottable removed") << QList<S>{S::Add, S::RemovePlottable, S::Add};
        QTest::newRow("far cell") << QList<S>{S::Add, S::FarCell, S::Add, S::Add};
        QTest::newRow("row inserted") << QList<S>{S::Add, S::InsertRow, S::Add};
        QTest::newRow("wrapped") << QList<S>{S::Add, S::Wrap, S::Add, S::RemoveEntry, S::Add};
        QTest::newRow("columns first")
                << QList<S>{S::Add, S::ColumnsFirst, S::Add, S::Wrap, S::RemoveEntry, S::Add};
    }

    void surfaceLegendFillsTheCellsAsQCustomPlot()
    {
        QFETCH(QList<LegendStep>, steps);
        QCOMPARE(legendAfterSteps(true, steps), legendAfterSteps(false, steps));
    }
};

QTEST_MAIN(TestChartLegendEntry)
#include "tst_chartlegendentry.moc"
