// Clipboard text of the copyable table view: the rectangle of selected rows and columns, the
// header line from the copy captions, fields quoted where they hold the separator, a quote or a
// line break, the copy settings and their fallback, and the limit.

#include "tablesfixture.h"

#include "plot/tables/copyabletableview.h"
#include "plot/types/nodeids.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QTest>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;

namespace {

// Rows "R<r>", columns with the copy caption "C<c>" (column 4 has none), cells "r<r>c<c>";
// a few cells and captions hold texts that test the cleaning and the quoting.
std::unique_ptr<QStandardItemModel> makeModel()
{
    auto model = std::make_unique<QStandardItemModel>(5, 5);
    for (int row = 0; row < 5; ++row) {
        model->setHeaderData(row, Qt::Vertical, QStringLiteral("R%1").arg(row));
        for (int column = 0; column < 5; ++column)
            model->setData(model->index(row, column), QStringLiteral("r%1c%2").arg(row).arg(column));
    }
    // The shown caption and the copy caption differ on purpose: a copy that read the display role
    // would give "shown 1" where the rows below expect "C1". Column 4 is left out of the loop, and
    // the model then shows its section number plus one for it, so an expected empty caption also
    // proves that nothing falls back to the display role.
    for (int column = 0; column < 4; ++column) {
        model->setHeaderData(column, Qt::Horizontal, QStringLiteral("shown %1").arg(column));
        model->setHeaderData(column, Qt::Horizontal, QStringLiteral("C%1").arg(column), Qt::UserRole);
    }
    // These special texts replace the plain ones, so they have to be set after the loops above.
    model->setData(model->index(2, 3), QStringLiteral("4.5"));
    // The outer blanks and the line feed are cleaned away before the quoting is decided: the copy
    // is the unquoted "a b". The carriage return in cell (0, 4) is kept and brings quotes.
    model->setData(model->index(0, 0), QStringLiteral(" a\nb "));
    model->setData(model->index(0, 1), QStringLiteral("x,y"));
    model->setData(model->index(0, 3), QStringLiteral("say \"hi\""));
    model->setData(model->index(0, 4), QStringLiteral("c\rd"));
    model->setData(model->index(3, 3), QStringLiteral("6m,27s,210ms"));
    model->setHeaderData(4, Qt::Vertical, QStringLiteral("R4,x"));
    model->setHeaderData(2, Qt::Horizontal, QStringLiteral("C,2"), Qt::UserRole);
    return model;
}

// "r,c r,c ..." selected one by one.
void selectCells(QTableView &view, const QString &cells)
{
    // Skipping empty parts lets an empty string select nothing. Each cell is added to the
    // selection already there, so the order in the string is the order of selecting, not the order
    // of the copy.
    for (const QString &cell : cells.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList at = cell.split(QLatin1Char(','));
        view.selectionModel()->select(view.model()->index(at[0].toInt(), at[1].toInt()),
                                      QItemSelectionModel::Select);
    }
}

// Thirteen million cells whose texts are never asked for.
class HugeModel : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A table has no rows below a cell, so a valid parent gets 0; 6500 rows by 2000 columns
        // make the 13,000,000 cells named in the message.
        return parent.isValid() ? 0 : 6500;
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 2000;
    }
    QVariant data(const QModelIndex &, int role) const override
    {
        // The number 1.5 becomes a text of three characters, which makes the length of a large
        // copy easy to work out.
        return role == Qt::DisplayRole ? QVariant(1.5) : QVariant();
    }
};

} // namespace

// The clipboard outlives a single test, so each test puts the known text "before" there ahead of
// its first copy. Models are declared before their views because a view does not own its model and
// has to be destroyed first.
class TestCopyableTableView : public QObject
{
    Q_OBJECT

private slots:
    void clipboardText_data();
    void clipboardText();
    void copyKeyCopiesAndEmptySelectionEmptiesClipboard();
    void tooLargeSelectionCopiesNothingAndSaysSo();
};

void TestCopyableTableView::clipboardText_data()
{
    // The values of each row must follow the order and the types of these columns. This is why the
    // separators are written as int(','): a plain char would not match the int column.
    QTest::addColumn<QString>("cells");
    // The separator setting; 0 takes the setting away, so that it cannot be read.
    QTest::addColumn<int>("separator");
    QTest::addColumn<bool>("horizontalHeader");
    QTest::addColumn<bool>("verticalHeader");
    QTest::addColumn<int>("hiddenColumn");
    QTest::addColumn<QString>("text");

    QTest::newRow("one cell, both headers") << "2,3" << int(',') << true << true << -1
                                            << ",C3\nR2,4.5";
    // Rows 1 and 2 and columns 1 and 3 span the rectangle. r1c3 and r2c1 lie in it without being
    // selected, so their fields stay empty, while column 2 is missing altogether.
    QTest::newRow("diagonal cells leave empty fields")
            << "1,1 2,3" << int(',') << true << true << -1 << ",C1,C3\nR1,r1c1,\nR2,,4.5";
    QTest::newRow("cell line feeds and outer spaces")
            << "0,0" << int(',') << false << false << -1 << "a b";
    // The cells are selected right to left but come out in column order, "a b" first.
    QTest::newRow("separator in a cell is quoted")
            << "0,1 0,0" << int(',') << false << false << -1 << "a b,\"x,y\"";
    QTest::newRow("a time span with separators stays one field")
            << "3,3 3,0" << int(',') << true << true << -1
            << ",C0,C3\nR3,r3c0,\"6m,27s,210ms\"";
    QTest::newRow("double quotes are doubled inside quotes")
            << "0,3" << int(',') << false << false << -1 << "\"say \"\"hi\"\"\"";
    QTest::newRow("a carriage return is quoted")
            << "0,4" << int(',') << false << false << -1 << "\"c\rd\"";
    QTest::newRow("another separator leaves commas alone")
            << "0,1 0,2" << int(';') << false << false << -1 << "x,y;r0c2";
    QTest::newRow("captions with the separator are quoted")
            << "4,2" << int(',') << true << true << -1 << ",\"C,2\"\n\"R4,x\",r4c2";
    // The caption "C,2" needs no quotes here, as the comma is not the separator.
    QTest::newRow("semicolon") << "1,1 1,2" << int(';') << true << true << -1
                               << ";C1;C,2\nR1;r1c1;r1c2";
    // Both header settings are false in this row, yet both headers are expected: when the
    // separator cannot be read, the defaults replace all three settings and not just the
    // separator.
    QTest::newRow("unreadable separator: both headers")
            << "1,1" << 0 << false << false << -1 << ",C1\nR1,r1c1";
    QTest::newRow("header line without corner field")
            << "1,1 1,3" << int(',') << true << false << -1 << "C1,C3\nr1c1,r1c3";
    QTest::newRow("column without copy caption")
            << "1,4" << int(',') << true << true << -1 << ",\nR1,r1c4";
    // Row 3 has no selected cell in column 3, so its line ends with the separator. Row 2 and
    // column 2 leave no trace.
    QTest::newRow("rows and columns without selected cells are left out")
            << "1,3 3,1 1,1" << int('|') << true << false << -1 << "C1|C3\nr1c1|r1c3\nr3c1|";
    QTest::newRow("hidden column is copied")
            << "1,1 1,2 1,3" << int(',') << false << false << 2 << "r1c1,r1c2,r1c3";
}

void TestCopyableTableView::clipboardText()
{
    QFETCH(QString, cells);
    QFETCH(int, separator);
    QFETCH(bool, horizontalHeader);
    QFETCH(bool, verticalHeader);
    QFETCH(int, hiddenColumn);
    QFETCH(QString, text);

    TablesFixture f;
    if (separator)
        QVERIFY(f.project.setOption(Ids::CopyCsvSeparator, QString(QChar(separator))));
    else
        f.removeOption(Ids::CopyCsvSeparator);
    QVERIFY(f.project.setOption(Ids::CopyCsvHHeader, horizontalHeader));
    QVERIFY(f.project.setOption(Ids::CopyCsvVHeader, verticalHeader));

    const auto model = makeModel();
    CopyableTableView view(&f.system);
    view.setModel(model.get());
    if (hiddenColumn >= 0)
        view.setColumnHidden(hiddenColumn, true);
    selectCells(view, cells);
    // Without this text, a copy that did nothing could pass on what the previous data row left
    // behind.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    view.copySelectionToClipboard();
    QCOMPARE(QApplication::clipboard()->text(), text);
}

void TestCopyableTableView::copyKeyCopiesAndEmptySelectionEmptiesClipboard()
{
    const auto model = makeModel();
    // Without a system the defaults hold: a comma, both headers.
    CopyableTableView view(nullptr);
    view.setModel(model.get());
    // This makes the cell both current and the only selected one; the copy depends on the
    // selection.
    view.selectionModel()->setCurrentIndex(model->index(2, 3), QItemSelectionModel::ClearAndSelect);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keySequence(&view, QKeySequence(QKeySequence::Copy));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral(",C3\nR2,4.5"));

    // An empty selection overwrites the last copy with an empty text, unlike a selection that is
    // too large, which leaves the clipboard as it was.
    view.clearSelection();
    QTest::keySequence(&view, QKeySequence(QKeySequence::Copy));
    QCOMPARE(QApplication::clipboard()->text(), QString());
}

void TestCopyableTableView::tooLargeSelectionCopiesNothingAndSaysSo()
{
    HugeModel model;
    CopyableTableView view(nullptr);
    view.setModel(&model);
    view.selectionModel()->select(QItemSelection(model.index(0, 0), model.index(6499, 1999)),
                                  QItemSelectionModel::Select);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    view.copySelectionToClipboard();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    // The box is a child of the view and is still open when the copy call returns, so the call
    // does not wait for the user and the test can read the text and close it.
    auto *box = view.findChild<QMessageBox *>();
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Selection too large to copy (13000000 cells)."));
    box->close();

    // At the limit itself the copy goes through.
    view.selectionModel()->select(QItemSelection(model.index(0, 0), model.index(4999, 1999)),
                                  QItemSelectionModel::ClearAndSelect);
    // Rows 0 to 4999 by 2000 columns are exactly 10,000,000 cells. The text is taken straight from
    // selectionToText, which also reports the number of cells through the pointer.
    qint64 cells = 0;
    CopyOptions options;
    options.includeHorizontalHeader = false;
    options.includeVerticalHeader = false;
    const QString text = view.selectionToText(options, &cells);
    QCOMPARE(cells, qint64(10'000'000));
    // Each cell takes three characters plus one separator or line break, and nothing follows the
    // last cell: 39,999,999 characters.
    QCOMPARE(text.size(), 10'000'000 * 4 - 1);
}
QTEST_MAIN(TestCopyableTableView)
#include "tst_copyabletableview.moc"
