/*
 * Carries one calculation from binding a range to its final value, and turns whatever stops it
 * into a reason text. setRange resolves the plottable and markers and prepares the run; dataStep
 * and calculateStep then advance that same run, both governed by m_prepared and by tracked
 * pointers that turn null when their object is deleted. The first value, a failure included, ends
 * the run, so another setRange must come before further steps.
 */
#include "plot/statistics/statisticalgorithm.h"

#include "plot/axes/axissource.h"
#include "plot/axes/range.h"
#include "plot/markers/plottablemarker.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottabledatacursor.h"
#include "plot/plot/plottablegroup.h"
#include "plot/plot/plottablekeyedvalue.h"
#include "plot/statistics/plottablestatistics.h"
#include "plot/statistics/statisticreasons.h"

namespace Zv::Plot {

StatisticAlgorithm::StatisticAlgorithm(Plot *plot, Types::StatisticAlgorithmType type,
                                       QString name, quint32 features)
    : m_type(type)
    , m_plot(plot)
    , m_name(std::move(name))
    , m_toolTip(m_name)
    , m_features(features)
{ }

StatisticAlgorithm::~StatisticAlgorithm() = default;

Plot *StatisticAlgorithm::plot() const
{
    return m_plot;
}

Plottable *StatisticAlgorithm::plottable() const
{
    return m_plottable;
}

PlottableMarker *StatisticAlgorithm::startMarker() const
{
    return m_startMarker;
}

PlottableMarker *StatisticAlgorithm::stopMarker() const
{
    return m_stopMarker;
}

QString StatisticAlgorithm::title() const
{
    return m_name;
}

bool StatisticAlgorithm::prepare()
{
    return m_plottable != nullptr;
}

void StatisticAlgorithm::finish() { }

std::optional<StatisticValue> StatisticAlgorithm::calculate()
{
    // A final failure instead of an empty result: empty would keep the caller stepping without
    // end.
    return StatisticValue::failed(StatisticValue::Error, StatisticReasons::nothingComputed());
}

bool StatisticAlgorithm::setRange(const UniquePlottableID &plottable, Types::MarkerID start,
                                  Types::MarkerID stop)
{
    // Stored before the lookups, because calculateStep names a marker that was not found by these
    // identifiers.
    m_rangeStart = UniqueMarkerID{plottable, start};
    m_rangeStop = UniqueMarkerID{plottable, stop};
    m_startMarker = m_plot ? findPlottableMarker(*m_plot, m_rangeStart) : nullptr;
    m_stopMarker = m_plot ? findPlottableMarker(*m_plot, m_rangeStop) : nullptr;
    m_plottable = m_plot ? m_plot->findPlottable(plottable.group, plottable.plottable) : nullptr;
    if (m_plottable && canDraw() && m_visualizationsEnabled)
        registerVisualizations();
    // Cleared before prepare, which may set it: a reason left from an earlier range would
    // otherwise win in unpreparedReason.
    m_prepareFailure.clear();
    m_prepared = prepare();
    return m_prepared;
}

bool StatisticAlgorithm::dataStep()
{
    // An object deleted between two steps also gives false, which sends the caller to
    // calculateStep for the matching failure.
    if (!m_prepared || !m_plottable || !m_startMarker || !m_stopMarker)
        return false;
    return takeDataStep();
}

std::unique_ptr<StatisticAlgorithm> StatisticAlgorithm::cloneToCalculateFor() const
{
    std::unique_ptr<StatisticAlgorithm> copy = cloneWithSettings();
    // Taken through registrant(), so a copy of a copy still points at the column's algorithm. The
    // pointer is not owning: that algorithm must outlive the copy.
    copy->m_registrant = &registrant();
    copy->m_visualizationsEnabled = m_visualizationsEnabled && copy->canDraw();
    return copy;
}

void StatisticAlgorithm::registerVisualizations()
{
    m_visualizationsRegistered = registerStatisticVisualizations(*m_plottable, *this);
    m_visualizationsActive = canDraw() && m_visualizationsEnabled && m_visualizationsRegistered;
}

std::optional<StatisticValue> StatisticAlgorithm::calculateStep()
{
    std::optional<StatisticValue> result;
    // Missing objects are tested before m_prepared, since they can be why prepare failed, and
    // unpreparedReason uses m_plottable without a check.
    if (!m_plottable)
        result = StatisticValue::failed(StatisticValue::NoValue, StatisticReasons::noPlot());
    else if (!m_startMarker)
        result = StatisticValue::failed(StatisticValue::NoValue,
                                        StatisticReasons::noMarker(m_rangeStart.markerId));
    else if (!m_stopMarker)
        result = StatisticValue::failed(StatisticValue::NoValue,
                                        StatisticReasons::noMarker(m_rangeStop.markerId));
    else if (!m_prepared)
        result = StatisticValue::failed(StatisticValue::Error, unpreparedReason());
    else
        result = calculate();
    // Failures pass here too, so finish must cope with a run whose prepare failed.
    if (result) {
        finish();
        m_prepared = false;
    }
    return result;
}

QString StatisticAlgorithm::unpreparedReason() const
{
    if (!m_prepareFailure.isEmpty())
        return m_prepareFailure;
    // The start marker is looked at first, so it is the one named when both are off the data.
    for (const Types::MarkerID marker : {m_rangeStart.markerId, m_rangeStop.markerId}) {
        if (!m_plottable->markerPosition(marker).valid)
            return placementFailure(marker);
    }
    return StatisticReasons::markersOffData();
}

QString StatisticAlgorithm::placementFailure(Types::MarkerID marker) const
{
    const AxisSource *keys = m_plottable->horizontalSource();
    if (!keys || !m_plottable->verticalSource())
        return StatisticReasons::dataGone();
    const Range data = keys->dataRange();
    if (!data.valid)
        return StatisticReasons::noSamples();
    PlottableKeyedValue first;
    // Probes the lower end of the data: when even that key has no value, the marker's place is not
    // the cause. With data from 0 to 10, a marker at -1 is then before the data, one at 12 after
    // it, and one at 5 without a valid position gets the general reason.
    if (!m_plottable->lookupKey(data.lower, first))
        return StatisticReasons::curveHasNoValueAtKey();
    const double x = m_plottable->markerPosition(marker).x;
    if (x < data.lower)
        return StatisticReasons::markerBeforeData(marker);
    if (x > data.upper)
        return StatisticReasons::markerAfterData(marker);
    return StatisticReasons::markerOffData(marker);
}

void StatisticAlgorithm::setVisualizationsEnabled(bool on)
{
    if (on == m_visualizationsEnabled)
        return;
    // Compares effective states: a class that cannot draw stays false on both sides and emits
    // nothing, however often it is switched on.
    const bool before = canDraw() && m_visualizationsEnabled;
    m_visualizationsEnabled = on && canDraw();
    const bool after = canDraw() && m_visualizationsEnabled;
    if (after == before)
        return;
    // Switching on registers nothing; without an earlier registration the visualisations become
    // active only with the next setRange.
    m_visualizationsActive = after && m_visualizationsRegistered;
    emit visualizationsEnabledChanged(after);
}

} // namespace Zv::Plot

#include "moc_statisticalgorithm.cpp"
