#pragma once

#include "plot/types/enumtraits.h"

#include <QRegExp>
#include <QString>
#include <QtGlobal>

class QVariant;

namespace Zv::Plot::Types {

// Enumerations held by settings and project nodes. Every value has a label (shown, and carried
// in QVariants) and a keyword, the label in lower case (stored and typed on the command line).

// Normal or minimised or maximised state of a window.
enum class WindowState : qint32 { Normal = 0, Minimized = 1, Maximized = 2 };

template<>
struct EnumTraits<WindowState>
{
    static constexpr EnumLabel labels[] = {{0, "Normal"}, {1, "Minimized"}, {2, "Maximized"}};
    static constexpr int minimum = 0;
    static constexpr int maximum = 2;
    static constexpr const char *outOfRangeWord = "unknown";
};

// Where the tabs of tabbed data view windows sit.
enum class TabPosition : qint32 { Above = 0, Below = 1, Left = 2, Right = 3 };

template<>
struct EnumTraits<TabPosition>
{
    static constexpr EnumLabel labels[] = {{0, "Above"}, {1, "Below"}, {2, "Left"}, {3, "Right"}};
    static constexpr int minimum = 0;
    static constexpr int maximum = 3;
    static constexpr const char *outOfRangeWord = "error";
};

// The side of the main window a toolbar is docked to.
enum class ToolbarPositionType : qint32 { Left = 0, Right = 1, Top = 2, Bottom = 3 };

template<>
struct EnumTraits<ToolbarPositionType>
{
    static constexpr EnumLabel labels[] = {{0, "Left"}, {1, "Right"}, {2, "Top"}, {3, "Bottom"}};
    static constexpr int minimum = 0;
    static constexpr int maximum = 3;
    static constexpr const char *outOfRangeWord = "error";
};

// The eight panels of a data view.
enum class DataViewViewId : qint32 {
    Datasets = 0,
    Tags = 1,
    Data = 2,
    View = 3,
    Plots = 4,
    Axes = 5,
    Markers = 6,
    Statistics = 7
};

template<>
struct EnumTraits<DataViewViewId>
{
    static constexpr EnumLabel labels[]
            = {{0, "Datasets"}, {1, "Tags"}, {2, "Data"},    {3, "View"},
               {4, "Plots"},    {5, "Axes"}, {6, "Markers"}, {7, "Statistics"}};
    static constexpr int minimum = 0;
    static constexpr int maximum = 7;
    static constexpr const char *outOfRangeWord = "error";
};

// A switch with an automatic setting.
enum class OnOffAuto : qint32 { Off = 0, On = 1, Auto = 2 };

template<>
struct EnumTraits<OnOffAuto>
{
    static constexpr EnumLabel labels[] = {{0, "Off"}, {1, "On"}, {2, "Auto"}};
    static constexpr int minimum = 0;
    static constexpr int maximum = 2;
    static constexpr const char *outOfRangeWord = "error";
};

// Whether statistics treat the samples as the population or as a sample of it.
enum class StatisticPopulationOrSampleType : qint32 { Population = 0, Sample = 1 };

template<>
struct EnumTraits<StatisticPopulationOrSampleType>
{
    static constexpr EnumLabel labels[] = {{0, "Population"}, {1, "Sample"}};
    static constexpr int minimum = 0;
    static constexpr int maximum = 1;
    static constexpr const char *outOfRangeWord = "error";
};

// Where a marker draws its handle on a horizontal axis.
enum class MarkerHandlePosition_HAxis : qint32 {
    Off = 0,
    BottomAboveAxis = 1,
    BottomBelowAxis = 2,
    Top = 3
};

template<>
struct EnumTraits<MarkerHandlePosition_HAxis>
{
    static constexpr EnumLabel labels[]
            = {{0, "Off"}, {1, "BottomAboveAxis"}, {2, "BottomBelowAxis"}, {3, "Top"}};
    static constexpr int minimum = 0;
    static constexpr int maximum = 3;
    static constexpr const char *outOfRangeWord = "error";
};

// Where a marker draws its value on a vertical axis.
enum class MarkerHandlePosition_VAxis : qint32 { Off = 0, Left = 1, Right = 2 };

template<>
struct EnumTraits<MarkerHandlePosition_VAxis>
{
    static constexpr EnumLabel labels[] = {{0, "Off"}, {1, "Left"}, {2, "Right"}};
    static constexpr int minimum = 0;
    static constexpr int maximum = 2;
    static constexpr const char *outOfRangeWord = "error";
};

// Where the marker table adds new rows.
enum class MarkerWindowAddRowAtType : qint32 { AtEnd = 0, AtBegin = 1 };

template<>
struct EnumTraits<MarkerWindowAddRowAtType>
{
    static constexpr EnumLabel labels[] = {{0, "AtEnd"}, {1, "AtBegin"}};
    static constexpr int minimum = 0;
    static constexpr int maximum = 1;
    static constexpr const char *outOfRangeWord = "error";
};

// How axes are scaled after a plot was moved.
enum class AutoScaleAfterMovePlotMode : qint32 {
    ScaleDefault = 0,
    ScaleBestFit = 1,
    ScaleMatchSource = 2
};

template<>
struct EnumTraits<AutoScaleAfterMovePlotMode>
{
    static constexpr EnumLabel labels[]
            = {{0, "ScaleDefault"}, {1, "ScaleBestFit"}, {2, "ScaleMatchSource"}};
    static constexpr int minimum = 0;
    static constexpr int maximum = 2;
    static constexpr const char *outOfRangeWord = "error";
};

// Default scaling of time axes.
enum class AutoScaleTimeAxisDefaultMode : qint32 { BestFit = 0 };

template<>
struct EnumTraits<AutoScaleTimeAxisDefaultMode>
{
    static constexpr EnumLabel labels[] = {{0, "BestFit"}};
    static constexpr int minimum = 0;
    static constexpr int maximum = 0;
    static constexpr const char *outOfRangeWord = "error";
};

// Default scaling of data axes.
enum class AutoScaleDataAxisDefaultMode : qint32 { Exponential = 0, Linear = 1 };

template<>
struct EnumTraits<AutoScaleDataAxisDefaultMode>
{
    static constexpr EnumLabel labels[] = {{0, "Exponential"}, {1, "Linear"}};
    static constexpr int minimum = 0;
    static constexpr int maximum = 1;
    static constexpr const char *outOfRangeWord = "error";
};

// How axes are scaled after a source was removed.
enum class AutoScaleAfterRemoveSourceMode : qint32 {
    NoScaling = 0,
    ScaleResetDefault = 1,
    ScaleBestFit = 2,
    ScaleReduceEnsureVisible = 3
};

template<>
struct EnumTraits<AutoScaleAfterRemoveSourceMode>
{
    static constexpr EnumLabel labels[] = {{0, "NoScaling"},
                                           {1, "ScaleResetDefault"},
                                           {2, "ScaleBestFit"},
                                           {3, "ScaleReduceEnsureVisible"}};
    static constexpr int minimum = 0;
    static constexpr int maximum = 3;
    static constexpr const char *outOfRangeWord = "error";
};

// How axes are scaled after a source was added.
enum class AutoScaleAfterAddSourceMode : qint32 {
    NoScaling = 0,
    ScaleResetDefault = 1,
    ScaleBestFit = 2,
    ScaleExtendEnsureVisible = 3
};

template<>
struct EnumTraits<AutoScaleAfterAddSourceMode>
{
    static constexpr EnumLabel labels[] = {{0, "NoScaling"},
                                           {1, "ScaleResetDefault"},
                                           {2, "ScaleBestFit"},
                                           {3, "ScaleExtendEnsureVisible"}};
    static constexpr int minimum = 0;
    static constexpr int maximum = 3;
    static constexpr const char *outOfRangeWord = "error";
};

// How a highlighted plot is emphasised; nodes offer Fill, Line and Samples only.
enum class PlottableHighlightState : qint32 { None = 0, Fill = 1, Line = 2, Samples = 3 };

template<>
struct EnumTraits<PlottableHighlightState>
{
    static constexpr EnumLabel labels[] = {{0, "None"}, {1, "Fill"}, {2, "Line"}, {3, "Samples"}};
    static constexpr int minimum = 1;
    static constexpr int maximum = 3;
    static constexpr const char *outOfRangeWord = "error";
};

// When tags are plotted automatically after a load.
enum class AutoPlotTriggerMoment : qint32 { AfterLoadNoDataViews = 0, AfterLoadAlways = 1 };

template<>
struct EnumTraits<AutoPlotTriggerMoment>
{
    static constexpr EnumLabel labels[] = {{0, "AfterLoadNoDataViews"}, {1, "AfterLoadAlways"}};
    static constexpr int minimum = 0;
    static constexpr int maximum = 1;
    static constexpr const char *outOfRangeWord = "error";
};

// Pattern syntax of tag filters.
enum class FilterPatternSyntax : qint32 { Wildcard = 0, RegEx = 1, FixedString = 2 };

template<>
struct EnumTraits<FilterPatternSyntax>
{
    static constexpr EnumLabel labels[] = {{0, "Wildcard"}, {1, "RegEx"}, {2, "FixedString"}};
    static constexpr int minimum = 0;
    static constexpr int maximum = 2;
    static constexpr const char *outOfRangeWord = "error";
};

// What a delta marker shows.
enum class DeltaMarkerType : qint32 { DyOnly = 0, DxOnly = 1, DyDxOnly = 2, Full = 3 };

template<>
struct EnumTraits<DeltaMarkerType>
{
    static constexpr EnumLabel labels[]
            = {{0, "DyOnly"}, {1, "DxOnly"}, {2, "DyDxOnly"}, {3, "Full"}};
    static constexpr int minimum = 0;
    static constexpr int maximum = 3;
    static constexpr const char *outOfRangeWord = "error";
};

// The statistic algorithms, by their enumerator names.
enum class StatisticAlgorithmType : qint32 {
    None = 0,
    DeltaX_S = 1,
    DeltaY_S = 2,
    RateX_S = 3,
    RateY_S = 4,
    Average = 5,
    DeltaX = 6,
    DeltaY = 7,
    RateX = 8,
    RateY = 9,
    Minimum = 10,
    MinimumAt = 11,
    Maximum = 12,
    MaximumAt = 13,
    Range = 14,
    StdDev = 15,
    Median = 16,
    Mode = 17,
    CountSamples = 18,
    CountSteps = 19,
    SampleRate = 20,
    MedianSampleRate = 21,
    ModeSampleRate = 22,
    MinSampleRate = 23,
    MaxSampleRate = 24,
    MinSampleRateAt = 25,
    MaxSampleRateAt = 26,
    MedianAbsoluteDeviationSampleRate = 27,
    SampleRateStability = 28,
    SampleRateHoles = 29,
    Variance = 30,
    Covariance = 31,
    Skewness = 32,
    Kurtosis = 33,
    GeomMean = 34,
    HarmMean = 35,
    SquaredDev = 36,
    AvgAbsDev = 37,
    MedianAbsDev = 38,
    CoeffVar = 39,
    Trend = 40
};

template<>
struct EnumTraits<StatisticAlgorithmType>
{
    static constexpr EnumLabel labels[] = {{0, "None"},
                                           {1, "DeltaX_S"},
                                           {2, "DeltaY_S"},
                                           {3, "RateX_S"},
                                           {4, "RateY_S"},
                                           {5, "Average"},
                                           {6, "DeltaX"},
                                           {7, "DeltaY"},
                                           {8, "RateX"},
                                           {9, "RateY"},
                                           {10, "Minimum"},
                                           {11, "MinimumAt"},
                                           {12, "Maximum"},
                                           {13, "MaximumAt"},
                                           {14, "Range"},
                                           {15, "StdDev"},
                                           {16, "Median"},
                                           {17, "Mode"},
                                           {18, "CountSamples"},
                                           {19, "CountSteps"},
                                           {20, "SampleRate"},
                                           {21, "MedianSampleRate"},
                                           {22, "ModeSampleRate"},
                                           {23, "MinSampleRate"},
                                           {24, "MaxSampleRate"},
                                           {25, "MinSampleRateAt"},
                                           {26, "MaxSampleRateAt"},
                                           {27, "MedianAbsoluteDeviationSampleRate"},
                                           {28, "SampleRateStability"},
                                           {29, "SampleRateHoles"},
                                           {30, "Variance"},
                                           {31, "Covariance"},
                                           {32, "Skewness"},
                                           {33, "Kurtosis"},
                                           {34, "GeomMean"},
                                           {35, "HarmMean"},
                                           {36, "SquaredDev"},
                                           {37, "AvgAbsDev"},
                                           {38, "MedianAbsDev"},
                                           {39, "CoeffVar"},
                                           {40, "Trend"}};
    static constexpr int minimum = 0;
    static constexpr int maximum = 40;
    static constexpr const char *outOfRangeWord = "None";
};

// Label of a value (the out-of-range word of its table for values without one), and the
// case-insensitive keyword parser: on a match it writes the value and returns true, otherwise
// it leaves `out` untouched and returns false.
template<typename E>
QString toString(E value)
{
    return enumLabel<E>(static_cast<int>(value));
}

template<typename E>
bool fromString(const QString &text, E &out)
{
    return parseEnumKeyword<E>(text, out);
}

// Algorithm types are stored under their enumerator names (the labels of their table, see
// statisticAlgorithmEnumName); the names shown in copied table headers say "SampleInterval"
// where the stored names say "SampleRate". "None" for any value outside 0..40.
template<>
QString toString<StatisticAlgorithmType>(StatisticAlgorithmType value);

QString windowStateName(WindowState state); // "unknown" outside the enumeration
bool parseWindowState(const QString &text, WindowState &out);
QString tabPositionName(TabPosition position);
bool parseTabPosition(const QString &text, TabPosition &out);
QString sideToText(ToolbarPositionType side);
bool parseSide(const QString &text, ToolbarPositionType &out);
QString dataViewViewIdToText(DataViewViewId id);
bool parseDataViewViewId(const QString &text, DataViewViewId &out);
QString onOffAutoToText(OnOffAuto value);
bool parseOnOffAuto(const QString &text, OnOffAuto &out);
QString filterPatternSyntaxToText(FilterPatternSyntax syntax);
bool parseFilterPatternSyntax(const QString &text, FilterPatternSyntax &out);
bool filterPatternSyntaxToVariant(FilterPatternSyntax syntax, QVariant &out);
bool parseAutoPlotTriggerMoment(const QString &text, AutoPlotTriggerMoment &out);
bool parseDeltaMarkerType(const QString &text, DeltaMarkerType &out);
// Enumerator name of an algorithm type; "None" for any value outside 0..40.
QString statisticAlgorithmEnumName(StatisticAlgorithmType type);

// RegEx gives QRegExp::RegExp, FixedString QRegExp::FixedString, Wildcard and any other value
// QRegExp::Wildcard.
QRegExp::PatternSyntax toRegExpPatternSyntax(FilterPatternSyntax syntax);
// The way back: RegExp gives RegEx, FixedString FixedString, every other syntax Wildcard.
FilterPatternSyntax fromRegExpPatternSyntax(QRegExp::PatternSyntax syntax);

// Value-to-variant converters that make node defaults: write the value's label, return true.
bool toVariant(StatisticPopulationOrSampleType value, QVariant &out);
bool toVariant(MarkerHandlePosition_VAxis value, QVariant &out);
bool toVariant(MarkerHandlePosition_HAxis value, QVariant &out);
bool toVariant(MarkerWindowAddRowAtType value, QVariant &out);
bool toVariant(AutoScaleAfterMovePlotMode value, QVariant &out);
bool toVariant(AutoScaleTimeAxisDefaultMode value, QVariant &out);
bool toVariant(AutoScaleDataAxisDefaultMode value, QVariant &out);
bool toVariant(AutoScaleAfterRemoveSourceMode value, QVariant &out);
bool toVariant(AutoScaleAfterAddSourceMode value, QVariant &out);
bool toVariant(PlottableHighlightState value, QVariant &out);
bool toVariant(AutoPlotTriggerMoment value, QVariant &out);

} // namespace Zv::Plot::Types
