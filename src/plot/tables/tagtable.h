#pragma once

#include "plot/plot/sourceselection.h"
#include "plot/tables/dataviewtable.h"
#include "plot/tables/itemviewproxymodelpolicy_noproxy.h"
#include "plot/types/uniquesourceid.h"

#include <QRegExp>
#include <QVector>

#include <memory>

class QDialog;

namespace Zv::Plot {

class SortFilterProxyModel;
class TagsSortFilterProxyModel;

// The table of the tags of the current dataset: the dataset's tags model behind the table's
// own sort and filter proxy. Selected rows are reported as sources of the current dataset, a
// double click asks for the tag to be plotted, and the proxy's filter changes and filtered rows
// are relayed. Without a current dataset the table shows nothing and has no filter model.
// GUI thread only.
class TagTable : public DataViewTable<ItemViewProxyModelPolicy_NoProxy>
{
    Q_OBJECT

public:
    TagTable(const DataViewTableContext &context, QWidget *parent = nullptr);
    ~TagTable() override;

    // The filter proxy; null while there is no current dataset.
    SortFilterProxyModel *filterProxyModel() const;
    const SourceSelection &tagSelection() const { return m_selection; }
    void restoreSort(int column, Qt::SortOrder order);
    // A modal filter dialog on the table's filter model; none without a current dataset.
    std::unique_ptr<QDialog> createFilterDialog(QWidget *parent, const QString &title);

signals:
    void tagSelectionChanged(Zv::Plot::SourceSelection selected,
                             Zv::Plot::SourceSelection deselected);
    void plotRequested(Zv::Plot::UniqueSourceID source);
    void filteredSourceRowsUpdated(QVector<int> rowsFilteredOut);
    void filterRegExpChanged(QRegExp expression);
    void filterKeyColumnChanged(int column);
    void filterEnabledChanged(bool enabled);

public slots:
    // Selects exactly the sources of the selection that are tags of the current dataset.
    void setTagSelection(Zv::Plot::SourceSelection selection);
    void setCurrentDataSet(Zv::Plot::TagDataSet *dataSet) override;

protected:
    // The table keeps one proxy for every dataset: no view state is kept per model.
    void saveViewState() override { }
    void restoreViewState() override { }

private:
    void onSelectionChanged();
    void onDoubleClicked(const QModelIndex &index);

    std::unique_ptr<TagsSortFilterProxyModel> m_proxy;
    SourceSelection m_selection;
};

} // namespace Zv::Plot
