/*
 * Keeps a table with one statistic per column and one plot per row, and ties it to the project
 * nodes that store the columns' settings. Each algorithm is registered once as a prototype, and a
 * column works on its own clone of it. A setting comes in through a setter, directly or from a
 * changed project node, is handed to the column, offered to the node for storing and reported by
 * signal. Columns and project elements are matched by position, so both are renumbered after a
 * removal. Rows exist only while there are columns, which decides how the first column is added
 * and the last removed.
 */
#include "plot/statistics/statisticsmodel.h"

#include "base/util/depthguard.h"
#include "base/util/log.h"
#include "plot/plot/plot.h"
#include "plot/plot/plotrowlookup.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectsubmodel.h"
#include "plot/schema/config.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/schema/projectnodestatistic.h"
#include "plot/schema/projectnodestatistics.h"
#include "plot/statistics/statistic.h"
#include "plot/statistics/statisticalgorithm.h"
#include "plot/statistics/statisticaverage.h"
#include "plot/statistics/statisticaverageabsolutedeviation.h"
#include "plot/statistics/statisticaveragesamplerate.h"
#include "plot/statistics/statisticcount.h"
#include "plot/statistics/statisticdeltayx.h"
#include "plot/statistics/statisticgeometricmean.h"
#include "plot/statistics/statisticharmonicmean.h"
#include "plot/statistics/statisticintervalstability.h"
#include "plot/statistics/statistickurtosis.h"
#include "plot/statistics/statisticmedian.h"
#include "plot/statistics/statisticmedianabsolutedeviation.h"
#include "plot/statistics/statisticmedianabsolutedeviationsamplerate.h"
#include "plot/statistics/statisticmediansamplerate.h"
#include "plot/statistics/statisticminmax.h"
#include "plot/statistics/statisticminmaxsamplerate.h"
#include "plot/statistics/statisticmode.h"
#include "plot/statistics/statisticmodesamplerate.h"
#include "plot/statistics/statisticnone.h"
#include "plot/statistics/statisticsamplerateholes.h"
#include "plot/statistics/statisticskewness.h"
#include "plot/statistics/statisticsquareddeviation.h"
#include "plot/statistics/statisticstandarddeviation.h"
#include "plot/statistics/statistictrend.h"
#include "plot/types/nodeids.h"
#include "plot/types/settingenums.h"

#include <algorithm>
#include <limits>

namespace Zv::Plot {

using Base::Util::DepthGuard;

namespace {

namespace Ids = Types::NodeIds;
using Type = Types::StatisticAlgorithmType;

// The algorithms a new column without a requested one takes, the first that no column uses.
const std::vector<Type> &defaultColumnTypes()
{
    // The order is the order of preference: when RateY and Average are in use, the next column
    // gets DeltaY.
    static const std::vector<Type> types
            = {Type::RateY, Type::Average, Type::DeltaY, Type::DeltaX,
               Type::Maximum, Type::Minimum, Type::StdDev};
    return types;
}

// The column of a unique id text; 0 when it is no unsigned decimal number.
int columnOfUid(const QString &uid)
{
    bool ok = false;
    const uint column = uid.toUInt(&ok, 10);
    // A number above the int maximum is treated like unreadable text: "3000000000" fits a uint but
    // gives 0, since the cast could otherwise produce a negative column.
    if (!ok || column > uint(std::numeric_limits<int>::max()))
        return 0;
    return int(column);
}

// Marker 3 becomes "M3" and an unset marker "M?", for the column text in headerData().
QString markerText(const std::optional<quint32> &marker)
{
    return marker ? QStringLiteral("M%1").arg(*marker) : QStringLiteral("M?");
}

} // namespace

// The marker table may be any item model. When it does not implement PlotRowLookup, m_markerRows
// is null and markerTableRows() reports no rows, so new columns start empty.
StatisticsModel::StatisticsModel(const DataViewNodeRef &dataView, Plot *plot,
                                 QAbstractItemModel *markerTable, QObject *parent)
    : QAbstractTableModel(parent)
    , m_dataView(dataView)
    , m_plot(plot)
    , m_markerTable(markerTable)
    , m_markerRows(dynamic_cast<const PlotRowLookup *>(markerTable))
    , m_separatorIds(Types::statisticAlgorithmGroupStartIds())
{
    registerStatisticsModelMetaTypes();
    if (Config *config = m_dataView.configuration())
        connect(&config->project(), &ProjectModel::nodeChanged, this,
                &StatisticsModel::onProjectNodeChanged);
    // The algorithmAdded signals sent from here reach no outside listener, since nobody can
    // connect before the constructor ends. Whoever is created later has to read the algorithms
    // from the model.
    createAlgorithms();
}

StatisticsModel::~StatisticsModel()
{
    // Columns go first: each withdraws its visualisations while the prototypes still exist.
    m_columns.clear();
    m_algorithms.clear();
}

// ---- project nodes ----

ProjectNodeDataView *StatisticsModel::dataViewNode()
{
    // Looked up on first need and then kept. A failed lookup is not remembered, so the next call
    // tries again.
    if (!m_dataViewNode)
        m_dataViewNode = m_dataView.projectNode();
    return m_dataViewNode;
}

ProjectNodeStatistics *StatisticsModel::statisticsNode()
{
    if (m_statisticsNode)
        return m_statisticsNode;
    ProjectNodeDataView *view = dataViewNode();
    if (!view)
        return nullptr;
    // The cast gives null when the node is absent or of another class. Callers treat null as "no
    // stored columns", and the search is repeated on the next call.
    m_statisticsNode = qobject_cast<ProjectNodeStatistics *>(
            view->findNode(Ids::DataViewStatistics, false));
    return m_statisticsNode;
}

ProjectNodeStatistic *StatisticsModel::statisticNode(int column)
{
    // The element is found by position, not by its id. Negative columns are refused first because
    // the cast to quint64 would turn -1 into a huge position.
    ProjectNodeStatistics *group = statisticsNode();
    if (!group || column < 0)
        return nullptr;
    return qobject_cast<ProjectNodeStatistic *>(group->elementAt(quint64(column)));
}

// Stores one setting in the column's project element. Nothing is written while mayWrite() refuses
// or when the column has no element, so the setters can call this without checking either
// themselves.
template<typename T>
void StatisticsModel::writeColumnNode(int column, Types::ProjectNodeID id, const T &value)
{
    if (!mayWrite())
        return;
    if (ProjectNodeStatistic *element = statisticNode(column))
        element->setValue(id, value);
}

// Makes each element's id equal to its position again. When "1" is taken out of "0", "1", "2",
// "3", the remaining "0", "2", "3" become "0", "1", "2". Going upwards matters: "2" must become
// "1" before "3" can take over the id "2".
void StatisticsModel::renumberElements()
{
    ProjectNodeStatistics *group = statisticsNode();
    if (!group)
        return;
    const int count = group->childCount();
    for (int position = 0; position < count; ++position) {
        ProjectNodeDynamicGroupElement *element = group->elementAt(quint64(position));
        if (!element)
            continue;
        const QString wanted = QString::number(position);
        if (element->uniqueId() != wanted)
            group->changeElementId(element->uniqueId(), wanted);
    }
}

// ---- algorithms ----

StatisticsModel::OptionalAlgorithm
StatisticsModel::addAlgorithm(std::unique_ptr<StatisticAlgorithm> prototype)
{
    // A prototype is refused, and destroyed with the parameter, when it is null, when its type has
    // no identifier or when its type or identifier is already registered. The tables therefore map
    // type and identifier one to one.
    if (!prototype)
        return std::nullopt;
    const Type type = prototype->type();
    const auto &ids = Types::statisticAlgorithmIds();
    const auto idIt = ids.find(type);
    if (m_idByType.count(type) || idIt == ids.end())
        return std::nullopt;
    const Types::StatisticAlgorithmID id = idIt->second;
    if (m_algorithms.count(id))
        return std::nullopt;
    connect(prototype.get(), &StatisticAlgorithm::globalConfigurationChanged, this,
            &StatisticsModel::onGlobalConfigurationChanged);
    // The reference is taken before the move, because prototype is null afterwards while the
    // object lives on in m_algorithms.
    StatisticAlgorithm &entered = *prototype;
    m_algorithms.emplace(id, std::move(prototype));
    const bool separator = separatorAlgorithmTypes().count(type) > 0;
    emit algorithmAdded(id, entered, separator);
    m_idByType.emplace(type, id);
    m_typeById.emplace(id, type);
    return id;
}

// Registers the prototypes in the order in which algorithmAdded reports them. The last argument is
// mostly the feature set: draws for algorithms with visualisations, 0 for those without.
// setAlgorithm() reads that flag when it decides whether a column's eye state survives a change of
// algorithm.
void StatisticsModel::createAlgorithms()
{
    Plot *plot = m_plot;
    constexpr quint32 draws = StatisticAlgorithm::canVisualize;
    // The symbols may lie outside ASCII, such as "µ", so both parts are read as UTF-8 before the
    // symbol replaces %1: "Average (%1)" becomes "Average (µ)".
    const auto named = [](const char *pattern, const char *symbol) {
        return QString::fromUtf8(pattern).arg(QString::fromUtf8(symbol));
    };
    addAlgorithm(std::make_unique<StatisticNone>(plot, QStringLiteral("Off"), 0));
    addAlgorithm(std::make_unique<StatisticAverage>(plot, named("Average (%1)", "µ"), draws,
                                                    StatisticAverage::MeanOfY));
    addAlgorithm(std::make_unique<StatisticStandardDeviation>(
            plot, StatisticStandardDeviation::StandardDeviation, QStringLiteral("Std. Dev."),
            draws));
    addAlgorithm(std::make_unique<StatisticAverageAbsoluteDeviation>(
            plot, QStringLiteral("Avg. Abs. Dev."), draws));
    // One class serves several entries here, told apart by the mode argument. Each entry must end
    // up with its own type(), since addAlgorithm() drops a second prototype of the same type
    // without a message.
    addAlgorithm(std::make_unique<StatisticDeltaYX>(plot, StatisticDeltaYX::DeltaX, 0,
                                                    QStringLiteral("Delta X (dx)"), draws));
    addAlgorithm(std::make_unique<StatisticDeltaYX>(plot, StatisticDeltaYX::DeltaY, 0,
                                                    QStringLiteral("Delta Y (dy)"), draws));
    addAlgorithm(std::make_unique<StatisticDeltaYX>(plot, StatisticDeltaYX::RateY, 0,
                                                    QStringLiteral("Rate Y (dy/dx)"), draws));
    addAlgorithm(std::make_unique<StatisticDeltaYX>(plot, StatisticDeltaYX::RateX, 0,
                                                    QStringLiteral("Rate X (dx/dy)"), draws));
    addAlgorithm(std::make_unique<StatisticMinMax>(plot, StatisticMinMax::Minimum,
                                                   StatisticMinMax::Value,
                                                   QStringLiteral("Minimum"), draws));
    addAlgorithm(std::make_unique<StatisticMinMax>(plot, StatisticMinMax::Maximum,
                                                   StatisticMinMax::Value,
                                                   QStringLiteral("Maximum"), draws));
    addAlgorithm(std::make_unique<StatisticMinMax>(plot, StatisticMinMax::Minimum,
                                                   StatisticMinMax::Position,
                                                   QStringLiteral("Minimum At"), draws));
    addAlgorithm(std::make_unique<StatisticMinMax>(plot, StatisticMinMax::Maximum,
                                                   StatisticMinMax::Position,
                                                   QStringLiteral("Maximum At"), draws));
    addAlgorithm(std::make_unique<StatisticMinMax>(plot, StatisticMinMax::Range,
                                                   StatisticMinMax::Value, QStringLiteral("Range"),
                                                   draws));
    addAlgorithm(std::make_unique<StatisticMedian>(plot, named("Median (%1)", "M"), draws));
    addAlgorithm(std::make_unique<StatisticMedianAbsoluteDeviation>(
            plot, QStringLiteral("Median Abs. Dev."), draws));
    addAlgorithm(std::make_unique<StatisticMode>(plot, named("Mode (%1)", "Mo"), draws));
    addAlgorithm(std::make_unique<StatisticCount>(plot, StatisticCount::CountSamples,
                                                  QStringLiteral("Count Samples"), 0));
    addAlgorithm(std::make_unique<StatisticCount>(plot, StatisticCount::CountSteps,
                                                  QStringLiteral("Count Steps (n)"), 0));
    addAlgorithm(std::make_unique<StatisticStandardDeviation>(
            plot, StatisticStandardDeviation::Variance, QStringLiteral("Variance"), 0));
    addAlgorithm(std::make_unique<StatisticStandardDeviation>(
            plot, StatisticStandardDeviation::Covariance, QStringLiteral("Covariance"), 0));
    addAlgorithm(std::make_unique<StatisticSkewness>(plot, QStringLiteral("Skewness"), 0));
    addAlgorithm(std::make_unique<StatisticKurtosis>(plot, QStringLiteral("Kurtosis"), 0));
    addAlgorithm(std::make_unique<StatisticGeometricMean>(plot, named("Geom. Mean (%1)", "GM"),
                                                          draws));
    addAlgorithm(std::make_unique<StatisticHarmonicMean>(plot, named("Harm. Mean (%1)", "HM"),
                                                         draws));
    addAlgorithm(std::make_unique<StatisticStandardDeviation>(
            plot, StatisticStandardDeviation::CoefficientOfVariation,
            QStringLiteral("Coeff. Var."), 0));
    addAlgorithm(std::make_unique<StatisticSquaredDeviation>(plot, QStringLiteral("Squared. Dev."),
                                                             0));
    addAlgorithm(std::make_unique<StatisticMedianSampleRate>(
            plot, QString::fromUtf8("Sample Δt Median"), 0));
    addAlgorithm(std::make_unique<StatisticModeSampleRate>(plot, QString::fromUtf8("Sample Δt Mode"),
                                                           0));
    addAlgorithm(std::make_unique<StatisticAverageSampleRate>(
            plot, QString::fromUtf8("Sample Δt Avg"), 0));
    addAlgorithm(std::make_unique<StatisticMinMaxSampleRate>(
            plot, StatisticMinMaxSampleRate::Minimum, StatisticMinMaxSampleRate::Interval,
            QString::fromUtf8("Sample Δt Min"), draws));
    addAlgorithm(std::make_unique<StatisticMinMaxSampleRate>(
            plot, StatisticMinMaxSampleRate::Maximum, StatisticMinMaxSampleRate::Interval,
            QString::fromUtf8("Sample Δt Max"), draws));
    addAlgorithm(std::make_unique<StatisticMinMaxSampleRate>(
            plot, StatisticMinMaxSampleRate::Minimum, StatisticMinMaxSampleRate::Position,
            QString::fromUtf8("Sample Δt Min At"), draws));
    addAlgorithm(std::make_unique<StatisticMinMaxSampleRate>(
            plot, StatisticMinMaxSampleRate::Maximum, StatisticMinMaxSampleRate::Position,
            QString::fromUtf8("Sample Δt Max At"), draws));
    addAlgorithm(std::make_unique<StatisticMedianAbsoluteDeviationSampleRate>(
            plot, QString::fromUtf8("Sample Δt MAD"), 0));
    addAlgorithm(std::make_unique<StatisticSampleRateHoles>(plot, QString::fromUtf8("Sample Δt Gaps"),
                                                            draws));
    addAlgorithm(std::make_unique<StatisticIntervalStability>(
            plot, QString::fromUtf8("Sample Δt Stability"), draws));
    addAlgorithm(std::make_unique<StatisticTrend>(plot, QStringLiteral("Linear Trend"), draws));
}

const std::vector<Types::StatisticAlgorithmID> &StatisticsModel::separatorAlgorithmIds() const
{
    return m_separatorIds;
}

const std::set<Types::StatisticAlgorithmType> &StatisticsModel::separatorAlgorithmTypes() const
{
    return Types::separatorAlgorithmTypes(m_separatorIds);
}

std::vector<Types::MarkerID> StatisticsModel::markerIds() const
{
    std::vector<Types::MarkerID> ids;
    ids.reserve(m_markersById.size());
    for (const auto &entry : m_markersById)
        ids.push_back(entry.first);
    return ids;
}

const Statistic *StatisticsModel::statistic(int column) const
{
    return hasColumn(column) ? m_columns[std::size_t(column)].get() : nullptr;
}

std::optional<Types::MarkerID> StatisticsModel::startMarker(int column) const
{
    return hasColumn(column) ? m_columns[std::size_t(column)]->startMarker() : std::nullopt;
}

std::optional<Types::MarkerID> StatisticsModel::stopMarker(int column) const
{
    return hasColumn(column) ? m_columns[std::size_t(column)]->stopMarker() : std::nullopt;
}

std::optional<quint32> StatisticsModel::algorithmId(int column) const
{
    return hasColumn(column) ? m_columns[std::size_t(column)]->algorithmId() : std::nullopt;
}

std::optional<Types::StatisticAlgorithmType> StatisticsModel::algorithmType(quint32 id) const
{
    const auto it = m_typeById.find(id);
    if (it == m_typeById.end())
        return std::nullopt;
    return it->second;
}

// An unset request stays unset, and without markers the result is unset as well. A known number is
// kept, and an unknown one falls back to the last in the map: with markers 0 and 1, a request for
// 4 gives 1. With marker 0 alone, a start of 0 and a stop of 1 both resolve to 0.
StatisticsModel::OptionalMarker StatisticsModel::resolveMarkerId(const OptionalMarker &marker) const
{
    if (!marker || m_markersById.empty())
        return std::nullopt;
    if (m_markersById.count(*marker))
        return marker;
    return m_markersById.rbegin()->first;
}

// ---- columns ----

int StatisticsModel::markerTableRows() const
{
    // Returning 0 when either pointer is null lets the row loops in addStatistic() use
    // m_markerRows without a check of their own.
    return m_markerTable && m_markerRows ? m_markerTable->rowCount() : 0;
}

std::optional<Types::StatisticAlgorithmType> StatisticsModel::defaultAlgorithmType() const
{
    std::set<Type> used;
    for (const auto &column : m_columns) {
        // Columns without an algorithm, or with an identifier that is not registered, block no
        // type.
        if (!column->algorithmId())
            continue;
        if (const auto type = algorithmType(*column->algorithmId()))
            used.insert(*type);
    }
    for (const Type type : defaultColumnTypes())
        if (!used.count(type))
            return type;
    // When all the preferred types are in use, RateY is handed out again. The result therefore
    // always holds a value, and addStatistic() relies on that when it dereferences it.
    return Type::RateY;
}

void StatisticsModel::addStatistic(std::optional<Types::StatisticAlgorithmType> type)
{
    // The new column goes to the end, so its number is the present count. At the int maximum the
    // call returns without adding anything, which applyStatisticNodes() detects by comparing the
    // counts.
    const int c = columnCount();
    if (c == std::numeric_limits<int>::max())
        return;
    ProjectNodeStatistics *group = statisticsNode();
    // True when the project has no element for this column yet. With three stored elements and an
    // empty table, column 0 is not being created but rebuilt from its element. The guard lives
    // until the method returns, so it also covers the setRange() calls at the end.
    const bool creating = !group || c >= group->childCount();
    std::optional<DepthGuard> creatingGuard;
    if (creating)
        creatingGuard.emplace(m_creatingDepth);

    // rowCount() reads the first column, so adding that column would make rows appear without
    // notice. It is therefore inserted empty, and its rows are announced one by one after
    // endInsertColumns().
    const bool onlyColumn = c == 0;
    beginInsertColumns(QModelIndex(), c, c);
    m_columns.push_back(std::make_unique<Statistic>(c, m_plot));
    Statistic &added = *m_columns.back();
    const int rows = markerTableRows();
    if (!onlyColumn) {
        // The other columns hold the rows already: the new one takes them unannounced.
        for (int r = 0; r < rows; ++r) {
            UniquePlottableID plottable;
            if (m_markerRows->plotOfRow(r, plottable))
                added.insertRow(added.rowCount(), plottable);
        }
    }
    endInsertColumns();
    if (onlyColumn) {
        for (int r = 0; r < rows; ++r) {
            UniquePlottableID plottable;
            if (!m_markerRows->plotOfRow(r, plottable))
                continue;
            // The row is the column's own count, not r: a table row without a plot is skipped and
            // must leave no gap.
            const int row = added.rowCount();
            beginInsertRows(QModelIndex(), row, row);
            added.insertRow(row, plottable);
            endInsertRows();
        }
    }

    // Connected only after the rows are in place, so nothing the column reports while it is being
    // filled reaches the model or its views.
    connect(&added, &Statistic::valueChanged, this, &StatisticsModel::onStatisticValueChanged);
    connect(&added, &Statistic::configurationChanged, this,
            &StatisticsModel::onConfigurationChanged);
    connect(&added, &Statistic::visualizationEnabledChanged, this,
            &StatisticsModel::onVisualizationsEnabledChanged);

    if (group) {
        // Elements are numbered by their position: a new one goes to the end of the group.
        const QString uid = QString::number(creating ? group->childCount() : c);
        // The element is made for an existing column as well, and insertElementByUid() receives
        // the id that belongs to the position. A failure is only logged: the column stays in the
        // table, and its settings are then not stored.
        auto element = group->makeElement(uid, Types::ProjectNodeApplyState::ApplyNotRequired);
        const ProjectNodeDynamicGroup::ElementPair result
                = group->insertElementByUid(uid, std::move(element), true);
        if (!result.first)
            Base::Util::appLog().writeLogLine(
                    QStringLiteral("ERROR: Failed to add statistic project node (id = %1) in %2")
                            .arg(c)
                            .arg(group->keyPath()));
    }
    // Sent before the algorithm and the markers are set, so a listener can create its widget for
    // the column first and then receive the settings through their own signals.
    emit statisticAdded(c);

    const Type wanted = type ? *type : *defaultAlgorithmType();
    const auto idIt = m_idByType.find(wanted);
    if (idIt != m_idByType.end())
        setAlgorithm(c, idIt->second);
    // New columns ask for markers 0 and 1. If no marker exists yet, both resolve to unset, but
    // while the column is being created setRange() passes the requested numbers on for storing, so
    // they can take effect once markers arrive.
    setRangeStart(c, 0);
    setRangeStop(c, 1);
}

void StatisticsModel::removeStatistics(int first, int last)
{
    removeColumns(first, last, true);
}

// Takes out the columns first to last, both included. An invalid range is ignored as a whole and
// not clipped. removeElements is false when the project elements are gone already and only the
// table has to follow.
void StatisticsModel::removeColumns(int first, int last, bool removeElements)
{
    if (first < 0 || first > last || last >= columnCount())
        return;
    // When every column goes, the rows go too, because rowCount() is 0 without columns. They are
    // removed and announced first, while the columns still exist, so views never see rows vanish
    // unannounced.
    if (first == 0 && last == columnCount() - 1) {
        DepthGuard updating(m_updatingDepth);
        while (rowCount() > 0) {
            beginRemoveRows(QModelIndex(), 0, 0);
            for (const auto &column : m_columns)
                column->removeRow(0);
            endRemoveRows();
        }
    }

    beginRemoveColumns(QModelIndex(), first, last);
    const int removed = last - first + 1;
    // Columns behind the gap learn their new number before the erase: with columns 1 and 2 of five
    // removed, columns 3 and 4 become 1 and 2.
    for (std::size_t c = std::size_t(last) + 1; c < m_columns.size(); ++c)
        m_columns[c]->setColumn(int(c) - removed);
    // The removed columns are moved out first and destroyed only after the erase. Whatever their
    // destruction triggers, such as withdrawing visualisations, then finds m_columns in its final
    // state.
    std::vector<std::unique_ptr<Statistic>> gone;
    gone.insert(gone.end(), std::make_move_iterator(m_columns.begin() + first),
                std::make_move_iterator(m_columns.begin() + last + 1));
    m_columns.erase(m_columns.begin() + first, m_columns.begin() + last + 1);
    gone.clear();
    endRemoveColumns();

    if (removeElements) {
        if (ProjectNodeStatistics *group = statisticsNode()) {
            // The ids still equal the old column numbers here, because renumbering waits until all
            // the elements are out.
            for (int i = last; i >= first; --i)
                group->takeElementByUid(QString::number(i));
            renumberElements();
        }
    }
    // Both numbers are those from before the removal, and the table and the project nodes are
    // already up to date when listeners hear of it.
    emit statisticsRemoved(first, last);
}

// Makes the table match the project: first the number of columns, then the settings of each one.
// The settings pass through the ordinary setters, so listeners get the same signals as after a
// user's choice.
void StatisticsModel::applyStatisticNodes()
{
    DepthGuard updating(m_updatingDepth);
    ProjectNodeStatistics *group = statisticsNode();
    if (!group)
        return;
    const int n = group->childCount();
    // The defaults only fill an empty table; zero elements trim columns like any other count.
    if (n == 0 && columnCount() == 0) {
        createAndAddDefaultStatisticsInternal();
        return;
    }
    // Surplus columns have no element: they go from the end, and no element is touched.
    while (columnCount() > n)
        removeColumns(columnCount() - 1, columnCount() - 1, false);
    while (columnCount() < n) {
        const int before = columnCount();
        addStatistic();
        // addStatistic() may decline to add a column. Without this exit the loop would then never
        // end.
        if (columnCount() == before)
            break;
    }
    for (int c = 0; c < n && c < columnCount(); ++c) {
        const ProjectNodeStatistic *element = statisticNode(c);
        if (!element)
            continue;
        // A missing node, an invalid value or a value that is not a string leaves the column at
        // None. After a failed conversion the type is set back, so nothing fromString() may have
        // left in it counts.
        Type type = Type::None;
        if (const ProjectNode *node = element->findNode(Ids::StatisticAlgorithm, false)) {
            const QVariant value = node->value();
            if (value.isValid() && value.userType() == QMetaType::QString
                && !Types::fromString(value.toString(), type))
                type = Type::None;
        }
        // A marker of -1 means unset, the same value setRange() writes for an unset marker.
        int start = -1;
        int stop = -1;
        bool visualizations = true;
        element->getValue(Ids::StatisticStartMarker, start);
        element->getValue(Ids::StatisticStopMarker, stop);
        element->getValue(Ids::StatisticVisualizationsEnabled, visualizations);
        // The algorithm has to come before the visualisation switch. setAlgorithm() replaces the
        // column's clone, and setVisualizationsEnabled() acts on whichever clone the column holds
        // at that moment.
        const auto idIt = m_idByType.find(type);
        if (idIt != m_idByType.end())
            setAlgorithm(c, idIt->second);
        setRangeStart(c, start >= 0 ? OptionalMarker(Types::MarkerID(start)) : std::nullopt);
        setRangeStop(c, stop >= 0 ? OptionalMarker(Types::MarkerID(stop)) : std::nullopt);
        setVisualizationsEnabled(c, visualizations);
    }
}

void StatisticsModel::createAndAddDefaultStatisticsInternal()
{
    // Held across all the additions, so each new column's requested markers 0 and 1 are passed on
    // for storing even if they cannot be resolved yet.
    DepthGuard creating(m_creatingDepth);
    QList<Type> types;
    if (Config *config = m_dataView.configuration())
        if (ProjectNode *root = config->options().rootNode())
            root->getValues(Ids::DefaultStatistics, types);
    if (types.isEmpty()) {
        // Without configured defaults the types come from defaultAlgorithmType(). Starting from an
        // empty table, the three columns become RateY, Average and DeltaY.
        for (int i = 0; i < 3; ++i)
            addStatistic();
        return;
    }
    for (const Type type : qAsConst(types))
        addStatistic(type);
}

// ---- column settings ----

void StatisticsModel::setAlgorithm(int c, std::optional<quint32> id)
{
    if (!hasColumn(c))
        return;
    Statistic &target = column(c);
    StatisticAlgorithm *clone = nullptr;
    const bool changed = target.algorithmId() != id;
    if (changed) {
        // Visualisations are withdrawn while the column still holds the algorithm that made them.
        target.removeVisualizations();
        const StatisticAlgorithm *previous = target.algorithm();
        // The eye state carries over only from an algorithm that can draw. Coming from one without
        // that feature, or from none at all, the new clone starts with its visualisations switched
        // off.
        const bool keepVisualizations = previous
                && (previous->features() & StatisticAlgorithm::canVisualize) != 0
                && previous->visualizationsEnabled();
        std::unique_ptr<StatisticAlgorithm> instance;
        // An unset or unknown identifier yields no clone. The column then keeps the identifier but
        // has no algorithm.
        const auto prototype = id ? m_algorithms.find(*id) : m_algorithms.end();
        if (prototype != m_algorithms.end())
            instance = prototype->second->clone();
        if (instance) {
            // Set before the connections are made, so this initial state is not mistaken for a
            // change by the column.
            instance->setVisualizationsEnabled(keepVisualizations);
            connect(instance.get(), &StatisticAlgorithm::configurationChanged, &target,
                    &Statistic::onConfigurationChanged);
            connect(instance.get(), &StatisticAlgorithm::visualizationsEnabledChanged, &target,
                    &Statistic::onVisualizationEnabledChanged);
        }
        // The plain pointer is for the signal below, because instance is null after the move. The
        // column owns the clone.
        clone = instance.get();
        target.setAlgorithmId(id);
        target.setAlgorithm(std::move(instance));
        target.recalculateAll();
    }
    // Offered to the node even when the column did not change, so an element that lacks the entry
    // can receive it. An unregistered identifier is written as None.
    const std::optional<Type> type = id ? algorithmType(*id) : std::nullopt;
    writeColumnNode(c, Ids::StatisticAlgorithm,
                    Types::statisticAlgorithmEnumName(type ? *type : Type::None));
    if (changed)
        emit algorithmChanged(c, id, clone);
}

// Shared by both ends of the range. The column works with the resolved marker, and its
// visualisations are withdrawn before the range changes and while they still match it.
void StatisticsModel::setRange(int c, const OptionalMarker &marker, bool start)
{
    if (!hasColumn(c))
        return;
    Statistic &target = column(c);
    const OptionalMarker resolved = resolveMarkerId(marker);
    const OptionalMarker current = start ? target.startMarker() : target.stopMarker();
    if (resolved != current) {
        target.removeVisualizations();
        if (start)
            target.setStartMarker(resolved);
        else
            target.setStopMarker(resolved);
        target.recalculateAll();
    }
    // During creation the number asked for is stored, otherwise the resolved one. With no markers
    // yet, a request for 1 leaves the column unset but offers 1 to the node, so that it can be
    // resolved later.
    const OptionalMarker stored = m_creatingDepth != 0 ? marker : resolved;
    writeColumnNode(c, start ? Ids::StatisticStartMarker : Ids::StatisticStopMarker,
                    stored ? int(*stored) : -1);
    // Sent even without a change: a listener that asked for marker 4 and got 1 must learn which
    // marker is in force.
    if (start)
        emit rangeStartChanged(c, resolved);
    else
        emit rangeStopChanged(c, resolved);
}

void StatisticsModel::setRangeStart(int c, std::optional<quint32> marker)
{
    setRange(c, marker, true);
}

void StatisticsModel::setRangeStop(int c, std::optional<quint32> marker)
{
    setRange(c, marker, false);
}

void StatisticsModel::setVisualizationsEnabled(int c, bool enabled)
{
    if (!hasColumn(c))
        return;
    // The clone's own signal, connected in setAlgorithm(), tells the column about a change. This
    // method therefore emits nothing itself. Without an algorithm the switch is still offered to
    // the node.
    if (StatisticAlgorithm *algorithm = column(c).algorithm())
        algorithm->setVisualizationsEnabled(enabled);
    writeColumnNode(c, Ids::StatisticVisualizationsEnabled, enabled);
}

// ---- rows and markers ----

void StatisticsModel::addPlottableRows(const std::map<int, UniquePlottableID> &rows)
{
    DepthGuard updating(m_updatingDepth);
    // Without columns there is nowhere to put rows. The columns are created instead, and the first
    // one reads its rows from the marker table, so that table must already hold the new plots.
    if (m_columns.empty()) {
        applyStatisticNodes();
        return;
    }
    // Each run of consecutive rows in one insertion: a block of new plots at the top would
    // otherwise number every column's cells below it again for each row.
    std::vector<UniquePlottableID> run;
    for (auto it = rows.begin(); it != rows.end();) {
        if (it->first < 0) {
            ++it;
            continue;
        }
        // The keys are final positions in ascending order. With five rows, the keys 2, 3, 4 and 7
        // give the runs 2 to 4 and 7; the second fits because the table has eight rows by then.
        const int first = it->first;
        run.clear();
        for (; it != rows.end() && it->first == first + int(run.size()); ++it)
            run.push_back(it->second);
        // A run that starts beyond the end would leave a gap and is dropped. The iterator is
        // already past it, so the loop goes on with the next run.
        if (first > rowCount())
            continue;
        beginInsertRows(QModelIndex(), first, first + int(run.size()) - 1);
        for (const auto &column : m_columns)
            column->insertRows(first, run);
        endInsertRows();
    }
}

void StatisticsModel::removePlottableRows(const std::set<int> &rows)
{
    DepthGuard updating(m_updatingDepth);
    if (m_columns.empty())
        return;
    // Each run of consecutive rows in one removal, the last run first: row by row, every
    // column would number its remaining cells again for each row.
    for (auto it = rows.rbegin(); it != rows.rend();) {
        const int last = *it;
        int first = last;
        for (++it; it != rows.rend() && *it == first - 1; ++it)
            first = *it;
        // Clips the run to the existing rows: with four rows, a run from 3 to 6 removes row 3
        // only, and a run wholly outside is skipped.
        const int from = std::max(first, 0);
        const int to = std::min(last, rowCount() - 1);
        if (from > to)
            continue;
        beginRemoveRows(QModelIndex(), from, to);
        for (const auto &column : m_columns)
            column->removeRows(from, to);
        endRemoveRows();
    }
}

// Enters added markers and takes out removed ones, then recalculates the affected cells. A marker
// number can be carried by several plots, and markerAdded and markerRemoved report numbers: one
// when its first plot appears, the other when its last one goes.
void StatisticsModel::changeMarkers(const MarkerSelection &added, const MarkerSelection &removed,
                                    const MarkerSelection &changed)
{
    DepthGuard updating(m_updatingDepth);
    const std::size_t identifiersBefore = m_markersById.size();
    // Collects every marker named in the call, so recalculation can wait until the table of
    // markers is complete.
    MarkerSelection touched;
    for (const UniqueMarkerID &marker : added) {
        touched.insert(marker);
        const bool isNew = !m_markersById.count(marker.markerId);
        m_markersById[marker.markerId].insert(marker);
        if (isNew)
            emit markerAdded(marker.markerId);
    }
    // The removed members of each marker number go in one pass over the number's members, and
    // a number whose members all go (a whole view's plots at once) is dropped whole: one by
    // one, each would search and shift the number's insertion order. A number is reported gone
    // in the order in which its last member is met.
    std::map<Types::MarkerID, std::size_t> going;
    std::vector<Types::MarkerID> emptied;
    for (const UniqueMarkerID &marker : removed) {
        touched.insert(marker);
        const auto it = m_markersById.find(marker.markerId);
        // Markers that are not entered must not be counted, or a number could reach its member
        // count while some plots still carry it.
        if (it == m_markersById.end() || !it->second.contains(marker))
            continue;
        // The table is left untouched during the count, so the sizes stay comparable. If number 3
        // sits on two plots and both are removed, the count reaches 2 at the second one and the
        // number is noted as emptied.
        if (++going[marker.markerId] == it->second.size())
            emptied.push_back(marker.markerId);
    }
    std::map<Types::MarkerID, MarkerSelection> partlyGoing;
    if (emptied.size() < going.size()) {
        for (const UniqueMarkerID &marker : removed) {
            const auto count = going.find(marker.markerId);
            // Passes over the emptied numbers, which are erased whole below, and keeps only those
            // that lose some of their plots.
            if (count != going.end() && count->second < m_markersById[count->first].size())
                partlyGoing[marker.markerId].insert(marker);
        }
    }
    for (const Types::MarkerID number : emptied)
        m_markersById.erase(number);
    for (const auto &[number, members] : partlyGoing)
        m_markersById[number].erase(members);
    // Reported after the erase, so a listener that asks for markerIds() no longer finds the
    // number.
    for (const Types::MarkerID number : emptied)
        emit markerRemoved(number);
    touched.insert(changed.begin(), changed.end());

    for (const auto &column : m_columns) {
        for (const UniqueMarkerID &marker : touched) {
            // Only columns that use the marker as start or stop are affected, and in them only the
            // cell of the marker's plot.
            if (column->startMarker() == marker.markerId || column->stopMarker() == marker.markerId)
                column->recalculate(marker.plottable);
        }
    }
    // A different count of marker numbers can change how stored markers resolve: a stop stored as
    // 1 while no marker existed becomes usable when marker 1 arrives. The markerAdded signals went
    // out earlier, so listeners know the number before a range refers to it.
    if (m_markersById.size() != identifiersBefore)
        applyStatisticNodes();
}

// ---- project ----

void StatisticsModel::onProjectNodeChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    // Nodes of other data views are passed over, as is everything that is not directly below a
    // statistic element.
    ProjectNodeDataView *view = dataViewNode();
    if (!view || !node.isDescendantOf(view, false))
        return;
    const auto *element = qobject_cast<const ProjectNodeStatistic *>(node.parent());
    if (!element)
        return;
    // The element's id is the column number. Whether that column exists is checked in the setters.
    const int c = columnOfUid(element->uniqueId());
    const QVariant value = node.value();
    if (id == Ids::StatisticAlgorithm) {
        Type type = Type::None;
        // Unlike in applyStatisticNodes(), unreadable text here leaves the column's algorithm as
        // it is.
        if (!value.isValid() || !value.canConvert<QString>()
            || !Types::fromString(value.toString(), type))
            return;
        const auto idIt = m_idByType.find(type);
        if (idIt != m_idByType.end())
            setAlgorithm(c, idIt->second);
    } else if (id == Ids::StatisticStartMarker || id == Ids::StatisticStopMarker) {
        bool ok = false;
        // An invalid value leaves ok false and is ignored like text that is no number. A readable
        // negative number such as -1 clears the marker.
        const int marker = value.isValid() ? value.toInt(&ok) : -1;
        if (!ok)
            return;
        const OptionalMarker requested
                = marker >= 0 ? OptionalMarker(Types::MarkerID(marker)) : std::nullopt;
        if (id == Ids::StatisticStartMarker)
            setRangeStart(c, requested);
        else
            setRangeStop(c, requested);
    } else if (id == Ids::StatisticVisualizationsEnabled) {
        if (value.isValid() && value.canConvert<bool>())
            setVisualizationsEnabled(c, value.toBool());
    }
}

// ---- reactions to the columns ----

void StatisticsModel::onStatisticValueChanged(int row, int c, StatisticValue)
{
    // The new value itself is not used: dataChanged makes the views fetch it through data().
    if (row < 0 || row >= rowCount() || !hasColumn(c))
        return;
    const QModelIndex cell = index(row, c);
    emit dataChanged(cell, cell);
}

void StatisticsModel::onStatisticsReady(int c)
{
    emit statisticCalculationReady(c);
}

void StatisticsModel::onConfigurationChanged(int c, StatisticAlgorithm &algorithm)
{
    if (!hasColumn(c))
        return;
    // The old visualisations belong to the former settings, so they go before the values are
    // calculated again. The identifier is looked up by type because the clone passed in does not
    // come with one.
    column(c).removeVisualizations();
    column(c).recalculateAll();
    const auto idIt = m_idByType.find(algorithm.type());
    if (idIt != m_idByType.end())
        emit configurationChanged(c, idIt->second, algorithm);
}

void StatisticsModel::onVisualizationsEnabledChanged(int c, bool enabled)
{
    if (!hasColumn(c))
        return;
    // Withdrawn in either case, so switching on does not add to what is already drawn. Only
    // switching on needs a new calculation.
    column(c).removeVisualizations();
    if (enabled)
        column(c).recalculateAll();
    emit visualizationEnabledChanged(c, enabled);
}

void StatisticsModel::onGlobalConfigurationChanged()
{
    // Passes the whole set of prototypes, so listeners can bring every algorithm's entry up to
    // date at once.
    emit refreshAllStatistics(m_algorithms);
}

// ---- item model ----

// A table: cells have no children of their own, so a valid parent has no rows or columns
// (otherwise views and the model checks see an endless tree).
int StatisticsModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // All columns hold the same rows, so the first one answers for the table.
    return m_columns.empty() ? 0 : m_columns.front()->rowCount();
}

int StatisticsModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(m_columns.size());
}

QVariant StatisticsModel::cellText(const StatisticValue &value)
{
    QString word;
    switch (value.kind) {
    case StatisticValue::Pending:
        return QStringLiteral("pending...");
    case StatisticValue::Busy:
        return QStringLiteral("busy...");
    case StatisticValue::Value:
        return value.text;
    case StatisticValue::NoValue:
        word = QStringLiteral("no_value");
        break;
    case StatisticValue::RangeError:
        word = QStringLiteral("range_error");
        break;
    case StatisticValue::DataError:
        word = QStringLiteral("data_error");
        break;
    case StatisticValue::Error:
        word = QStringLiteral("error");
        break;
    default:
        return QVariant();
    }
    // Failures read as the word alone or with their reason, as in "range_error: " followed by the
    // reason. A plain value returns its own text above, and an unknown kind gives an empty
    // variant.
    return value.reason.isEmpty() ? word : word + QStringLiteral(": ") + value.reason;
}

QVariant StatisticsModel::data(const QModelIndex &index, int role) const
{
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || !index.isValid() || index.row() < 0
        || !hasColumn(index.column()))
        return QVariant();
    const Statistic &cells = column(index.column());
    // A column can hold fewer rows than the one rowCount() asks. Such a cell shows "error" and has
    // no tool tip.
    if (index.row() >= cells.rowCount())
        return role == Qt::DisplayRole ? cellText(StatisticValue(StatisticValue::Error))
                                       : QVariant();
    const StatisticValue &value = cells.value(index.row());
    if (role == Qt::ToolTipRole)
        return value.reason.isEmpty() ? QVariant() : QVariant(value.reason);
    return cellText(value);
}

QVariant StatisticsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        // The visible header text is empty; the descriptive text is available under columnTextRole
        // only.
        if (role == Qt::DisplayRole)
            return QString();
        if (role != columnTextRole)
            return QVariant();
        if (!hasColumn(section))
            return QStringLiteral("error");
        const Statistic &target = column(section);
        std::optional<Type> type;
        if (target.algorithmId())
            type = algorithmType(*target.algorithmId());
        // The algorithm's name followed by its range, for example "(M0->M1)", or "(M?->M?)" when
        // neither marker is set. All three texts are filled in by one arg() call, so a percent
        // sign in a name is not taken for a placeholder.
        return QStringLiteral("%1(%2->%3)")
                .arg(Types::toString(type ? *type : Type::None),
                     markerText(target.startMarker()), markerText(target.stopMarker()));
    }
    if (role == Qt::DisplayRole && section >= 0)
        return section;
    return QVariant();
}

void registerStatisticsModelMetaTypes()
{
    // Registration lets these types travel through queued connections. Qt looks them up by the
    // type name in the signature, hence the fully qualified spellings. Repeating the registration
    // does no harm, so each model may call this.
    registerStatisticMetaTypes();
    qRegisterMetaType<std::optional<quint32>>("std::optional<quint32>");
    qRegisterMetaType<Types::StatisticAlgorithmID>("Zv::Plot::Types::StatisticAlgorithmID");
    qRegisterMetaType<Types::MarkerID>("Zv::Plot::Types::MarkerID");
    qRegisterMetaType<MarkerSelection>("Zv::Plot::MarkerSelection");
}

} // namespace Zv::Plot

#include "moc_statisticsmodel.cpp"
