#pragma once

#include "plot/data/tagdataset.h"
#include "plot/plot/dataviewnoderef.h"
#include "plot/tables/dataviewtablecontext.h"
#include "plot/types/projectnodeid.h"

#include <QTableView>

namespace Zv::Plot {

class ProjectNode;

// The common base of the datasets, data and tag tables of a data view: it knows its data view,
// holds the table's current dataset (not owned, null for none), reports keyboard focus changes
// and resizes of its horizontal header's sections, and applies column widths and sort
// indicators that the data view stored. GUI thread only.
class DataViewTableBase : public QTableView
{
    Q_OBJECT

public:
    static constexpr QRgb baseRgb = 0xFFFCFCFC;

    DataViewTableBase(const DataViewTableContext &context, QWidget *parent = nullptr);
    ~DataViewTableBase() override;

    const DataViewTableContext &context() const { return m_context; }
    DataViewNodeRef &dataView() { return m_dataView; }
    TagDataSet *currentDataSet() const { return m_currentDataSet; }

    // Resizes the horizontal header's section; false when the column does not exist.
    bool setColumnWidth(int column, int width);
    // Sets the sort indicator of the horizontal header (Qt::Horizontal) or the vertical one
    // (Qt::Vertical); nothing for other values.
    void setSortIndicator(int orientation, int column, Qt::SortOrder order);

signals:
    void currentDataSetChanged(Zv::Plot::TagDataSet *dataSet);
    void focusChanged(bool focused);
    void sectionResized(int logicalIndex, int oldSize, int newSize);

public slots:
    // Stores the dataset and reports it when it differs from the current one.
    virtual void setCurrentDataSet(Zv::Plot::TagDataSet *dataSet);
    void onSectionResized(int logicalIndex, int oldSize, int newSize);
    virtual void onSortIndicatorChanged(int column, Qt::SortOrder order);
    virtual void onProjectNodeChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    DataViewTableContext m_context;
    DataViewNodeRef m_dataView;
    TagDataSet *m_currentDataSet = nullptr;
};

} // namespace Zv::Plot
