#pragma once

// What the project applier's tests share besides the started program: the process's set-up, a
// data file of numbered rows, a data view's plots in order and the tag a plot shows.

#include "plot/data/tagdataset.h"
#include "plot/dataview/dataview.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/tables/tableplotparts.h"

#include <QFile>
#include <QLatin1Char>
#include <QString>
#include <QTemporaryDir>

#include <vector>

namespace ProjectTesting {

using namespace Zv::Plot;

// Runs the test process in its own runtime folder, with plots that carry markers and a markers
// panel that holds their rows, as in the program.
inline void prepareApplierProcess(const QTemporaryDir &dir)
{
    qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
    TablePlotParts::install();
}

// A data file of a time column and the tags a, b and c over the given number of rows.
inline bool writeRows(const QString &path, int rows)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write("$DateTime_YMD,a,b,c\n");
    for (int row = 0; row < rows; ++row)
        file.write(QStringLiteral("2024-05-06 08:%1:%2.000,%3,%4,%5\n")
                           .arg(row / 60 % 60, 2, 10, QLatin1Char('0'))
                           .arg(row % 60, 2, 10, QLatin1Char('0'))
                           .arg(row)
                           .arg(row * 2)
                           .arg(row % 7)
                           .toUtf8());
    return true;
}

// The plots of a data view in group and plot order.
inline std::vector<Plottable *> applierPlots(DataView &view)
{
    std::vector<Plottable *> plots;
    for (const auto &group : view.plot()->groups())
        for (const auto &entry : group.second->plottables())
            plots.push_back(entry.second.get());
    return plots;
}

// The tag a plot shows, by name.
inline QString plottedTag(const Plottable &plot)
{
    const UniqueSourceID &source = plot.uniqueId().plottable.vertical;
    return source.dataSet ? source.dataSet->tagName(source.tag) : QString();
}

} // namespace ProjectTesting
