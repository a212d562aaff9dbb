/*
 * Builds the specifications of the statistics, sample-interval, performance and recent-file
 * settings and appends them to a vector that the caller owns. Each one ties a project node ID and
 * its group to a text key, a default, a name, two descriptions and, for numbers, an allowed range.
 * Integer settings go through one local helper that fixes their kind and adds the range; the enum,
 * boolean and floating-point settings call the shared builders directly. The order of the append
 * calls is the order of the entries.
 */
#include "plot/schema/settingsoptiontables.h"

#include "plot/types/settingenums.h"

namespace Zv::Plot::SettingsOptionTables {

namespace {

using K = SettingsOptionKind;

constexpr ProjectNodeID statisticsGroup = NodeIds::StatisticsGroup;
constexpr ProjectNodeID stabilityGroup = NodeIds::SampleIntervalStabilityGroup;
constexpr ProjectNodeID gapsGroup = NodeIds::SampleIntervalGapsGroup;
constexpr ProjectNodeID performanceGroup = NodeIds::PerformanceGroup;
constexpr ProjectNodeID recentFilesGroup = NodeIds::RecentFilesGroup;

// Makes an integer option with a range. The three numbers stand side by side as default, minimum
// and maximum, so a swapped pair still compiles: 2, 1, 16 means default 2, allowed 1 to 16. Keep
// the default inside the range, as every call in this table does.
SettingsOptionSpec intOption(ProjectNodeID id, ProjectNodeID group, const char *key,
                             int defaultValue, int minimum, int maximum, const char *name,
                             const char *shortDescription, const char *longDescription)
{
    return withLimits(
            option(id, group, K::Int, key, defaultValue, name, shortDescription, longDescription),
            minimum, maximum);
}

// Adds five options spread over three groups: two for statistics, two for interval stability and
// one for gaps.
void appendStatisticsGroupOptions(std::vector<SettingsOptionSpec> &specs)
{
    // The default is an enum value, with its conversion function passed beside it in place of
    // limits. The choice matters most for short series: for the values 2 and 4 the squared
    // deviations from the mean 3 add up to 2, so the variance is 2 / 2 = 1 for a population and 2
    // / 1 = 2 for a sample.
    specs.push_back(enumOption(
            NodeIds::StatisticPopOrSample, statisticsGroup, "statistic-pop-or-sample",
            &Types::toVariant, Types::StatisticPopulationOrSampleType::Population,
            "Population or Sample",
            "Whether to use the population or sample configuration for algorithms that require "
            "it (such as standard deviation).",
            "Certain algorithms need the population or sample configuration. These algorithms "
            "are for example: standard deviation, variance, covariance, skewness, kurtosis and "
            "coefficient of variation. Basically any algorithm that needs one (or more) of these "
            "algorithms need this parameter. This setting determines whether to divide by N "
            "(population) or by N-1 (sample)."));
    specs.push_back(intOption(
            NodeIds::StatisticNumDeviationLines, statisticsGroup, "statistic-num-deviation-lines",
            2, 1, 16, "Number of Deviation Lines",
            "Number of deviation lines shown with algorithms (e.g. standard deviation).",
            "The number of horizontal deviation lines shown with algorithms that calculated "
            "deviations, such as standard deviation, median absolute deviation or average "
            "absolute deviation. The lines are only shown when visualizations are enabled for "
            "the algorithm. "));
    // A factor on the median absolute deviation, not a time. With a median interval of 10 ms, a
    // deviation of 0.5 ms and the default 2, intervals from 9 to 11 ms are stable and 11.5 ms is
    // not; a setting of 4 widens the band to 8 to 12 ms.
    specs.push_back(intOption(
            NodeIds::SampleIntervalStabilitySensitivity, stabilityGroup,
            "sample-interval-stability-sensitivity", 2, 1, 65535, "Sensitivity",
            "Sensitivity value. The higher the value, the less sensitive. 1 being the most "
            "sensitive.",
            "A sample interval is considered unstable if it deviates from the median sample "
            "interval by more than this setting times the median absolute deviation of the "
            "sample intervals. The higher this setting, the less sensitive. 1 is the most "
            "sensitive."));
    specs.push_back(intOption(
            NodeIds::StatisticDeviationCircleMaxSize, stabilityGroup,
            "statistic-deviation-circle-max-size", 40, 8, 512, "Max size of Deviation Circle",
            "Max size in pixels of the circles that indicate a deviation of the median sample "
            "interval.",
            "When a sample interval deviates from the median sample interval then a circle is "
            "drawn. The size of the circle depends on how much the interval deviates but the "
            "maximum size is specified by this setting."));
    // Bypasses the integer helper because kind, default and limits are floating-point. With a
    // median of 10 ms the default marks intervals above 15 ms or below 5 ms as gaps. At 0 every
    // interval that differs from the median is a gap; from 1 upwards the lower bound is zero or
    // negative, so only long intervals can count.
    specs.push_back(withLimits(
            option(NodeIds::SampleIntervalGapThreshold, gapsGroup, K::Double,
                   "sample-interval-gap-threshold", 0.5, "Gap Threshold",
                   "The gap threshold determines when a gap is detected. Lower thresholds will "
                   "find more gaps.",
                   "If x is the treshold, then a gap is defined as a sample interval that is more "
                   "than (1 + x) times the median sample interval or less than (1 - x) times the "
                   "median sample interval."),
            0.0, 65535.0));
}

// Adds one switch, four minimum and maximum pairs and two times in milliseconds, all in the
// performance group. The pairs share the range 1 to 99 and a default minimum of 3; only their
// default maximums differ.
void appendPerformanceOptions(std::vector<SettingsOptionSpec> &specs)
{
    const ProjectNodeID g = performanceGroup;
    specs.push_back(option(NodeIds::FpsMaximizeEnable, g, K::Bool, "fps-maximize-enable", true,
                           "Enable Auto Maximize Update Rate Mode",
                           "Automatically enable Maximize Update Rate mode when update rates are "
                           "too low",
                           "If this setting is enabled, Maximize Update Rate mode will be "
                           "automatically enabled if update rates are too low for too long. If "
                           "this setting is disabled, Maximize Update Rate mode will not be "
                           "automatically enabled (It can still be enabled manually)."));
    // The limits bound each rate on its own and do not order a pair: a minimum of 50 with a
    // maximum of 20 lies inside both ranges, so code that reads the two must not assume which one
    // is smaller.
    specs.push_back(intOption(NodeIds::FpsMinPlot, g, "fps-min-plot", 3, 1, 99,
                              "Minimum Plot Update Rate", "Minimum desired plot update rate",
                              "This setting specified the minimum desired update rate when "
                              "drawing plots."));
    specs.push_back(intOption(NodeIds::FpsMaxPlot, g, "fps-max-plot", 60, 1, 99,
                              "Maximum Plot Update Rate", "Maximum desired plot update rate",
                              "This setting specified the maximum desired update rate when "
                              "drawing plots."));
    specs.push_back(intOption(NodeIds::FpsMinMarker, g, "fps-min-marker", 3, 1, 99,
                              "Minimum Marker Update Rate", "Minimum desired marker update rate",
                              "This setting specified the minimum desired update rate when "
                              "drawing markers."));
    specs.push_back(intOption(NodeIds::FpsMaxMarker, g, "fps-max-marker", 30, 1, 99,
                              "Maximum Marker Update Rate", "Maximum desired marker update rate",
                              "This setting specified the maximum desired update rate when "
                              "drawing markers."));
    specs.push_back(intOption(NodeIds::FpsMinMouse, g, "fps-min-mouse", 3, 1, 99,
                              "Minimum Mouse Update Rate", "Minimum mouse plot update rate",
                              "This setting specified the minimum desired update rate when "
                              "handling mouse events."));
    specs.push_back(intOption(NodeIds::FpsMaxMouse, g, "fps-max-mouse", 30, 1, 99,
                              "Maximum Mouse Update Rate", "Maximum mouse plot update rate",
                              "This setting specified the maxiumum desired update rate when "
                              "handling mouse events."));
    specs.push_back(intOption(NodeIds::FpsMinResize, g, "fps-min-resize", 3, 1, 99,
                              "Minimum Resize Update Rate", "Minimum desired resize update rate",
                              "This setting specified the minimum desired update rate when "
                              "resizing plots."));
    specs.push_back(intOption(NodeIds::FpsMaxResize, g, "fps-max-resize", 10, 1, 99,
                              "Maximum Resize Update Rate", "Maximum desired resize update rate",
                              "This setting specified the maximum desired update rate when "
                              "resizing plots."));
    specs.push_back(intOption(NodeIds::FpsInvalidTime, g, "fps-invalid-time", 3000, 100, 100000,
                              "Invalidate Update Rate Time",
                              "Time, in milliseconds, before update rates are invalidated",
                              "If the reported update rates do not change for the specified "
                              "amount of milliseconds, they are invalidated because they are too "
                              "old."));
    // The delay restarts whenever the rates recover, so brief dips do not add up: with the
    // default, rates that drop at 0 ms, recover at 4000 ms and drop again at 4500 ms lead to the
    // mode at 9500 ms, not at 5000 ms.
    specs.push_back(intOption(NodeIds::FpsMaximizeDelay, g, "fps-maximize-delay", 5000, 1000,
                              100000, "Auto Maximize Update Rate Delay",
                              "Time, in milliseconds, before Maximize Update Rate mode is enabled",
                              "If update rates are below the desired minimums, Maximize Update "
                              "Rate mode is automatically enabled after the specified amount of "
                              "milliseconds. The delay is reset everytime the update rate are "
                              "high enough again."));
}

void appendRecentFileOptions(std::vector<SettingsOptionSpec> &specs)
{
    const ProjectNodeID g = recentFilesGroup;
    // Zero is in range here, while the integer options of the other groups start at 1 or higher,
    // so code that uses these two limits has to accept an empty menu.
    specs.push_back(intOption(NodeIds::MaxRecentDatasets, g, "max-recent-datasets", 15, 0, 64,
                              "Max number of Recent Datasets",
                              "The maximum number of recent datasets.",
                              "The maximum number of recent datasets that can be displayed in "
                              "the recent datasets menu."));
    specs.push_back(intOption(NodeIds::MaxRecentProjects, g, "max-recent-projects", 10, 0, 32,
                              "Max number of Recent Projects",
                              "The maximum number of recent projects.",
                              "The maximum number of recent projects that can be displayed in "
                              "the recent projects menu."));
}

} // namespace

// The one entry point of these tables. It only appends: entries already in the vector stay in
// front, and a second call on the same vector would add every option again.
void appendStatisticsOptions(std::vector<SettingsOptionSpec> &specs)
{
    appendStatisticsGroupOptions(specs);
    appendPerformanceOptions(specs);
    appendRecentFileOptions(specs);
}

} // namespace Zv::Plot::SettingsOptionTables
