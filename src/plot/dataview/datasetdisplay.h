#pragma once

#include "plot/data/tagdataset.h"
#include "plot/dataview/dataviewdisplay.h"
#include "plot/plot/sourceselection.h"
#include "plot/tables/dataviewtablecontext.h"

#include <QPoint>

namespace Zv::Plot {

class DataSetTable;
class DisplayLabel;

// The "Data" panel of a data view: the samples of the current dataset, with a warning line
// under the title ("Filter active: 3 tags hidden", white on orange #D95F00) while the table
// hides tags. A gained focus goes on to the table. GUI thread only.
class DataSetDisplay : public DataViewDisplay
{
    Q_OBJECT

public:
    static constexpr QRgb warningRgb = 0xFFD95F00;

    DataSetDisplay(const DataViewTableContext &context, QWidget *parent = nullptr);
    ~DataSetDisplay() override;

    DataSetTable *table() const { return m_table; }
    DisplayLabel *hiddenTagsLabel() const { return m_hiddenTagsLabel; }

signals:
    void currentDataSetChanged(Zv::Plot::TagDataSet *dataSet);
    void contextMenuRequested(QPoint point);
    // After the warning line shows the new count.
    void hiddenTagsChanged(Zv::Plot::SourceSelection hidden, Zv::Plot::SourceSelection shown);

public slots:
    void setCurrentDataSet(Zv::Plot::TagDataSet *dataSet);
    void onCustomContextMenuRequested(QPoint point);
    void onHiddenTagsChanged(Zv::Plot::SourceSelection hidden, Zv::Plot::SourceSelection shown);

public:
    void onFocusChanged(bool hasFocus) override;

private:
    DataSetTable *m_table = nullptr;
    DisplayLabel *m_hiddenTagsLabel = nullptr;
};

// The warning line of the "Data" and "Tags" panels: empty and hidden, white on #D95F00 while
// focused, following the title label's focus, and starting focused.
DisplayLabel *createWarningLabel(DataViewDisplay &panel);

} // namespace Zv::Plot
