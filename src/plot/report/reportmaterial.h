#pragma once

#include "plot/report/reportsection.h"

#include <QImage>
#include <QString>

#include <map>

namespace Zv::Plot {

// What a report is built from: the logo (empty when it could not be read; its path after the
// variables were replaced and its size in pixels, 0 by 0 without a logo), the project's title
// and description, and one section per data view window title, in title order.
struct ReportMaterial
{
    QImage logo;
    QString logoPath;
    int logoWidth = 0;
    int logoHeight = 0;
    ReportSection project;
    std::map<QString, ReportSection> sections;
};

} // namespace Zv::Plot
