#include "plot/tables/dataviewtablebase.h"

#include "plot/data/system.h"
#include "plot/project/projectmodel.h"

#include <QFocusEvent>
#include <QHeaderView>

namespace Zv::Plot {

DataViewTableBase::DataViewTableBase(const DataViewTableContext &context, QWidget *parent)
    : QTableView(parent)
    , m_context(context)
    , m_dataView(context.nodeRef())
{
    QPalette look = palette();
    look.setColor(QPalette::Base, QColor::fromRgba(baseRgb));
    setPalette(look);
    if (QHeaderView *header = horizontalHeader()) {
        connect(header, &QHeaderView::sectionResized, this, &DataViewTableBase::onSectionResized);
        connect(header, &QHeaderView::sortIndicatorChanged, this,
                &DataViewTableBase::onSortIndicatorChanged);
    }
    if (context.system && context.system->projectModel())
        connect(context.system->projectModel(), &ProjectModel::nodeChanged, this,
                &DataViewTableBase::onProjectNodeChanged);
}

DataViewTableBase::~DataViewTableBase() = default;

bool DataViewTableBase::setColumnWidth(int column, int width)
{
    QHeaderView *header = horizontalHeader();
    if (!header || column < 0 || column >= header->count())
        return false;
    header->resizeSection(column, width);
    return true;
}

void DataViewTableBase::setSortIndicator(int orientation, int column, Qt::SortOrder order)
{
    if (orientation == Qt::Horizontal)
        horizontalHeader()->setSortIndicator(column, order);
    else if (orientation == Qt::Vertical)
        verticalHeader()->setSortIndicator(column, order);
}

void DataViewTableBase::setCurrentDataSet(TagDataSet *dataSet)
{
    if (dataSet == m_currentDataSet)
        return;
    m_currentDataSet = dataSet;
    emit currentDataSetChanged(dataSet);
}

void DataViewTableBase::onSectionResized(int logicalIndex, int oldSize, int newSize)
{
    emit sectionResized(logicalIndex, oldSize, newSize);
}

void DataViewTableBase::onSortIndicatorChanged(int column, Qt::SortOrder order)
{
    Q_UNUSED(column)
    Q_UNUSED(order)
}

void DataViewTableBase::onProjectNodeChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    Q_UNUSED(id)
    Q_UNUSED(node)
}

void DataViewTableBase::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    emit focusChanged(true);
}

void DataViewTableBase::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    emit focusChanged(false);
}

} // namespace Zv::Plot
