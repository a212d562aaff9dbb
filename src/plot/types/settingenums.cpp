/*
 * Implements the named text converters for the setting enumerations, which hand over to the
 * header's toString and fromString templates and so share its label tables. The toVariant
 * overloads go through labelToVariant and put the label, not the number, into the QVariant. Two
 * parts go beyond plain delegation: algorithm types have a shown name that can differ from the
 * stored one, and the filter syntax is mapped to and from QRegExp, with Wildcard as the fallback
 * both ways.
 */
#include "plot/types/settingenums.h"

#include <QVariant>

namespace Zv::Plot::Types {

QString windowStateName(WindowState state)
{
    return toString(state);
}

bool parseWindowState(const QString &text, WindowState &out)
{
    return fromString(text, out);
}

QString tabPositionName(TabPosition position)
{
    return toString(position);
}

bool parseTabPosition(const QString &text, TabPosition &out)
{
    // The same word can stand for different numbers: "left" gives 2 here but 0 in parseSide.
    return fromString(text, out);
}

QString sideToText(ToolbarPositionType side)
{
    return toString(side);
}

bool parseSide(const QString &text, ToolbarPositionType &out)
{
    return fromString(text, out);
}

QString dataViewViewIdToText(DataViewViewId id)
{
    return toString(id);
}

bool parseDataViewViewId(const QString &text, DataViewViewId &out)
{
    return fromString(text, out);
}

QString onOffAutoToText(OnOffAuto value)
{
    return toString(value);
}

bool parseOnOffAuto(const QString &text, OnOffAuto &out)
{
    return fromString(text, out);
}

QString filterPatternSyntaxToText(FilterPatternSyntax syntax)
{
    return toString(syntax);
}

bool parseFilterPatternSyntax(const QString &text, FilterPatternSyntax &out)
{
    return fromString(text, out);
}

bool filterPatternSyntaxToVariant(FilterPatternSyntax syntax, QVariant &out)
{
    // A value outside 0..2 still returns true, with "error" as its text.
    out = QVariant(toString(syntax));
    return true;
}

bool parseAutoPlotTriggerMoment(const QString &text, AutoPlotTriggerMoment &out)
{
    return fromString(text, out);
}

bool parseDeltaMarkerType(const QString &text, DeltaMarkerType &out)
{
    return fromString(text, out);
}

QString statisticAlgorithmEnumName(StatisticAlgorithmType type)
{
    // Calls enumLabel directly, not toString: the specialisation below falls back to this
    // function, so going through it would recurse without end for Average, for instance, and would
    // give 20 the shown name "SampleInterval" instead of the stored "SampleRate".
    return enumLabel<StatisticAlgorithmType>(static_cast<int>(type));
}

// Values 20 to 29 get a shown name of their own; the others take the table's label. The shown
// names are not keywords: fromString reads the table, so 27 is parsed from
// "MedianAbsoluteDeviationSampleRate", not from "MADSampleInterval".
template<>
QString toString<StatisticAlgorithmType>(StatisticAlgorithmType value)
{
    switch (value) {
    case StatisticAlgorithmType::SampleRate:
        return QStringLiteral("SampleInterval");
    case StatisticAlgorithmType::MedianSampleRate:
        return QStringLiteral("MedianSampleInterval");
    case StatisticAlgorithmType::ModeSampleRate:
        return QStringLiteral("ModeSampleInterval");
    case StatisticAlgorithmType::MinSampleRate:
        return QStringLiteral("MinSampleInterval");
    case StatisticAlgorithmType::MaxSampleRate:
        return QStringLiteral("MaxSampleInterval");
    case StatisticAlgorithmType::MinSampleRateAt:
        return QStringLiteral("MinSampleIntervalAt");
    case StatisticAlgorithmType::MaxSampleRateAt:
        return QStringLiteral("MaxSampleIntervalAt");
    case StatisticAlgorithmType::MedianAbsoluteDeviationSampleRate:
        return QStringLiteral("MADSampleInterval");
    case StatisticAlgorithmType::SampleRateStability:
        return QStringLiteral("SampleIntervalStability");
    case StatisticAlgorithmType::SampleRateHoles:
        return QStringLiteral("SampleIntervalHoles");
    default:
        return statisticAlgorithmEnumName(value);
    }
}

QRegExp::PatternSyntax toRegExpPatternSyntax(FilterPatternSyntax syntax)
{
    switch (syntax) {
    case FilterPatternSyntax::RegEx:
        return QRegExp::RegExp;
    case FilterPatternSyntax::FixedString:
        return QRegExp::FixedString;
    case FilterPatternSyntax::Wildcard:
    default:
        return QRegExp::Wildcard;
    }
}

FilterPatternSyntax fromRegExpPatternSyntax(QRegExp::PatternSyntax syntax)
{
    switch (syntax) {
    case QRegExp::RegExp:
        return FilterPatternSyntax::RegEx;
    case QRegExp::FixedString:
        return FilterPatternSyntax::FixedString;
    // RegExp2, WildcardUnix and the other syntaxes end up here, so converting RegExp2 and then
    // converting back gives QRegExp::Wildcard.
    default:
        return FilterPatternSyntax::Wildcard;
    }
}

namespace {

template<typename E>
bool labelToVariant(E value, QVariant &out)
{
    // A value without a label arrives as its table's out-of-range word, and the result is still
    // true.
    out = QVariant(toString(value));
    return true;
}

} // namespace

bool toVariant(StatisticPopulationOrSampleType value, QVariant &out)
{
    return labelToVariant(value, out);
}

bool toVariant(MarkerHandlePosition_VAxis value, QVariant &out)
{
    return labelToVariant(value, out);
}

bool toVariant(MarkerHandlePosition_HAxis value, QVariant &out)
{
    return labelToVariant(value, out);
}

bool toVariant(MarkerWindowAddRowAtType value, QVariant &out)
{
    return labelToVariant(value, out);
}

// Numbers are not interchangeable between the auto-scale modes: ScaleBestFit is 1 here but 2 in
// the modes for adding or removing a source.
bool toVariant(AutoScaleAfterMovePlotMode value, QVariant &out)
{
    return labelToVariant(value, out);
}

bool toVariant(AutoScaleTimeAxisDefaultMode value, QVariant &out)
{
    return labelToVariant(value, out);
}

bool toVariant(AutoScaleDataAxisDefaultMode value, QVariant &out)
{
    return labelToVariant(value, out);
}

bool toVariant(AutoScaleAfterRemoveSourceMode value, QVariant &out)
{
    return labelToVariant(value, out);
}

bool toVariant(AutoScaleAfterAddSourceMode value, QVariant &out)
{
    return labelToVariant(value, out);
}

bool toVariant(PlottableHighlightState value, QVariant &out)
{
    return labelToVariant(value, out);
}

bool toVariant(AutoPlotTriggerMoment value, QVariant &out)
{
    return labelToVariant(value, out);
}

} // namespace Zv::Plot::Types
