#include "plot/dataview/dataviewstatus.h"

#include <QGridLayout>

namespace Zv::Plot {

DataViewStatus::DataViewStatus(Plot *plot, QWidget *parent)
    : QFrame(parent)
    , m_plot(plot)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
    setMidLineWidth(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Fixed), 0, 0);
}

DataViewStatus::~DataViewStatus() = default;

bool DataViewStatus::showDataPointsMode(Types::OnOffAuto &mode) const
{
    if (!m_hasShowDataPointsMode)
        return false;
    mode = m_showDataPointsMode;
    return true;
}

void DataViewStatus::setCombinedAxesRangeChanged(Types::AxisDirection, Plot::CombinedAxes, Range,
                                                 Range, Range, Range)
{ }

void DataViewStatus::setClosestMouseInfoInPlot(MouseInfo)
{ }

void DataViewStatus::setFPSInfo(FPSInfo)
{ }

void DataViewStatus::setShowDataPointsMode(Types::OnOffAuto mode)
{
    if (m_hasShowDataPointsMode && m_showDataPointsMode == mode)
        return;
    m_hasShowDataPointsMode = true;
    m_showDataPointsMode = mode;
}

void DataViewStatus::setCurrentDataset(const TagDataSet *)
{ }

void DataViewStatus::onFPSIconClicked()
{
    emit fpsIconClicked();
}

void DataViewStatus::onViewVisibilityChanged(Types::DataViewViewId, bool)
{ }

void DataViewStatus::onViewButtonClicked(Types::DataViewViewId, bool)
{ }

} // namespace Zv::Plot
