#include "plot/report/reportconfig.h"

#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/types/nodeids.h"
#include "plot/types/reporttexts.h"

namespace Zv::Plot {

namespace {

using namespace Types::NodeIds;

struct ReportFlag
{
    bool ReportConfig::*field;
    Types::ProjectNodeID id;
};

// The boolean fields and their settings (the ids do not follow the field order).
constexpr ReportFlag reportFlags[] = {
        {&ReportConfig::includeLogo, ReportGenIncludeLogo},
        {&ReportConfig::includeProjectTitle, ReportGenIncludeProjectTitle},
        {&ReportConfig::includeProjectDescription, ReportGenIncludeProjectDescription},
        {&ReportConfig::includeDataViewTitle, ReportGenIncludeDataviewTitle},
        {&ReportConfig::includeDataViewDescription, ReportGenIncludeDataviewDescription},
        {&ReportConfig::includePlotScreenshots, ReportGenIncludePlotScreenshots},
        {&ReportConfig::includePlotsTables, ReportGenIncludePlotsTables},
        {&ReportConfig::includeMarkerTables, ReportGenIncludeMarkerTables},
        {&ReportConfig::includeStatisticTables, ReportGenIncludeStatisticTables},
        {&ReportConfig::equalizeMarkerTables, ReportGenEqualizeMarkerTables},
        {&ReportConfig::equalizeStatisticTables, ReportGenEqualizeStatisticsTables},
        {&ReportConfig::resizePlots, ReportGenResizePlots},
        {&ReportConfig::addLogoToScreenshots, ReportGenAddLogoToScreenshot},
};

} // namespace

void ReportConfig::load(const ProjectModel &model)
{
    const ProjectNode *root = model.rootNode();
    if (!root)
        return;
    for (const ReportFlag &flag : reportFlags)
        root->getValue<bool>(flag.id, this->*(flag.field));
    root->getValue<int>(ReportGenMaxMarkersPerTable, maxMarkersPerTable);
    root->getValue<int>(ReportGenMaxStatsPerTable, maxStatisticsPerTable);
    root->getValue<double>(ReportGenLogoScale, logoScale);
    root->getValue<double>(ReportGenLogoScaleSs, screenshotLogoScale);
    QString modeText;
    if (root->getValue<QString>(ReportGenCompositionMode, modeText))
        Types::compositionModeFromText(modeText, compositionMode);
}

void ReportConfig::save(ProjectModel &model) const
{
    ProjectNode *root = model.rootNode();
    if (!root)
        return;
    for (const ReportFlag &flag : reportFlags)
        root->setValue<bool>(flag.id, this->*(flag.field));
    root->setValue<int>(ReportGenMaxMarkersPerTable, maxMarkersPerTable);
    root->setValue<int>(ReportGenMaxStatsPerTable, maxStatisticsPerTable);
    root->setValue<double>(ReportGenLogoScale, logoScale);
    root->setValue<double>(ReportGenLogoScaleSs, screenshotLogoScale);
    root->setValue<QString>(ReportGenCompositionMode, Types::compositionModeToText(compositionMode));
}

} // namespace Zv::Plot
