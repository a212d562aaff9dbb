#pragma once

#include "plot/plot/plotreportrow.h"

#include <QImage>
#include <QString>

namespace Zv::Plot {

// The material of one part of a report: the project, or the data views of one window title.
// The project's part uses only the title and description (rich text, HTML). A data view's part
// also holds its plot screenshot (null when absent), the file name and absolute path under
// which the screenshot is saved and registered in the document, and one row per plot.
struct ReportSection
{
    QString title;
    QString description;
    QImage screenshot;
    QString imageFileName;
    QString imagePath;
    PlotReportRows plots;
};

} // namespace Zv::Plot
