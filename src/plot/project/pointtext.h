#pragma once

#include <QString>
#include <QVariant>

namespace Zv::Plot {

// "x<separator>y" with each number in fixed notation with nine decimals; "<invalid>" for a
// value that is no point.
QString pointPairText(const QVariant &value, const QString &separator);
// Splits at the separator; a QPointF variant when there are exactly two parts and both convert
// to double, else an invalid variant.
QVariant parsePointPair(const QString &text, const QString &separator);

} // namespace Zv::Plot
