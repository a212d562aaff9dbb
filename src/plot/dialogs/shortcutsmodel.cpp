/*
 * Keeps a flat table of key sequences and the actions bound to them, held twice: a vector gives
 * the rows their order, and a map leads from a sequence to its row number. Additions append at the
 * end, and removals go through removeRow, which renumbers the map, so the two stay in step.
 * Attached views learn of changes through the begin/end row calls or dataChanged. Searching by
 * action scans the vector, since one action may stand under several sequences.
 */
#include "plot/dialogs/shortcutsmodel.h"

#include "base/app/widgets/action.h"

#include <climits>

namespace Zv::Plot {

namespace {

enum ShortcutsColumn {
    ShortcutsKeyColumn = 0,
    ShortcutsActionColumn = 1,
    ShortcutsColumnCount = 2
};

} // namespace

ShortcutsModel::ShortcutsModel(QObject *parent)
    : QAbstractItemModel(parent)
{ }

ShortcutsModel::~ShortcutsModel() = default;

// Rows are addressed by number: entries move in memory when rows come and go, and persistent
// indexes keep what their index was made with.
QModelIndex ShortcutsModel::index(int row, int column, const QModelIndex &parent) const
{
    // A valid parent would ask for children of a cell, and cells have none in this flat table.
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0
        || column >= ShortcutsColumnCount)
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex ShortcutsModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int ShortcutsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

int ShortcutsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ShortcutsColumnCount;
}

QVariant ShortcutsModel::data(const QModelIndex &index, int role) const
{
    // An index from another model, such as a sorting proxy in front of this one, is refused: its
    // row number could pick a different entry here.
    const Entry *entry = index.isValid() && index.model() == this ? entryAt(index.row()) : nullptr;
    if (!entry || role != Qt::DisplayRole)
        return QVariant();
    if (index.column() == ShortcutsKeyColumn)
        return entry->keySequence.toString(QKeySequence::PortableText);
    if (const Base::App::Action *action = entry->singleAction())
        return action->QAction::text().remove(QLatin1Char('&'));
    return QStringLiteral("<Multiple Actions>");
}

QVariant ShortcutsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case ShortcutsKeyColumn:
        return QStringLiteral("Shortcut");
    case ShortcutsActionColumn:
        return QStringLiteral("Action");
    default:
        return QVariant();
    }
}

bool ShortcutsModel::addShortcut(const QKeySequence &sequence, Base::App::Action *action)
{
    if (sequence.isEmpty())
        return false;
    const auto found = m_rowByKeySequence.find(sequence);
    if (found != m_rowByKeySequence.end()) {
        Entry &entry = m_entries[static_cast<size_t>(found->second)];
        // Adding a pair that is already present changes nothing and sends no signal, yet still
        // returns true. A second action alters the cell's text, so only the action column is
        // refreshed.
        if (entry.actions.insert(action).second) {
            const QModelIndex cell = index(found->second, ShortcutsActionColumn);
            emit dataChanged(cell, cell, {Qt::DisplayRole});
        }
        return true;
    }
    // Row numbers are int in Qt's model interface and in the map, so the entry count must not pass
    // INT_MAX.
    if (m_entries.size() >= static_cast<size_t>(INT_MAX))
        return false;
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    m_entries.push_back(Entry{sequence, {action}});
    m_rowByKeySequence.emplace(sequence, row);
    endInsertRows();
    return true;
}

bool ShortcutsModel::removeShortcut(const QKeySequence &sequence)
{
    const auto found = m_rowByKeySequence.find(sequence);
    if (found == m_rowByKeySequence.end())
        return false;
    removeRow(found->second);
    return true;
}

bool ShortcutsModel::removeAction(const QKeySequence &sequence, Base::App::Action *action)
{
    const auto found = m_rowByKeySequence.find(sequence);
    if (found == m_rowByKeySequence.end())
        return false;
    const int row = found->second;
    Entry &entry = m_entries[static_cast<size_t>(row)];
    if (entry.actions.erase(action) == 0)
        return false;
    // An entry never stays behind without actions; otherwise singleAction() would return null and
    // data() would show the text for several actions.
    if (entry.actions.empty()) {
        removeRow(row);
    } else {
        const QModelIndex cell = index(row, ShortcutsActionColumn);
        emit dataChanged(cell, cell, {Qt::DisplayRole});
    }
    return true;
}

void ShortcutsModel::removeRow(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    // The map key is read from the entry, so this must come before the entry is erased from the
    // vector.
    m_rowByKeySequence.erase(m_entries[static_cast<size_t>(row)].keySequence);
    m_entries.erase(m_entries.begin() + row);
    // Entries behind the gap have moved up by one. Removing row 1 of four turns the stored rows 2
    // and 3 into 1 and 2, while row 0 stays.
    for (auto &entry : m_rowByKeySequence) {
        if (entry.second > row)
            --entry.second;
    }
    endRemoveRows();
}

QKeySequence ShortcutsModel::shortcutOf(const Base::App::Action *action) const
{
    for (const Entry &entry : m_entries) {
        // The set's key type is a non-const pointer; the cast serves the lookup only, and the
        // action is not modified.
        if (entry.actions.count(const_cast<Base::App::Action *>(action)) != 0)
            return entry.keySequence;
    }
    return QKeySequence();
}

int ShortcutsModel::rowOf(const QKeySequence &sequence) const
{
    for (size_t row = 0; row < m_entries.size(); ++row) {
        if (m_entries[row].keySequence == sequence)
            return static_cast<int>(row);
    }
    return -1;
}

QPersistentModelIndex ShortcutsModel::indexOf(const QKeySequence &sequence) const
{
    const auto found = m_rowByKeySequence.find(sequence);
    return found != m_rowByKeySequence.end() ? QPersistentModelIndex(index(found->second, 0))
                                             : QPersistentModelIndex();
}

const ShortcutsModel::Entry *ShortcutsModel::entryAt(int row) const
{
    return row >= 0 && row < rowCount() ? &m_entries[static_cast<size_t>(row)] : nullptr;
}

} // namespace Zv::Plot
