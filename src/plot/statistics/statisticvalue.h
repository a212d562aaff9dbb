#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

namespace Zv::Plot {

// The result of one statistic for one plottable: the state of its calculation and, once
// calculated, the formatted value or the reason there is none. A plain value, also carried by
// signals.
struct StatisticValue
{
    enum Kind : qint32 {
        // A recalculation was requested; waiting for quiet.
        Pending = 0,
        // Queued for calculation, or being calculated.
        Busy = 1,
        // Calculated: text holds the result.
        Value = 2,
        // Nothing to compute: no plottable or no markers resolved.
        NoValue = 3,
        // No start or stop marker, or nothing usable between the markers.
        RangeError = 4,
        // The data do not allow a result.
        DataError = 5,
        // No algorithm, or the algorithm failed.
        Error = 6
    };

    Kind kind = Pending;
    // Shown only with kind Value.
    QString text;
    // Why there is no value ("M1 is before the first sample"), shown after the kind's word;
    // empty with a value, while waiting, and where the cause is not known.
    QString reason;

    StatisticValue() = default;
    StatisticValue(Kind valueKind, QString valueText = QString())
        : kind(valueKind)
        , text(std::move(valueText))
    { }

    // A result without a value, with its reason.
    static StatisticValue failed(Kind failure, QString why)
    {
        StatisticValue value(failure);
        value.reason = std::move(why);
        return value;
    }

    friend bool operator==(const StatisticValue &a, const StatisticValue &b)
    {
        return a.kind == b.kind && a.text == b.text && a.reason == b.reason;
    }
    friend bool operator!=(const StatisticValue &a, const StatisticValue &b) { return !(a == b); }
};

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::StatisticValue)
