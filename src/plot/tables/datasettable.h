#pragma once

#include "plot/plot/sourceselection.h"
#include "plot/tables/dataviewtable.h"
#include "plot/tables/itemviewproxymodelpolicy_noproxy.h"

class QItemSelection;

namespace Zv::Plot {

class ExportRequest;

// The table of the samples of the current dataset: the dataset's own sample model, shown as it
// is (no proxy, nothing copied). Each dataset's selection, current cell, column order and widths
// come back when it is shown again. Its selection gives an export's time range and tags. Hidden
// tags are shown again whenever the dataset changes; nothing hides tags yet. GUI thread only.
class DataSetTable : public DataViewTable<ItemViewProxyModelPolicy_NoProxy>
{
    Q_OBJECT

public:
    DataSetTable(const DataViewTableContext &context, QWidget *parent = nullptr);
    ~DataSetTable() override;

    // The number of tags the table hides now; read after hiddenTagsChanged.
    unsigned hiddenTagCount() const { return unsigned(m_hiddenTags.size()); }
    const SourceSelection &hiddenTags() const { return m_hiddenTags; }

    // Sets the current dataset's time range and tags of the selection in the request: the
    // timestamps from the first to the last selected row, every selected tag column. False
    // without a current dataset (the request is left alone) or when no tag column is selected.
    bool configureExportOfSelection(ExportRequest &request) const;
    // Whether any cell is selected (an export of the selection has something to write).
    bool hasSelectedCells() const;
    // Shows the hidden tags again; true when there were any.
    bool showHiddenTags();

signals:
    void hiddenTagsChanged(Zv::Plot::SourceSelection hidden, Zv::Plot::SourceSelection shown);
    // The selected cells changed, or the dataset shown with them.
    void cellSelectionChanged();

public slots:
    // Shows the dataset's samples (none for null), then reports the new current dataset.
    void setCurrentDataSet(Zv::Plot::TagDataSet *dataSet) override;
    void onSourceSelectionChanged(const QItemSelection &selected,
                                  const QItemSelection &deselected) override;
    void onSourceCurrentChanged(const QModelIndex &current, const QModelIndex &previous) override;

protected:
    // A dataset shown for the first time gets columns as wide as their captions and the
    // texts of the rows on show (as many as fit the screen from the top). The columns are
    // measured as they come into view: those up to a screen's width past the table's right edge
    // at once, the others as the table is scrolled or widened towards them (a dataset of
    // thousands of tags would measure every cell on show of each of them).
    void modelChanged(QAbstractItemModel *model) override;
    void adjustCopyOptions(CopyOptions &options) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // How many rows the table can show at once on its screen.
    int rowsOnShowAtMost() const;
    // Fits the columns not measured yet that start within a screen's width past the right edge.
    void measureColumnsComingIntoView();

    SourceSelection m_hiddenTags;
    // The columns of the shown dataset measured so far: all those before this one.
    int m_measuredColumns = 0;
};

} // namespace Zv::Plot
