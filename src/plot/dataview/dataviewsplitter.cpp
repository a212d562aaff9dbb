#include "plot/dataview/dataviewsplitter.h"

namespace Zv::Plot {

void DataViewSplitter::resizeEvent(QResizeEvent *event)
{
    QSplitter::resizeEvent(event);
    emit sizeChanged();
}

} // namespace Zv::Plot

#include "moc_dataviewsplitter.cpp"
