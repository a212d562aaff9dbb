/*
 * Holds the fixed tables that link algorithm types to their numeric identifiers and mark where the
 * selector's groups begin. The type-to-identifier table is the only source: the inverse is derived
 * from it, and the separator types are looked up through that inverse. Each table is a
 * function-local static, built on first call and handed out by constant reference, so the
 * references stay valid and the order of first use does not matter.
 */
#include "plot/statistics/statistictypes.h"

#include "plot/statistics/statisticvalue.h"

namespace Zv::Plot::Types {

const std::map<StatisticAlgorithmType, StatisticAlgorithmID> &statisticAlgorithmIds()
{
    using T = StatisticAlgorithmType;
    // The map is ordered by type, not by identifier. The identifiers run from 0 to 36 without gaps
    // or repeats; a new entry needs an unused one, or the inverse table would lose a type.
    static const std::map<StatisticAlgorithmType, StatisticAlgorithmID> ids = {
            {T::None, 0},
            {T::Average, 1},
            {T::DeltaX, 6},
            {T::DeltaY, 5},
            {T::RateX, 8},
            {T::RateY, 7},
            {T::Minimum, 9},
            {T::MinimumAt, 11},
            {T::Maximum, 10},
            {T::MaximumAt, 12},
            {T::Range, 13},
            {T::StdDev, 2},
            {T::Median, 14},
            {T::Mode, 16},
            {T::CountSamples, 17},
            {T::CountSteps, 18},
            {T::SampleRate, 29},
            {T::MedianSampleRate, 27},
            {T::ModeSampleRate, 28},
            {T::MinSampleRate, 30},
            {T::MaxSampleRate, 31},
            {T::MinSampleRateAt, 32},
            {T::MaxSampleRateAt, 33},
            {T::MedianAbsoluteDeviationSampleRate, 34},
            {T::SampleRateStability, 35},
            {T::SampleRateHoles, 36},
            {T::Variance, 19},
            {T::Covariance, 20},
            {T::Skewness, 22},
            {T::Kurtosis, 23},
            {T::GeomMean, 24},
            {T::HarmMean, 25},
            {T::SquaredDev, 26},
            {T::AvgAbsDev, 3},
            {T::MedianAbsDev, 15},
            {T::CoeffVar, 21},
            {T::Trend, 4},
    };
    return ids;
}

const std::map<StatisticAlgorithmID, StatisticAlgorithmType> &statisticAlgorithmTypesById()
{
    static const std::map<StatisticAlgorithmID, StatisticAlgorithmType> types = [] {
        std::map<StatisticAlgorithmID, StatisticAlgorithmType> inverse;
        // emplace() keeps the first entry for a key, so a repeated identifier would be dropped
        // silently. Identifier 6, for example, leads back to DeltaX.
        for (const auto &[type, id] : statisticAlgorithmIds())
            inverse.emplace(id, type);
        return inverse;
    }();
    return types;
}

const std::vector<StatisticAlgorithmID> &statisticAlgorithmGroupStartIds()
{
    // These resolve to Average, DeltaY, Minimum, Median, CountSamples, Variance, Skewness and
    // MedianSampleRate. The first group therefore covers identifiers 1 to 4. When identifiers are
    // renumbered, this list has to follow.
    static const std::vector<StatisticAlgorithmID> starts = {1, 5, 9, 14, 17, 19, 22, 27};
    return starts;
}

const std::set<StatisticAlgorithmType> &
separatorAlgorithmTypes(const std::vector<StatisticAlgorithmID> &groupStartIds)
{
    // The lambda runs at once, during the initialization, so capturing the argument by reference
    // leaves nothing dangling; the argument of later calls is not read.
    static const std::set<StatisticAlgorithmType> types = [&groupStartIds] {
        std::set<StatisticAlgorithmType> separators;
        const auto &typesById = statisticAlgorithmTypesById();
        for (const StatisticAlgorithmID id : groupStartIds) {
            const auto it = typesById.find(id);
            if (it != typesById.end())
                separators.insert(it->second);
        }
        return separators;
    }();
    return types;
}

} // namespace Zv::Plot::Types

namespace Zv::Plot {

void registerStatisticMetaTypes()
{
    qRegisterMetaType<Types::StatisticAlgorithmType>("StatisticAlgorithmType");
    qRegisterMetaType<StatisticValue>("Zv::Plot::StatisticValue");
}

} // namespace Zv::Plot
