#include "plot/schema/settingsgroups.h"

namespace Zv::Plot {

const std::vector<SettingsGroupSpec> &settingsGroupSpecs()
{
    // Where one description is given in the tree's table it is both the short and the long one.
    static const std::vector<SettingsGroupSpec> specs = {
            {187, "file-format", "File Format", "File Format Settings", "File Format Settings",
             186},
            {188, "load", "Load", "Load File Format Settings", "Load File Format Settings", 187},
            {189, "export", "Export", "Export File Format Settings", "Export File Format Settings",
             187},
            {190, "error-handling", "Error Handling", "File Format Error Handling",
             "File Format Error Handling", 187},
            {191, "copy-to-csv-format", "Copy to CSV", "Copy to CSV Format", "Copy to CSV Format",
             187},
            {197, "auto-actions", "Automatic Actions", "Automatic Actions",
             "Automatic actions e.g. during application startup or after loading a dataset", 186},
            {198, "auto-plot", "Automatic Plotting", "Automatic Plotting",
             "Automatic plotting of tags e.g. after application startup or after loading a "
             "datset",
             197},
            {212, "default-data-view", "Default Data View", "Default Data View Settings",
             "Settings used for a newly created data view", 186},
            {192, "behaviour", "Behaviour", "Application Behaviour Settings.",
             "Application Behaviour Settings.", 186},
            {199, "plot-highlighting", "Plot Highlighting", "Plot Highlighting Settings",
             "Settings related to highlighting plots", 192},
            {200, "plot-visibility", "Plot Visibility", "Plot Visibility Settings",
             "Settings related to the visibility of plots", 192},
            {201, "axis-scaling", "Axis Scaling", "Axis Scaling Settings",
             "Settings related to automatic scaling of axes", 192},
            {202, "axis-drag-zoom", "Axis Dragging and Zooming", "Axis Dragging and Zooming",
             "Settings related to the dragging and zooming of axes", 192},
            {203, "markers", "Markers", "Marker Behaviour Settings",
             "Settings used to configure marker behaviour.", 192},
            {204, "handles", "Handles", "Marker Handle Settings",
             "Settings used to configure marker handle behaviour.", 203},
            {205, "values", "Values", "Marker Value Settings",
             "Settings used to configure marker value behaviour.", 203},
            {206, "mouse-marker", "Mouse Marker", "Mouse Marker Settings",
             "Settings used to configure mouse marker behaviour.", 203},
            {207, "statistics", "Statistics", "Statistics Behaviour Settings.",
             "Statistics Behaviour Settings.", 192},
            {208, "sample-interval-stability", "Sample Interval Stability",
             "Sample Interval Stability Behaviour Settings.",
             "Sample Interval Stability Behaviour Settings.", 207},
            {209, "sample-interval-gaps", "Sample Interval Gaps",
             "Sample Interval Stability Gaps Settings.", "Sample Interval Stability Gaps Settings.",
             207},
            {222, "recent-files", "Recent Files", "Recent Files Settings",
             "Settings related to the recent files lists", 186},
            {193, "display", "Display", "Application Display Settings.",
             "Application Display Settings.", 186},
            {194, "date-time", "Date and Time", "Date and Time Settings.",
             "Date and Time Settings.", 193},
            {195, "date-time-variable", "Variable Length Date and Time",
             "Variable Length Date and Time Settings.", "Variable Length Date and Time Settings.",
             194},
            {196, "date-time-data", "Date and Time for Data Window",
             "Date and Time Settings for data Window.", "Date and Time Settings for data Window.",
             194},
            {213, "report-generation", "Report Generation", "Report Generation Settings",
             "Settings related to Report Generation", 186},
            {215, "report-generation-markers", "Markers", "Report Generation Markers Settings",
             "Report Generation Settings related to Markers", 213},
            {216, "report-generation-statistics", "Statistics",
             "Report Generation Statistics Settings",
             "Report Generation Settings related to Statistics", 213},
            {217, "report-generation-logo", "Logo", "Report Generation Logo Settings",
             "Report Generation Settings related to the logo", 213},
            {214, "report-generation-page-setup", "Page Setup",
             "Report Generation Page Setup Settings",
             "Report Generation Settings related to the Page Setup", 213},
            {218, "report-generation-info", "Default Info", "Default Information",
             "The default information.", 213},
            {219, "report-generation-project-info", "Default Project Info",
             "Default Project Information", "The default project information.", 218},
            {220, "report-generation-data-view-info", "Default Data View Info",
             "Default Data View Information", "The default data view information.", 218},
            {210, "performance", "Performance", "Performance Settings",
             "Settings related to performance", 186},
    };
    return specs;
}

const SettingsGroupSpec *findSettingsGroupSpec(Types::ProjectNodeID id)
{
    for (const SettingsGroupSpec &spec : settingsGroupSpecs()) {
        if (spec.id == id)
            return &spec;
    }
    return nullptr;
}

} // namespace Zv::Plot
