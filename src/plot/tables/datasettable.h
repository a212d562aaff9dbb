#pragma once

#include "plot/plot/sourceselection.h"
#include "plot/tables/dataviewtablebase.h"

namespace Zv::Plot {

// The table of the samples of the current dataset: the dataset's own sample model, shown as it
// is. It reports the tags it hides with hiddenTagsChanged; hiding tags comes with the tag
// filter, so for now it hides none. GUI thread only.
class DataSetTable : public DataViewTableBase
{
    Q_OBJECT

public:
    DataSetTable(const DataViewTableContext &context, QWidget *parent = nullptr);
    ~DataSetTable() override;

    // The number of tags the table hides now; read after hiddenTagsChanged.
    unsigned hiddenTagCount() const { return unsigned(m_hiddenTags.size()); }
    const SourceSelection &hiddenTags() const { return m_hiddenTags; }

signals:
    void hiddenTagsChanged(Zv::Plot::SourceSelection hidden, Zv::Plot::SourceSelection shown);

public slots:
    // Shows the dataset's samples (none for null), then reports the new current dataset.
    void setCurrentDataSet(Zv::Plot::TagDataSet *dataSet) override;

private:
    SourceSelection m_hiddenTags;
};

} // namespace Zv::Plot
