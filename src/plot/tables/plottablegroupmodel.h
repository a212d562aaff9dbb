#pragma once

#include "plot/plot/plottablehighlight.h"
#include "plot/plot/sourceselection.h"
#include "plot/tables/plotmodel.h"
#include "plot/tables/plottablegroupmodelnode.h"
#include "plot/types/axisdirection.h"
#include "plot/types/axisselection.h"
#include "plot/types/id1.h"
#include "plot/types/plottableid.h"
#include "plot/types/plottableselection.h"
#include "plot/types/plottablesettingid.h"
#include "plot/types/settingenums.h"
#include "plot/types/sourceaxisselection.h"

#include <QVariant>

#include <set>

namespace Zv::Plot {

// The tree behind a data view's plots panel: a row per plot group ("Group #n") with its "Axes"
// (a row per direction: the group's axis or "<none>") and its "Plots" (a row per plot, the
// plot's colour behind column 1). It follows the plot's groups, group axes and plots, relays
// each plot's visibility and highlight changes to the identifier widgets, and turns drops into
// requests to the plot: sources and plots dropped on an axis row go onto that axis, plots
// dropped on a group row onto the group's axes, axes dropped on a group row are assigned to the
// group. Drops always answer false: the plot's change signals bring the tree up to date.
// Payloads made by another plot's models are refused, except that sources dragged off another
// plot's axes are taken as plain sources.
//
// GUI thread only.
class PlottableGroupModel : public PlotModel
{
    Q_OBJECT

public:
    using PlottableIDs = std::set<Types::PlottableID>;
    using HighlightStates = std::set<Types::PlottableHighlightState>;

    explicit PlottableGroupModel(Plot *plot);
    ~PlottableGroupModel() override;

    PlotModelNode::Node *rootNode() const override;
    PlottableGroupModelNode::RootNode &root() { return m_root; }
    const PlottableGroupModelNode::RootNode &root() const { return m_root; }

    // What the plot identifier widgets read and set of one plot; a missing group or plot is
    // not visible and has no highlight.
    bool isPlottableVisible(Types::PlottableGroupID groupID,
                            const Types::PlottableID &plottableID) const;
    const HighlightStates &plottableHighlightStates(Types::PlottableGroupID groupID,
                                                    const Types::PlottableID &plottableID) const;
    void setPlottableSetting(Types::PlottableGroupID groupID,
                             const Types::PlottableID &plottableID, Types::PlottableSettingId id,
                             const QVariant &value);

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

signals:
    void addOrMoveSourceRequest(Zv::Plot::SourceAxisSelection sources,
                                Zv::Plot::AxisSelection axes, bool add);
    void addSourceRequest(Zv::Plot::SourceSelection sources, Zv::Plot::AxisSelection axes);
    void addOrMovePlottableRequest(Zv::Plot::PlottableSelection plottables,
                                   Zv::Plot::AxisSelection axes, bool add);
    void assignAxisToGroupRequest(Zv::Plot::AxisSelection axes, Zv::Plot::GroupSelection groups);
    void plottableVisibilityChanged(Zv::Plot::Types::PlottableGroupID groupID,
                                    Zv::Plot::Types::PlottableID plottableID, bool visibility);
    void plottableHighlightChanged(Zv::Plot::Types::PlottableGroupID groupID,
                                   Zv::Plot::Types::PlottableID plottableID,
                                   Zv::Plot::PlottableHighlightStates highlightState);

public slots:
    void changeGroups(Zv::Plot::GroupIDSet toAdd, Zv::Plot::GroupIDSet toRemove);
    void changeAxis(Zv::Plot::Types::PlottableGroupID groupID,
                    Zv::Plot::Types::AxisDirection direction, const Zv::Plot::Types::AxisID *axisID);
    void changePlots(Zv::Plot::Types::PlottableGroupID groupID,
                     std::set<Zv::Plot::Types::PlottableID> toAdd,
                     std::set<Zv::Plot::Types::PlottableID> toRemove,
                     std::set<Zv::Plot::Types::PlottableID> toRefresh);
    void onPlottableVisibilityChanged(Zv::Plot::Types::PlottableGroupID groupID,
                                      Zv::Plot::Types::PlottableID plottableID, bool visibility);
    void onPlottableHighlightChanged(Zv::Plot::Types::PlottableGroupID groupID,
                                     Zv::Plot::Types::PlottableID plottableID,
                                     Zv::Plot::PlottableHighlightStates highlightState);

private:
    // Whether the drop on the node may go ahead: the payload kinds the node takes, in order.
    bool acceptsDrop(const QMimeData *data, Qt::DropAction action,
                     const PlotModelNode::Node *node) const;

    PlottableGroupModelNode::RootNode m_root;
};

// Registers the selection types of the plot-group model's and table's signals under the names
// the signals use, for signal spies and queued connections. Safe to call repeatedly.
void registerPlottableGroupMetaTypes();

} // namespace Zv::Plot
