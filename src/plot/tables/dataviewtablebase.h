#pragma once

#include "plot/data/tagdataset.h"
#include "plot/plot/dataviewnoderef.h"
#include "plot/tables/dataviewtablecontext.h"
#include "plot/tables/itemview.h"
#include "plot/types/projectnodeid.h"

#include <QVariant>

class QAbstractItemView;
class QHeaderView;

namespace Zv::Plot {

class ProjectNode;

// The common base of the datasets, data and tag tables of a data view: it knows its data view,
// holds the table's current dataset (not owned, null for none), reports keyboard focus changes
// and resizes of its horizontal header's sections, and applies column widths that the data
// view stored. Derived tables keep their sort state in the data view's project node through
// the two virtual slots. GUI thread only.
class DataViewTableBase : public ItemView<CopyableTableView>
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
    // Makes the table let go of its current dataset when that is unloaded.
    QMetaObject::Connection m_currentDataSetDestroyed;
};

// The smallest section a table's horizontal header allows: the caption (none when invalid)
// and the digit 9 measured in the view's font made bold, at least 8, plus 12; never below 20.
int headerMinimumSectionSize(const QAbstractItemView &view, const QVariant &caption = QVariant());

// The width to give a column from its stored setting: the stored width as it is, except that
// while the setting holds its default the column gets at least what the header needs for the
// caption and its sort arrow (a narrow default would cut both).
int storedSectionWidth(const QHeaderView &header, int column, int width, int defaultWidth);

} // namespace Zv::Plot
