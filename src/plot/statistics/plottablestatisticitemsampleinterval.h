#pragma once

#include "plot/plot/plottabledatacursor.h"
#include "plot/statistics/plottablestatisticitem.h"
#include "plot/statistics/statisticitemstyles.h"

#include <QPointer>

class QCPItemBracket;

namespace Zv::Plot {

// One sample interval on the plot: an invisible bracket from the first to the second position,
// whose centre anchor (the interval's midpoint on screen) the derived items hang on.
class PlottableStatisticItemSampleInterval : public PlottableStatisticItem
{
public:
    PlottableStatisticItemSampleInterval(const StatisticIntervalData &data,
                                         const PlottableDataCursor &first,
                                         const PlottableDataCursor &second);
    ~PlottableStatisticItemSampleInterval() override;

    const StatisticIntervalData &data() const { return m_data; }
    const PlottableDataCursor &first() const { return m_first; }
    const PlottableDataCursor &second() const { return m_second; }
    QCPItemBracket *bracket() const;

    void setLayer(QCPLayer *layer) override;
    void setSelectable(bool selectable) override;
    void setColor(const QColor &color) override;
    void setVisible(bool visible) override;

protected:
    void addToPlot(Plottable &plottable) override;
    void removeFromPlot(Plottable &plottable) override;

private:
    StatisticIntervalData m_data;
    PlottableDataCursor m_first;
    PlottableDataCursor m_second;
    QPointer<QCPItemBracket> m_bracket;
};

} // namespace Zv::Plot
