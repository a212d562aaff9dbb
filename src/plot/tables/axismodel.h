#pragma once

#include "plot/plot/sourceselection.h"
#include "plot/tables/axismodelnode.h"
#include "plot/tables/plotmodel.h"
#include "plot/types/axisgridshowmode.h"
#include "plot/types/axisselection.h"
#include "plot/types/plottableselection.h"
#include "plot/types/sourceaxisselection.h"

namespace Zv::Plot {

class Axis;

// The tree of the Axes panel: per direction ("Horizontal Axes", "Vertical Axes") the time and
// data axes, per axis its sources. The upper two levels are fixed; axis and source rows follow
// the plot (changeAxes from its axesChanged, changeSources and notifyAxisChanged from its
// parts). Source rows drag as sources with their axes, axis rows as axes; tags, sources and
// plots dropped on an axis row become requests to the plot (which then changes the tree), and
// a drop never reports success, so a dragging view removes nothing itself. Axis and plot
// payloads of another plot are refused; sources dragged from another plot's axes are taken as
// plain sources.
//
// GUI thread only.
class AxisModel : public PlotModel
{
    Q_OBJECT

public:
    explicit AxisModel(Plot *plot);
    ~AxisModel() override;

    AxisModelNode::RootNode *rootNode() const override;
    // The axis' node; null when the tree has none.
    AxisModelNode::AxisNode *findAxisNode(Types::AxisDirection direction, Types::AxisID id) const;

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

    // Sets the grid show mode of the one axis when the plot has it and its mode differs.
    void setAxisGridShowMode(Types::AxisDirection direction, Types::AxisID id,
                             Types::AxisGridShowMode mode);

signals:
    void addOrMoveSourceRequest(Zv::Plot::SourceAxisSelection sources,
                                Zv::Plot::AxisSelection axes, bool add);
    void addSourceRequest(Zv::Plot::SourceSelection sources, Zv::Plot::AxisSelection axes);
    void addOrMovePlottableRequest(Zv::Plot::PlottableSelection plottables,
                                   Zv::Plot::AxisSelection axes, bool add);

public slots:
    // Axes of toAdd (ascending) get rows under their type, then the rows of toRemove go.
    void changeAxes(Zv::Plot::Types::AxisDirection direction, Zv::Plot::AxisIDSet toAdd,
                    Zv::Plot::AxisIDSet toRemove);
    void notifyAxisChanged(Zv::Plot::Types::AxisDirection direction,
                           Zv::Plot::AxisIDSet toRefresh);
    // The axis' label (its name with the lock text) changed: its row is redrawn.
    void notifyAxisLabelChanged(Zv::Plot::Types::AxisDirection direction, Zv::Plot::Types::AxisID id);
    // The sources of toAdd arrive in one insertion, in ascending order.
    void changeSources(Zv::Plot::Axis &axis, Zv::Plot::SourceIDSet toAdd,
                       Zv::Plot::SourceIDSet toRemove, Zv::Plot::SourceIDSet toRefresh);

private:
    // The node of a drop target when it is an axis row.
    AxisModelNode::AxisNode *dropTarget(const QModelIndex &parent) const;
    void removeRow(PlotModelNode::Node &parent, int row);

    mutable AxisModelNode::RootNode m_root;
};

} // namespace Zv::Plot
