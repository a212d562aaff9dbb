/*
 * Filters and sorts the rows of a source model, with a filter that can be switched off without
 * losing its pattern and a numeric order for chosen columns. setFilter derives the pattern in
 * effect and a plain-text shortcut, which filterAcceptsRow and matches read for each row. In
 * numeric columns lessThan compares keys that numberKey parses on demand and caches; a new source
 * model or a change signal from the current one empties that cache.
 */
#include "plot/data/sortfilterproxymodel.h"

#include <algorithm>
#include <cmath>

namespace Zv::Plot {

namespace {

// The display text as a number; NaN counts as a text, so that "nan" cells sort with the other
// texts instead of breaking the order of the numbers.
bool toNumber(const QString &text, double &value)
{
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && !std::isnan(value);
}

} // namespace

SortFilterProxyModel::SortFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{ }

SortFilterProxyModel::~SortFilterProxyModel() = default;

void SortFilterProxyModel::setFilter(bool enabled, const QRegExp &expression, int keyColumn)
{
    const bool expressionChanged = expression != m_filterExpression;
    const bool keyColumnChanged = keyColumn != m_filterKeyColumn;
    const bool enabledChanged = enabled != m_filterEnabled;
    if (!expressionChanged && !keyColumnChanged && !enabledChanged)
        return;
    // The rows change only when the filter in effect does: a pattern stored while the filter
    // is off, or a column chosen while no pattern is in effect, leaves every row as it is.
    const QRegExp active = enabled ? expression : QRegExp();
    // Switching off a filter "a" changes the rows, since a pattern was in effect and now none is.
    // Replacing "a" by "b" while the filter is off does not: both active patterns are empty.
    const bool rowsChange = active.isEmpty()
            ? !m_activeExpression.isEmpty()
            : active != m_activeExpression || keyColumnChanged;
    m_filterEnabled = enabled;
    m_filterExpression = expression;
    m_filterKeyColumn = keyColumn;
    m_activeExpression = active;
    const QString pattern = active.pattern();
    // A wildcard pattern without special characters is just a substring search, so "temp" can skip
    // the regular expression engine while "temp*" cannot.
    m_plainMatch = active.patternSyntax() == QRegExp::FixedString
            || (active.patternSyntax() == QRegExp::Wildcard
                && std::none_of(pattern.begin(), pattern.end(), [](QChar c) {
                       return c == QLatin1Char('*') || c == QLatin1Char('?')
                               || c == QLatin1Char('[') || c == QLatin1Char(']')
                               || c == QLatin1Char('\\');
                   }));
    // Must follow the assignments above: refiltering calls filterAcceptsRow, which reads those
    // members.
    if (rowsChange)
        invalidateFilter();

    // The signals come after the refiltering, so receivers already see the new rows.
    if (expressionChanged)
        emit filterRegExpChanged(expression);
    if (keyColumnChanged)
        emit filterKeyColumnChanged(keyColumn);
    if (enabledChanged)
        emit filterEnabledChanged(enabled);

    // Sent after any changed setting, even if the rows stayed the same; it costs a pass over all
    // top-level source rows.
    if (const QAbstractItemModel *source = sourceModel()) {
        QVector<int> rows;
        filteredOutSourceRows(*source, rows);
        emit filteredSourceRowsUpdated(rows);
    }
}

bool SortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_activeExpression.isEmpty())
        return true;
    // A negative key column means that a match in any column keeps the row.
    if (m_filterKeyColumn >= 0)
        return matches(sourceRow, m_filterKeyColumn, sourceParent);
    const int columns = sourceModel()->columnCount(sourceParent);
    for (int column = 0; column < columns; ++column)
        if (matches(sourceRow, column, sourceParent))
            return true;
    return false;
}

bool SortFilterProxyModel::matches(int sourceRow, int column, const QModelIndex &sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, column, sourceParent);
    if (!index.isValid())
        return true; // a key column beyond the last one
    const QString text = index.data(filterRole()).toString();
    if (m_plainMatch)
        return text.contains(m_activeExpression.pattern(), m_activeExpression.caseSensitivity());
    return m_activeExpression.indexIn(text) != -1;
}

void SortFilterProxyModel::setSourceModel(QAbstractItemModel *model)
{
    // Cuts only the connections made here; the base class looks after its own.
    for (const QMetaObject::Connection &connection : m_sourceConnections)
        disconnect(connection);
    m_sourceConnections.clear();
    // The keys are stored by column and row alone, so those of the old model would pass for the
    // new one's.
    forgetNumbers();
    // Connected before the base class connects its own handlers, so that the numbers are
    // forgotten before the proxy sorts the changed rows.
    if (model) {
        // Everything is dropped, not just the changed cells, because inserted, removed or moved
        // rows and columns shift the positions the keys are stored under.
        const auto forget = [this] { forgetNumbers(); };
        m_sourceConnections = {
            connect(model, &QAbstractItemModel::dataChanged, this, forget),
            connect(model, &QAbstractItemModel::rowsInserted, this, forget),
            connect(model, &QAbstractItemModel::rowsRemoved, this, forget),
            connect(model, &QAbstractItemModel::rowsMoved, this, forget),
            connect(model, &QAbstractItemModel::columnsInserted, this, forget),
            connect(model, &QAbstractItemModel::columnsRemoved, this, forget),
            connect(model, &QAbstractItemModel::columnsMoved, this, forget),
            connect(model, &QAbstractItemModel::layoutChanged, this, forget),
            connect(model, &QAbstractItemModel::modelReset, this, forget)};
    }
    QSortFilterProxyModel::setSourceModel(model);
}

const SortFilterProxyModel::NumberKey &SortFilterProxyModel::numberKey(const QModelIndex &index) const
{
    std::vector<NumberKey> &column = m_numbers[index.column()];
    // Sized for all top-level rows at once: lessThan holds a reference to the left key while it
    // fetches the right one, and a second resize could move the elements under it.
    if (std::size_t(index.row()) >= column.size())
        column.resize(std::size_t(std::max(index.row() + 1, sourceModel()->rowCount())));
    NumberKey &key = column[std::size_t(index.row())];
    // Texts are remembered as well, so a cell is parsed once until the cache is emptied.
    if (key.kind == NumberKey::Kind::Unread) {
        const QString text = sourceModel()->data(index, Qt::DisplayRole).toString();
        key.kind = toNumber(text, key.value) ? NumberKey::Kind::Number : NumberKey::Kind::Text;
    }
    return key;
}

// Returns the number of rows examined, not of those hidden: with 5 source rows and 2 filtered out,
// rows gets 2 entries and the result is 5. The source must be this proxy's own model, since
// mapFromSource accepts no other's indexes.
int SortFilterProxyModel::filteredOutSourceRows(const QAbstractItemModel &source,
                                                QVector<int> &rows) const
{
    rows.clear();
    int row = 0;
    for (; row < source.rowCount(); ++row) {
        if (!mapFromSource(source.index(row, 0)).isValid())
            rows.append(row);
    }
    return row;
}

bool SortFilterProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (m_numericColumns.count(left.column()) == 0)
        return QSortFilterProxyModel::lessThan(left, right);
    const QAbstractItemModel *source = sourceModel();
    // The cache does not know parents, so row 0 below a parent would share a key with top-level
    // row 0. Such cells take the uncached path below, which follows the same order.
    if (!left.parent().isValid() && !right.parent().isValid()
        && left.column() == right.column()) {
        const NumberKey &leftKey = numberKey(left);
        const NumberKey &rightKey = numberKey(right);
        const bool leftIsNumber = leftKey.kind == NumberKey::Kind::Number;
        const bool rightIsNumber = rightKey.kind == NumberKey::Kind::Number;
        // As numbers 9 comes before 10; as texts "10" would come first.
        if (leftIsNumber && rightIsNumber)
            return leftKey.value < rightKey.value;
        // Numbers precede texts in ascending order: 9, 10, "n/a". One fixed rule for mixed pairs
        // keeps the order consistent for the sort.
        if (leftIsNumber != rightIsNumber)
            return leftIsNumber;
        // The key holds no text, so two text cells are read again.
        return source->data(left, Qt::DisplayRole).toString()
                < source->data(right, Qt::DisplayRole).toString();
    }
    const QString leftText = source->data(left, Qt::DisplayRole).toString();
    const QString rightText = source->data(right, Qt::DisplayRole).toString();
    double leftValue = 0;
    double rightValue = 0;
    const bool leftIsNumber = toNumber(leftText, leftValue);
    const bool rightIsNumber = toNumber(rightText, rightValue);
    if (leftIsNumber && rightIsNumber)
        return leftValue < rightValue;
    if (leftIsNumber != rightIsNumber)
        return leftIsNumber;
    // Compares character codes and ignores the proxy's sort case setting, so "B" comes before "a".
    return leftText < rightText;
}

} // namespace Zv::Plot

#include "moc_sortfilterproxymodel.cpp"
