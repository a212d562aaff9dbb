#pragma once

#include "plot/axes/range.h"
#include "plot/plot/plot.h"
#include "plot/types/axisdirection.h"
#include "plot/types/axisselection.h"
#include "plot/types/projectnodeid.h"

#include <QObject>
#include <QPointer>

namespace Zv::Plot {

class PlotRangeBox;
class PlotScrollBar;
class PlotZoomBar;
class ProjectNode;
class ProjectSubModel;

// Connects the scroll bars, zoom bars and range box of a data view with the plot's combined
// axis ranges: it sets the bars and the box from the combined ranges of each direction,
// enables the bars from the axis selection and the drag/zoom options, and turns a user's move
// of a bar into visibleRangeChanged. Bars moved by a combined-range update never echo back, and
// a zoom bar that follows a scroll sends no second request.
//
// The bars and the box belong to the view panel and are held weakly. GUI thread only.
class PlotRangeManager : public QObject
{
    Q_OBJECT

public:
    PlotRangeManager(ProjectSubModel *settings, PlotScrollBar *horizontalScroll,
                     PlotScrollBar *verticalScroll, PlotZoomBar *horizontalZoom,
                     PlotZoomBar *verticalZoom, PlotRangeBox *rangeBox);

    bool isScrollEnabled(Types::AxisDirection direction) const;
    bool isZoomEnabled(Types::AxisDirection direction) const;

    virtual void onOptionChanged(Types::ProjectNodeID id, ProjectNode &node);

signals:
    void visibleRangeChanged(Zv::Plot::Types::AxisDirection direction, Zv::Plot::Range range);

public slots:
    void setCombinedAxesRange(Zv::Plot::Types::AxisDirection direction,
                              Zv::Plot::Plot::CombinedAxes axes, Zv::Plot::Range data,
                              Zv::Plot::Range visible, Zv::Plot::Range scroll,
                              Zv::Plot::Range zoom);
    void changeAxisSelection(Zv::Plot::AxisSelection selected,
                             Zv::Plot::AxisSelection deselected);
    void onScrollChanged(Zv::Plot::Types::AxisDirection direction, int value,
                         Zv::Plot::Range range);
    void onZoomChanged(Zv::Plot::Types::AxisDirection direction, int value, Zv::Plot::Range range);

private:
    struct BarSet
    {
        QPointer<PlotScrollBar> scrollBar;
        QPointer<PlotZoomBar> zoomBar;
        Range data;
        Range visible;
        Range scroll;
        Range zoom;
        bool scrollEnabled = true;
        bool zoomEnabled = true;
        int combinedDepth = 0;
        int scrollDepth = 0;
        int zoomDepth = 0;
    };

    BarSet &bars(Types::AxisDirection direction);
    const BarSet &bars(Types::AxisDirection direction) const;
    void updateBars(Types::AxisDirection direction);
    void updateEnabledState();

    QPointer<ProjectSubModel> m_settings;
    BarSet m_horizontal;
    BarSet m_vertical;
    QPointer<PlotRangeBox> m_rangeBox;
    AxisSelection m_selectedAxes;
};

} // namespace Zv::Plot
