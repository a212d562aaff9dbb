/*
 * Ties a plottable to its element in the project tree. The element's key is derived from the group
 * and the two sources; the element is looked up or created under that key and then followed
 * through a single connection. Changes arriving there are turned into calls on the plottable, with
 * marker values passed on to the marker code. The nodes are found on demand and remembered, and
 * createPlotNode also sets the markers node that the marker methods work through. The display name
 * is built separately from a format and the source names.
 */
#include "plot/plot/plottable.h"

#include "base/util/log.h"
#include "plot/axes/axissource.h"
#include "plot/data/tagdataset.h"
#include "plot/plot/plottablenodekey.h"
#include "plot/project/displayformats.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/project/projectsubmodel.h"
#include "plot/schema/config.h"
#include "plot/schema/projectnodeplot.h"
#include "plot/schema/projectnodeplots.h"
#include "plot/types/nodeids.h"

#include <QRegularExpression>

// A plottable's identity and its element in the data view's project node: the element's key, its
// creation, the node changes it follows, and the display name.

namespace Zv::Plot {

namespace Ids = Types::NodeIds;
using State = Types::PlottableHighlightState;

namespace {

bool isWaitingToBeApplied(const ProjectNode &node)
{
    const Types::ProjectNodeApplyState state = node.applyState();
    return state == Types::ProjectNodeApplyState::NotYetAppliedDynamic
            || state == Types::ProjectNodeApplyState::NotYetAppliedStatic;
}

// A source without a data set counts as index 0, so a key can still be formed.
quint32 dataSetIndexOf(const UniqueSourceID &source)
{
    return source.dataSet ? quint32(source.dataSet->index()) : 0u;
}

} // namespace

// --- Identity and project node ------------------------------------------------------------

QString Plottable::projectNodeKey(Types::PlottableGroupID group, quint32 horizontalDataset,
                                  quint32 horizontalTag, quint32 verticalDataset,
                                  quint32 verticalTag)
{
    return plottableProjectNodeKey(group, horizontalDataset, horizontalTag, verticalDataset,
                                   verticalTag);
}

QString Plottable::projectNodeKey() const
{
    return projectNodeKey(m_context.groupId, dataSetIndexOf(m_id.horizontal), m_id.horizontal.tag,
                          dataSetIndexOf(m_id.vertical), m_id.vertical.tag);
}

// Looked up on first use and then remembered; while nothing is found, each call tries again.
ProjectNode *Plottable::plotsNode()
{
    if (!m_plotsNode && m_context.dataViewNode)
        m_plotsNode = m_context.dataViewNode->findNode(Ids::DataViewPlots, false);
    return m_plotsNode;
}

// Finding the element also starts following it, so this getter can connect a signal. Use
// followedPlotNode() to ask without a lookup.
ProjectNode *Plottable::plotNode()
{
    if (!m_plotNode) {
        if (auto *plots = qobject_cast<ProjectNodePlots *>(plotsNode()))
            followPlotNode(plots->elementByUid(projectNodeKey()));
    }
    return m_plotNode;
}

ProjectNode *Plottable::followedPlotNode() const
{
    return m_plotNode;
}

void Plottable::followPlotNode(ProjectNode *element)
{
    if (element == m_plotNode)
        return;
    // The old connection must go first, or changes of the former element would still reach this
    // plottable. Passing null just stops the following.
    disconnect(m_plotNodeConnection);
    m_plotNode = element;
    // The element reports its own changes and those of everything below it.
    if (element)
        m_plotNodeConnection = connect(element, &ProjectNode::nodeChanged, this,
                                       &Plottable::onProjectNodeChanged);
}

// False without an element and also while it waits to be applied, so that a caller who asks first
// does not overwrite loaded values that the plottable has yet to take over.
bool Plottable::plotNodeWritable()
{
    ProjectNode *node = plotNode();
    return node && !isWaitingToBeApplied(*node);
}

void Plottable::createPlotNode()
{
    auto *plots = qobject_cast<ProjectNodePlots *>(plotsNode());
    if (!plots)
        return;
    const QString key = projectNodeKey();
    // Starting values for a newly made element only.
    PlotNodeProperties properties;
    properties.visible = true;
    properties.color = QColor(Qt::blue);
    // An element loaded with the project keeps its values; it is applied to this plottable.
    const auto added = plots->insertElementByUid(
            key,
            plots->makeElement(key, Types::ProjectNodeApplyState::ApplyNotRequired, properties),
            true);
    if (!added.first) {
        Base::Util::appLog().writeLogLine(
                QStringLiteral("ERROR: Failed to add plot project node (id = %1) in %2")
                        .arg(key, plots->name()));
        return;
    }
    // The returned element is used, not the one just made, since it may be the one that was
    // already there.
    followPlotNode(added.first);
    m_markersNode = added.first->findNode(Ids::PlotMarkers, false);
}

void Plottable::onProjectNodeChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    ProjectNode *plot = m_plotNode;
    if (plot && node.isDescendantOf(plot, false)) {
        const QVariant value = node.value();
        // A node without a value has nothing to apply.
        if (!value.isValid())
            return;
        switch (id) {
        case Ids::PlotVisible:
            if (value.canConvert<bool>())
                setVisible(value.toBool());
            break;
        case Ids::PlotHighlightFill:
            if (value.canConvert<bool>())
                setHighlightState(State::Fill, value.toBool(), false);
            break;
        case Ids::PlotHighlightLine:
            if (value.canConvert<bool>())
                setHighlightState(State::Line, value.toBool(), false);
            break;
        case Ids::PlotHighlightSamples:
            if (value.canConvert<bool>())
                setHighlightState(State::Samples, value.toBool(), false);
            break;
        case Ids::PlotColor:
            // A text can convert to QColor without naming a colour, so the result is checked too
            // before it is used.
            if (value.canConvert<QColor>() && value.value<QColor>().isValid())
                setColor(value.value<QColor>());
            break;
        case Ids::MarkerPosition:
        case Ids::MarkerSelected:
            applyMarkerNodeChange(id, node);
            break;
        default:
            break;
        }
        return;
    }
    // Reached only for nodes outside the plottable's element, or while no element is followed.
    if (id == Ids::DisableInfoAboutHiddenPlots)
        updateMouseInfo();
}

// --- Name -------------------------------------------------------------------------------------

void Plottable::refreshName()
{
    const QString hName = m_horizontalSource ? m_horizontalSource->displayName() : QString();
    const QString vName = m_verticalSource ? m_verticalSource->displayName() : QString();
    const QString group = QString::number(m_context.groupId.value());
    // One pass, so that a marker inside a source's name stays as written.
    static const QRegularExpression markers(QStringLiteral("%([hvg])"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString format = displayFormats()[DisplayFormat::PlotName];
    QString name;
    int last = 0;
    auto it = markers.globalMatch(format);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // Copies the plain text between the previous marker and this one; `last` is the end of the
        // part already handled.
        name += format.midRef(last, match.capturedStart() - last);
        const QChar which = match.captured(1).at(0).toLower();
        name += which == QLatin1Char('h') ? hName : which == QLatin1Char('v') ? vName : group;
        last = match.capturedEnd();
    }
    // The text after the last marker, or the whole format if it has none.
    name += format.midRef(last);
    m_name = name;
}

} // namespace Zv::Plot
