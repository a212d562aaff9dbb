#include "plot/plot/chartlegendentry.h"

#include "plot/plot/surfacelegend.h"

#include <qcustomplot.h>

namespace Zv::Plot {

namespace {

// A plot's legend entry that measures its name once per name, font and icon height: the legend
// asks every entry for its size at each of its layouts, and with one entry per plot measuring
// the same names again took a large part of plotting many tags.
class ChartLegendEntry : public QCPPlottableLegendItem
{
public:
    using QCPPlottableLegendItem::QCPPlottableLegendItem;

protected:
    QSize minimumOuterSizeHint() const override
    {
        if (!mPlottable)
            return {};
        const QSize iconSize = mParentLegend->iconSize();
        const QString name = mPlottable->name();
        const QFont font = getFont();
        if (!m_measured || name != m_name || font != m_font || iconSize.height() != m_iconHeight) {
            m_textSize = QFontMetrics(font)
                                 .boundingRect(0, 0, 0, iconSize.height(), Qt::TextDontClip, name)
                                 .size();
            m_name = name;
            m_font = font;
            m_iconHeight = iconSize.height();
            m_measured = true;
        }
        return {iconSize.width() + mParentLegend->iconTextPadding() + m_textSize.width()
                        + mMargins.left() + mMargins.right(),
                qMax(m_textSize.height(), iconSize.height()) + mMargins.top() + mMargins.bottom()};
    }

private:
    mutable QString m_name;
    mutable QFont m_font;
    mutable QSize m_textSize;
    mutable int m_iconHeight = 0;
    mutable bool m_measured = false;
};

} // namespace

void makeChartWithLegendEntry(QCPAxis *keyAxis, const std::function<QCPAbstractPlottable *()> &make)
{
    QCustomPlot *plot = keyAxis ? keyAxis->parentPlot() : nullptr;
    if (!plot || !plot->autoAddPlottableToLegend() || !plot->legend) {
        make();
        return;
    }
    plot->setAutoAddPlottableToLegend(false);
    QCPAbstractPlottable *chart = make();
    plot->setAutoAddPlottableToLegend(true);
    if (chart && chart->parentPlot() == plot)
        addLegendEntry(*plot->legend, new ChartLegendEntry(plot->legend, chart));
}

} // namespace Zv::Plot
