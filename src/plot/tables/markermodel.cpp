/*
 * Keeps a table with one row per plot that has markers and, after a fixed set of columns, an X and
 * a Y column for each marker number in use. Marker changes enter through changeMarkers, which
 * removes, inserts rows, adds and then refreshes; a plot's row comes with its first marker and
 * goes with its last. Rows and columns are each indexed both ways (m_rows with m_rowOfPlottable,
 * m_columnMarkers with m_markerColumns), and each pair must change together between the begin and
 * end calls of the Qt model. Cell refreshes are collected under a RefreshBatch and sent when the
 * outermost one ends. Row numbers are also written to the project, and a row number set there
 * moves the row in return.
 */
#include "plot/tables/markermodel.h"

#include "plot/axes/axissource.h"
#include "plot/axes/axisvaluetextoptions.h"
#include "plot/data/plottablemimetype.h"
#include "plot/data/projectnodelookups.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectsubmodel.h"
#include "plot/schema/config.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/schema/projectnodeplot.h"
#include "plot/types/markergrouptype.h"
#include "plot/types/nearlyequal.h"
#include "plot/types/nodeids.h"

#include <QFont>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace Zv::Plot {

namespace {

// Marker coordinates as absolute values: a time source gives a date and time, not a duration.
constexpr AxisValueTextOptions markerCellTextOptions{true, false, true, false};

// The Y column is the one just after. Slot 2, the third marker number, has its X at fixedColumns +
// 4 and its Y at fixedColumns + 5.
int markerXColumn(int slot)
{
    return MarkerModel::fixedColumns + 2 * slot;
}

// Bold and underline are set to false rather than left alone: an attribute that was set wins when
// Qt's standard delegate resolves the cell font against the view's, while the unset family and
// size follow the view.
QFont plainCellFont()
{
    QFont font;
    font.setBold(false);
    font.setUnderline(false);
    return font;
}

QFont boldCellFont()
{
    QFont font;
    font.setBold(true);
    return font;
}

// A coordinate as the key of a text: its bit pattern, which tells every double from every
// other. Compared as doubles, NaN (the value of an empty cell) equals any number.
quint64 coordinateKey(double value)
{
    quint64 bits = 0;
    // Copying the bytes is the well-defined way to read them as an integer. 0.0 and -0.0 get
    // different keys, which costs no more than a second entry for the same number.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

// Raises the batch depth for its life; the outermost one sends the collected refreshes.
class MarkerModel::RefreshBatch
{
public:
    explicit RefreshBatch(MarkerModel &model)
        : m_model(model)
    {
        ++m_model.m_batchDepth;
    }
    ~RefreshBatch()
    {
        // An inner batch only lowers the count, so changeMarkers called under another batch leaves
        // its refreshes to the outer one. The model must outlive the batch, which holds it by
        // reference.
        if (--m_model.m_batchDepth == 0)
            m_model.flushRefreshes();
    }
    RefreshBatch(const RefreshBatch &) = delete;
    RefreshBatch &operator=(const RefreshBatch &) = delete;

private:
    MarkerModel &m_model;
};

// The add position is read once here and afterwards follows the option through onNodeChanged.
// Without a plot or configuration neither happens, and the position keeps its initial value.
MarkerModel::MarkerModel(Plot *plot)
    : m_plot(plot)
{
    Config *config = plot ? plot->configuration() : nullptr;
    if (config) {
        if (const ProjectNode *node =
                    config->options().rootNode()->findNode(Types::NodeIds::MarkerWindowAddPos, true))
            setAddPosition(node->value());
        connect(&config->project(), &ProjectModel::nodeChanged, this, &MarkerModel::onNodeChanged);
    }
    // The model listens to its own signals, so the single and the grouped row changes are reported
    // from one place. Connected here, these slots run before those of directly connected views
    // that attach later.
    connect(this, &QAbstractItemModel::rowsInserted, this, &MarkerModel::onRowsInserted);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &MarkerModel::onRowsRemoved);
}

MarkerModel::~MarkerModel() = default;

// The text is compared without regard to case. An invalid value or an unknown word leaves the
// current position as it was.
void MarkerModel::setAddPosition(const QVariant &value)
{
    if (!value.isValid() || !value.canConvert<QString>())
        return;
    const QString text = value.toString().toLower();
    if (text == QLatin1String("atend"))
        m_addPosition = Types::MarkerWindowAddRowAtType::AtEnd;
    else if (text == QLatin1String("atbegin"))
        m_addPosition = Types::MarkerWindowAddRowAtType::AtBegin;
}

// Returns false for a row out of range and then leaves out untouched; plotOfRow does the same.
bool MarkerModel::plottableIdOfRow(int row, Types::PlottableID &out) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return false;
    out = m_rows[std::size_t(row)].plot.plottable;
    return true;
}

int MarkerModel::rowOfPlottable(Types::PlottableGroupID group,
                                const Types::PlottableID &plottable) const
{
    return rowOf(UniquePlottableID(group, plottable));
}

bool MarkerModel::plotOfRow(int row, UniquePlottableID &plot) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return false;
    plot = m_rows[std::size_t(row)].plot;
    return true;
}

// Gives -1 for a plot without a row. The methods that change the table use this as their test for
// whether the plot is shown.
int MarkerModel::rowOf(const UniquePlottableID &plot) const
{
    const auto found = m_rowOfPlottable.find(plot);
    return found == m_rowOfPlottable.end() ? -1 : found->second;
}

// A valid parent has no children, as Qt expects of a table; only the invalid root index has rows
// and columns.
int MarkerModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int MarkerModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : fixedColumns + 2 * int(m_columnMarkers.size());
}

QVariant MarkerModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()) || index.column() >= columnCount())
        return {};
    const int row = index.row();
    const int column = index.column();
    const Row &record = m_rows[std::size_t(row)];
    // Looked up afresh on each call instead of being kept in the row, so a row whose plot can't be
    // found shows empty cells and no pointer to it is left behind.
    const Plottable *plottable =
            m_plot ? m_plot->findPlottable(record.plot.group, record.plot.plottable) : nullptr;
    // Slot -1 stands for the fixed columns. For column fixedColumns + 3 the slot is 3 / 2 = 1 and
    // the remainder is 1: the Y cell of the second marker number.
    const int slot = column >= fixedColumns ? (column - fixedColumns) / 2 : -1;
    const bool isX = slot >= 0 && (column - fixedColumns) % 2 == 0;
    // Takes the plot as an argument because the font of an X cell also needs the marker of the
    // same number on the row above. Null when that plot has no such marker or the column is a
    // fixed one.
    const auto markerOf = [this, &slot](const UniquePlottableID &plot) -> MarkerOnPlottable * {
        if (!m_plot || slot < 0 || slot >= int(m_columnMarkers.size()))
            return nullptr;
        return m_plot->findMarker(UniqueMarkerID{plot, m_columnMarkers[std::size_t(slot)]});
    };

    if (role == Qt::DisplayRole) {
        switch (column) {
        case colorColumn:
            return {};
        case groupColumn:
            return QString::number(record.plot.group.value());
        case horizontalColumn:
            if (const AxisSource *source = plottable ? plottable->horizontalSource() : nullptr)
                return source->displayName();
            return {};
        case verticalColumn:
            if (const AxisSource *source = plottable ? plottable->verticalSource() : nullptr)
                return source->displayName();
            return {};
        case descriptionColumn:
            if (const AxisSource *source = plottable ? plottable->verticalSource() : nullptr)
                return source->description();
            return {};
        default:
            break;
        }
        const MarkerOnPlottable *marker = plottable ? markerOf(record.plot) : nullptr;
        if (!marker)
            return {};
        const AxisSource *source =
                isX ? plottable->horizontalSource() : plottable->verticalSource();
        if (!source)
            return {};
        return valueText(*source, isX ? marker->position().x : marker->position().y);
    }

    if (role == Qt::BackgroundRole) {
        if (column == colorColumn && plottable && plottable->color().isValid())
            return plottable->color();
        return {};
    }

    if (role != Qt::FontRole)
        return {};
    // Fonts show where a row differs from the one above it, so the first row, with none above,
    // gets no bold from such a comparison. This dependence is why a change to one row can alter
    // the look of the next.
    const Row *previous = row > 0 ? &m_rows[std::size_t(row - 1)] : nullptr;
    if (column == groupColumn) {
        if (previous && previous->plot.group != record.plot.group)
            return boldCellFont();
        return {};
    }
    if (column == horizontalColumn) {
        const Plottable *above = previous && m_plot ? m_plot->findPlottable(
                                         previous->plot.group, previous->plot.plottable)
                                                    : nullptr;
        const AxisSource *mine = plottable ? plottable->horizontalSource() : nullptr;
        const AxisSource *theirs = above ? above->horizontalSource() : nullptr;
        // The sources are compared by the name shown, not by identity: two different sources with
        // the same name don't count as a change.
        if (mine && theirs && mine->displayName() != theirs->displayName())
            return boldCellFont();
        return {};
    }
    QFont font = plainCellFont();
    if (slot < 0)
        return font;
    const MarkerOnPlottable *marker = markerOf(record.plot);
    if (!marker)
        return font;
    // Y cells with a marker are bold whatever their value. An X cell is bold only if the row above
    // has the same marker number at an x that is not nearly equal; small rounding differences
    // don't count.
    if (!isX) {
        font.setBold(true);
    } else if (previous) {
        const MarkerOnPlottable *above = markerOf(previous->plot);
        if (above && !isNearlyEqual(above->position().x, marker->position().x))
            font.setBold(true);
    }
    if (marker->groupType() == Types::MarkerGroupType::Point)
        font.setUnderline(true);
    return font;
}

QVariant MarkerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section) : QVariant();
    if (role == Qt::FontRole) {
        if (section <= descriptionColumn)
            return {};
        QFont font;
        // The test uses the section number itself, not its distance from fixedColumns, so it picks
        // the Y columns only as long as fixedColumns is odd.
        font.setBold(section % 2 == 0);
        return font;
    }
    // The copy of the table takes its captions from the user role: the captions shown.
    if (role != Qt::DisplayRole && role != Qt::UserRole)
        return {};
    switch (section) {
    case groupColumn:
        return QStringLiteral("Group");
    case horizontalColumn:
        return QStringLiteral("X-Data");
    case verticalColumn:
        return QStringLiteral("Y-Data");
    case descriptionColumn:
        return QStringLiteral("Description");
    default:
        break;
    }
    const int slot = (section - fixedColumns) / 2;
    // The test of section comes first, so a fixed column without a caption, such as the colour
    // column, returns before its negative slot could serve as an index.
    if (section < fixedColumns || slot >= int(m_columnMarkers.size()))
        return {};
    const QString marker = QStringLiteral("M%1").arg(m_columnMarkers[std::size_t(slot)]);
    return (section - fixedColumns) % 2 == 0 ? QStringLiteral("%1.X").arg(marker)
                                             : QStringLiteral("%1.Y").arg(marker);
}

Qt::ItemFlags MarkerModel::flags(const QModelIndex &index) const
{
    // Dropping is allowed on the invalid index too, which stands for the empty area below the
    // rows; dropMimeData takes such a drop as a move to the end.
    Qt::ItemFlags result = QAbstractTableModel::flags(index) | Qt::ItemIsDropEnabled;
    if (index.isValid() && index.row() < int(m_rows.size()))
        result |= Qt::ItemIsDragEnabled;
    return result;
}

QStringList MarkerModel::mimeTypes() const
{
    return {PlottableMimeType::format()};
}

Qt::DropActions MarkerModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

Qt::DropActions MarkerModel::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

// Several selected cells of one row count once, as the plots are gathered in sets. An empty
// selection gives null, with which Qt's views start no drag. The caller owns the returned object.
QMimeData *MarkerModel::mimeData(const QModelIndexList &indexes) const
{
    PlottableSelection selection;
    for (const QModelIndex &index : indexes) {
        if (index.row() < 0 || index.column() < 0 || index.row() >= int(m_rows.size()))
            continue;
        const UniquePlottableID &plot = m_rows[std::size_t(index.row())].plot;
        selection[plot.group].insert(plot.plottable);
    }
    if (selection.empty())
        return nullptr;
    auto *payload = new PlottableMimeType;
    payload->selection() = std::move(selection);
    // acceptsDrop checks this origin, so rows can be dropped only on a table of the same plot.
    payload->setOrigin(m_plot);
    return payload;
}

// All or nothing: one dragged plot without a row here refuses the whole drop, as does a payload
// with no plots. Both the query during the drag and the drop itself use this test.
bool MarkerModel::acceptsDrop(const QMimeData *data, Qt::DropAction action) const
{
    const auto *payload = dynamic_cast<const PlottableMimeType *>(data);
    if (action != Qt::MoveAction || !payload || !payload->hasPlottables()
        || !payload->isFrom(m_plot))
        return false;
    std::size_t plots = 0;
    for (const auto &[group, plottables] : payload->selection()) {
        for (const Types::PlottableID &plottable : plottables) {
            if (rowOf(UniquePlottableID(group, plottable)) < 0)
                return false;
            ++plots;
        }
    }
    return plots != 0;
}

bool MarkerModel::canDropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                  int column, const QModelIndex &parent) const
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    Q_UNUSED(parent)
    return acceptsDrop(data, action);
}

bool MarkerModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                               const QModelIndex &parent)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    if (!acceptsDrop(data, action))
        return false;
    // The static cast relies on acceptsDrop, which has already checked the type with a dynamic
    // cast.
    const auto *payload = static_cast<const PlottableMimeType *>(data);
    std::vector<int> rows;
    for (const auto &[group, plottables] : payload->selection())
        for (const Types::PlottableID &plottable : plottables) {
            const int at = rowOf(UniquePlottableID(group, plottable));
            if (at >= 0 && at < int(m_rows.size()))
                rows.push_back(at);
        }
    // The payload is ordered by group and plottable, not by row. Sorting gives the ascending table
    // order that moveRows then preserves.
    std::sort(rows.begin(), rows.end());
    // A drop on a cell puts the rows before that cell's row; without a parent they go to the end.
    const int target = parent.isValid() ? parent.row() : int(m_rows.size());
    RefreshBatch batch(*this);
    moveRows(rows, target);
    return true;
}

// Removal comes first, so a plot that loses all its markers and gains others in the same call
// gives up its row and gets a new one at the add position. The batch has its own scope so that the
// pending cell refreshes go out before markersChanged: its receivers find the table already
// settled.
void MarkerModel::changeMarkers(const MarkerSelection &added, const MarkerSelection &removed,
                                const MarkerSelection &changed)
{
    {
        RefreshBatch batch(*this);
        removeMarkers(removed);
        insertRowsFor(added);
        for (const UniqueMarkerID &id : added)
            addMarker(id.plottable, id.markerId);
        // A changed marker may have no cells here, if its number has no column or its plot no row;
        // it's then skipped but still reported in the signal.
        for (const UniqueMarkerID &id : changed)
            if (m_markerColumns.count(id.markerId) && rowOf(id.plottable) >= 0)
                refreshMarkerCells(id.plottable, id.markerId);
    }
    emit markersChanged(added, removed, changed);
}

void MarkerModel::changePlots(Types::PlottableGroupID groupID, std::set<Types::PlottableID> toAdd,
                              std::set<Types::PlottableID> toRemove,
                              std::set<Types::PlottableID> toRefresh)
{
    Q_UNUSED(toAdd)
    // A plot takes its markers along when it goes, and their removal takes its row. Should a
    // row still name a plot that has gone, it goes now, with its markers, as their removal
    // would have taken it: a row must never outlive its plot.
    MarkerSelection orphaned;
    for (const Types::PlottableID &plottable : toRemove) {
        const UniquePlottableID plot(groupID, plottable);
        const int row = rowOf(plot);
        if (row < 0)
            continue;
        for (const Types::MarkerID number : m_rows[std::size_t(row)].markers)
            orphaned.insert(UniqueMarkerID{plot, number});
    }
    // The markers are gathered completely before this call, because removing them shifts the rows
    // and erases the sets being read.
    if (!orphaned.empty())
        changeMarkers({}, orphaned, {});
    // The refreshed plots may have other sources or texts now, so texts formatted earlier must not
    // be reused. Only the fixed columns are announced below; marker cells are refreshed through
    // changeMarkers.
    m_valueTexts.clear();
    for (const Types::PlottableID &plottable : toRefresh) {
        const int row = rowOf(UniquePlottableID(groupID, plottable));
        if (row >= 0)
            emit dataChanged(index(row, 0), index(row, descriptionColumn), {});
    }
}

void MarkerModel::onRowsInserted(const QModelIndex &parent, int first, int last)
{
    Q_UNUSED(parent)
    std::map<int, UniquePlottableID> rows;
    for (int row = std::max(first, 0); row <= last && row < int(m_rows.size()); ++row)
        rows.emplace(row, m_rows[std::size_t(row)].plot);
    if (!rows.empty())
        emit plottableRowsAdded(rows);
}

// The rows have already left m_rows, so the numbers are those they had before the removal and
// can't be used to look up plots.
void MarkerModel::onRowsRemoved(const QModelIndex &parent, int first, int last)
{
    Q_UNUSED(parent)
    std::set<int> rows;
    for (int row = first; row <= last; ++row)
        rows.insert(row);
    emit plottableRowsRemoved(rows);
}

// Adding a marker the plot already has changes nothing. requestedRow counts only when the plot has
// no row yet; a negative one leaves the choice to the add position, and one past the end is cut to
// the end.
void MarkerModel::addMarker(const UniquePlottableID &plot, Types::MarkerID number,
                            int requestedRow)
{
    int row = rowOf(plot);
    if (row < 0) {
        if (requestedRow >= 0)
            row = requestedRow;
        else if (m_addPosition == Types::MarkerWindowAddRowAtType::AtBegin)
            row = 0;
        else
            row = int(m_rows.size());
        row = std::min(row, int(m_rows.size()));
        beginInsertRows(QModelIndex(), row, row);
        m_rowOfPlottable[plot] = row;
        m_rows.insert(m_rows.begin() + row, Row{plot, {}});
        // Every row from the new one down has a new number, so both the lookup map and the project
        // nodes are brought up to date before views hear of the insertion.
        renumberFrom(row);
        endInsertRows();
    }
    // Taken only now, since inserting into m_rows would have invalidated an earlier reference.
    Row &record = m_rows[std::size_t(row)];
    const auto column = m_markerColumns.find(number);
    if (column != m_markerColumns.end()) {
        // useCount is the number of rows that hold this marker number. It may rise only when the
        // set really grew; otherwise the column pair would outlive its last marker.
        if (record.markers.insert(number).second) {
            ++column->second.useCount;
            refreshMarkerCells(plot, number);
        }
        return;
    }
    // Slots follow the ascending order of marker numbers. With numbers 1 and 4 in slots 0 and 1,
    // adding 3 finds 4 as the next larger, takes slot 0 + 1 = 1 and pushes 4 to slot 2.
    const auto larger = m_markerColumns.upper_bound(number);
    const int slot = larger == m_markerColumns.begin() ? 0 : std::prev(larger)->second.slot + 1;
    beginInsertColumns(QModelIndex(), markerXColumn(slot), markerXColumn(slot) + 1);
    for (auto it = larger; it != m_markerColumns.end(); ++it)
        ++it->second.slot;
    m_markerColumns.emplace(number, Column{slot, 1});
    m_columnMarkers.insert(m_columnMarkers.begin() + slot, number);
    record.markers.insert(number);
    endInsertColumns();
}

// The new rows have no markers yet, so the caller must add them straight afterwards; a row is
// otherwise removed only along with its last marker.
void MarkerModel::insertRowsFor(const MarkerSelection &added)
{
    // The plots without a row, each once, in the order of their markers: added one by one they
    // would each go to the end (or each to the top, which leaves them in the reverse order).
    std::vector<UniquePlottableID> plots;
    for (const UniqueMarkerID &id : added)
        if ((plots.empty() || plots.back() != id.plottable) && rowOf(id.plottable) < 0)
            plots.push_back(id.plottable);
    // A single new plot is left to addMarker, which inserts its row itself.
    if (plots.size() < 2)
        return;
    const bool atBegin = m_addPosition == Types::MarkerWindowAddRowAtType::AtBegin;
    if (atBegin)
        std::reverse(plots.begin(), plots.end());
    const int first = atBegin ? 0 : int(m_rows.size());
    beginInsertRows(QModelIndex(), first, first + int(plots.size()) - 1);
    std::vector<Row> rows;
    rows.reserve(plots.size());
    for (const UniquePlottableID &plot : plots)
        rows.push_back(Row{plot, {}});
    m_rows.insert(m_rows.begin() + first, std::make_move_iterator(rows.begin()),
                  std::make_move_iterator(rows.end()));
    // This also enters the new plots into m_rowOfPlottable, so the addMarker calls that follow
    // find their rows instead of inserting them again.
    renumberFrom(first);
    endInsertRows();
}

// Takes out one marker at once, for moveRow; an unknown marker is ignored. The plot argument must
// not refer into m_rows, because it is still read after the row's record has been erased.
void MarkerModel::removeMarker(const UniquePlottableID &plot, Types::MarkerID number)
{
    const int row = rowOf(plot);
    const auto column = m_markerColumns.find(number);
    if (row < 0 || column == m_markerColumns.end())
        return;
    Row &record = m_rows[std::size_t(row)];
    if (!record.markers.count(number))
        return;
    // This row is the last user of the number, so the column pair goes and those to its right move
    // one slot left. Otherwise only the cells of this row become empty.
    if (column->second.useCount == 1) {
        const int slot = column->second.slot;
        beginRemoveColumns(QModelIndex(), markerXColumn(slot), markerXColumn(slot) + 1);
        for (auto it = std::next(column); it != m_markerColumns.end(); ++it)
            --it->second.slot;
        m_markerColumns.erase(column);
        m_columnMarkers.erase(m_columnMarkers.begin() + slot);
        record.markers.erase(number);
        endRemoveColumns();
    } else {
        --column->second.useCount;
        record.markers.erase(number);
        refreshMarkerCells(plot, number);
    }
    if (!record.markers.empty())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rowOfPlottable.erase(plot);
    m_rows.erase(m_rows.begin() + row);
    renumberFrom(row);
    endRemoveRows();
    // -1 records in the project that the plot has no row.
    writeRowNode(plot, -1);
}

void MarkerModel::removeMarkers(const MarkerSelection &removed)
{
    // The rows' records first; then the column pairs no row uses any more and the rows left
    // without markers, each contiguous run in one removal from the right: many markers taken
    // one by one would make the views lay out their headers once per column.
    std::set<int> freedSlots;
    // Nothing is removed from the table during the loop below, so the slots and row numbers
    // gathered stay valid until the removals start.
    std::set<int> emptiedRows;
    for (const UniqueMarkerID &id : removed) {
        const int row = rowOf(id.plottable);
        const auto column = m_markerColumns.find(id.markerId);
        if (row < 0 || column == m_markerColumns.end())
            continue;
        Row &record = m_rows[std::size_t(row)];
        if (!record.markers.erase(id.markerId))
            continue;
        if (--column->second.useCount == 0)
            freedSlots.insert(column->second.slot);
        else
            refreshMarkerCells(id.plottable, id.markerId);
        if (record.markers.empty())
            emptiedRows.insert(row);
    }
    // From {1, 2, 5} this makes (5, 5) and then (1, 2). Taking the last run first keeps the
    // numbers of the remaining runs correct, as a removal shifts only what lies behind it.
    const auto runs = [](const std::set<int> &values) {
        // Runs of consecutive values, the last run first.
        std::vector<std::pair<int, int>> found;
        for (auto it = values.rbegin(); it != values.rend(); ++it) {
            if (!found.empty() && found.back().first == *it + 1)
                found.back().first = *it;
            else
                found.emplace_back(*it, *it);
        }
        return found;
    };
    for (const auto &[first, last] : runs(freedSlots)) {
        const int count = last - first + 1;
        beginRemoveColumns(QModelIndex(), markerXColumn(first), markerXColumn(last) + 1);
        // The numbers are read through m_columnMarkers, so the map entries must go before that
        // vector is cut.
        for (int slot = first; slot <= last; ++slot)
            m_markerColumns.erase(m_columnMarkers[std::size_t(slot)]);
        m_columnMarkers.erase(m_columnMarkers.begin() + first, m_columnMarkers.begin() + last + 1);
        for (auto &entry : m_markerColumns)
            if (entry.second.slot > last)
                entry.second.slot -= count;
        endRemoveColumns();
    }
    for (const auto &[first, last] : runs(emptiedRows)) {
        std::vector<UniquePlottableID> plots;
        beginRemoveRows(QModelIndex(), first, last);
        for (int row = first; row <= last; ++row) {
            // Kept aside because the records are erased before the project nodes are written.
            plots.push_back(m_rows[std::size_t(row)].plot);
            m_rowOfPlottable.erase(plots.back());
        }
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
        renumberFrom(first);
        endRemoveRows();
        for (const UniquePlottableID &plot : plots)
            writeRowNode(plot, -1);
    }
}

// The refresh is noted by marker number and plot, not by index: rows and columns may shift before
// the batch ends, and flushRefreshes looks up where they are by then. Without a batch it is sent
// at once.
void MarkerModel::refreshMarkerCells(const UniquePlottableID &plot, Types::MarkerID number)
{
    m_pendingRefreshes[number].insert(plot);
    if (m_batchDepth == 0)
        flushRefreshes();
}

void MarkerModel::flushRefreshes()
{
    // The X cells of the rows below a changed row follow it: their bold state depends on the
    // row above. One signal per marker column covers every changed row of that number.
    std::map<Types::MarkerID, std::set<UniquePlottableID>> pending;
    // Swapped out first, so a refresh requested by a receiver of the signals below goes into a
    // fresh map instead of the one being walked.
    pending.swap(m_pendingRefreshes);
    m_valueTexts.clear();
    const int lastRow = int(m_rows.size()) - 1;
    for (const auto &[number, plots] : pending) {
        const auto column = m_markerColumns.find(number);
        // The column or row may have gone since the refresh was noted; there is then nothing left
        // to repaint.
        if (column == m_markerColumns.end())
            continue;
        int first = -1;
        int last = -1;
        for (const UniquePlottableID &plot : plots) {
            const int row = rowOf(plot);
            if (row < 0)
                continue;
            first = first < 0 ? row : std::min(first, row);
            last = std::max(last, row);
        }
        if (first < 0)
            continue;
        const int x = markerXColumn(column->second.slot);
        // If the marker changed in rows 2 and 5 of 9, the X cells of rows 2 to 8 and the Y cells
        // of rows 2 to 5 are announced.
        emit dataChanged(index(first, x), index(lastRow, x), {});
        emit dataChanged(index(first, x + 1), index(last, x + 1), {});
    }
}

// Formats a coordinate once for repeated requests within one turn of the event loop. The source's
// data range is part of the key, so the same value under another range is formatted anew.
QString MarkerModel::valueText(const AxisSource &source, double value) const
{
    const Range range = source.dataRange();
    const ValueTextKey key{&source, coordinateKey(value), coordinateKey(range.lower),
                           coordinateKey(range.upper)};
    const auto found = m_valueTexts.find(key);
    if (found != m_valueTexts.end())
        return found->second;
    // One timer serves all texts added until it fires. Entries are keyed by the address of the
    // source, so they are kept for a short time only. With this as its context the timer doesn't
    // fire once the model is gone.
    if (!m_valueTextsDropPosted) {
        m_valueTextsDropPosted = true;
        QTimer::singleShot(0, this, [this] { dropValueTexts(); });
    }
    return m_valueTexts.emplace(key, source.valueText(value, markerCellTextOptions))
            .first->second;
}

void MarkerModel::dropValueTexts() const
{
    m_valueTexts.clear();
    m_valueTextsDropPosted = false;
}

// Must run after m_rows has changed. Inserting at row 2 of five rows rewrites rows 2 to 5; after
// removing the last row there is nothing to do.
void MarkerModel::renumberFrom(int row)
{
    for (int r = std::max(row, 0); r < int(m_rows.size()); ++r) {
        const UniquePlottableID &plot = m_rows[std::size_t(r)].plot;
        m_rowOfPlottable[plot] = r;
        writeRowNode(plot, r);
    }
}

// The node is found on first need and then kept; while it's null, each call looks again. Null
// without a plot, so callers must allow for that.
ProjectNode *MarkerModel::plotsNode()
{
    if (m_plotsNode)
        return m_plotsNode.data();
    if (!m_dataViewNode && m_plot)
        m_dataViewNode = m_plot->dataView().projectNode();
    if (m_dataViewNode)
        m_plotsNode = m_dataViewNode->findNode(Types::NodeIds::DataViewPlots, true);
    return m_plotsNode.data();
}

void MarkerModel::writeRowNode(const UniquePlottableID &plot, int row)
{
    ProjectNodePlot *element = findPlotNode(plotsNode(), plot);
    ProjectNode *node =
            element ? element->findNode(Types::NodeIds::PlotMarkerWindowRow, false) : nullptr;
    if (!node)
        return;
    // Setting the value makes the project report a changed node. The flag lets onNodeChanged tell
    // the model's own writes from a request to move the row.
    m_writingRow = true;
    node->setValue(QVariant(row));
    m_writingRow = false;
}

// The position to is an insertion point counted before the row is taken out, from 0 to the row
// count inclusive. Moving down thus lands one lower in number: from 1 to 4 lands on row 3, while
// from 3 to 1 lands on row 1. Returns the row reached, or from if nothing moves.
int MarkerModel::moveRow(int from, int to)
{
    const int rows = int(m_rows.size());
    if (from == to || from < 0 || from >= rows || to < 0 || to > rows)
        return from;
    const int target = to > from ? to - 1 : to;
    if (target == from)
        return from;
    // A copy, because removing the last marker erases the record in m_rows while its plot and
    // markers are still needed.
    const Row record = m_rows[std::size_t(from)];
    for (const Types::MarkerID number : record.markers)
        removeMarker(record.plot, number);
    // The first marker added creates the row at the target; the others find it there and ignore
    // the requested row.
    for (const Types::MarkerID number : record.markers)
        addMarker(record.plot, number, target);
    return target;
}

void MarkerModel::moveRows(std::vector<int> rows, int to)
{
    // Each round moves the first row of the list; the rows it passed on its way down move up
    // one place. The rest follow just after it, so the rows end up together in their order.
    while (!rows.empty()) {
        const int from = rows.front();
        // With A B C D E, moving rows 0 and 1 to 4 first gives B C D A E, where A landed on 3. B
        // has moved up from 1 to 0 and goes to 4 next, which gives C D A B E.
        const int landed = moveRow(from, to);
        rows.erase(rows.begin());
        for (int &row : rows)
            if (from < row && row <= landed)
                --row;
        to = landed + 1;
    }
}

// An entry with a row out of range is skipped and makes the result false, while the others are
// still carried out. A plot without a row is passed over without affecting the result.
bool MarkerModel::setPlottableRowOrder(const std::map<int, UniquePlottableID> &rows)
{
    RefreshBatch batch(*this);
    bool inRange = true;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (it->first < 0 || it->first >= int(m_rows.size())) {
            inRange = false;
            continue;
        }
        const int current = rowOf(it->second);
        if (current >= 0 && current != it->first)
            moveRow(current, it->first);
    }
    return inRange;
}

// Handles a changed add position or a row number set in the project from outside. The model's own
// writes, changes made while a project is being applied and nodes outside this plot's branch are
// ignored.
void MarkerModel::onNodeChanged(Types::ProjectNodeID optionId, ProjectNode &node)
{
    if (optionId == Types::NodeIds::MarkerWindowAddPos) {
        setAddPosition(node.value());
        return;
    }
    if (optionId != Types::NodeIds::PlotMarkerWindowRow || m_writingRow)
        return;
    Config *config = m_plot ? m_plot->configuration() : nullptr;
    if (config && config->project().isApplying())
        return;
    ProjectNode *plots = plotsNode();
    if (!plots || !node.isDescendantOf(plots, false))
        return;
    const QVariant value = node.value();
    bool isInt = false;
    const int requested = value.toInt(&isInt);
    auto *element = qobject_cast<ProjectNodePlot *>(node.parent());
    if (!value.isValid() || !isInt || !element)
        return;
    // The plot whose element this is: the rows' plots are found by their elements.
    const Row *owner = nullptr;
    for (const Row &record : m_rows)
        if (findPlotNode(plots, record.plot) == element) {
            owner = &record;
            break;
        }
    if (!owner)
        return;
    // Copied, since owner points into m_rows, which the move rearranges.
    const UniquePlottableID plot = owner->plot;
    const int current = rowOf(plot);
    if (requested < 0 || requested > int(m_rows.size())) {
        // A number out of range moves nothing; the node gets the actual row back, so project and
        // table agree.
        writeRowNode(plot, current);
        return;
    }
    {
        RefreshBatch batch(*this);
        moveRow(current, requested);
    }
    const int landed = rowOf(plot);
    // The row may land elsewhere than requested. Asking row 1 to go to 2 names the place just
    // below itself: nothing moves, and the node is set back to 1.
    if (landed != requested)
        writeRowNode(plot, landed);
}

// Needed before these types can travel through queued connections. The names must match the way
// the signals spell their arguments, as Qt looks the types up by that text.
void registerMarkerModelMetaTypes()
{
    qRegisterMetaType<PlottableRowMap>("std::map<int,Zv::Plot::UniquePlottableID>");
    qRegisterMetaType<RowSet>("std::set<int>");
    qRegisterMetaType<MarkerSelection>("Zv::Plot::MarkerSelection");
}

} // namespace Zv::Plot

#include "moc_markermodel.cpp"
