#include "plot/tables/typeaheadsearch.h"

#include "plot/data/orderedcolumntexts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QStringView>

#include <algorithm>

namespace Zv::Plot {

namespace {

// Rows read between two looks at the clock: from a model that writes the texts of many cells at
// once, and from one asked cell by cell.
constexpr int typeAheadBlockRows = 256;
constexpr int typeAheadCellRows = 32;

// A typed character against a cell's: the same in any case, or a blank typed for the "T" that
// follows a date's last digit.
bool typedCharMatches(QChar typed, QStringView text, int at)
{
    const QChar shown = text[at];
    if (typed == shown || typed.toCaseFolded() == shown.toCaseFolded())
        return true;
    return typed == QLatin1Char(' ') && shown == QLatin1Char('T') && at > 0
            && text[at - 1].isDigit();
}

// How the start of a cell's text orders against a typed text, by the rule above and otherwise
// without regard to case: below 0 when it comes before, 0 when it starts with the typed text.
int compareWithTyped(QStringView text, QStringView typed)
{
    const int length = int(std::min(text.size(), typed.size()));
    for (int i = 0; i < length; ++i) {
        if (typedCharMatches(typed[i], text, i))
            continue;
        return text[i].toCaseFolded().unicode() < typed[i].toCaseFolded().unicode() ? -1 : 1;
    }
    return text.size() < typed.size() ? -1 : 0;
}

} // namespace

bool TypeAheadSearch::startsWithTyped(QStringView text, QStringView typed)
{
    if (text.size() < typed.size())
        return false;
    for (int i = 0; i < int(typed.size()); ++i)
        if (!typedCharMatches(typed[i], text, i))
            return false;
    return true;
}

TypeAheadSearch::TypeAheadSearch(QAbstractItemView &view)
    : QObject(&view)
    , m_view(view)
{
    m_turn.setSingleShot(true);
    m_turn.setInterval(0);
    connect(&m_turn, &QTimer::timeout, this, &TypeAheadSearch::readOnTurn);
}

TypeAheadSearch::~TypeAheadSearch() = default;

void TypeAheadSearch::search(const QString &typed)
{
    stop();
    QAbstractItemModel *model = m_view.model();
    const QModelIndex root = m_view.rootIndex();
    if (!model || model->rowCount(root) == 0 || model->columnCount(root) == 0)
        return;

    // Keys typed within the interval make one text; a new text starts after the current row.
    const bool continued = !typed.isEmpty() && m_sinceLastKey.isValid()
            && m_sinceLastKey.elapsed() <= QApplication::keyboardInputInterval();
    m_sinceLastKey.start();
    const QModelIndex current = m_view.currentIndex();
    bool skipCurrent = false;
    if (continued) {
        m_typed += typed;
    } else {
        m_typed = typed;
        skipCurrent = current.isValid();
    }
    // One key typed again and again steps on from match to match.
    if (m_typed.size() > 1 && m_typed.count(m_typed.back()) == m_typed.size())
        skipCurrent = true;

    m_model = model;
    m_root = root;
    m_rows = model->rowCount(root);
    m_column = current.isValid() ? current.column() : 0;
    int start = current.isValid() ? current.row() : 0;
    if (skipCurrent)
        start = start < m_rows - 1 ? start + 1 : 0;
    m_columns.assign(1, m_column);
    m_blockTexts = root.isValid() ? nullptr : dynamic_cast<const CellTextSource *>(model);
    const auto *ordered = root.isValid() ? nullptr : dynamic_cast<const OrderedColumnTexts *>(model);
    if (ordered && ordered->columnTextsAscend(m_column)) {
        start = bisect(start);
        if (start < 0) {
            m_model = nullptr;
            emit searchFinished(false);
            return;
        }
    }
    m_nextRow = start;
    m_rowsLeft = m_rows;
    m_searching = true;
    watch(*model);
    readOnTurn();
}

int TypeAheadSearch::bisect(int start)
{
    const auto compareAt = [this](int row) {
        return compareWithTyped(textOf(row), m_typed);
    };
    // The matches are the rows from the first whose text does not come before the typed one to
    // the first whose text comes after it.
    int low = 0;
    int high = m_rows;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (compareAt(middle) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    const int first = low;
    high = m_rows;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (compareAt(middle) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    if (first == low)
        return -1;
    return start >= first && start < low ? start : first;
}

QString TypeAheadSearch::textOf(int row)
{
    if (!m_blockTexts)
        return m_model->index(row, m_column, m_root).data().toString();
    m_block.clear();
    m_blockTexts->appendCellTexts(row, row, m_columns, m_block);
    return m_block.text;
}

bool TypeAheadSearch::isEnabledAt(int row) const
{
    return m_model->flags(m_model->index(row, m_column, m_root)) & Qt::ItemIsEnabled;
}

void TypeAheadSearch::readOnTurn()
{
    if (!m_searching)
        return;
    if (!m_model || m_model != m_view.model()) {
        stop();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    const QStringView typed(m_typed);
    for (;;) {
        if (m_rowsLeft <= 0) {
            finish(-1);
            return;
        }
        const int first = m_nextRow;
        const int count = std::min({m_blockTexts ? typeAheadBlockRows : typeAheadCellRows,
                                    m_rowsLeft, m_rows - first});
        if (m_blockTexts) {
            m_block.clear();
            m_blockTexts->appendCellTexts(first, first + count - 1, m_columns, m_block);
            const QStringView texts(m_block.text);
            int begin = 0;
            for (int r = 0; r < count; ++r) {
                const int end = m_block.ends[std::size_t(r)];
                if (startsWithTyped(texts.mid(begin, end - begin), typed)
                    && isEnabledAt(first + r)) {
                    finish(first + r);
                    return;
                }
                begin = end;
            }
        } else {
            for (int row = first; row < first + count; ++row) {
                const QModelIndex index = m_model->index(row, m_column, m_root);
                if (startsWithTyped(index.data().toString(), typed) && isEnabledAt(row)) {
                    finish(row);
                    return;
                }
            }
        }
        m_rowsLeft -= count;
        m_nextRow = first + count == m_rows ? 0 : first + count;
        if (clock.elapsed() >= m_limits.turnBudgetMs) {
            m_turn.start();
            return;
        }
    }
}

void TypeAheadSearch::finish(int row)
{
    const QModelIndex found = row >= 0 ? m_model->index(row, m_column, m_root) : QModelIndex();
    // Ended before the current cell moves: the move is the search's own.
    stop();
    if (found.isValid())
        m_view.setCurrentIndex(found);
    emit searchFinished(found.isValid());
}

void TypeAheadSearch::stop()
{
    m_turn.stop();
    m_searching = false;
    for (const QMetaObject::Connection &connection : m_watches)
        disconnect(connection);
    m_watches.clear();
    m_model = nullptr;
}

void TypeAheadSearch::watch(QAbstractItemModel &model)
{
    const auto end = [this] { stop(); };
    m_watches = {connect(&model, &QAbstractItemModel::modelAboutToBeReset, this, end),
                 connect(&model, &QAbstractItemModel::layoutAboutToBeChanged, this, end),
                 connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, this, end),
                 connect(&model, &QAbstractItemModel::rowsAboutToBeMoved, this, end),
                 connect(&model, &QAbstractItemModel::columnsAboutToBeRemoved, this, end),
                 connect(&model, &QAbstractItemModel::columnsAboutToBeMoved, this, end)};
    if (QItemSelectionModel *selections = m_view.selectionModel())
        m_watches.push_back(
                connect(selections, &QItemSelectionModel::currentChanged, this, end));
}

} // namespace Zv::Plot

#include "moc_typeaheadsearch.cpp"
