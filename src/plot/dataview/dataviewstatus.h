#pragma once

#include "plot/axes/range.h"
#include "plot/plot/fpsinfo.h"
#include "plot/plot/mouseinfo.h"
#include "plot/plot/plot.h"
#include "plot/types/axisdirection.h"
#include "plot/types/settingenums.h"

#include <QFrame>
#include <QPointer>

namespace Zv::Plot {

class TagDataSet;

// The one-line strip under a data view's panels. The data view's layout feeds it the plot's
// ranges, the value under the mouse, the update rates, the show-data-points mode and the
// current dataset, and the strip asks the data view to toggle the maximum-update-rate mode
// through fpsIconClicked.
//
// So far the strip is the frame with its inputs: it keeps the plot and the last mode it was
// given and relays the rate icon's click; its items and view buttons are not built yet.
// GUI thread only.
class DataViewStatus : public QFrame
{
    Q_OBJECT

public:
    DataViewStatus(Plot *plot, QWidget *parent);
    ~DataViewStatus() override;

    Plot *plot() const { return m_plot.data(); }
    // The mode last given to setShowDataPointsMode; false while none was given.
    bool showDataPointsMode(Types::OnOffAuto &mode) const;

signals:
    void fpsIconClicked();

public slots:
    void setCombinedAxesRangeChanged(Zv::Plot::Types::AxisDirection direction,
                                     Zv::Plot::Plot::CombinedAxes combinedAxes,
                                     Zv::Plot::Range dataRange, Zv::Plot::Range visibleRange,
                                     Zv::Plot::Range visibleRangeLimit,
                                     Zv::Plot::Range zoomRangeLimit);
    void setClosestMouseInfoInPlot(Zv::Plot::MouseInfo mouseInfo);
    void setFPSInfo(Zv::Plot::FPSInfo info);
    // Ignores the mode it holds already.
    void setShowDataPointsMode(Zv::Plot::Types::OnOffAuto mode);
    void setCurrentDataset(const Zv::Plot::TagDataSet *dataset);
    void onFPSIconClicked();
    void onViewVisibilityChanged(Zv::Plot::Types::DataViewViewId viewId, bool visible);
    void onViewButtonClicked(Zv::Plot::Types::DataViewViewId viewId, bool checked);

private:
    QPointer<Plot> m_plot;
    bool m_hasShowDataPointsMode = false;
    Types::OnOffAuto m_showDataPointsMode = Types::OnOffAuto::Auto;
};

} // namespace Zv::Plot
