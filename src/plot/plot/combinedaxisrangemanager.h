#pragma once

#include "base/util/instance.h"
#include "plot/axes/range.h"
#include "plot/plot/plot.h"
#include "plot/types/axisdirection.h"
#include "plot/types/projectnodeid.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace Zv::Plot {

class CombinedAxisRange;
class ProjectNode;
class ProjectSubModel;

// The two combined axis ranges of a plot (horizontal and vertical), and the rule of which axes
// the mouse may drag and zoom: with nothing selected every axis (options "drag-none-selected"
// and "zoom-none-selected"), otherwise only selected axes (options "drag-selected-only" and
// "zoom-selected-only"), plus every axis locked to one the mouse may move. Its
// combinedAxesRangeChanged is relayed as the plot's signal of the same name.
//
// Owned by the plot, which forwards its axis changes to it. GUI thread only.
class CombinedAxisRangeManager : public QObject,
                                 public Base::Util::InstanceOf<CombinedAxisRangeManager>
{
    Q_OBJECT

public:
    CombinedAxisRangeManager(Plot &plot, ProjectSubModel *settings);
    ~CombinedAxisRangeManager() override;

    CombinedAxisRange &horizontalRange() const { return *m_horizontalRange; }
    CombinedAxisRange &verticalRange() const { return *m_verticalRange; }
    CombinedAxisRange &range(Types::AxisDirection direction) const;
    int &visibleRangeGuard() { return m_visibleRangeGuard; }
    int &dataRangeGuard() { return m_dataRangeGuard; }

    // The interaction rule for both directions; the plot calls it when its selection changed.
    void updateAxisInteraction();

    virtual void onOptionChanged(Types::ProjectNodeID id, ProjectNode &node);

signals:
    void combinedAxesRangeChanged(Zv::Plot::Types::AxisDirection direction,
                                  Zv::Plot::Plot::CombinedAxes axes, Zv::Plot::Range data,
                                  Zv::Plot::Range visible, Zv::Plot::Range scroll,
                                  Zv::Plot::Range zoom);

public slots:
    void onLockedAxesChanged(Zv::Plot::Types::AxisDirection direction);

private:
    void updateAxisInteraction(Types::AxisDirection direction);

    Plot &m_plot;
    int m_visibleRangeGuard = 0;
    int m_dataRangeGuard = 0;
    bool m_dragNoneSelected = true;
    bool m_zoomNoneSelected = true;
    bool m_dragSelectedOnly = true;
    bool m_zoomSelectedOnly = true;
    std::unique_ptr<CombinedAxisRange> m_horizontalRange;
    std::unique_ptr<CombinedAxisRange> m_verticalRange;
};

} // namespace Zv::Plot
