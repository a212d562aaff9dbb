#pragma once

#include "plot/data/celltextsource.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <QTimer>

#include <vector>

class QAbstractItemModel;
class QAbstractItemView;

namespace Zv::Plot {

// The type-ahead of a table view, as Qt's keyboard search of a table behaves, but never holding
// the GUI thread for long however many rows the table has. The keys typed within the keyboard
// input interval make one text; a new text starts at the row after the current one, a longer
// one at the current row, and a key typed again and again steps on from match to match; the
// first enabled cell of the current column whose display text starts with the text (in any
// case), from there down and round from the top, becomes the current cell. A typed blank also
// stands for the "T" between a date and its time ("2024-05-06T08:00:00.000"), as a user types
// a time.
//
// A column whose texts ascend with the row (the model's OrderedColumnTexts, such as a dataset's
// times) is searched by bisection. Any other is read in blocks, at most turnBudgetMs of them
// per turn of the event loop, the rest on later turns, until a match or every row was read once.
// A new key starts the search again with the new text. A search still running ends when the
// current cell moves, the model resets or changes its layout, rows or columns are removed or
// moved, or the view takes another model.
//
// The search is a child of its view, whose keyboardSearch calls search. GUI thread only.
class TypeAheadSearch : public QObject
{
    Q_OBJECT

public:
    struct Limits
    {
        // The time one turn of the event loop may read texts (a block is always finished).
        int turnBudgetMs = 8;
    };

    explicit TypeAheadSearch(QAbstractItemView &view);
    ~TypeAheadSearch() override;

    // What QAbstractItemView::keyboardSearch does with a typed text.
    void search(const QString &typed);
    // Whether a search still reads on later turns.
    bool isSearching() const { return m_searching; }
    // The text the keys typed so far make.
    const QString &text() const { return m_typed; }
    // The column searched last.
    int column() const { return m_column; }
    // Whether a cell's text starts with a typed one, as the search compares them.
    static bool startsWithTyped(QStringView text, QStringView typed);
    const Limits &limits() const { return m_limits; }
    void setLimits(const Limits &limits) { m_limits = limits; }

signals:
    // A search ended: found, the cell became current; otherwise no row it could read matched. A
    // search replaced by a new key or ended by a change does not report.
    void searchFinished(bool found);

private:
    // Reads the next blocks until a match, the end or the turn's budget.
    void readOnTurn();
    // In an ascending column: the start row when it matches, else the first row that does; -1
    // when none does.
    int bisect(int start);
    QString textOf(int row);
    bool isEnabledAt(int row) const;
    // Ends the search; a row of 0 or more becomes the current one.
    void finish(int row);
    void stop();
    void watch(QAbstractItemModel &model);

    QAbstractItemView &m_view;
    Limits m_limits;
    QString m_typed;
    QElapsedTimer m_sinceLastKey;
    QTimer m_turn;
    bool m_searching = false;
    // The running search: its model and root, column, the row read next, the rows the table had
    // when it began and how many of them are still to be read.
    QPointer<QAbstractItemModel> m_model;
    QPersistentModelIndex m_root;
    const CellTextSource *m_blockTexts = nullptr;
    int m_column = 0;
    std::vector<int> m_columns;
    int m_nextRow = 0;
    int m_rows = 0;
    int m_rowsLeft = 0;
    CellTexts m_block;
    std::vector<QMetaObject::Connection> m_watches;
};

} // namespace Zv::Plot
