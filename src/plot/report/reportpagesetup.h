#pragma once

class QPrinter;

namespace Zv::Plot {

class ProjectModel;

// The page a report is printed on: page size id (QPageSize numbering, 30 custom), orientation
// (0 portrait, 1 landscape) and the four margins in millimetres. A plain record; a new one
// holds the settings' defaults (A4 portrait, 10 mm margins).
struct ReportPageSetup
{
    int pageSize = 0;
    int orientation = 0;
    double marginLeft = 10;
    double marginTop = 10;
    double marginRight = 10;
    double marginBottom = 10;

    // Reads the fields from their settings; fields whose setting is missing or does not parse
    // keep their values.
    void load(const ProjectModel &model);
    void save(ProjectModel &model) const;
    // Gives the printer this page size, orientation and margins.
    void applyTo(QPrinter &printer) const;
};

} // namespace Zv::Plot
