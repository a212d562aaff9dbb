#include "plot/tables/statisticsheader.h"

#include "plot/plot/plot.h"

#include <QHeaderView>
#include <QScrollBar>

namespace Zv::Plot {

StatisticsHeader::StatisticsHeader(Plot *plot, QWidget *parent)
    : QTableView(parent)
    , m_plot(plot)
{
    QPalette look = palette();
    look.setColor(QPalette::Base, QColor::fromRgba(baseRgb));
    setPalette(look);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    verticalHeader()->setFixedWidth(verticalHeader()->sizeHint().width());
    if (plot)
        setModel(plot->statisticsModel());
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            &StatisticsHeader::onSectionResized);
    fitHeight();
}

StatisticsHeader::~StatisticsHeader() = default;

void StatisticsHeader::fitHeight()
{
    // Only the header line shows; the rows are the table's.
    setFixedHeight(horizontalHeader()->sizeHint().height() + 2 * frameWidth());
}

void StatisticsHeader::setColumnWidth(int column, int width)
{
    m_widths.setColumnWidth(*horizontalHeader(), column, width);
}

void StatisticsHeader::setHeaderColumnWidth(int width)
{
    verticalHeader()->setFixedWidth(width);
}

void StatisticsHeader::setHorizontalScrollPosition(int value)
{
    horizontalScrollBar()->setValue(value);
}

void StatisticsHeader::setVerticalScrollbarVisible(bool visible)
{
    setVerticalScrollBarPolicy(visible ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void StatisticsHeader::onSectionResized(int column, int oldSize, int newSize)
{
    Q_UNUSED(oldSize)
    m_widths.onResized(column, newSize);
    emit columnWidthChanged(column, newSize);
}

} // namespace Zv::Plot
