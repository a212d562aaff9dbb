#pragma once

namespace Zv::Plot {

class ProjectModel;

// What goes into a project report and how its tables and logo are laid out. A plain record;
// each field is bound to one report setting. A new record holds the settings' defaults.
struct ReportConfig
{
    bool includeLogo = true;
    bool includeProjectTitle = true;
    bool includeProjectDescription = true;
    bool includeDataViewTitle = true;
    bool includeDataViewDescription = true;
    bool includePlotScreenshots = true;
    bool includePlotsTables = true;
    bool includeMarkerTables = true;
    bool includeStatisticTables = true;
    int maxMarkersPerTable = 4;
    int maxStatisticsPerTable = 5;
    bool equalizeMarkerTables = true;
    bool equalizeStatisticTables = true;
    bool resizePlots = true;
    bool addLogoToScreenshots = true;
    double logoScale = 1.0;
    double screenshotLogoScale = 1.0;
    int compositionMode = 16; // QPainter::CompositionMode_Darken

    // Reads every field from its setting; a field whose setting is missing, holds no value or
    // holds a text that does not parse keeps its value.
    void load(const ProjectModel &model);
    // Writes every field to its setting; missing settings are skipped.
    void save(ProjectModel &model) const;
};

} // namespace Zv::Plot
