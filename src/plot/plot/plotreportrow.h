#pragma once

#include <QColor>
#include <QString>

#include <map>

namespace Zv::Plot {

// One statistic of a plot in a report: the column's start and stop marker ("M%1", or "M?"
// when the column has none), the value shown in the statistics table, and the name of the
// column's algorithm (empty when unknown).
struct PlotReportStatistic
{
    QString start;
    QString stop;
    QString value;
    QString algorithm;
};

// One plot of a data view in a report, one per row of the plot's marker table: its colour and
// legend glyph, the table's texts, its group and axis names, the marker values (key i: the
// marker table's column 5 + i) and the statistics (key: statistics column).
struct PlotReportRow
{
    QColor colour;
    QString legendHtml;
    QString xData;
    QString yData;
    QString group;
    QString description;
    QString xAxis;
    QString yAxis;
    std::map<int, QString> markerValues;
    std::map<int, PlotReportStatistic> statistics;
};

// The report rows of one plot, by marker-table row.
using PlotReportRows = std::map<int, PlotReportRow>;

} // namespace Zv::Plot
