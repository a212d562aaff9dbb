#pragma once

#include "base/util/instance.h"
#include "plot/plot/dataviewnoderef.h"
#include "plot/plot/statisticcolumnlookup.h"
#include "plot/statistics/statistictypes.h"
#include "plot/statistics/statisticvalue.h"
#include "plot/types/markerselection.h"
#include "plot/types/projectnodeid.h"
#include "plot/types/uniqueplottableid.h"

#include <QAbstractTableModel>
#include <QMetaType>
#include <QPointer>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace Zv::Plot {

class Plot;
class PlotRowLookup;
class ProjectNode;
class ProjectNodeDataView;
class ProjectNodeStatistic;
class ProjectNodeStatistics;
class Statistic;
class StatisticAlgorithm;

// The table behind a data view's statistics panel: one row per plottable, mirroring the plottable
// rows of the plot's marker table, and one column per statistic (a Statistic that applies one
// algorithm between a start and a stop marker to every row). The model owns one prototype of
// every selectable algorithm, from which each column clones its own instance.
//
// Every column is kept in step with its element in the data view's "statistics" group (element c
// for column c, unique id "c"): the algorithm, start and stop marker and the visualisations flag
// are written there when the user changes them, and changes of the elements come back as column
// changes. When the first plottable rows arrive the columns are restored from the elements, or,
// without elements, made from the "default-statistics" setting. Marker identifiers are resolved
// against the markers that exist: a stored marker that is missing resolves to the largest marker
// identifier, and the column returns to the stored one once such a marker is back.
//
// The marker table is read through PlotRowLookup (its plottable per row); whoever creates both
// models connects the marker table's plottableRowsAdded, plottableRowsRemoved and markersChanged
// to addPlottableRows, removePlottableRows and changeMarkers.
//
// GUI thread only. The updating and creating depths are nesting counters: the operations below
// call each other while they are raised.
class StatisticsModel : public QAbstractTableModel,
                        public StatisticColumnLookup,
                        public Base::Util::InstanceOf<StatisticsModel>
{
    Q_OBJECT

public:
    using Algorithms = std::map<Types::StatisticAlgorithmID, std::unique_ptr<StatisticAlgorithm>>;
    using OptionalMarker = std::optional<Types::MarkerID>;
    using OptionalAlgorithm = std::optional<Types::StatisticAlgorithmID>;

    // The user role of the horizontal header: the column's text for copied cells.
    static constexpr int columnTextRole = Qt::UserRole;

    // markerTable must implement PlotRowLookup to give rows their plottables; without it (or
    // without a marker table) new columns start without rows. Neither the plot nor the marker
    // table is owned.
    StatisticsModel(const DataViewNodeRef &dataView, Plot *plot, QAbstractItemModel *markerTable,
                    QObject *parent = nullptr);
    ~StatisticsModel() override;

    // Appends a column with the requested algorithm, or the first of RateY, Average, DeltaY,
    // DeltaX, Maximum, Minimum, StdDev that no column uses (RateY when all are used), from
    // marker 0 to marker 1.
    void addStatistic(std::optional<Types::StatisticAlgorithmType> type = std::nullopt);
    // Removes columns first..last and their project elements; nothing for a bad range.
    void removeStatistics(int first, int last);
    // Takes over a prototype; none (and the prototype deleted) when its type is held already or
    // has no identifier.
    OptionalAlgorithm addAlgorithm(std::unique_ptr<StatisticAlgorithm> prototype);
    // The prototypes of every selectable algorithm, in identifier order.
    void createAlgorithms();
    // Brings the columns in line with the statistics group: as many columns as elements (new
    // ones appended, surplus ones trimmed from the end, also down to none), each set from its
    // element; only a table without columns and without elements gets the default columns.
    void applyStatisticNodes();
    // The marker itself when some plottable has it; otherwise the largest marker identifier
    // there is; none when there is no marker (or none was asked for).
    OptionalMarker resolveMarkerId(const OptionalMarker &marker) const;

    // The project nodes of the columns; null when missing.
    ProjectNodeDataView *dataViewNode();
    ProjectNodeStatistics *statisticsNode();
    ProjectNodeStatistic *statisticNode(int column);

    const Algorithms &algorithms() const { return m_algorithms; }
    const std::vector<Types::StatisticAlgorithmID> &separatorAlgorithmIds() const;
    const std::set<Types::StatisticAlgorithmType> &separatorAlgorithmTypes() const;
    // The marker identifiers that some plottable carries, ascending.
    std::vector<Types::MarkerID> markerIds() const;
    // The column; null when it does not exist.
    const Statistic *statistic(int column) const;
    // StatisticColumnLookup; algorithmType also answers the selector: the type of an algorithm
    // identifier held by this model.
    std::optional<Types::MarkerID> startMarker(int column) const override;
    std::optional<Types::MarkerID> stopMarker(int column) const override;
    std::optional<quint32> algorithmId(int column) const override;
    std::optional<Types::StatisticAlgorithmType> algorithmType(quint32 id) const override;

    // QAbstractItemModel.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The cell text of a value: "pending...", "busy...", the value, "no_value", "range_error",
    // "data_error" or "error"; invalid for an unknown kind. The word of a result without a
    // value is followed by its reason when it has one ("error: M1 is before the first
    // sample"), so copies and the report say why, and what reads the first word still finds it.
    // A cell's tool tip is the reason alone.
    static QVariant cellText(const StatisticValue &value);

signals:
    void statisticAdded(int column);
    void statisticsRemoved(int first, int last);
    void statisticCalculationReady(int column);
    void markerAdded(Zv::Plot::Types::MarkerID marker);
    void markerRemoved(Zv::Plot::Types::MarkerID marker);
    void algorithmAdded(Zv::Plot::Types::StatisticAlgorithmID id,
                        Zv::Plot::StatisticAlgorithm &algorithm, bool separatorBefore);
    // Never emitted: prototypes stay as long as the model.
    void algorithmRemoved(Zv::Plot::Types::StatisticAlgorithmID id);
    void algorithmChanged(int column, std::optional<quint32> id,
                          Zv::Plot::StatisticAlgorithm *algorithm);
    void rangeStartChanged(int column, std::optional<quint32> marker);
    void rangeStopChanged(int column, std::optional<quint32> marker);
    void configurationChanged(int column, Zv::Plot::Types::StatisticAlgorithmID id,
                              Zv::Plot::StatisticAlgorithm &algorithm);
    void visualizationEnabledChanged(int column, bool enabled);
    void refreshAllStatistics(const Zv::Plot::StatisticsModel::Algorithms &algorithms);

public slots:
    void addPlottableRows(const std::map<int, Zv::Plot::UniquePlottableID> &rows);
    void removePlottableRows(const std::set<int> &rows);
    void changeMarkers(const Zv::Plot::MarkerSelection &added,
                       const Zv::Plot::MarkerSelection &removed,
                       const Zv::Plot::MarkerSelection &changed);
    void setAlgorithm(int column, std::optional<quint32> id);
    void setRangeStart(int column, std::optional<quint32> marker);
    void setRangeStop(int column, std::optional<quint32> marker);
    void setVisualizationsEnabled(int column, bool enabled);
    void onStatisticValueChanged(int row, int column, Zv::Plot::StatisticValue value);
    void onStatisticsReady(int column);
    void onProjectNodeChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);
    void onConfigurationChanged(int column, Zv::Plot::StatisticAlgorithm &algorithm);
    void onVisualizationsEnabledChanged(int column, bool enabled);
    void onGlobalConfigurationChanged();
    void createAndAddDefaultStatisticsInternal();

private:
    bool mayWrite() const { return m_updatingDepth == 0 || m_creatingDepth != 0; }
    bool hasColumn(int column) const { return column >= 0 && column < columnCount(); }
    Statistic &column(int column) const { return *m_columns.at(std::size_t(column)); }
    // Removes columns first..last; with removeElements also their elements, renumbering the
    // elements after them so that unique id and position agree again.
    void removeColumns(int first, int last, bool removeElements);
    void renumberElements();
    void setRange(int column, const OptionalMarker &marker, bool start);
    // Writes a value into child id of the column's element under the write rule.
    template<typename T>
    void writeColumnNode(int column, Types::ProjectNodeID id, const T &value);
    std::optional<Types::StatisticAlgorithmType> defaultAlgorithmType() const;
    int markerTableRows() const;

    QPointer<ProjectNodeDataView> m_dataViewNode;
    QPointer<ProjectNodeStatistics> m_statisticsNode;
    DataViewNodeRef m_dataView;
    QPointer<Plot> m_plot;
    QPointer<QAbstractItemModel> m_markerTable;
    const PlotRowLookup *m_markerRows = nullptr;
    std::map<Types::MarkerID, MarkerSelection> m_markersById;
    Algorithms m_algorithms;
    std::vector<std::unique_ptr<Statistic>> m_columns;
    std::map<Types::StatisticAlgorithmType, Types::StatisticAlgorithmID> m_idByType;
    std::map<Types::StatisticAlgorithmID, Types::StatisticAlgorithmType> m_typeById;
    int m_updatingDepth = 0;
    int m_creatingDepth = 0;
    std::vector<Types::StatisticAlgorithmID> m_separatorIds;
};

// Registers the types the model's and the selector's signals carry. Safe to call repeatedly.
void registerStatisticsModelMetaTypes();

} // namespace Zv::Plot

Q_DECLARE_METATYPE(std::optional<quint32>)
