#pragma once

#include <QSplitter>

namespace Zv::Plot {

// A splitter of a data view that reports every resize of its own, whether a handle was dragged
// or the window or a parent splitter changed its size, and every new layout of its sections
// that a panel shown or hidden inside it brings. GUI thread only.
class DataViewSplitter : public QSplitter
{
    Q_OBJECT

public:
    using QSplitter::QSplitter;

signals:
    // Emitted once per resize event, after the splitter laid out its sections, and after a
    // layout request that changed the sections' sizes.
    void sizeChanged();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace Zv::Plot
