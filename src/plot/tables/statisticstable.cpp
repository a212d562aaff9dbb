#include "plot/tables/statisticstable.h"

#include "plot/plot/plot.h"
#include "plot/tables/selectiondifference.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>

namespace Zv::Plot {

StatisticsTable::StatisticsTable(const DataViewTableContext &context, QWidget *parent)
    : QTableView(parent)
    , m_context(context)
{
    QPalette look = palette();
    look.setColor(QPalette::Base, QColor::fromRgba(baseRgb));
    setPalette(look);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The header row above shows the captions.
    horizontalHeader()->hide();
    if (Plot *plot = context.plot())
        setModel(plot->statisticsModel());
    if (selectionModel())
        connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &StatisticsTable::onSelectionChanged);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            &StatisticsTable::onSectionResized);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &StatisticsTable::horizontalScrollChanged);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_settingScroll)
            emit verticalScrollChanged(value);
    });
    verticalScrollBar()->installEventFilter(this);
    verticalHeader()->installEventFilter(this);
}

StatisticsTable::~StatisticsTable() = default;

void StatisticsTable::setColumnWidth(int column, int width)
{
    m_widths.setColumnWidth(*horizontalHeader(), column, width);
}

void StatisticsTable::setVerticalScrollPosition(int value)
{
    m_settingScroll = true;
    verticalScrollBar()->setValue(value);
    m_settingScroll = false;
}

void StatisticsTable::onSectionResized(int column, int oldSize, int newSize)
{
    Q_UNUSED(oldSize)
    m_widths.onResized(column, newSize);
    emit columnWidthChanged(column, newSize);
}

void StatisticsTable::onSelectionChanged()
{
    StatisticSelection now;
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        now.insert(index.column());
    const StatisticSelection selected = selectionDifference(now, m_selection);
    const StatisticSelection deselected = selectionDifference(m_selection, now);
    m_selection = now;
    if (!selected.empty() || !deselected.empty())
        emit statisticSelectionChanged(selected, deselected);
}

bool StatisticsTable::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == verticalScrollBar()
        && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        emit verticalScrollbarVisibilityChanged(event->type() == QEvent::Show);
    else if (watched == verticalHeader() && event->type() == QEvent::Resize)
        emit headerColumnWidthChanged(verticalHeader()->width());
    return QTableView::eventFilter(watched, event);
}

void StatisticsTable::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    emit focusChanged(true);
}

void StatisticsTable::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    emit focusChanged(false);
}

} // namespace Zv::Plot
