/*
 * Builds the project node of one plot and reports where dataset and tag indices sit in its unique
 * id. The constructor attaches the children itself from the given properties, so callers need no
 * second step. The unique id is a path of five numbers in the order written by
 * ProjectNodePlots::plotKey: group, horizontal dataset, horizontal tag, vertical dataset, vertical
 * tag. uniqueIdFields and the position methods rely on that order and have to change together with
 * it.
 */
#include "plot/schema/projectnodeplot.h"

#include "plot/project/indexpath.h"
#include "plot/project/projectnodefactories.h"
#include "plot/schema/projectnodemarkers.h"
#include "plot/schema/schemabuildhelpers.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

ProjectNodePlot::ProjectNodePlot(ProjectModelHooks *model, const QString &uniqueId,
                                 Types::ProjectNodeApplyState applyState,
                                 const PlotNodeProperties &properties)
    : ProjectNodeDatasetRefElement(
            model, Ids::PlotElement, uniqueId, applyState, 10, QStringLiteral("Plot"),
            QStringLiteral("Plot"),
            QStringLiteral("This group contains the information about a single existing plot"),
            QStringLiteral("plot"))
{
    createChildNodes(model, properties);
}

bool ProjectNodePlot::createChildNodes(ProjectModelHooks *model,
                                       const PlotNodeProperties &properties)
{
    const ProjectNodeArgument arg = noOptionArgument();
    auto visible = makeBoolNode(model, Ids::PlotVisible, QStringLiteral("Visible"),
                                QStringLiteral("Plot Visible"),
                                QStringLiteral("Whether or not the plot is visible."),
                                QStringLiteral("visible"), properties.visible, arg);
    auto color
            = makeColorNode(model, Ids::PlotColor, QStringLiteral("Color"),
                            QStringLiteral("Plot Color"), QStringLiteral("The color of the plot."),
                            QStringLiteral("color"), properties.color, arg);
    auto fill = makeBoolNode(model, Ids::PlotHighlightFill, QStringLiteral("Highlight Fill"),
                             QStringLiteral("Plot Highlight Fill"),
                             QStringLiteral("Whether or not the plot is highlighted using a fill."),
                             QStringLiteral("highlight-fill"), properties.highlightFill, arg);
    auto line = makeBoolNode(model, Ids::PlotHighlightLine, QStringLiteral("Highlight Line"),
                             QStringLiteral("Plot Highlight Line"),
                             QStringLiteral("Whether or not the plot is highighted using a thicker "
                                            "line."),
                             QStringLiteral("highlight-line"), properties.highlightLine, arg);
    auto samples = makeBoolNode(
            model, Ids::PlotHighlightSamples, QStringLiteral("Highlight Sample"),
            QStringLiteral("Plot Highlight Sample"),
            QStringLiteral("Whether or not the plot is highlighted by showing all samples.."),
            QStringLiteral("highlight-samples"), properties.highlightSamples, arg);
    // Unlike the five nodes above, the row is not taken from the properties. It starts at -1,
    // which is also the minimum, so the "not displayed or automatic" value stays selectable.
    auto row = makeIntNodeWithMinimum(
            model, Ids::PlotMarkerWindowRow, QStringLiteral("Marker Window Row"),
            QStringLiteral("Marker Window Row"),
            QStringLiteral("The row index of this plot in the marker sub-window. If the row index "
                           "is -1, it is not displayed in the marker sub-window or the index is "
                           "determined automatically."),
            QStringLiteral("marker-window-row"), -1, -1, std::nullopt, arg);
    // The markers group is attached last. Since attaching stops at the first refusal, it is left
    // out whenever one of the six value nodes is refused.
    auto markers = std::make_unique<ProjectNodeMarkers>(model);
    return attachInOrder(*this, std::move(visible), std::move(color), std::move(fill),
                         std::move(line), std::move(samples), std::move(row), std::move(markers));
}

bool ProjectNodePlot::uniqueIdFields(quint32 &first, std::array<quint32, 4> &others) const
{
    std::vector<unsigned> path;
    // The size is looked at only after a successful parse, and on failure both outputs keep their
    // old values. For "7.2.15.0.3", first becomes 7 and others becomes 2, 15, 0, 3.
    if (!parseIndexPath(uniqueId(), path) || path.size() != 5)
        return false;
    first = path[0];
    for (std::size_t i = 0; i < others.size(); ++i)
        others[i] = path[i + 1];
    return true;
}

bool ProjectNodePlot::referencesDatasetElsewhere(unsigned) const
{
    return false;
}

void ProjectNodePlot::datasetIndexPositions(std::set<unsigned> &positions) const
{
    positions.insert(1);
    positions.insert(3);
}

// Nothing to update here: the dataset indices are part of the unique id, and none of the six value
// nodes holds one.
void ProjectNodePlot::onDatasetIndexRemapped(unsigned, unsigned)
{ }

// Each pair is (dataset position, tag position), because a tag index belongs to the dataset named
// just before it: in "7.2.15.0.3", tag 15 goes with dataset 2 and tag 3 with dataset 0.
void ProjectNodePlot::tagIndexPositions(std::vector<std::pair<unsigned, unsigned>> &positions) const
{
    positions.emplace_back(1, 2);
    positions.emplace_back(3, 4);
}

} // namespace Zv::Plot

#include "moc_projectnodeplot.cpp"
