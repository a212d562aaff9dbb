// The applier's steps for what a data view's plot holds: the sources assigned to the axes (the
// plots follow from them), each plot's visibility, colour and highlighting with its row in the
// markers panel, the markers on the plots, and the notes and delta markers hanging on them.

#include "plot/mainwindow/projectapplier.h"

#include "plot/data/localwallclock.h"
#include "plot/data/projectnodelookups.h"
#include "plot/data/source.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/dataview.h"
#include "plot/dataview/plotdisplay.h"
#include "plot/dataview/plottablerestoresettings.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/plot.h"
#include "plot/project/indexpath.h"
#include "plot/project/projectnode.h"
#include "plot/schema/projectnodeassignedsource.h"
#include "plot/schema/projectnodeassignedsources.h"
#include "plot/schema/projectnodeaxis.h"
#include "plot/schema/projectnodeconnectedmarker.h"
#include "plot/schema/projectnodeconnectedmarkerid.h"
#include "plot/schema/projectnodeplot.h"
#include "plot/tables/markermodel.h"
#include "plot/types/markerkeywords.h"
#include "plot/types/nodeids.h"
#include "plot/types/projectnodeapplystate.h"
#include "plot/types/settingenums.h"
#include "plot/types/uniquemarkerid.h"

#include <QColor>
#include <QPointF>

#include <array>
#include <vector>

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

namespace {

// The apply order of marker elements: the marker phase ends when another order follows.
constexpr int plotStepsMarkerOrder = 11;

// The plot, marker, note and delta marker steps call this once everything in the step has
// succeeded; after a failure the node keeps the state it had.
void markPlotStepApplied(ProjectNode &node)
{
    node.setApplyState(Types::ProjectNodeApplyState::Applied);
}

// The dataset at the index in the System's list; null when out of range.
TagDataSet *plotStepsDataSet(const System &system, unsigned index)
{
    const TagStorage *storage = system.tagStorage();
    // With three datasets, the indexes 0 to 2 give a dataset and 3 gives null. An index with all
    // bits set is out of range too, so callers need no check of their own and test the pointer
    // instead.
    if (!storage || index >= unsigned(storage->dataSets().size()))
        return nullptr;
    return storage->dataSets().dataSet(Types::DataSetIdxType(index));
}

// Reads base 10: "12" gives 12, while an empty text, "-1" or "0x1f" returns false and leaves 0 in
// out. The 0 is also a valid number, so callers must go by the result.
bool plotStepsUnsigned(const QString &text, quint32 &out)
{
    bool isNumber = false;
    out = text.toUInt(&isNumber, 10);
    return isNumber;
}

// A stored marker position put back on the wall-clock time each of its local-time coordinates
// had when it was written (the data of that coordinate were read again in the current zone).
QPointF plotStepsWallClockPosition(QPointF position, const QPointF &savedOffset,
                                   const Types::PlottableID &plottable)
{
    // Each axis is treated on its own: with local time on the horizontal axis and a tag on the
    // vertical one, x is converted and y stays as stored.
    if (isLocalTimeSource(plottable.horizontal))
        position.setX(coordinateAtSavedWallClock(position.x(), savedOffset.x()));
    if (isLocalTimeSource(plottable.vertical))
        position.setY(coordinateAtSavedWallClock(position.y(), savedOffset.y()));
    return position;
}

} // namespace

// The base class goes first, and its refusal ends the change before any marker row is touched. A
// failure to order the rows makes the order change fail as well.
bool ProjectApplier::onApplyOrderChanged(ProjectNode *previous, int previousOrder,
                                         ProjectNode &node, int order, QStringList &reasons)
{
    if (!ProjectNodeApplierBase::onApplyOrderChanged(previous, previousOrder, node, order,
                                                     reasons))
        return false;
    // applyPlot only collects rows. A change from 10 to 11 returns here; the change from 11 to
    // another order puts the collected rows on the markers panels.
    if (previousOrder != plotStepsMarkerOrder)
        return true;
    return applyMarkerViewRows(reasons);
}

// Gives each view's marker model its complete order in one call, from the rows applyPlot
// collected. A view that fails does not stop the others, but makes the result false; with nothing
// collected the result is true.
bool ProjectApplier::applyMarkerViewRows(QStringList &reasons)
{
    bool ok = true;
    // The rows are taken out before use, so they are spent whether or not their view accepts them,
    // and a later run starts from none. The clear is needed because a moved-from container is
    // valid but not sure to be empty.
    const auto rows = std::move(m_markerViewRows);
    m_markerViewRows.clear();
    const auto &views = m_window.dataViewRegistry();
    for (const auto &[id, viewRows] : rows) {
        const auto entry = views.find(id);
        // An unknown id, an entry without a view and a view without a plot all end as a null plot,
        // which counts as a failure below.
        Plot *plot = entry == views.end() || !entry->second ? nullptr : entry->second->plot();
        auto *markers = plot ? qobject_cast<MarkerModel *>(plot->markerModel()) : nullptr;
        // A plot that did not come back leaves its row empty: the others keep their order.
        std::map<int, UniquePlottableID> order;
        // The new key is the number of rows placed so far, so the stored rows 0, 2 and 5 become 0,
        // 1 and 2.
        for (const auto &row : viewRows)
            order.emplace(int(order.size()), row.second);
        if (!markers || !markers->setPlottableRowOrder(order)) {
            // The text is added at the first failure only, however many views fail.
            if (ok)
                reasons << tr("Failed to set marker view plot order.");
            ok = false;
        }
    }
    return ok;
}

// Resolves the numbers stored in a plot element to the datasets now in the System. Returns false
// when the element is no plot, its fields cannot be read or either dataset is missing; out may be
// partly filled by then, so it is to be used only after true.
bool ProjectApplier::plottableOf(const ProjectNode &plotElement, UniquePlottableID &out) const
{
    const auto *element = dynamic_cast<const ProjectNodePlot *>(&plotElement);
    quint32 group = 0;
    std::array<quint32, 4> sources{};
    if (!element || !element->uniqueIdFields(group, sources))
        return false;
    const System &system = m_window.system();
    // Timestamps are written "-", read as the index with all bits set: the time source's index.
    out.group = Types::PlottableGroupID(group);
    // The four numbers are the horizontal dataset and tag, then the vertical dataset and tag: 0,
    // "-", 0, 3 is tag 3 of dataset 0 plotted over that dataset's time.
    out.plottable.horizontal = UniqueSourceID(plotStepsDataSet(system, sources[0]), sources[1]);
    out.plottable.vertical = UniqueSourceID(plotStepsDataSet(system, sources[2]), sources[3]);
    return out.plottable.horizontal.dataSet && out.plottable.vertical.dataSet;
}

// Assigns one stored source to the axis it is stored under. The node must be a
// ProjectNodeAssignedSource, as the cast is unchecked. The order of the tests matters: path[0] and
// path[1] are read only once the path is known to have two parts, and axisId is filled by the test
// that checks it.
bool ProjectApplier::applyAssignedSource(ProjectNode &node, QStringList &reasons)
{
    auto &element = static_cast<ProjectNodeAssignedSource &>(node);
    // The axis is two levels up: the source's parent is the list, and the list's parent is the
    // axis. A wrong or absent node at either level leaves axis null, which is refused below.
    const auto *group = dynamic_cast<const ProjectNodeAssignedSources *>(node.parent());
    const auto *axis = group ? dynamic_cast<const ProjectNodeAxis *>(group->parent()) : nullptr;
    DataView *view = dataViewOf(node);
    std::vector<unsigned> path;
    quint32 axisId = 0;
    bool ok = false;
    if (!parseIndexPath(element.uniqueId(), path) || path.size() != 2) {
        reasons << tr("The assigned source '%1' is not a dataset and tag index.")
                           .arg(element.uniqueId());
    } else if (!axis || !plotStepsUnsigned(axis->uniqueId(), axisId)) {
        reasons << tr("The assigned source is not below an axis.");
    } else if (!view) {
        reasons << tr("No data view for the assigned source.");
    } else if (m_refusedDatasets.count(path[0]) > 0) {
        // What the file gave before it was refused (its header, part of its lines) is no data to
        // plot.
        reasons << tr("The dataset's file could not be loaded.");
    } else if (m_keptTags.count(path[0]) > 0 && m_keptTags.at(path[0]).count(path[1]) > 0) {
        // The condition counts the dataset before it calls at(), which throws for a key that is
        // not there.
        reasons << tr("The dataset's file no longer has the tag.");
    } else {
        Source source;
        source.dataSet = plotStepsDataSet(m_window.system(), path[0]);
        source.tagIdx = path[1];
        bool relayed = false;
        // Passes the first sourcesChanged on as the completion signal while the assignment is
        // still running. The flag holds back the rest: three changes during one call give one
        // completion from here.
        const QMetaObject::Connection relay
                = connect(&m_window, &MainWindow::sourcesChanged, this, [this, &relayed] {
                      if (!relayed) {
                          relayed = true;
                          emit applyAssignSourceCompleted();
                      }
                  });
        // The call receives reasons itself, so a result other than SourceDone gets no further text
        // here.
        ok = m_window.assignSourceToAxis(view->id(), source, axis->direction(),
                                         Types::AxisID(axisId), reasons)
                == Plot::SourceDone;
        // The lambda refers to the local variable relayed, so the connection must end before that
        // variable does.
        disconnect(relay);
        // A successful assignment during which sourcesChanged did not come still has to signal its
        // completion.
        if (ok && !relayed)
            emit applyAssignSourceCompleted();
    }
    // Covers the sources refused by the tests above as well as a failed assignment.
    if (!ok)
        emit applyAssignSourceCompleted();
    return ok;
}

// Sets the look of a plot that must already be on the display, since this step creates none. The
// completion signal goes out after a failure too; the applied state is set only after success.
bool ProjectApplier::applyPlot(ProjectNode &node, QStringList &reasons)
{
    DataView *view = dataViewOf(node);
    UniquePlottableID id;
    bool ok = false;
    if (!plottableOf(node, id)) {
        reasons << tr("The plot '%1' names no loaded sources.").arg(node.keyPath());
    } else if (!view || !view->plotDisplay()) {
        reasons << tr("No data view for the plot.");
    } else {
        PlottableRestoreSettings settings;
        // Red is in place before the node is read, and a stored colour is read over it.
        settings.color = QColor(Qt::red);
        node.getValue<bool>(Ids::PlotVisible, settings.visible);
        node.getValue<QColor>(Ids::PlotColor, settings.color);
        node.getValue<bool>(Ids::PlotHighlightFill, settings.fillHighlight);
        node.getValue<bool>(Ids::PlotHighlightLine, settings.lineHighlight);
        node.getValue<bool>(Ids::PlotHighlightSamples, settings.samplesHighlight);
        // -1 stands for no row, and only rows from 0 up are collected. They wait in
        // m_markerViewRows because the marker model takes the order of a view's plots as a whole,
        // not one row at a time.
        int row = -1;
        node.getValue<int>(Ids::PlotMarkerWindowRow, row);
        ok = view->plotDisplay()->restorePlottableSettings(id.group, id.plottable, settings);
        if (!ok) {
            reasons << tr("The plot does not exist.");
        } else if (row >= 0) {
            // The first plot collected keeps a row that two plots name.
            m_markerViewRows[view->id()].emplace(row, id);
        }
    }
    if (ok)
        markPlotStepApplied(node);
    emit applyPlotCompleted();
    return ok;
}

// Creates the marker under its stored number, then restores its selection. The tests also do the
// work of building the id: plottableOf fills the plottable from the plot element two levels up,
// and plotStepsUnsigned fills the number.
bool ProjectApplier::applyMarker(ProjectNode &node, QStringList &reasons)
{
    // Set before the tests, so a marker that then cannot be applied is remembered as well.
    m_lastMarkerNode = &node;
    DataView *view = dataViewOf(node);
    const ProjectNode *markers = node.parent();
    const ProjectNode *plotElement = markers ? markers->parent() : nullptr;
    const auto *element = dynamic_cast<const ProjectNodeDynamicGroupElement *>(&node);
    UniqueMarkerID marker;
    bool ok = false;
    if (!plotElement || !plottableOf(*plotElement, marker.plottable)) {
        reasons << tr("The marker's plot names no loaded sources.");
    } else if (!element || !plotStepsUnsigned(element->uniqueId(), marker.markerId)) {
        reasons << tr("The marker's number cannot be read.");
    } else if (!view) {
        reasons << tr("No data view for the marker.");
    } else {
        // Read before the marker exists: making it writes its own values into the element.
        Types::MarkerGroupType type = Types::MarkerGroupType::Line;
        Types::MarkerPositionType positionType = Types::MarkerPositionType::OnData;
        QString keyword;
        // A node without a keyword keeps the types set above, Line and OnData.
        if (node.getValue<QString>(Ids::MarkerType, keyword))
            Types::parseMarkerGroupType(keyword, type);
        if (node.getValue<QString>(Ids::MarkerPositionType, keyword))
            Types::parseMarkerPositionType(keyword, positionType);
        QPointF position(0.0, 0.0);
        node.getValue<QPointF>(Ids::MarkerPosition, position);
        QPointF savedOffset;
        // Only a position stored together with its offset is converted; without one the
        // coordinates are used as they stand.
        if (node.getValue<QPointF>(Ids::MarkerPositionUtcOffset, savedOffset))
            position
                    = plotStepsWallClockPosition(position, savedOffset, marker.plottable.plottable);
        bool selected = false;
        node.getValue<bool>(Ids::MarkerSelected, selected);
        // The stored number is handed over because notes and delta markers name their markers by
        // plottable and number.
        ok = m_window.createMarkerOnPlottable(view->id(), marker.plottable, type,
                                              Types::PointF(position.x(), position.y(), true),
                                              marker.markerId, positionType);
        // The selection is set for false as well as for true, and its result replaces ok. When it
        // fails, the marker stays on its plot, but the step fails and the node is not marked
        // applied. The plot is tested here because the branches above test only the view.
        if (!ok)
            reasons << tr("The marker could not be created on its plot.");
        else if (!(ok = view->plot() && view->plot()->setMarkerSelected(marker, selected)))
            reasons << tr("The marker's selection could not be restored.");
    }
    if (ok)
        markPlotStepApplied(node);
    emit applyMarkerCompleted();
    return ok;
}

// Hangs a note on the one marker its element refers to, under the note's stored number, then
// restores its selection. The reference is resolved through the dataset list, so without tag
// storage the note is refused.
bool ProjectApplier::applyNoteMarker(ProjectNode &node, QStringList &reasons)
{
    auto *element = dynamic_cast<ProjectNodeConnectedMarker *>(&node);
    DataView *view = dataViewOf(node);
    const TagStorage *storage = m_window.system().tagStorage();
    // An element of the wrong type gives a null reference. The first branch catches that, so the
    // later ones can use element without a test.
    const ProjectNodeConnectedMarkerId *reference
            = element ? element->connectedMarkerIdGroup(0) : nullptr;
    UniqueMarkerID marker;
    quint32 id = 0;
    bool ok = false;
    if (!reference || !storage || !connectedMarkerId(*reference, marker, storage->dataSets())) {
        reasons << tr("The note's marker cannot be read.");
    } else if (!plotStepsUnsigned(element->uniqueId(), id)) {
        reasons << tr("The note's number cannot be read.");
    } else if (!view || !view->plot()) {
        reasons << tr("No data view for the note.");
    } else {
        QString text;
        node.getValue<QString>(Ids::NoteMarkerText, text);
        QPointF position;
        // Keeps a missing position apart from a stored one: without it the plot gets nullopt, not
        // the point (0, 0) that a default QPointF holds.
        const bool placed = node.getValue<QPointF>(Ids::NoteMarkerPosition, position);
        bool selected = false;
        node.getValue<bool>(Ids::ConnectedMarkerSelected, selected);
        ok = view->plot()->addNoteMarker(marker, text,
                                         placed ? std::optional<QPointF>(position) : std::nullopt,
                                         Types::ConnectedMarkerID(id));
        // A note whose selection fails has already been added and is not taken back; the step
        // still counts as failed.
        if (!ok)
            reasons << tr("The note could not be added to its marker.");
        else if (!(ok = m_window.setConnectedMarkerSelected(view->id(), id, selected)))
            reasons << tr("The note's selection could not be restored.");
    }
    if (ok)
        markPlotStepApplied(node);
    emit applyNoteMarkerCompleted();
    return ok;
}

// Works as applyNoteMarker does, but with two references: group 0 gives the first marker and group
// 1 the second, and they are passed on in that order.
bool ProjectApplier::applyDeltaMarker(ProjectNode &node, QStringList &reasons)
{
    auto *element = dynamic_cast<ProjectNodeConnectedMarker *>(&node);
    DataView *view = dataViewOf(node);
    const TagStorage *storage = m_window.system().tagStorage();
    const ProjectNodeConnectedMarkerId *firstReference
            = element ? element->connectedMarkerIdGroup(0) : nullptr;
    const ProjectNodeConnectedMarkerId *secondReference
            = element ? element->connectedMarkerIdGroup(1) : nullptr;
    UniqueMarkerID first;
    UniqueMarkerID second;
    quint32 id = 0;
    bool ok = false;
    // The chain stops at the first failure, so past this branch both ids are filled and element is
    // known to be set.
    if (!firstReference || !secondReference || !storage
        || !connectedMarkerId(*firstReference, first, storage->dataSets())
        || !connectedMarkerId(*secondReference, second, storage->dataSets())) {
        reasons << tr("The delta marker's markers cannot be read.");
    } else if (!plotStepsUnsigned(element->uniqueId(), id)) {
        reasons << tr("The delta marker's number cannot be read.");
    } else if (!view || !view->plot()) {
        reasons << tr("No data view for the delta marker.");
    } else {
        Types::DeltaMarkerType type = Types::DeltaMarkerType::Full;
        QString keyword;
        // Full applies when the node has no keyword.
        if (node.getValue<QString>(Ids::DeltaMarkerType, keyword))
            Types::parseDeltaMarkerType(keyword, type);
        bool selected = false;
        node.getValue<bool>(Ids::ConnectedMarkerSelected, selected);
        ok = view->plot()->addDeltaMarker(first, second, type, Types::ConnectedMarkerID(id));
        // As with notes, a failed selection fails the step although the delta marker is already on
        // the plot.
        if (!ok)
            reasons << tr("The delta marker could not be added between its markers.");
        else if (!(ok = m_window.setConnectedMarkerSelected(view->id(), id, selected)))
            reasons << tr("The delta marker's selection could not be restored.");
    }
    if (ok)
        markPlotStepApplied(node);
    // Sent on success and failure alike, so a listener hears the end of the step either way.
    emit applyDeltaMarkerCompleted();
    return ok;
}

} // namespace Zv::Plot
