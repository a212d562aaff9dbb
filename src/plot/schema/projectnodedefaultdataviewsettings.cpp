/*
 * Builds the settings that supply the initial values of new data views, each paired with a program
 * option. createChildNodes creates the nodes through small helpers and the schema factories, then
 * attaches them in one call. The panel, data-point, legend and background settings are read back
 * by id in readViewDefaults when a data view's tree is built, so a change here affects only trees
 * built later.
 */
#include "plot/schema/projectnodedefaultdataviewsettings.h"

#include "plot/project/projectnodefactories.h"
#include "plot/schema/schemabuildhelpers.h"
#include "plot/schema/schemanodefactories.h"
#include "plot/types/nodeids.h"

#include <QColor>

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

namespace {

// Describes the option that belongs to one setting and marks it as GUI-only. The option names used
// below start with "default-", which sets them apart from the node keys: the key
// "dataview-tags-visible" goes with the option "default-tags-visible".
ProjectNodeArgument optionArgument(const char *longName, const QString &help)
{
    ProjectNodeArgument argument;
    argument.setLongName(QString::fromLatin1(longName)).setDescription(help).setGuiOnly(true);
    return argument;
}

// One panel-visibility setting; `panel` is the word of the panel ("datasets", "tags" ...).
std::unique_ptr<ProjectNode> visibility(ProjectModelHooks *model, Types::ProjectNodeID id,
                                        const char *key, const char *option, const char *name,
                                        const char *panel, bool defaultValue)
{
    // The same sentence serves as the node's short description and as the option's help text, so
    // the two cannot drift apart.
    const QString help = QStringLiteral("Whether or not the %1 sub-window is visible.")
                                 .arg(QLatin1String(panel));
    const QString longDescription
            = QStringLiteral("If this option is enabled, the %1 sub-window is visible")
                      .arg(QLatin1String(panel));
    return makeBoolNode(model, id, QString::fromLatin1(name), help, longDescription,
                        QString::fromLatin1(key), defaultValue, optionArgument(option, help));
}

} // namespace

// Creates the empty group only; the settings exist after createChildNodes has run.
ProjectNodeDefaultDataViewSettings::ProjectNodeDefaultDataViewSettings(ProjectModelHooks *model)
    : ProjectNodeGroup(model, Ids::DefaultDataViewGroup, QStringLiteral("Default Data View"),
                       QStringLiteral("Default Data View Settings"),
                       QStringLiteral("Settings used for a newly created data view"),
                       QStringLiteral("default-data-view"))
{ }

// The eight visibility settings come first, in panel order. readViewDefaults reaches them by
// adding 0 to 7 to DefaultDatasetsVisible, so inserting or moving a panel means adapting the ids
// and that loop as well. The keys equal those of the visibility nodes inside a data view.
bool ProjectNodeDefaultDataViewSettings::createChildNodes(ProjectModelHooks *model)
{
    auto datasets = visibility(model, Ids::DefaultDatasetsVisible, "dataview-datasets-visible",
                               "default-datasets-visible", "Datasets Sub-Window Visible",
                               "datasets", true);
    auto tags = visibility(model, Ids::DefaultTagsVisible, "dataview-tags-visible",
                           "default-tags-visible", "Tags Sub-Window Visible", "tags", true);
    auto view = visibility(model, Ids::DefaultViewVisible, "dataview-view-visible",
                           "default-view-visible", "View Sub-Window Visible", "view", true);
    auto markers
            = visibility(model, Ids::DefaultMarkersVisible, "dataview-markers-visible",
                         "default-markers-visible", "Markers Sub-Window Visible", "markers", true);
    auto statistics = visibility(model, Ids::DefaultStatisticsVisible,
                                 "dataview-statistics-visible", "default-statistics-visible",
                                 "Statistics Sub-Window Visible", "statistics", true);
    // The only panel that starts hidden. ViewDefaults::visible repeats this choice at index 5 for
    // a model without a root node, so both places have to change together.
    auto data = visibility(model, Ids::DefaultDataVisible, "dataview-data-visible",
                           "default-data-visible", "Data Sub-Window Visible", "data", false);
    auto plots = visibility(model, Ids::DefaultPlotsVisible, "dataview-plots-visible",
                            "default-plots-visible", "Plots Sub-Window Visible", "plots", true);
    auto axes = visibility(model, Ids::DefaultAxesVisible, "dataview-axes-visible",
                           "default-axes-visible", "Axes Sub-Window Visible", "axes", true);

    // The default is passed as the text "Auto"; ViewDefaults uses the matching enum value
    // OnOffAuto::Auto as its own fallback.
    auto showDataPoints = makeShowDataPointsNode(
            model, Ids::DefaultShowDataPoints, QVariant(QStringLiteral("Auto")),
            optionArgument("default-show-datapoints", QStringLiteral("Show Data Points Mode")));

    const QString legendHelp = QStringLiteral("Whether or not the legend is visible.");
    // Key and default are the same as for the legend node in the data view's tree, which takes its
    // initial value from this setting.
    auto legend = makeBoolNode(
            model, Ids::DefaultLegendVisible, QStringLiteral("Legend Visible"), legendHelp,
            QStringLiteral("If this option is enabled, the legend is shown in the view "
                           "sub-window."),
            QStringLiteral("dataview-legend-visible"), false,
            optionArgument("default-legend-visible", legendHelp));

    const QString backgroundHelp = QStringLiteral("Plot Background Color");
    // The light grey (250, 250, 250) is also the fallback in ViewDefaults, so a view built without
    // settings looks the same as one built with untouched settings. The option is named after the
    // view, "default-view-color", while the key stays "background-color".
    auto background = makeColorNode(model, Ids::DefaultBackgroundColor,
                                    QStringLiteral("Background Color"), backgroundHelp,
                                    QStringLiteral("The color of the background of the plots."),
                                    QStringLiteral("background-color"), QColor(250, 250, 250),
                                    optionArgument("default-view-color", backgroundHelp));

    const QString axisColorHelp = QStringLiteral("Axis Color");
    auto axisColor = makeColorNode(model, Ids::DefaultAxisColor, QStringLiteral("Axis Color"),
                                   axisColorHelp,
                                   QStringLiteral("The color of one of the axis of the plots."),
                                   QStringLiteral("axis-color"), QColor(Qt::black),
                                   optionArgument("default-axis-color", axisColorHelp));

    const QString gridColorHelp = QStringLiteral("Axis Grid Color");
    // The grid defaults to a mid grey, with the alpha of 255 written out to make it fully opaque,
    // so it stays fainter than the black axis.
    auto gridColor = makeColorNode(
            model, Ids::DefaultAxisGridColor, QStringLiteral("Axis Grid Color"), gridColorHelp,
            QStringLiteral("The color of the grid of one of the axis of the plots."),
            QStringLiteral("grid-color"), QColor(180, 180, 180, 255),
            optionArgument("default-axis-grid-color", gridColorHelp));

    // This factory takes the default as a keyword string directly, not wrapped in a QVariant as
    // for the data-point mode above.
    auto gridShowMode = makeAxisGridShowModeNode(
            model, Ids::DefaultAxisGridShowMode, QStringLiteral("ShowWhenSelected"),
            optionArgument("default-grid-show-mode", QStringLiteral("Axis Grid Show Mode")));

    auto defaultStatistics = makeDefaultStatisticsNode(
            model, Ids::DefaultStatistics,
            optionArgument("default-statistics", QStringLiteral("The default statistics.")));

    // Ownership of all nodes passes to the group here, in the order of the arguments. The result
    // is true only when every child was accepted.
    return attachInOrder(*this, std::move(datasets), std::move(tags), std::move(view),
                         std::move(markers), std::move(statistics), std::move(data),
                         std::move(plots), std::move(axes), std::move(showDataPoints),
                         std::move(legend), std::move(background), std::move(axisColor),
                         std::move(gridColor), std::move(gridShowMode),
                         std::move(defaultStatistics));
}

} // namespace Zv::Plot

#include "moc_projectnodedefaultdataviewsettings.cpp"
