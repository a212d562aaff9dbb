#pragma once

#include <QSplitter>

namespace Zv::Plot {

// A splitter of a data view that reports every resize of its own, whether a handle was dragged
// or the window or a parent splitter changed its size. GUI thread only.
class DataViewSplitter : public QSplitter
{
    Q_OBJECT

public:
    using QSplitter::QSplitter;

signals:
    // Emitted once per resize event, after the splitter laid out its sections.
    void sizeChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace Zv::Plot
