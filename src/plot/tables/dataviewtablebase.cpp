/*
 * Holds the current dataset of a table and passes on header resizes and focus changes as signals.
 * The constructor connects the header and the project model to slots of this class; the sort and
 * project node slots do nothing here and exist to be overridden. Two free functions compute column
 * widths from captions and stored settings.
 */
#include "plot/tables/dataviewtablebase.h"

#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/project/projectmodel.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>

#include <algorithm>

namespace Zv::Plot {

DataViewTableBase::DataViewTableBase(const DataViewTableContext &context, QWidget *parent)
    : ItemView<CopyableTableView>(context.system, parent)
    , m_context(context)
    , m_dataView(context.nodeRef())
{
    QPalette look = palette();
    look.setColor(QPalette::Base, QColor::fromRgba(baseRgb));
    setPalette(look);
    if (QHeaderView *header = horizontalHeader()) {
        connect(header, &QHeaderView::sectionResized, this, &DataViewTableBase::onSectionResized);
        // The slot is virtual, so this connection reaches a derived table's override and that
        // table needs none of its own. The same holds for onProjectNodeChanged.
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

void DataViewTableBase::setCurrentDataSet(TagDataSet *dataSet)
{
    if (dataSet == m_currentDataSet)
        return;
    // The old connection goes first; otherwise the later destruction of the previous dataset would
    // clear the new one.
    disconnect(m_currentDataSetDestroyed);
    m_currentDataSet = dataSet;
    if (dataSet)
        m_currentDataSetDestroyed = connect(dataSet, &QObject::destroyed, this,
                                            [this] { setCurrentDataSet(nullptr); });
    emit currentDataSetChanged(dataSet);
}

void DataViewTableBase::onSectionResized(int logicalIndex, int oldSize, int newSize)
{
    emit sectionResized(logicalIndex, oldSize, newSize);
}

void DataViewTableBase::onSortIndicatorChanged(int, Qt::SortOrder)
{ }

void DataViewTableBase::onProjectNodeChanged(Types::ProjectNodeID, ProjectNode &)
{ }

void DataViewTableBase::focusInEvent(QFocusEvent *event)
{
    ItemView<CopyableTableView>::focusInEvent(event);
    emit focusChanged(true);
}

void DataViewTableBase::focusOutEvent(QFocusEvent *event)
{
    ItemView<CopyableTableView>::focusOutEvent(event);
    emit focusChanged(event->type() == QEvent::FocusIn);
}

// A caption 40 wide with a digit 7 wide gives 52; an empty caption gives 20, from the minimum of 8
// plus 12.
int headerMinimumSectionSize(const QAbstractItemView &view, const QVariant &caption)
{
    const QString text = caption.isValid() ? caption.toString() : QString();
    QFont bold = view.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int textWidth = metrics.boundingRect(text).width();
    const int digitWidth = metrics.boundingRect(QStringLiteral("9")).width();
    return std::max({textWidth, digitWidth, 8}) + 12;
}

// With a default of 60 and a header that needs 85, a stored 60 becomes 85 while a stored 61 stays
// 61. For a column the header does not have, the stored width comes back unchanged.
int storedSectionWidth(const QHeaderView &header, int column, int width, int defaultWidth)
{
    if (width != defaultWidth || column < 0 || column >= header.count())
        return width;
    return std::max(width, header.sectionSizeHint(column));
}

} // namespace Zv::Plot

#include "moc_dataviewtablebase.cpp"
