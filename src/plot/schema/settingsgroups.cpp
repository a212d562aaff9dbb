/*
 * Holds the settings groups as one flat table and answers lookups by id from it. Each row names
 * its parent by id, so the shape of the tree lies in the last column: handles points to markers,
 * markers to behaviour, and behaviour to the settings group, which has no row of its own. The
 * table is built on the first request, and the lookup walks that same table, so both functions
 * agree on its contents. Code that reads the rows once from top to bottom meets each parent before
 * its children.
 */
#include "plot/schema/settingsgroups.h"

#include "plot/types/nodeids.h"

namespace Zv::Plot {

namespace NodeIds = Types::NodeIds;

// Row order is part of the contract. A parent stands above its children, for example
// ReportGenerationGroup, then ReportGenerationInfoGroup, then ReportGenerationProjectInfoGroup,
// and siblings stand in the order in which they are attached. A new group therefore goes below its
// parent's row, at the wanted place among its siblings. Its id must be unique, since the lookup
// stops at the first match. Keys are unique across the table but display names are not: "Markers"
// and "Statistics" each name two groups, and the report ones have keys that begin with
// "report-generation-".
const std::vector<SettingsGroupSpec> &settingsGroupSpecs()
{
    // Where one description is given in the tree's table it is both the short and the long one.
    static const std::vector<SettingsGroupSpec> specs = {
            {NodeIds::FileFormatGroup, "file-format", "File Format", "File Format Settings",
             "File Format Settings", NodeIds::SettingsGroup},
            {NodeIds::LoadGroup, "load", "Load", "Load File Format Settings",
             "Load File Format Settings", NodeIds::FileFormatGroup},
            {NodeIds::ExportGroup, "export", "Export", "Export File Format Settings",
             "Export File Format Settings", NodeIds::FileFormatGroup},
            {NodeIds::ErrorHandlingGroup, "error-handling", "Error Handling",
             "File Format Error Handling", "File Format Error Handling", NodeIds::FileFormatGroup},
            {NodeIds::CopyToCsvFormatGroup, "copy-to-csv-format", "Copy to CSV",
             "Copy to CSV Format", "Copy to CSV Format", NodeIds::FileFormatGroup},
            {NodeIds::AutoActionsGroup, "auto-actions", "Automatic Actions", "Automatic Actions",
             "Automatic actions e.g. during application startup or after loading a dataset",
             NodeIds::SettingsGroup},
            {NodeIds::AutoPlotGroup, "auto-plot", "Automatic Plotting", "Automatic Plotting",
             "Automatic plotting of tags e.g. after application startup or after loading a "
             "datset",
             NodeIds::AutoActionsGroup},
            {NodeIds::DefaultDataViewGroup, "default-data-view", "Default Data View",
             "Default Data View Settings", "Settings used for a newly created data view",
             NodeIds::SettingsGroup},
            {NodeIds::BehaviourGroup, "behaviour", "Behaviour", "Application Behaviour Settings.",
             "Application Behaviour Settings.", NodeIds::SettingsGroup},
            {NodeIds::PlotHighlightingGroup, "plot-highlighting", "Plot Highlighting",
             "Plot Highlighting Settings", "Settings related to highlighting plots",
             NodeIds::BehaviourGroup},
            {NodeIds::PlotVisibilityGroup, "plot-visibility", "Plot Visibility",
             "Plot Visibility Settings", "Settings related to the visibility of plots",
             NodeIds::BehaviourGroup},
            {NodeIds::AxisScalingGroup, "axis-scaling", "Axis Scaling", "Axis Scaling Settings",
             "Settings related to automatic scaling of axes", NodeIds::BehaviourGroup},
            {NodeIds::AxisDragZoomGroup, "axis-drag-zoom", "Axis Dragging and Zooming",
             "Axis Dragging and Zooming", "Settings related to the dragging and zooming of axes",
             NodeIds::BehaviourGroup},
            {NodeIds::MarkersGroup, "markers", "Markers", "Marker Behaviour Settings",
             "Settings used to configure marker behaviour.", NodeIds::BehaviourGroup},
            {NodeIds::HandlesGroup, "handles", "Handles", "Marker Handle Settings",
             "Settings used to configure marker handle behaviour.", NodeIds::MarkersGroup},
            {NodeIds::ValuesGroup, "values", "Values", "Marker Value Settings",
             "Settings used to configure marker value behaviour.", NodeIds::MarkersGroup},
            {NodeIds::MouseMarkerGroup, "mouse-marker", "Mouse Marker", "Mouse Marker Settings",
             "Settings used to configure mouse marker behaviour.", NodeIds::MarkersGroup},
            {NodeIds::StatisticsGroup, "statistics", "Statistics", "Statistics Behaviour Settings.",
             "Statistics Behaviour Settings.", NodeIds::BehaviourGroup},
            {NodeIds::SampleIntervalStabilityGroup, "sample-interval-stability",
             "Sample Interval Stability", "Sample Interval Stability Behaviour Settings.",
             "Sample Interval Stability Behaviour Settings.", NodeIds::StatisticsGroup},
            {NodeIds::SampleIntervalGapsGroup, "sample-interval-gaps", "Sample Interval Gaps",
             "Sample Interval Stability Gaps Settings.", "Sample Interval Stability Gaps Settings.",
             NodeIds::StatisticsGroup},
            {NodeIds::RecentFilesGroup, "recent-files", "Recent Files", "Recent Files Settings",
             "Settings related to the recent files lists", NodeIds::SettingsGroup},
            {NodeIds::DisplayGroup, "display", "Display", "Application Display Settings.",
             "Application Display Settings.", NodeIds::SettingsGroup},
            {NodeIds::DateTimeGroup, "date-time", "Date and Time", "Date and Time Settings.",
             "Date and Time Settings.", NodeIds::DisplayGroup},
            {NodeIds::DateTimeVariableGroup, "date-time-variable", "Variable Length Date and Time",
             "Variable Length Date and Time Settings.", "Variable Length Date and Time Settings.",
             NodeIds::DateTimeGroup},
            {NodeIds::DateTimeDataGroup, "date-time-data", "Date and Time for Data Window",
             "Date and Time Settings for data Window.", "Date and Time Settings for data Window.",
             NodeIds::DateTimeGroup},
            {NodeIds::ReportGenerationGroup, "report-generation", "Report Generation",
             "Report Generation Settings", "Settings related to Report Generation",
             NodeIds::SettingsGroup},
            {NodeIds::ReportGenerationMarkersGroup, "report-generation-markers", "Markers",
             "Report Generation Markers Settings", "Report Generation Settings related to Markers",
             NodeIds::ReportGenerationGroup},
            {NodeIds::ReportGenerationStatisticsGroup, "report-generation-statistics", "Statistics",
             "Report Generation Statistics Settings",
             "Report Generation Settings related to Statistics", NodeIds::ReportGenerationGroup},
            {NodeIds::ReportGenerationLogoGroup, "report-generation-logo", "Logo",
             "Report Generation Logo Settings", "Report Generation Settings related to the logo",
             NodeIds::ReportGenerationGroup},
            {NodeIds::ReportGenerationPageSetupGroup, "report-generation-page-setup", "Page Setup",
             "Report Generation Page Setup Settings",
             "Report Generation Settings related to the Page Setup",
             NodeIds::ReportGenerationGroup},
            {NodeIds::ReportGenerationInfoGroup, "report-generation-info", "Default Info",
             "Default Information", "The default information.", NodeIds::ReportGenerationGroup},
            {NodeIds::ReportGenerationProjectInfoGroup, "report-generation-project-info",
             "Default Project Info", "Default Project Information",
             "The default project information.", NodeIds::ReportGenerationInfoGroup},
            {NodeIds::ReportGenerationDataViewInfoGroup, "report-generation-data-view-info",
             "Default Data View Info", "Default Data View Information",
             "The default data view information.", NodeIds::ReportGenerationInfoGroup},
            {NodeIds::PerformanceGroup, "performance", "Performance", "Performance Settings",
             "Settings related to performance", NodeIds::SettingsGroup},
    };
    // The vector is a function-local static, so C++ builds it once, on the first call, even if
    // several threads arrive together, and the reference stays valid until static destruction at
    // program exit. The rows hold plain pointers to string literals, which last as long as the
    // program, so copying a row copies no text.
    return specs;
}

// Returns a pointer into the shared table, so the caller must not delete it, and two calls with
// the same id give the same address. The settings group's own id yields nullptr, because it occurs
// as a parent but not as the id of a row. A walk up the parent ids can take that as its end:
// handles, markers, behaviour, settings, stop.
const SettingsGroupSpec *findSettingsGroupSpec(Types::ProjectNodeID id)
{
    // The loop variable has to stay a reference: with a copy, the address returned below would
    // point to an object that dies with the loop pass.
    for (const SettingsGroupSpec &spec : settingsGroupSpecs()) {
        if (spec.id == id)
            return &spec;
    }
    // Reached for an id without a row, the settings group's included, so callers must test the
    // result before they use it.
    return nullptr;
}

} // namespace Zv::Plot
