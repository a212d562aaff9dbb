/*
 * Gives Qt Test a readable text for a PointF: x 1 and y 2 print as "(1, 2)", or "(1, 2, invalid)"
 * without the valid flag.
 */
#pragma once

#include "plot/types/point.h"

#include <QString>
#include <QTest>

namespace Zv::Plot::Types {

// Failure messages of point comparisons.
inline char *toString(const PointF &point)
{
    return QTest::toString(QStringLiteral("(%1, %2%3)")
                                   .arg(point.x)
                                   .arg(point.y)
                                   .arg(point.valid ? QString() : QStringLiteral(", invalid")));
}

} // namespace Zv::Plot::Types
