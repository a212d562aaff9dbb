// Typed keys in a table: the same cells as Qt's own type-ahead finds on a small table, a large
// table read on several turns of the event loop, each row once, to a match beyond the first
// million rows, a text that nothing matches told in the main window's status bar, an ascending
// column found by bisection, and what ends a running search.

#include "plot/data/celltextsource.h"
#include "plot/data/orderedcolumntexts.h"
#include "plot/tables/copyabletableview.h"
#include "plot/tables/typeaheadsearch.h"
#include "plot/tables/typeaheadtableview.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTest>
#include <QThread>

#include <climits>
#include <memory>

using namespace Zv::Plot;

namespace {

// Keys typed at once lengthen the text; a key typed after a pause (the input interval 0 and
// more than a millisecond gone since the key before) starts a new one.
void typeAtOnce()
{
    // The interval is in milliseconds, so with the largest int even a slow test run counts two
    // keys as typed together. The setting belongs to the application and stays in force until it
    // is set again.
    QApplication::setKeyboardInputInterval(INT_MAX);
}

void pauseTyping()
{
    // The interval alone is not enough: a key that comes within the same millisecond shows 0 ms
    // elapsed, which is not more than 0, and would still lengthen the text. Waiting until the
    // timer reads 2 makes sure at least one whole millisecond has passed.
    QApplication::setKeyboardInputInterval(0);
    QElapsedTimer paused;
    paused.start();
    while (paused.elapsed() < 2)
        QThread::yieldCurrentThread();
}

// Rows of texts "row <n>" in one column (or, ascending, "<n>" in seven digits), with the
// number of texts read.
class CountingModel : public QAbstractTableModel, public OrderedColumnTexts
{
public:
    CountingModel(int rows, bool ascending)
        : m_rows(rows)
        , m_ascending(ascending)
    { }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A table has no rows below a cell, so a valid parent has none.
        return parent.isValid() ? 0 : m_rows;
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 1;
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        // Requests for other roles return before the counter, so it holds display texts alone.
        if (role != Qt::DisplayRole || !index.isValid())
            return QVariant();
        ++reads;
        // The zeros in front make text order equal to row order: row 65000 gives "0065000" and row
        // 654321 gives "0654321". The "row <n>" texts do not ascend, since "row 10" sorts before
        // "row 9".
        return m_ascending ? QStringLiteral("%1").arg(index.row(), 7, 10, QLatin1Char('0'))
                           : QStringLiteral("row %1").arg(index.row());
    }
    bool columnTextsAscend(int) const override { return m_ascending; }

    // A reset with an unchanged number of rows still sends the reset signals, which is what a
    // running search has to notice.
    void resetRows(int rows)
    {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }
    // Needs at least one row. Texts are made from the row number, so they do not move up with the
    // rows; after a removal from 300,000 rows the last text is "row 299998".
    void removeFirstRow()
    {
        beginRemoveRows(QModelIndex(), 0, 0);
        --m_rows;
        endRemoveRows();
    }

    // Mutable because data() is const. Tests set it to 0 just before the part they measure, so
    // that reads during setup do not count.
    mutable qint64 reads = 0;

private:
    int m_rows;
    bool m_ascending;
};

// The same texts, written many at once.
class BlockModel : public CountingModel, public CellTextSource
{
public:
    explicit BlockModel(int rows)
        : CountingModel(rows, false)
    { }

    // Both ends of the range are included. The list of columns is ignored, as the model has a
    // single one, and endCell() closes each text so that it stays apart from the next.
    void appendCellTexts(int firstRow, int lastRow, const std::vector<int> &,
                         CellTexts &out) const override
    {
        for (int row = firstRow; row <= lastRow; ++row) {
            out.text += QStringLiteral("row %1").arg(row);
            out.endCell();
        }
        // Counted apart from reads, so a test can tell rows written in blocks from cells asked for
        // through data().
        blockRows += lastRow - firstRow + 1;
    }
    void appendRowCaptions(int, int, CellTexts &) const override { }

    mutable qint64 blockRows = 0;
};

// A column of values as a dataset's panel shows them: "0.5" in every row but -1.1412 in row 223
// and -12.0484 in row 1,106,446 of 1,200,000, with the number of texts read.
class ValueColumnModel : public QAbstractTableModel, public CellTextSource
{
public:
    static constexpr int rows = 1'200'000;
    // Rows count from 0. The text here starts with "-1" but not with "-12", so it matches the
    // first two keys of the search and fails on the third.
    static constexpr int partialRow = 223;
    static constexpr int matchRow = 1'106'446;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : rows;
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 1;
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return QVariant();
        // Shared with appendCellTexts(), so one counter gives the number of texts read whichever
        // way the search asks for them.
        ++read;
        return textOf(index.row());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // The status bar message names the column by this text.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == 0)
            return QStringLiteral("Flow [m3/h]");
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    void appendCellTexts(int firstRow, int lastRow, const std::vector<int> &,
                         CellTexts &out) const override
    {
        for (int row = firstRow; row <= lastRow; ++row) {
            out.text += textOf(row);
            out.endCell();
        }
        read += lastRow - firstRow + 1;
    }
    void appendRowCaptions(int, int, CellTexts &) const override { }

    mutable qint64 read = 0;

private:
    static QString textOf(int row)
    {
        if (row == partialRow)
            return QStringLiteral("-1.1412");
        if (row == matchRow)
            return QStringLiteral("-12.0484");
        return QStringLiteral("0.5");
    }
};

// The same texts, asked cell by cell: the model is no CellTextSource.
class CellByCellModel : public QAbstractTableModel
{
public:
    // Keeps a reference, so the wrapped model must outlive this one. Its signals are not passed
    // on, which is enough for values that do not change.
    explicit CellByCellModel(const QAbstractTableModel &values)
        : m_values(values)
    { }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return m_values.rowCount(parent);
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return m_values.columnCount(parent);
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        // An index belongs to the model that made it, so the same cell is looked up again in the
        // wrapped model. An invalid index has row and column -1 and becomes an invalid index there
        // too. The read is counted in the wrapped model.
        return m_values.data(m_values.index(index.row(), index.column()), role);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        return m_values.headerData(section, orientation, role);
    }

private:
    const QAbstractTableModel &m_values;
};

std::unique_ptr<QStandardItemModel> fruitModel()
{
    auto model = std::make_unique<QStandardItemModel>();
    for (const char *text : {"apple", "Avocado", "banana", "apricot", "Blue", "berry", "aa",
                             "ab", "cherry", "Apple pie"})
        model->appendRow(new QStandardItem(QString::fromLatin1(text)));
    // "apricot" in row 3 is the one disabled cell and the one text starting with "apr", so that
    // text has nothing to select.
    model->item(3)->setEnabled(false);
    return model;
}

} // namespace

// QTest runs each private slot as a test, once for each row its "_data" slot adds; init() and
// cleanup() run around each of these runs. The interval they save and restore is shared by the
// whole application, so a test that changes it cannot affect the next one, even when it fails.
class TestTypeAheadSearch : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_interval = QApplication::keyboardInputInterval(); }
    void cleanup() { QApplication::setKeyboardInputInterval(m_interval); }

    void smallTablesFindWhatQtFinds_data()
    {
        // Keys in turn; "+" in front lengthens the text, any other key starts a new one.
        QTest::addColumn<int>("start");
        // A start of -1 leaves the views without a current cell. No expected rows are given,
        // because Qt's own view supplies them at run time.
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("one key again and again") << -1 << QStringList{"a", "+a", "+a", "+a"};
        // The enabled cells starting with "a" in either case are rows 0, 1, 6, 7 and 9, so a sixth
        // key has to go round to the top again.
        QTest::newRow("new texts step on") << -1 << QStringList{"a", "a", "a", "a", "a", "a"};
        QTest::newRow("a longer text") << 0 << QStringList{"b", "+l", "+u"};
        QTest::newRow("any case") << 5 << QStringList{"B", "+E", "A", "+p", "+P"};
        QTest::newRow("round from the top") << 8 << QStringList{"b", "c", "c"};
        // From row 1, "a" must pass the disabled row 3 and reach row 6. "ap" then leads to row 9,
        // and "apr" finds no enabled cell, so row 9 stays current.
        QTest::newRow("disabled cells are passed") << 1 << QStringList{"a", "+p", "+r"};
        QTest::newRow("no match leaves the current cell") << 2 << QStringList{"x", "b", "+x"};
        QTest::newRow("an empty text") << -1 << QStringList{"", "+a", "", "b"};
        QTest::newRow("a text of several characters") << 4 << QStringList{"ber", "cherry"};
    }

    void smallTablesFindWhatQtFinds()
    {
        QFETCH(int, start);
        QFETCH(QStringList, keys);
        const std::unique_ptr<QStandardItemModel> model = fruitModel();
        QTableView qt;
        TypeAheadTableView ours;
        // Both views show the same model but keep their own current cell and typed text, so
        // neither search influences the other.
        qt.setModel(model.get());
        ours.setModel(model.get());
        QSignalSpy finished(&ours.typeAhead(), &TypeAheadSearch::searchFinished);
        if (start >= 0) {
            qt.setCurrentIndex(model->index(start, 0));
            ours.setCurrentIndex(model->index(start, 0));
        }
        for (const QString &key : keys) {
            // An empty key has no "+" in front and therefore counts as a new text.
            const bool lengthens = key.startsWith(QLatin1Char('+'));
            if (lengthens)
                typeAtOnce();
            else
                pauseTyping();
            const QString typed = lengthens ? key.mid(1) : key;
            qt.keyboardSearch(typed);
            ours.keyboardSearch(typed);
            // Found at once, as Qt's: a small table takes one turn.
            QVERIFY(!ours.typeAhead().isSearching());
            QCOMPARE(ours.currentIndex(), qt.currentIndex());
        }
        // One signal for each key, also for those that match nothing and for the empty text.
        QCOMPARE(finished.count(), keys.size());
    }

    void aKeyDoesNotReadALargeTableAtOnce()
    {
        // Three million rows that no key matches: the key returns after a turn's part of them.
        CountingModel model(3'000'000, false);
        CopyableTableView view(nullptr);
        view.setModel(&model);
        view.setCurrentIndex(model.index(10, 0));
        model.reads = 0;
        // Sends a real key event, so the way from the key press to the search is tested too, not
        // just keyboardSearch(). The event loop is not run afterwards, so the count below holds
        // what was read while the key was handled.
        QTest::keyClick(&view, Qt::Key_X);
        QVERIFY(model.reads < 1'000'000);
        QCOMPARE(view.currentIndex().row(), 10);
    }

    void largeTablesAreReadOnLaterTurns_data()
    {
        QTest::addColumn<bool>("blocks");
        QTest::newRow("cell by cell") << false;
        QTest::newRow("in blocks") << true;
    }

    void largeTablesAreReadOnLaterTurns()
    {
        // A block per turn. A match far down is found on a later turn and becomes current; a key
        // that matches nothing reads every row once.
        QFETCH(bool, blocks);
        BlockModel blockModel(300'000);
        CountingModel cellModel(300'000, false);
        // The search is handed a plain CountingModel in both cases and has to find out from the
        // object itself whether it can write texts in blocks.
        CountingModel &model = blocks ? static_cast<CountingModel &>(blockModel) : cellModel;
        TypeAheadTableView view;
        view.setModel(&model);
        TypeAheadSearch &search = view.typeAhead();
        search.setLimits({0});
        QSignalSpy finished(&search, &TypeAheadSearch::searchFinished);

        // With no current cell the search starts at the top. Rows 250000 to 250009 start with this
        // text as well, but row 25000 comes first.
        view.keyboardSearch(QStringLiteral("row 25000"));
        QVERIFY(search.isSearching());
        QVERIFY(!view.currentIndex().isValid());
        QVERIFY(finished.wait());
        // Taking the signal out leaves the spy empty, so the next wait and check concern the next
        // search.
        QCOMPARE(finished.takeFirst().at(0).toBool(), true);
        QCOMPARE(view.currentIndex().row(), 25000);

        model.reads = 0;
        blockModel.blockRows = 0;
        // Makes "x" a new text instead of "row 25000x".
        pauseTyping();
        view.keyboardSearch(QStringLiteral("x"));
        QVERIFY(finished.wait());
        QCOMPARE(finished.takeFirst().at(0).toBool(), false);
        QCOMPARE(view.currentIndex().row(), 25000);
        // The search starts in the middle, at row 25000, and goes round past the end. An exact
        // count shows that no row is read twice where it closes the circle.
        QCOMPARE(blocks ? blockModel.blockRows : model.reads, qint64(300'000));
    }

    void searchesGoOnToTheEndAndTellWhatMatchesNothing_data()
    {
        QTest::addColumn<bool>("blocks");
        QTest::newRow("cell by cell") << false;
        QTest::newRow("in blocks") << true;
    }

    void searchesGoOnToTheEndAndTellWhatMatchesNothing()
    {
        // "-", "1" and "2" typed at once: the "-1" of row 223 is passed for the "-12" beyond the
        // first million rows. Then "x": nothing matches, the cell stays, and the status bar says
        // so after every row was read once. Another key that finds a cell takes the words away.
        QFETCH(bool, blocks);
        // Both variants end in this model, so its counter serves the two of them.
        ValueColumnModel values;
        CellByCellModel cells(values);
        QAbstractItemModel &model = blocks ? static_cast<QAbstractItemModel &>(values)
                                           : static_cast<QAbstractItemModel &>(cells);
        // Declared after the models, so the window and the view it owns are destroyed before them.
        QMainWindow window;
        auto *view = new TypeAheadTableView;
        window.setCentralWidget(view);
        view->setModel(&model);
        QSignalSpy finished(&view->typeAhead(), &TypeAheadSearch::searchFinished);
        typeAtOnce();
        view->keyboardSearch(QStringLiteral("-"));
        view->keyboardSearch(QStringLiteral("1"));
        // "-" and "-1" both match row 223, so the second key must keep the cell that the first one
        // found rather than step on.
        QTRY_COMPARE(view->currentIndex().row(), ValueColumnModel::partialRow);
        view->keyboardSearch(QStringLiteral("2"));
        QVERIFY(view->typeAhead().isSearching());
        // More than a million rows lie between the two matches, so this waits up to 60 seconds
        // instead of QTest's usual five.
        QTRY_VERIFY_WITH_TIMEOUT(!view->typeAhead().isSearching(), 60000);
        // Looks at the last signal, so the check does not depend on how many the earlier keys
        // sent.
        QCOMPARE(finished.last().at(0).toBool(), true);
        QCOMPARE(view->currentIndex().row(), ValueColumnModel::matchRow);
        QVERIFY(window.statusBar()->currentMessage().isEmpty());

        values.read = 0;
        // The interval is still the one set by typeAtOnce(), so the text is now "-12x", as the
        // message below shows.
        view->keyboardSearch(QStringLiteral("x"));
        QTRY_VERIFY_WITH_TIMEOUT(!view->typeAhead().isSearching(), 60000);
        QCOMPARE(finished.last().at(0).toBool(), false);
        QCOMPARE(view->currentIndex().row(), ValueColumnModel::matchRow);
        QCOMPARE(values.read, qint64(ValueColumnModel::rows));
        QCOMPARE(window.statusBar()->currentMessage(),
                 QStringLiteral("No cell of \"Flow [m3/h]\" starts with \"-12x\"."));

        pauseTyping();
        // A new text that starts from the match far down, so the search has to go round the end to
        // reach row 223.
        view->keyboardSearch(QStringLiteral("-"));
        QTRY_VERIFY_WITH_TIMEOUT(!view->typeAhead().isSearching(), 60000);
        QCOMPARE(view->currentIndex().row(), ValueColumnModel::partialRow);
        QVERIFY(window.statusBar()->currentMessage().isEmpty());
    }

    void aBlankMatchesTheTOfATime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::newRow("blank for the T") << "2024-05-06T08:00:00.000" << "2024-05-06 08" << true;
        QTest::newRow("the T itself") << "2024-05-06T08:00:00.000" << "2024-05-06t08" << true;
        QTest::newRow("a blank for a blank") << "Pump 2" << "pump 2" << true;
        // The T here follows a word and not a date, so a blank must not stand for it.
        QTest::newRow("no T after a word") << "PumpTA" << "Pump A" << false;
        // The typed blank has no character left to match, so a text longer than the cell's fails.
        QTest::newRow("longer than the text") << "2024-05-06" << "2024-05-06 " << false;
        QTest::newRow("another character") << "2024-05-06T08" << "2024-05-06_08" << false;
    }

    void aBlankMatchesTheTOfATime()
    {
        QFETCH(QString, text);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QCOMPARE(TypeAheadSearch::startsWithTyped(text, typed), matches);
    }

    void ascendingColumnsAreBisected_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("found");
        QTest::newRow("one row") << -1 << "0654321" << 654321;
        // "0065" fits rows 65000 to 65999. Row 70000 lies behind them, so the search goes round
        // and takes the first; from 65500, inside them, it takes the one after.
        QTest::newRow("first of its rows") << 70000 << "0065" << 65000;
        QTest::newRow("the next among its rows") << 65500 << "0065" << 65501;
        QTest::newRow("the last row") << 0 << "0999999" << 999999;
        QTest::newRow("none") << 12 << "x" << 12;
        // Sorts after "0654321" and before "0654322", so the bisection ends between two rows and
        // must still see that the row there does not match. The current cell stays, which is why
        // the row found equals the start.
        QTest::newRow("none between two rows") << 12 << "0654321x" << 12;
    }

    void ascendingColumnsAreBisected()
    {
        QFETCH(int, start);
        QFETCH(QString, typed);
        QFETCH(int, found);
        CountingModel model(1'000'000, true);
        TypeAheadTableView view;
        view.setModel(&model);
        if (start >= 0)
            view.setCurrentIndex(model.index(start, 0));
        QSignalSpy finished(&view.typeAhead(), &TypeAheadSearch::searchFinished);
        // Twenty halvings cover 1,048,576 rows, enough for this million. Two bisections and the
        // row found make 41 reads, and the limit below leaves a few to spare.
        model.reads = 0;
        view.keyboardSearch(typed);
        // Two bisections of twenty steps, and the row found: at once.
        QVERIFY(model.reads <= 45);
        // The event loop has not run since the key, so the signal must have come from within the
        // call.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(view.currentIndex().row(), found);
    }

    void changesEndARunningSearch_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("the current cell moves") << "current";
        QTest::newRow("the model resets") << "reset";
        QTest::newRow("rows are removed") << "remove";
        QTest::newRow("another model") << "model";
    }

    void changesEndARunningSearch()
    {
        QFETCH(QString, change);
        CountingModel model(300'000, false);
        CountingModel other(10, false);
        TypeAheadTableView view;
        view.setModel(&model);
        view.typeAhead().setLimits({0});
        QSignalSpy finished(&view.typeAhead(), &TypeAheadSearch::searchFinished);
        // The text of the last row, so the search is still under way when the change comes.
        view.keyboardSearch(QStringLiteral("row 299999"));
        QVERIFY(view.typeAhead().isSearching());
        if (change == QLatin1String("current"))
            view.setCurrentIndex(model.index(5, 0));
        else if (change == QLatin1String("reset"))
            model.resetRows(300'000);
        else if (change == QLatin1String("remove"))
            model.removeFirstRow();
        else
            view.setModel(&other);
        // Taken after the change, which may itself make the view read cells; from here on the old
        // model must not be read.
        const qint64 reads = model.reads;
        // Gives a turn that is still waiting the chance to run, so a search that had not ended
        // would show in the checks below.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QVERIFY(!view.typeAhead().isSearching());
        QCOMPARE(model.reads, reads);
        // A search that is cut short sends no signal, neither for a match nor for none.
        QCOMPARE(finished.count(), 0);
        // Row 299998 is where the last row ends up once the first is removed, so a match carried
        // along with the moved rows would show as well.
        QVERIFY(view.currentIndex().row() != 299999 && view.currentIndex().row() != 299998);
    }

    void aNewKeySearchesAgainWithTheLongerText()
    {
        CountingModel model(300'000, false);
        TypeAheadTableView view;
        view.setModel(&model);
        view.typeAhead().setLimits({0});
        QSignalSpy finished(&view.typeAhead(), &TypeAheadSearch::searchFinished);
        typeAtOnce();
        // Row 2999 would match this text, but the first turn ends before reaching it, so the next
        // key arrives during the search.
        view.keyboardSearch(QStringLiteral("row 2999"));
        QVERIFY(view.typeAhead().isSearching());
        view.keyboardSearch(QStringLiteral("9"));
        QCOMPARE(view.typeAhead().text(), QStringLiteral("row 29999"));
        QVERIFY(finished.wait());
        // The search for the shorter text gives way without a signal; the single one comes from
        // the longer text.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(view.currentIndex().row(), 29999);
    }

private:
    int m_interval = 0;
};

// Supplies main() with the QApplication that the widgets need. The include after it brings in
// moc's output, needed here because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(TestTypeAheadSearch)
#include "tst_typeaheadsearch.moc"
