#pragma once

#include "base/util/instance.h"
#include "plot/plot/plotrowlookup.h"
#include "plot/tables/selectiontypes.h"
#include "plot/types/markerselection.h"
#include "plot/types/plotids.h"
#include "plot/types/plottableid.h"
#include "plot/types/projectnodeid.h"
#include "plot/types/settingenums.h"
#include "plot/types/uniqueplottableid.h"

#include <QAbstractTableModel>
#include <QMetaType>
#include <QPointer>

#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace Zv::Plot {

class AxisSource;
class Plot;
class ProjectNode;
class ProjectNodeDataView;

// The table behind a data view's markers panel: one row per plot that carries at least one
// marker, five fixed columns (colour, group, horizontal and vertical source, description) and
// a pair of columns (X, Y) per marker number in use anywhere in the plot, in ascending order of
// marker number. The model holds identifiers only and looks the plot's objects up when a view
// asks; it changes only through changeMarkers, the row moves of drops and of the plots'
// "marker-window-row" nodes, and setPlottableRowOrder. Each plot's row is written into its
// plot element's "marker-window-row" node; new rows go to the end or, as the setting
// "marker-window-add-pos" says, to the top; the new rows of one change come in one insertion,
// in the order that adding their markers one by one would give. The statistics model follows
// the rows through plottableRowsAdded and plottableRowsRemoved. A plot's row goes with its last marker, and at
// the latest when the plot is reported removed (changePlots).
//
// Drops never trust a payload of another plot. The cells a change touches are refreshed with at
// most one dataChanged per marker column once the change is complete. A flat table: a valid
// parent has no rows or columns.
//
// GUI thread only.
class MarkerModel : public QAbstractTableModel,
                    public PlotRowLookup,
                    public Base::Util::InstanceOf<MarkerModel>
{
    Q_OBJECT

public:
    static constexpr int fixedColumns = 5;
    static constexpr int colorColumn = 0;
    static constexpr int groupColumn = 1;
    static constexpr int horizontalColumn = 2;
    static constexpr int verticalColumn = 3;
    static constexpr int descriptionColumn = 4;

    explicit MarkerModel(Plot *plot);
    ~MarkerModel() override;

    Plot *plot() const { return m_plot; }
    Types::MarkerWindowAddRowAtType addPosition() const { return m_addPosition; }

    // The plot of a row (its plottable identifier only); false for a row outside the table.
    bool plottableIdOfRow(int row, Types::PlottableID &out) const;
    // The row of a plot; -1 when it has none.
    int rowOfPlottable(Types::PlottableGroupID group, const Types::PlottableID &plottable) const;
    // PlotRowLookup: the group and plottable of a row.
    bool plotOfRow(int row, UniquePlottableID &plot) const override;
    // The marker numbers of the column pairs, in column order.
    const std::vector<Types::MarkerID> &columnMarkers() const { return m_columnMarkers; }

    // Moves the rows so that each plot of the map sits at its row, walking from the largest row
    // down. False when some row lies outside the table; the other entries are still applied.
    bool setPlottableRowOrder(const std::map<int, UniquePlottableID> &rows);

    // QAbstractItemModel.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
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
    void plottableRowsAdded(std::map<int, Zv::Plot::UniquePlottableID> rows);
    void plottableRowsRemoved(std::set<int> rows);
    void markersChanged(const Zv::Plot::MarkerSelection &added, const Zv::Plot::MarkerSelection &removed,
                        const Zv::Plot::MarkerSelection &changed);

public slots:
    void changeMarkers(const Zv::Plot::MarkerSelection &added, const Zv::Plot::MarkerSelection &removed,
                       const Zv::Plot::MarkerSelection &changed);
    void changePlots(Zv::Plot::Types::PlottableGroupID groupID,
                     std::set<Zv::Plot::Types::PlottableID> toAdd,
                     std::set<Zv::Plot::Types::PlottableID> toRemove,
                     std::set<Zv::Plot::Types::PlottableID> toRefresh);
    void onRowsInserted(const QModelIndex &parent, int first, int last);
    void onRowsRemoved(const QModelIndex &parent, int first, int last);
    void onNodeChanged(Zv::Plot::Types::ProjectNodeID optionId, Zv::Plot::ProjectNode &node);

private:
    struct Row
    {
        UniquePlottableID plot;
        std::set<Types::MarkerID> markers;
    };
    struct Column
    {
        int slot = 0;
        int useCount = 0;
    };
    // Cell refreshes are collected while a change runs and sent once it is complete.
    class RefreshBatch;

    // Inserts the rows of the plots of the added markers that have none, as one block where
    // there are several, in the places and order that adding the markers one by one gives.
    void insertRowsFor(const MarkerSelection &added);
    void addMarker(const UniquePlottableID &plot, Types::MarkerID number, int requestedRow = -1);
    void removeMarker(const UniquePlottableID &plot, Types::MarkerID number);
    void removeMarkers(const MarkerSelection &removed);
    void refreshMarkerCells(const UniquePlottableID &plot, Types::MarkerID number);
    void flushRefreshes();
    void renumberFrom(int row);
    void writeRowNode(const UniquePlottableID &plot, int row);
    ProjectNode *plotsNode();
    // Moves one row; to counts positions before the move. The row where the plot ends up.
    int moveRow(int from, int to);
    void moveRows(std::vector<int> rows, int to);
    bool acceptsDrop(const QMimeData *data, Qt::DropAction action) const;
    int rowOf(const UniquePlottableID &plot) const;
    void setAddPosition(const QVariant &value);
    // The text of a marker coordinate, kept until the next turn of the event loop.
    QString valueText(const AxisSource &source, double value) const;
    void dropValueTexts() const;

    Plot *m_plot = nullptr;
    std::map<UniquePlottableID, int> m_rowOfPlottable;
    std::map<Types::MarkerID, Column> m_markerColumns;
    std::vector<Row> m_rows;
    std::vector<Types::MarkerID> m_columnMarkers;
    Types::MarkerWindowAddRowAtType m_addPosition = Types::MarkerWindowAddRowAtType::AtEnd;
    QPointer<ProjectNodeDataView> m_dataViewNode;
    QPointer<ProjectNode> m_plotsNode;
    bool m_writingRow = false;
    int m_batchDepth = 0;
    // Per marker number the plots whose cells of that number need refreshing.
    std::map<Types::MarkerID, std::set<UniquePlottableID>> m_pendingRefreshes;
    // The coordinate texts asked for in this turn, by source, value and the source's data range
    // (a time's text follows the span of its data), the numbers by their bit patterns. Every row
    // of a marker column usually shows one time, and a time's text costs local-time
    // conversions; a view asks for each cell several times per turn (painting, fitting widths).
    using ValueTextKey = std::tuple<const AxisSource *, quint64, quint64, quint64>;
    mutable std::map<ValueTextKey, QString> m_valueTexts;
    mutable bool m_valueTextsDropPosted = false;
};

// The types of the model's row signals: the rows just inserted with their plots, the rows
// just removed.
using PlottableRowMap = std::map<int, UniquePlottableID>;
// (std::set<int> is declared with the statistic selection.)
using RowSet = std::set<int>;

// Registers the types the model's signals carry, for signal spies and queued connections.
// Safe to call repeatedly.
void registerMarkerModelMetaTypes();

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::PlottableRowMap)
