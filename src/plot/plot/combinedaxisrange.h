#pragma once

#include "base/util/delayedcallmanager.h"
#include "base/util/instance.h"
#include "plot/axes/range.h"
#include "plot/plot/plot.h"
#include "plot/types/axisdirection.h"
#include "plot/types/id1.h"

#include <QObject>

#include <memory>

namespace Zv::Plot {

class Axis;
class LockedAxesManager;

// All axes of one direction seen as one axis, for the scroll and zoom bars: the selected axes
// of the direction (all of them when none is selected) combined into one data, visible, scroll
// and zoom range, expressed in the coordinates of a reference axis. The ranges are recomputed
// on a later turn of the event loop after any number of axis changes, and published with
// combinedAxesRangeChanged when they changed. A new combined visible range from the bars moves
// and zooms every combined axis and every axis locked to one of them, each keeping its place
// relative to what it shows. Each combined axis is told the combined data range in its own
// coordinates, which bounds how far it may be panned.
//
// Owned by the CombinedAxisRangeManager; owns the locking groups of its direction. GUI thread
// only; the depth counters keep the signal chains of range changes from nesting.
class CombinedAxisRange : public QObject, public Base::Util::InstanceOf<CombinedAxisRange>
{
    Q_OBJECT

public:
    CombinedAxisRange(Plot &plot, Types::AxisDirection direction);
    ~CombinedAxisRange() override;

    // Schedules one update for any number of requests before it runs.
    void scheduleUpdate();
    void onAxesChanged();
    void onAxisRemoved(Types::AxisID id);
    // Moves and zooms the combined axes and their locked partners so that the combined visible
    // range becomes range. Ignored while the published visible range is invalid or empty.
    void setCombinedVisibleRange(const Range &range);

    // r, given in what from shows, placed at the same relative position in what to shows.
    static Range mapRange(const Range &r, const Axis &from, const Axis &to);

    LockedAxesManager &lockedAxes() const { return *m_lockedAxes; }
    Types::AxisDirection direction() const { return m_direction; }
    Axis *referenceAxis() const { return m_referenceAxis; }
    const Plot::CombinedAxes &axes() const { return m_axes; }
    const Range &dataRange() const { return m_dataRange; }
    const Range &visibleRange() const { return m_visibleRange; }
    const Range &scrollRange() const { return m_scrollRange; }
    const Range &zoomRange() const { return m_zoomRange; }
    bool isUpdatePending() const { return m_updatePending; }

signals:
    void combinedAxesRangeChanged(Zv::Plot::Types::AxisDirection direction,
                                  Zv::Plot::Plot::CombinedAxes axes, Zv::Plot::Range data,
                                  Zv::Plot::Range visible, Zv::Plot::Range scroll,
                                  Zv::Plot::Range zoom);
    void lockedAxesChanged(Zv::Plot::Types::AxisDirection direction);

public slots:
    void updateImpl();

private:
    void update();
    Plot::CombinedAxes collectAxes() const;
    void setAxes(const Plot::CombinedAxes &axes);
    void chooseReferenceAxis();
    void setCombinedRanges(const Range &visible, const Range &data);
    void updateScrollRange(const Range &data, const Range &visible);
    void updateZoomRange(const Range &visible, const Range &data);

    Base::Util::DelayedCallManager m_delayedCalls;
    Plot &m_plot;
    Types::AxisDirection m_direction;
    bool m_updatePending = false;
    QPointer<Axis> m_referenceAxis;
    Range m_dataRange;
    Range m_visibleRange;
    Range m_scrollRange;
    Range m_zoomRange;
    Plot::CombinedAxes m_axes;
    bool m_changed = false;
    bool m_axesDirty = false;
    std::unique_ptr<LockedAxesManager> m_lockedAxes;
    int m_setVisibleRangeDepth = 0;
    int m_setRangesDepth = 0;
    int m_scrollRangeDepth = 0;
    int m_updateDepth = 0;
};

} // namespace Zv::Plot
