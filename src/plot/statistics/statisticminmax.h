#pragma once

#include "plot/statistics/statisticiteratingalgorithm.h"

namespace Zv::Plot {

// The minimum or maximum value between the markers, or the x position where it first occurs,
// or the range (maximum minus minimum). NaN values never become an extreme; when every value is
// NaN there is no result ("data_error").
class StatisticMinMax : public StatisticIteratingAlgorithm
{
    Q_OBJECT

public:
    enum Kind : qint32 { Minimum = 0, Maximum = 1, Range = 2 };
    enum Show : qint32 { Position = 0, Value = 1 };

    StatisticMinMax(Plot *plot, qint32 kind, qint32 show, QString name, quint32 features);

    std::unique_ptr<StatisticAlgorithm> clone() const override;

    qint32 kind() const { return m_kind; }
    qint32 show() const { return m_show; }

    bool hasDataSteps() const override { return true; }

protected:
    bool prepare() override;
    std::optional<StatisticValue> calculate() override;
    bool takeDataStep() override;

private:
    std::optional<StatisticValue> result();

    qint32 m_kind;
    qint32 m_show;
    double m_minimum = 0.0;
    double m_maximum = 0.0;
    double m_xOfMinimum = 0.0;
    double m_xOfMaximum = 0.0;
};

} // namespace Zv::Plot
