#pragma once

#include "plot/data/tagdataset.h"
#include "plot/dataview/dataviewdisplay.h"
#include "plot/tables/dataviewtablecontext.h"
#include "plot/tables/selectiontypes.h"

#include <QPoint>

namespace Zv::Plot {

class DataSetsTable;

// The "Datasets" panel of a data view: the table of the loaded datasets, whose current dataset,
// selection and column resizes it relays; a gained focus goes on to the table. GUI thread only.
class DataSetsDisplay : public DataViewDisplay
{
    Q_OBJECT

public:
    // The context's subject is the datasets model of the system's dataset list.
    DataSetsDisplay(const DataViewTableContext &context, QWidget *parent = nullptr);
    ~DataSetsDisplay() override;

    DataSetsTable *table() const { return m_table; }

signals:
    void currentDataSetChanged(Zv::Plot::TagDataSet *dataSet);
    void contextMenuRequested(QPoint point);
    void datasetSelectionChanged(Zv::Plot::DatasetSelection selected,
                                 Zv::Plot::DatasetSelection deselected);
    void sectionResized(int logicalIndex, int oldSize, int newSize);

public slots:
    void onFocusChanged(bool hasFocus) override;
    void onCustomContextMenuRequested(QPoint point);

private:
    DataSetsTable *m_table = nullptr;
};

} // namespace Zv::Plot
