#include "plot/dataview/dataviewsplitter.h"

#include <QEvent>

namespace Zv::Plot {

bool DataViewSplitter::event(QEvent *event)
{
    if (event->type() != QEvent::LayoutRequest)
        return QSplitter::event(event);
    // A section shown or hidden comes with its handle on a later turn: the sections move
    // without the splitter being resized.
    const QList<int> before = sizes();
    const bool handled = QSplitter::event(event);
    if (sizes() != before)
        emit sizeChanged();
    return handled;
}

void DataViewSplitter::resizeEvent(QResizeEvent *event)
{
    QSplitter::resizeEvent(event);
    emit sizeChanged();
}

} // namespace Zv::Plot

#include "moc_dataviewsplitter.cpp"
