#pragma once

#include "plot/data/tagdataset.h"
#include "plot/dataview/dataviewdisplay.h"
#include "plot/plot/sourceselection.h"
#include "plot/tables/dataviewtablecontext.h"
#include "plot/types/uniquesourceid.h"

#include <QPoint>
#include <QVector>

namespace Zv::Plot {

class DisplayLabel;
class TagTable;
class TagTableFilterWidget;

// The "Tags" panel of a data view: the tags of the current dataset with a filter bar under
// them and a warning line under the title while the filter hides tags. The title shows the
// focus while the table or the filter bar has it; the panel's own focusChanged is emitted only
// when the panel widget itself gains or loses the focus, and then the table gets it unless the
// table or the bar has it already. GUI thread only.
class TagDisplay : public DataViewDisplay
{
    Q_OBJECT

public:
    TagDisplay(const DataViewTableContext &context, QWidget *parent = nullptr);
    ~TagDisplay() override;

    TagTable *table() const { return m_table; }
    DisplayLabel *filterLabel() const { return m_filterLabel; }
    TagTableFilterWidget *filterBar() const { return m_filterBar; }

    // The tag table's filter dialog; none when the table has no filter model.
    std::unique_ptr<QDialog> createFilterDialog(QWidget *parent, const QString &title) override;

signals:
    void currentDataSetChanged(Zv::Plot::TagDataSet *dataSet);
    void tagSelectionChanged(const Zv::Plot::SourceSelection &selected,
                             const Zv::Plot::SourceSelection &deselected);
    void contextMenuRequested(QPoint point);
    void plotRequested(Zv::Plot::UniqueSourceID sourceId);
    // After the warning line shows the new count.
    void filteredSourceRowsUpdated(QVector<int> rowsFilteredOut);
    void sectionResized(int logicalIndex, int oldSize, int newSize);

public slots:
    // Hides the warning line, shows the dataset's tags and hands the filter bar the table's
    // filter model (none without a dataset, which disables the bar).
    virtual void setCurrentDataSet(Zv::Plot::TagDataSet *dataSet);
    void setTagSelection(Zv::Plot::SourceSelection selection);
    void onFocusChanged(bool hasFocus) override;
    void onTableFocusChanged(bool focused);
    void onFilterFocusChanged(bool focused);
    void onCustomContextMenuRequested(QPoint point);
    virtual void handleFilteredSourceRowsUpdated(QVector<int> rowsFilteredOut);
    // Runs the filter dialog titled "Edit Filter" when the table can make one.
    void onEditFilterRequest();

private:
    void updateFocusState();

    TagTable *m_table = nullptr;
    DisplayLabel *m_filterLabel = nullptr;
    TagTableFilterWidget *m_filterBar = nullptr;
    bool m_tableFocused = false;
    bool m_filterFocused = false;
};

} // namespace Zv::Plot
