/*
 * Appends the settings specs for report generation to a list the caller owns. Control enters at
 * appendReportOptions, which hands the same vector to five helpers in turn: document contents,
 * marker and statistic tables, logo, page setup, and default project information. The helpers
 * build their specs through option, or through flag for on/off settings; withLimits adds a numeric
 * range, and enumOptionWithDefault takes a default already converted to a QVariant. They only push
 * to the back and never look at earlier entries, so the sole coupling between them is the order of
 * the result.
 */
#include "plot/schema/settingsoptiontables.h"

#include "plot/schema/schemanodefactories.h"
#include "plot/types/reporttexts.h"

namespace Zv::Plot::SettingsOptionTables {

namespace {

using K = SettingsOptionKind;

constexpr ProjectNodeID reportGroup = NodeIds::ReportGenerationGroup;
constexpr ProjectNodeID reportMarkersGroup = NodeIds::ReportGenerationMarkersGroup;
constexpr ProjectNodeID reportStatisticsGroup = NodeIds::ReportGenerationStatisticsGroup;
constexpr ProjectNodeID reportLogoGroup = NodeIds::ReportGenerationLogoGroup;
constexpr ProjectNodeID reportPageSetupGroup = NodeIds::ReportGenerationPageSetupGroup;
constexpr ProjectNodeID projectInfoGroup = NodeIds::ReportGenerationProjectInfoGroup;
constexpr ProjectNodeID dataViewInfoGroup = NodeIds::ReportGenerationDataViewInfoGroup;

// Default of the report's composition mode: QPainter::CompositionMode_Darken.
constexpr int darkenCompositionMode = 16;

// Forwards to option with the kind fixed to Bool and the default fixed to true, so each switch
// built through it starts enabled. A switch that has to start disabled cannot come from here and
// needs a direct call to option.
SettingsOptionSpec flag(ProjectNodeID id, ProjectNodeID group, const char *key, const char *name,
                        const char *shortDescription, const char *longDescription)
{
    return option(id, group, K::Bool, key, true, name, shortDescription, longDescription);
}

void appendReportGroupOptions(std::vector<SettingsOptionSpec> &specs)
{
    const ProjectNodeID g = reportGroup;
    specs.push_back(flag(NodeIds::ReportGenIncludeProjectTitle, g,
                         "report-gen-include-project-title", "Include Project Title",
                         "Include the project title in the document",
                         "If this setting is enabled, the project title will be added to the "
                         "document."));
    specs.push_back(flag(NodeIds::ReportGenIncludeProjectDescription, g,
                         "report-gen-include-project-description", "Include Project Description",
                         "Include the project description in the document",
                         "If this setting is enabled, the project description will be added to "
                         "the document."));
    specs.push_back(flag(NodeIds::ReportGenIncludeDataviewTitle, g,
                         "report-gen-include-dataview-title", "Include Data View Title",
                         "Include data view titles in the document",
                         "If this setting is enabled, all data view titles will be added to the "
                         "document."));
    specs.push_back(flag(NodeIds::ReportGenIncludeDataviewDescription, g,
                         "report-gen-include-dataview-description", "Include Data View Description",
                         "Include data view description in the document",
                         "If this setting is enabled, all data view descriptions will be added to "
                         "the document."));
    specs.push_back(flag(NodeIds::ReportGenIncludePlotsTables, g, "report-gen-include-plots-tables",
                         "Include Plots Tables", "Include plots tables in the document",
                         "If this setting is enabled, tables showing all plots current plots will "
                         "be added to the document."));
    specs.push_back(flag(NodeIds::ReportGenIncludePlotScreenshots, g,
                         "report-gen-include-plot-screenshots", "Include Plot Screenshots",
                         "Include plot screenshots in the document",
                         "If this setting is enabled, screenshots of all plots will be added to "
                         "the document."));
    specs.push_back(flag(NodeIds::ReportGenResizePlots, g, "report-gen-resize-plots",
                         "Resize Plots for Screenshots",
                         "Resize the plots before taking the screenshots.",
                         "If this setting is enabled, the plots will be temporarily resized to "
                         "the page size before taking the screenshots. This prevents the need to "
                         "scale the screenshots later which may cause blurry images. Note that "
                         "image may not be exactly the same after resizing."));
}

// Two parallel triples, markers first and statistics second: an include switch, a maximum per
// table and an equalize switch. Nothing is shared between the halves, so a new per-table setting
// has to be written out in both if it is to apply to both.
void appendReportTableOptions(std::vector<SettingsOptionSpec> &specs)
{
    specs.push_back(flag(NodeIds::ReportGenIncludeMarkerTables, reportMarkersGroup,
                         "report-gen-include-marker-tables", "Include Marker Tables",
                         "Include marker tables to the document",
                         "If this setting is enabled, tables showing all markers, and their "
                         "position and value, will be added to the document."));
    // The inner call builds the Int spec with default 4, and withLimits adds the range 1 to 32.
    // The lower limit matters because the maximum decides how many tables are needed: ten markers
    // at 4 per table take three tables, while at 0 no number of tables would do.
    specs.push_back(
            withLimits(option(NodeIds::ReportGenMaxMarkersPerTable, reportMarkersGroup, K::Int,
                              "report-gen-max-markers-per-table", 4, "Max Markers per Table",
                              "Maximum number of markers per table",
                              "If there are more than this maximum number of markers in a "
                              "table, the table will be split into multiple tables."),
                       1, 32));
    // By the help text, six markers with a maximum of 4 give two tables of 3 when this is on, and
    // one of 4 plus one of 2 when it is off.
    specs.push_back(flag(NodeIds::ReportGenEqualizeMarkerTables, reportMarkersGroup,
                         "report-gen-equalize-marker-tables", "Equalize Markers per Table",
                         "Equalize the number of markers per table",
                         "If this setting is enabled then if more than one table is needed to "
                         "display all the markers, the number of markers in each table is kept "
                         "the same if possible. Otherwise the tables will be made as large as "
                         "possible."));
    specs.push_back(flag(NodeIds::ReportGenIncludeStatisticTables, reportStatisticsGroup,
                         "report-gen-include-statistic-tables", "Include Statistic Tables",
                         "Include statistic tables to the document",
                         "If this setting is enabled, tables showing all statistics, and their "
                         "and values, will be added to the document."));
    specs.push_back(
            withLimits(option(NodeIds::ReportGenMaxStatsPerTable, reportStatisticsGroup, K::Int,
                              "report-gen-max-stats-per-table", 5, "Max Statistics per Table",
                              "Maximum number of statistics per table",
                              "If there are more than this maximum number of statistics "
                              "in a table, the table will be split into multiple "
                              "tables."),
                       1, 32));
    SettingsOptionSpec equalize = flag(
            NodeIds::ReportGenEqualizeStatisticsTables, reportStatisticsGroup,
            "report-gen-equalize-statistics-tables", "Equalize Statistics per Table",
            "Equalize the number of statistics per table",
            "If this setting is enabled then if more than one table is needed to display all the "
            "statistics, the number of statistics in each table is kept the same if possible. "
            "Otherwise the tables will be made as large as possible.");
    // longOption gets its own spelling, with "statistic", while the key keeps "statistics". flag
    // has no parameter for it, hence the named variable, which is changed before push_back copies
    // it into the list. An edit to one of the two strings does not carry over to the other.
    equalize.longOption = QStringLiteral("report-gen-equalize-statistic-tables");
    specs.push_back(equalize);
}

// Covers two uses of the logo. The first two specs concern the logo at the top of the document,
// the last three the logo on plot screenshots, which has its own switch and scale.
void appendReportLogoOptions(std::vector<SettingsOptionSpec> &specs)
{
    const ProjectNodeID g = reportLogoGroup;
    specs.push_back(flag(NodeIds::ReportGenIncludeLogo, g, "report-gen-include-logo",
                         "Include Logo", "Include a logo image at the top of the document",
                         "If this setting is enabled, the logo image will be printed at the top "
                         "of the document."));
    // The factor applies to width and height alike, so 2.0 quadruples the area. The lower limit
    // lies just above zero, which puts 0 and negative factors outside the range.
    specs.push_back(
            withLimits(option(NodeIds::ReportGenLogoScale, g, K::Double, "report-gen-logo-scale",
                              1.0, "Logo Scale Factor", "Logo Scale Factor",
                              "The height and width of the logo are multiplied by the "
                              "scale factor."),
                       0.000001, 1000000.0));
    specs.push_back(flag(NodeIds::ReportGenAddLogoToScreenshot, g,
                         "report-gen-add-logo-to-screenshot", "Add Logo to Screenshots",
                         "Add the logo image to the plot screenshots",
                         "If this setting is enabled, the logo image will be added to the upper "
                         "right of the plot screenshots."));
    // For opaque pixels, Darken keeps the darker value of each colour channel. A white logo
    // background (255) over a plot value of 80 gives 80, so the plot stays visible, while a logo
    // value of 100 over a white plot gives 100.
    QVariant mode;
    Types::compositionModeToVariant(darkenCompositionMode, mode);
    specs.push_back(enumOptionWithDefault<QPainter::CompositionMode>(
            NodeIds::ReportGenCompositionMode, g, "report-gen-composition-mode", mode,
            "Logo Composition Mode", "Logo Composition Mode",
            "The image compositon mode used when merging the logo with the screenshots."));
    // Independent of report-gen-logo-scale: with 1.0 there and 0.5 here, the logo keeps its size
    // in the document and is halved in screenshots.
    specs.push_back(withLimits(
            option(NodeIds::ReportGenLogoScaleSs, g, K::Double, "report-gen-logo-scale-ss", 1.0,
                   "Screenshot Logo Scale Factor", "Screenshot Logo Scale Factor",
                   "The height and width of the logos in screenshots are "
                   "multiplied by the scale factor."),
            0.000001, 1000000.0));
}

void appendPageSetupOptions(std::vector<SettingsOptionSpec> &specs)
{
    const ProjectNodeID g = reportPageSetupGroup;
    // One row per margin, holding just what differs; the kind, default and limits are shared and
    // sit in the loop. The texts point to string literals, which live as long as the program, so
    // the static table owns no memory.
    struct Margin
    {
        ProjectNodeID id;
        const char *key;
        const char *name;
        const char *shortDescription;
        const char *longDescription;
    };
    static const Margin margins[] = {
            {NodeIds::ReportGenMarginLeft, "report-gen-margin-left", "Margin Left mm",
             "Left margin in mm", "The left margin in mm when printing."},
            {NodeIds::ReportGenMarginTop, "report-gen-margin-top", "Margin Top mm",
             "Top margin in mm", "The top margin in mm when printing."},
            {NodeIds::ReportGenMarginRight, "report-gen-margin-right", "Margin Right mm",
             "Right margin in mm", "The right margin in mm when printing."},
            {NodeIds::ReportGenMarginBottom, "report-gen-margin-bottom", "Margin Bottom mm",
             "Bottom margin in mm", "The bottom margin in mm when printing."},
    };
    // Row order becomes spec order: left, top, right, bottom. The kind is Int, so margins are
    // whole millimetres, 10 by default, from 0 (no margin) to 99999.
    for (const Margin &margin : margins) {
        specs.push_back(withLimits(option(margin.id, g, K::Int, margin.key, 10, margin.name,
                                          margin.shortDescription, margin.longDescription),
                                   0, 99999));
    }
    // Orientation and page size follow the same steps: the converter fills an empty QVariant from
    // the number 0, and the result is passed on as the default. The converter has to run first,
    // since enumOptionWithDefault would otherwise receive an invalid QVariant.
    QVariant orientation;
    Types::pageOrientationToVariant(0, orientation);
    specs.push_back(enumOptionWithDefault<QPageLayout::Orientation>(
            NodeIds::ReportGenPageOrientation, g, "report-gen-page-orientation", orientation,
            "Page Orientation", "Page Orientation", "The page orientation when printing."));
    QVariant pageSize;
    Types::pageSizeToVariant(0, pageSize);
    specs.push_back(enumOptionWithDefault<QPagedPaintDevice::PageSize>(
            NodeIds::ReportGenPageSize, g, "report-gen-page-size", pageSize, "Page Size",
            "Page Size", "The page size when printing."));
}

// The logo path is a plain String, while the titles and descriptions are RichString. The project's
// entries come first, under projectInfoGroup; the two for data views follow under
// dataViewInfoGroup.
void appendDefaultInfoOptions(std::vector<SettingsOptionSpec> &specs)
{
    // The default is the text "<exe_dir>/Zv.png" with its placeholder unresolved. makeLogoFileNode
    // takes its default from the same function, so a change there moves both.
    specs.push_back(option(NodeIds::DefaultProjectInfoLogo, projectInfoGroup, K::String,
                           "default-project-info-logo", defaultLogoFile(),
                           "Default Project Info Logo Path", "Default Project Info Logo Path",
                           "The default path to the project logo."));
    specs.push_back(option(NodeIds::DefaultProjectInfoTitle, projectInfoGroup, K::RichString,
                           "default-project-info-title", QString(), "Default Project Info Title",
                           "Default Project Info Title", "The default project title."));
    specs.push_back(option(NodeIds::DefaultProjectInfoDesc, projectInfoGroup, K::RichString,
                           "default-project-info-desc", QString(),
                           "Default Project Info Description", "Default Project Info Description",
                           "The default project description."));
    specs.push_back(option(
            NodeIds::DefaultProjectInfoDvTitle, dataViewInfoGroup, K::RichString,
            "default-project-info-dv-title", QString(), "Default Project Info Data View Title",
            "Default Project Info Data View Title", "The default project data view title."));
    specs.push_back(option(NodeIds::DefaultProjectInfoDvDescription, dataViewInfoGroup,
                           K::RichString, "default-project-info-dv-description", QString(),
                           "Default Project Info Data View Description",
                           "Default Project Info Data View Description",
                           "The default project data view description."));
}

} // namespace

// Existing entries in specs stay in front and the new ones follow in call order. There is no test
// for duplicates: a second call with the same vector would add each id again.
void appendReportOptions(std::vector<SettingsOptionSpec> &specs)
{
    appendReportGroupOptions(specs);
    appendReportTableOptions(specs);
    appendReportLogoOptions(specs);
    appendPageSetupOptions(specs);
    appendDefaultInfoOptions(specs);
}

} // namespace Zv::Plot::SettingsOptionTables
