/*
 * Copies the report settings between a project's root node and a plain record, in both directions.
 * A table pairs each boolean field with its setting id; load() and save() walk that table and then
 * handle the numbers and the composition mode one by one. The mode is an int in the record but a
 * text in the project, so it is converted on the way. Without a root node, both methods leave
 * everything as it was.
 */
#include "plot/report/reportconfig.h"

#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/types/nodeids.h"
#include "plot/types/reporttexts.h"

namespace Zv::Plot {

namespace {

namespace Ids = Types::NodeIds;

// Pairs a setting with a pointer to member, so one loop can reach the field in whichever record it
// runs on. A boolean added to the table is both loaded and saved with no further code.
struct ReportFlag
{
    bool ReportConfig::*field;
    Types::ProjectNodeID id;
};

// The boolean fields and their settings (the ids do not follow the field order).
constexpr ReportFlag reportFlags[] = {
        {&ReportConfig::includeLogo, Ids::ReportGenIncludeLogo},
        {&ReportConfig::includeProjectTitle, Ids::ReportGenIncludeProjectTitle},
        {&ReportConfig::includeProjectDescription, Ids::ReportGenIncludeProjectDescription},
        {&ReportConfig::includeDataViewTitle, Ids::ReportGenIncludeDataviewTitle},
        {&ReportConfig::includeDataViewDescription, Ids::ReportGenIncludeDataviewDescription},
        {&ReportConfig::includePlotScreenshots, Ids::ReportGenIncludePlotScreenshots},
        {&ReportConfig::includePlotsTables, Ids::ReportGenIncludePlotsTables},
        {&ReportConfig::includeMarkerTables, Ids::ReportGenIncludeMarkerTables},
        {&ReportConfig::includeStatisticTables, Ids::ReportGenIncludeStatisticTables},
        {&ReportConfig::equalizeMarkerTables, Ids::ReportGenEqualizeMarkerTables},
        {&ReportConfig::equalizeStatisticTables, Ids::ReportGenEqualizeStatisticsTables},
        {&ReportConfig::resizePlots, Ids::ReportGenResizePlots},
        {&ReportConfig::addLogoToScreenshots, Ids::ReportGenAddLogoToScreenshot},
};

} // namespace

void ReportConfig::load(const ProjectModel &model)
{
    const ProjectNode *root = model.rootNode();
    if (!root)
        return;
    for (const ReportFlag &flag : reportFlags)
        root->getValue<bool>(flag.id, this->*(flag.field));
    root->getValue<int>(Ids::ReportGenMaxMarkersPerTable, maxMarkersPerTable);
    root->getValue<int>(Ids::ReportGenMaxStatsPerTable, maxStatisticsPerTable);
    root->getValue<double>(Ids::ReportGenLogoScale, logoScale);
    root->getValue<double>(Ids::ReportGenLogoScaleSs, screenshotLogoScale);
    // The text goes through a local because the record holds the mode as an int; the conversion
    // runs only when the setting yielded a text.
    QString modeText;
    if (root->getValue<QString>(Ids::ReportGenCompositionMode, modeText))
        Types::compositionModeFromText(modeText, compositionMode);
}

void ReportConfig::save(ProjectModel &model) const
{
    ProjectNode *root = model.rootNode();
    if (!root)
        return;
    for (const ReportFlag &flag : reportFlags)
        root->setValue<bool>(flag.id, this->*(flag.field));
    root->setValue<int>(Ids::ReportGenMaxMarkersPerTable, maxMarkersPerTable);
    root->setValue<int>(Ids::ReportGenMaxStatsPerTable, maxStatisticsPerTable);
    root->setValue<double>(Ids::ReportGenLogoScale, logoScale);
    root->setValue<double>(Ids::ReportGenLogoScaleSs, screenshotLogoScale);
    // Stored as text, the form that load() parses back.
    root->setValue<QString>(Ids::ReportGenCompositionMode,
                            Types::compositionModeToText(compositionMode));
}

} // namespace Zv::Plot
