/*
 * Builds the node tree of one data view with its default values, and finds the data view or plot
 * that encloses a node. createChildNodes first gathers its inputs: defaultGeometry asks the
 * installed provider for the central area, and readViewDefaults reads the model's default
 * settings. From these it derives the panel sizes, creates the nodes as locals and attaches them
 * from the inner groups outwards. The provider and the placement offset are statics shared by the
 * whole process, so a provider affects only trees built after it was installed.
 */
#include "plot/schema/projectnodedataview.h"

#include "plot/project/projectmodel.h"
#include "plot/project/projectnodefactories.h"
#include "plot/project/projectnodestring.h"
#include "plot/schema/projectnodeaxes.h"
#include "plot/schema/projectnodedataviews.h"
#include "plot/schema/projectnodedeltamarkers.h"
#include "plot/schema/projectnodelockedaxes.h"
#include "plot/schema/projectnodelockedaxesgroups.h"
#include "plot/schema/projectnodenotemarkers.h"
#include "plot/schema/projectnodeplot.h"
#include "plot/schema/projectnodeplotgroups.h"
#include "plot/schema/projectnodeplots.h"
#include "plot/schema/projectnodestatistics.h"
#include "plot/schema/projectnodetagsettingsgroup.h"
#include "plot/schema/schemabuildhelpers.h"
#include "plot/schema/schemanodefactories.h"
#include "plot/types/nodeids.h"
#include "plot/types/settingenums.h"

#include <QColor>

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

namespace {

// Holds the one provider that setCentralAreaSizeProvider writes and defaultGeometry reads. It is
// returned by reference so that both work on the same object.
ProjectNodeDataView::CentralAreaSizeProvider &centralAreaSizeProvider()
{
    // A function-local static is constructed on first use, so installing a provider does not
    // depend on the initialization order of other statics. Until one is installed the
    // std::function is empty.
    static ProjectNodeDataView::CentralAreaSizeProvider provider;
    return provider;
}

// Offset of the next new data view inside the main window; advances by 5 up to 15.
int &placementOffset()
{
    // The value outlives the call and is handed out by reference: defaultGeometry advances it and
    // resetPlacementOffset sets it back to 0.
    static int offset = 0;
    return offset;
}

// Position and size of a new data view's window. The initial values are the fallback that
// defaultGeometry returns when no central area is known.
struct Geometry
{
    int x = 50;
    int y = 50;
    int width = 800;
    int height = 600;
};

// Sizes the window to 95 % of the area's width and 90 % of its height, centres it and shifts it by
// the current offset. For an area of 1000 x 800 and offset 0 this gives 950 x 720 at (25, 40); the
// next call with the same area gives (30, 45).
Geometry defaultGeometry()
{
    Geometry geometry;
    const auto &provider = centralAreaSizeProvider();
    // Calling an empty std::function throws, so the provider is tested first. A missing provider
    // and a provider without an answer both end in the fallback geometry.
    const std::optional<QSize> area = provider ? provider() : std::nullopt;
    if (!area)
        return geometry;
    // Taken only after the early return, so a view built with the fallback geometry does not use
    // up an offset step.
    int &k = placementOffset();
    geometry.width = int(0.95 * area->width());
    geometry.height = int(0.9 * area->height());
    geometry.x = (area->width() - geometry.width) / 2 + k;
    geometry.y = (area->height() - geometry.height) / 2 + k;
    // Advanced after use, so the first view gets offset 0. The modulo wraps 15 + 5 = 20 back to 0,
    // which keeps the shift small however many views are opened.
    k = (k + 5) % 20;
    return geometry;
}

// The defaults that come from the default data-view settings.
struct ViewDefaults
{
    // Indexed by panel number, in the order of panelKeys in createChildNodes. Index 5, the data
    // panel, is the only one hidden by default.
    bool visible[8] = {true, true, true, true, true, false, true, true};
    Types::OnOffAuto showDataPoints = Types::OnOffAuto::Auto;
    bool legendVisible = false;
    QColor background = QColor(250, 250, 250);
    QString title;
    QString description;
};

// Starts from the built-in values of ViewDefaults and lets the model's settings replace them. The
// result is a snapshot: the tree built from it does not follow later changes of the settings.
ViewDefaults readViewDefaults(ProjectModelHooks *model)
{
    ViewDefaults defaults;
    // Without a root node there are no settings to read, and the built-in values are returned as
    // they are.
    const ProjectNode *root = modelRootNode(model);
    if (!root)
        return defaults;
    // The setting's id is computed as the first id plus the panel number, so the eight
    // default-visibility ids must stay consecutive and in panel order. The results of getValue are
    // not checked here; a failed read has to leave the field at its built-in value.
    for (int panel = 0; panel < 8; ++panel)
        root->getValue<bool>(Ids::DefaultDatasetsVisible + panel, defaults.visible[panel]);
    root->getValue<Types::OnOffAuto>(Ids::DefaultShowDataPoints, defaults.showDataPoints);
    root->getValue<bool>(Ids::DefaultLegendVisible, defaults.legendVisible);
    root->getValue<QColor>(Ids::DefaultBackgroundColor, defaults.background);
    root->getValue<QString>(Ids::DefaultProjectInfoDvTitle, defaults.title);
    root->getValue<QString>(Ids::DefaultProjectInfoDvDescription, defaults.description);
    return defaults;
}

// Creates a group whose omitted texts fall back step by step: the short description to the name,
// the long one to the short one. With only the name "Vertical Axes" given, all three texts are
// "Vertical Axes"; "Geometry" with the short text "Dataview Geometry" uses the latter for the long
// text too.
std::unique_ptr<ProjectNodeGroup> group(ProjectModelHooks *model, Types::ProjectNodeID id,
                                        const char *key, const char *name,
                                        const char *shortDescription = nullptr,
                                        const char *longDescription = nullptr)
{
    const QString shortText = QString::fromLatin1(shortDescription ? shortDescription : name);
    return makeGroupNode(model, id, QString::fromLatin1(name), shortText,
                         longDescription ? QString::fromLatin1(longDescription) : shortText,
                         QString::fromLatin1(key));
}

} // namespace

// Leaves the element without children. createChildNodes has to be called on it afterwards, as
// ProjectNodeDataViews::makeElement does.
ProjectNodeDataView::ProjectNodeDataView(ProjectModelHooks *model, const QString &uniqueId,
                                         Types::ProjectNodeApplyState applyState)
    : ProjectNodeDynamicGroupElement(
            model, Ids::DataView, uniqueId, applyState, 3, QStringLiteral("Data View"),
            QStringLiteral("Open Data View"),
            QStringLiteral("This group contains the information about an open data view."),
            QStringLiteral("dataview"))
{ }

void ProjectNodeDataView::setCentralAreaSizeProvider(CentralAreaSizeProvider provider)
{
    // Replaces the earlier provider as a whole. Trees that already exist keep the sizes they were
    // built with.
    centralAreaSizeProvider() = std::move(provider);
}

void ProjectNodeDataView::resetPlacementOffset()
{
    // Only the next placement changes; views that were already placed keep their position nodes.
    placementOffset() = 0;
}

// Works in fixed stages: numbers, then nodes, then attaching. Until a node is attached, its local
// unique_ptr owns it, so an early return also frees whatever was not handed over yet.
bool ProjectNodeDataView::createChildNodes(ProjectModelHooks *model)
{
    const ProjectNodeArgument arg = noOptionArgument();

    // 1. Geometry and layout defaults.
    const Geometry geometry = defaultGeometry();
    const int W = geometry.width;
    const int H = geometry.height;
    // The two side panels get a fifth of the width each and the centre takes the rest, so rounding
    // never loses a pixel: W = 800 gives 160 + 480 + 160, and W = 801 gives 160 + 481 + 160.
    const int L = int(0.2 * W);
    const int C = W - 2 * L;
    // Height of the datasets panel: fixed at 128 in windows taller than that, otherwise 30 % of
    // the height. H = 600 gives 128 and H = 100 gives 30; H = 128 itself falls into the second
    // case and gives 38.
    const int D = H > 128 ? 128 : int(0.3 * H);
    const ViewDefaults defaults = readViewDefaults(model);

    // 2. Every node.
    auto currentDataset = makeIntNodeWithMinimum(
            model, Ids::DataViewCurrentDataset, QStringLiteral("Current Dataset"),
            QStringLiteral("The current selected dataset"),
            QStringLiteral("The current selected dataset or -1 if no dataset is selected. The "
                           "tags windows shows the tags of the current selected dataset."),
            QStringLiteral("dataview-current-dataset"), -1, -1, std::nullopt, arg);
    auto activeSubWindow = makeActiveSubWindowNode(
            model, Ids::ActiveSubWindow, QVariant(Types::enumLabel<Types::DataViewViewId>(0)), arg);
    // The setting is held as an enum value but the node factory takes its default as text in a
    // QVariant, hence the conversion through enumLabel.
    auto showDataPoints
            = makeShowDataPointsNode(model, Ids::DataViewShowDataPoints,
                                     QVariant(Types::enumLabel(defaults.showDataPoints)), arg);
    auto sortColumn = makeIntNode(model, Ids::DatasetSortColumn,
                                  QStringLiteral("Dataset Table Sort Column"),
                                  QStringLiteral("Dataset Table Sort Column"),
                                  QStringLiteral("The column of the dataset table that is used "
                                                 "for sorting."),
                                  QStringLiteral("dataset-sort-col"), 0, 0, 3, arg);
    auto sortAscending = makeBoolNode(
            model, Ids::DatasetSortAscending, QStringLiteral("Dataset Table Sort Ascending"),
            QStringLiteral("Dataset Table Sort Ascending"),
            QStringLiteral("If true, the dataset table sort column uses an ascending sort. If "
                           "false it uses a descending sort."),
            QStringLiteral("dataset-sort-ascending"), true, arg);

    auto info = group(model, Ids::DataViewInfo, "dataview-info", "Project Information",
                      "Project Information",
                      "This group contains optional project information for a data view that "
                      "can be included when printing a report.");
    auto title = makeRichStringNode(
            model, Ids::DataViewTitle, QStringLiteral("Title"), QStringLiteral("Title"),
            QStringLiteral("Optional title for a data view that can be printed in a report "
                           "*before* the view"),
            QStringLiteral("title"), defaults.title, arg);
    auto description = makeRichStringNode(
            model, Ids::DataViewDescription, QStringLiteral("Description"),
            QStringLiteral("Description"),
            QStringLiteral("Optional description for a data view that can be printed in a "
                           "report *after* the view"),
            QStringLiteral("description"), defaults.description, arg);

    auto visibility = group(model, Ids::DataViewSubWindowVisibility,
                            "dataview-sub-window-visibility", "Sub-Window Visibility");
    // The position in this array is the panel number. It must agree with panelNames, with
    // ViewDefaults::visible and with the ids counted from DataViewDatasetsVisible, or a panel
    // would get another panel's default or id.
    static const char *const panelKeys[8]
            = {"datasets", "tags", "view", "markers", "statistics", "data", "plots", "axes"};
    static const char *const panelNames[8]
            = {"Datasets", "Tags", "View", "Markers", "Statistics", "Data", "Plots", "Axes"};
    std::unique_ptr<ProjectNode> panels[8];
    for (int panel = 0; panel < 8; ++panel) {
        const QString word = QLatin1String(panelKeys[panel]);
        // For panel 5 this creates id DataViewDatasetsVisible + 5 with the key
        // "dataview-data-visible" and the name "Data Sub-Window Visible". The lower-case word goes
        // into key and descriptions, the capitalized one only into the name.
        panels[panel] = makeBoolNode(
                model, Ids::DataViewDatasetsVisible + panel,
                QStringLiteral("%1 Sub-Window Visible").arg(QLatin1String(panelNames[panel])),
                QStringLiteral("Whether or not the %1 sub-window is visible.").arg(word),
                QStringLiteral("If this option is enabled, the %1 sub-window is visible").arg(word),
                QStringLiteral("dataview-%1-visible").arg(word), defaults.visible[panel], arg);
    }

    auto statistics = std::make_unique<ProjectNodeStatistics>(model);
    auto axes = group(model, Ids::DataViewAxes, "axes", "Axes", "Axes",
                      "This group contains the information about the axes of a data view.");
    auto horizontal = group(model, Ids::HorizontalAxes, "horizontal-axes", "Horizontal Axes");
    auto vertical = group(model, Ids::VerticalAxes, "vertical-axes", "Vertical Axes");
    using Dir = Types::AxisDirection;
    // Each direction gets two axes nodes, one constructed with SourceType::time() and one with a
    // default SourceType, followed by its own locking and locked-axes nodes. Both directions are
    // attached in this same order.
    auto horizontalTime
            = std::make_unique<ProjectNodeAxes>(model, Dir::Horizontal, SourceType::time());
    auto horizontalData = std::make_unique<ProjectNodeAxes>(model, Dir::Horizontal, SourceType());
    auto horizontalLocking = makeLockedAxesGroupsNode(model);
    auto horizontalLocked = makeLockedAxesNode(model, Dir::Horizontal);
    auto verticalTime = std::make_unique<ProjectNodeAxes>(model, Dir::Vertical, SourceType::time());
    auto verticalData = std::make_unique<ProjectNodeAxes>(model, Dir::Vertical, SourceType());
    auto verticalLocking = makeLockedAxesGroupsNode(model);
    auto verticalLocked = makeLockedAxesNode(model, Dir::Vertical);
    auto plotGroups = std::make_unique<ProjectNodePlotGroups>(model);
    auto plots = std::make_unique<ProjectNodePlots>(model);
    auto markerItems
            = group(model, Ids::DataViewMarkerItems, "marker-items", "Marker Items", "Marker Items",
                    "This group contains the information about marker items.");
    auto noteMarkers = std::make_unique<ProjectNodeNoteMarkers>(model);
    auto deltaMarkers = std::make_unique<ProjectNodeDeltaMarkers>(model);

    auto viewWindow = group(model, Ids::DataViewViewWindow, "view-window", "View Sub-Window");
    auto legend = makeBoolNode(
            model, Ids::DataViewLegendVisible, QStringLiteral("Legend Visible"),
            QStringLiteral("Whether or not the legend is visible."),
            QStringLiteral("If this option is enabled, the legend is shown in the view "
                           "sub-window."),
            QStringLiteral("dataview-legend-visible"), defaults.legendVisible, arg);
    auto background
            = makeColorNode(model, Ids::DataViewBackgroundColor, QStringLiteral("Background Color"),
                            QStringLiteral("Plot Background Color"),
                            QStringLiteral("The color of the background of the plots."),
                            QStringLiteral("background-color"), defaults.background, arg);

    auto datasetsWindow
            = group(model, Ids::DataViewDatasetsWindow, "datasets-window", "Datasets Sub-Window");
    // Creates one column width with a minimum of 0 and no maximum. The column number goes into
    // both the texts and the key, so it must be unique per call: column 2 gives
    // "dataview-datasets-col2-width".
    const auto datasetsWidth = [&](Types::ProjectNodeID id, int column, const char *title,
                                   int def) {
        // QString::arg replaces the lowest-numbered marker that is left, so in the long
        // description the column has to be passed before the title. Column 2 with "#Samples" reads
        // "The width of column 2 (#Samples) of the datasets table."
        return makeIntNodeWithMinimum(
                model, id, QStringLiteral("Datasets Table Column %1 Width").arg(column),
                QStringLiteral("The width of column %1 of the datasets table").arg(column),
                QStringLiteral("The width of column %1 (%2) of the datasets table.")
                        .arg(column)
                        .arg(QLatin1String(title)),
                QStringLiteral("dataview-datasets-col%1-width").arg(column), def, 0, std::nullopt,
                arg);
    };
    auto datasetsCol0 = datasetsWidth(Ids::DatasetsCol0Width, 0, "ID", 25);
    auto datasetsCol1 = datasetsWidth(Ids::DatasetsCol1Width, 1, "#Tags", 75);
    auto datasetsCol2 = datasetsWidth(Ids::DatasetsCol2Width, 2, "#Samples", 125);

    auto tagsWindow = std::make_unique<ProjectNodeTagSettingsGroup>(model);

    auto geometryGroup = group(model, Ids::DataViewGeometry, "dataview-geometry", "Geometry",
                               "Dataview Geometry");
    // Creates one geometry int with an upper limit of 100000. The lower limit is a parameter
    // because positions may be negative, for example on a screen left of the primary one, while
    // width and height start at 0.
    const auto place = [&](Types::ProjectNodeID id, const char *key, const char *name, int def,
                           int minimum) {
        const QString text = QString::fromLatin1(name);
        return makeIntNode(model, id, text, text, text, QString::fromLatin1(key), def, minimum,
                           100000, arg);
    };
    auto posX = place(Ids::DataViewPosX, "pos-x", "X Pos", geometry.x, -100000);
    auto posY = place(Ids::DataViewPosY, "pos-y", "Y Pos", geometry.y, -100000);
    auto width = place(Ids::DataViewWidth, "width", "Width", W, 0);
    auto height = place(Ids::DataViewHeight, "height", "Height", H, 0);
    auto windowState = makeWindowStateNode(
            model, Ids::DataViewWindowState, QStringLiteral("Window State"),
            QStringLiteral("Window State"), QStringLiteral("Window State"),
            QStringLiteral("window-state"), QVariant(Types::enumLabel<Types::WindowState>(0)), arg);

    auto layout = group(model, Ids::DataViewLayout, "dataview-layout", "Layout", "Dataview Layout");
    // Creates one panel size. Unlike the geometry values these have no limits; the defaults below
    // are computed so that panels sharing a column or row add up to the space they divide.
    const auto size = [&](Types::ProjectNodeID id, const char *key, const char *name, int def) {
        const QString text = QString::fromLatin1(name);
        return makeIntNode(model, id, text, text, text, QString::fromLatin1(key), def, std::nullopt,
                           std::nullopt, arg);
    };
    // With H = 600 the data panel gets 120 and the plots panel 180; with C = 480 the statistics
    // panel gets 240. The neighbouring panels take the remainders instead of fractions of their
    // own, so truncation leaves no gap.
    const int data = int(0.2 * H);
    const int plotsHeight = int(0.3 * H);
    const int statisticsWidth = int(0.5 * C);
    auto datasetsHeight = size(Ids::DataViewDatasetsHeight, "dataview-datasets-height",
                               "Datasets Sub-Window Height", D);
    // Datasets and tags share the full height: 128 + 472 = 600.
    auto tagsHeight = size(Ids::DataViewTagsHeight, "dataview-tags-height",
                           "Tags Sub-Window Height", H - D);
    auto dataHeight
            = size(Ids::DataViewDataHeight, "dataview-data-height", "Data Sub-Window Height", data);
    // The view takes what data and plots leave over: 600 - 120 - 180 = 300.
    auto viewHeight = size(Ids::DataViewViewHeight, "dataview-view-height",
                           "View Sub-Window Height", H - data - plotsHeight);
    auto plotsHeightNode = size(Ids::DataViewPlotsHeight, "dataview-plots-height",
                                "Plots Sub-Window Height", plotsHeight);
    // Only the plots height is subtracted here, so axes and plots together fill the height: 420 +
    // 180 = 600.
    auto axesHeight = size(Ids::DataViewAxesHeight, "dataview-axes-height",
                           "Axes Sub-Window Height", H - plotsHeight);
    // Markers and statistics split the centre width. For an odd C the markers get the extra pixel:
    // 481 becomes 241 + 240.
    auto markersWidth = size(Ids::DataViewMarkersWidth, "dataview-markers-width",
                             "Markers Sub-Window Width", C - statisticsWidth);
    auto statisticsWidthNode = size(Ids::DataViewStatisticsWidth, "dataview-statistics-width",
                                    "Statistics Sub-Window Width", statisticsWidth);
    auto leftWidth = size(Ids::DataViewLeftWidth, "dataview-left-width", "Left Panel Width", L);
    auto rightWidth = size(Ids::DataViewRightWidth, "dataview-right-width", "Right Panel Width", L);
    auto centerWidth
            = size(Ids::DataViewCenterWidth, "dataview-center-width", "Center Panel Width", C);
    auto centerMiddle = size(Ids::DataViewCenterMiddleHeight, "dataview-center-middle-height",
                             "Center-Middle Panel Height", plotsHeight);

    // 3. Report texts are edited in several lines.
    title->setMultiLine();
    // These calls have to come before attaching, because title and description are moved from
    // there and the local pointers must not be used afterwards.
    description->setMultiLine();

    // 4. Group contents first, the element's own children last.
    const bool contents = attachInOrder(*info, std::move(title), std::move(description))
            && attachInOrder(*visibility, std::move(panels[0]), std::move(panels[1]),
                             std::move(panels[2]), std::move(panels[3]), std::move(panels[4]),
                             std::move(panels[5]), std::move(panels[6]), std::move(panels[7]))
            && attachInOrder(*horizontal, std::move(horizontalTime), std::move(horizontalData),
                             std::move(horizontalLocking), std::move(horizontalLocked))
            && attachInOrder(*vertical, std::move(verticalTime), std::move(verticalData),
                             std::move(verticalLocking), std::move(verticalLocked))
            && attachInOrder(*axes, std::move(horizontal), std::move(vertical))
            && attachInOrder(*markerItems, std::move(noteMarkers), std::move(deltaMarkers))
            && attachInOrder(*viewWindow, std::move(legend), std::move(background))
            && attachInOrder(*datasetsWindow, std::move(datasetsCol0), std::move(datasetsCol1),
                             std::move(datasetsCol2))
            && attachInOrder(*geometryGroup, std::move(posX), std::move(posY), std::move(width),
                             std::move(height), std::move(windowState))
            && attachInOrder(*layout, std::move(datasetsHeight), std::move(tagsHeight),
                             std::move(dataHeight), std::move(viewHeight),
                             std::move(plotsHeightNode), std::move(axesHeight),
                             std::move(markersWidth), std::move(statisticsWidthNode),
                             std::move(leftWidth), std::move(rightWidth), std::move(centerWidth),
                             std::move(centerMiddle));
    // The && chain stops at the first group that could not be filled, and the element itself has
    // received no child at that point. The order inside the chain matters too: horizontal and
    // vertical are filled before they are moved into axes, since their local pointers cannot be
    // dereferenced after that.
    if (!contents)
        return false;
    // The groups are complete by now, so each one joins the element together with its contents. A
    // refusal here can leave the element with the children added before it.
    return attachInOrder(*this, std::move(currentDataset), std::move(activeSubWindow),
                         std::move(showDataPoints), std::move(sortColumn), std::move(sortAscending),
                         std::move(info), std::move(visibility), std::move(statistics),
                         std::move(axes), std::move(plotGroups), std::move(plots),
                         std::move(markerItems), std::move(viewWindow), std::move(datasetsWindow),
                         std::move(tagsWindow), std::move(geometryGroup), std::move(layout));
}

// Climbs the parent links and tests each ancestor's dynamic type. A null node gives nullptr, and
// the returned pointer does not transfer ownership.
ProjectNodeDataView *findParentDataView(ProjectNode *node)
{
    for (ProjectNode *ancestor = node ? node->parent() : nullptr; ancestor;
         ancestor = ancestor->parent()) {
        if (auto *dataView = dynamic_cast<ProjectNodeDataView *>(ancestor))
            return dataView;
    }
    return nullptr;
}

// Same climb as findParentDataView, but it stops at a plot. A node that sits in a data view
// outside any plot therefore gives nullptr here and a result there.
ProjectNodePlot *findParentPlot(ProjectNode *node)
{
    for (ProjectNode *ancestor = node ? node->parent() : nullptr; ancestor;
         ancestor = ancestor->parent()) {
        if (auto *plot = dynamic_cast<ProjectNodePlot *>(ancestor))
            return plot;
    }
    return nullptr;
}

} // namespace Zv::Plot

#include "moc_projectnodedataview.cpp"
