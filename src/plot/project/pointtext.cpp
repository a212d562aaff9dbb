/*
 * Writes a point variant as two numbers around a separator and reads such text back, given the
 * same separator.
 */
#include "plot/project/pointtext.h"

#include <QPointF>
#include <QStringList>

namespace Zv::Plot {

QString pointPairText(const QVariant &value, const QString &separator)
{
    if (!value.isValid() || !value.canConvert<QPointF>())
        return QStringLiteral("<invalid>");
    const QPointF point = value.toPointF();
    return QStringLiteral("%1").arg(point.x(), 0, 'f', 9) + separator
            + QStringLiteral("%1").arg(point.y(), 0, 'f', 9);
}

QVariant parsePointPair(const QString &text, const QString &separator)
{
    const QStringList parts = text.split(separator);
    if (parts.size() != 2)
        return QVariant();
    bool okX = false;
    bool okY = false;
    const double x = parts.at(0).toDouble(&okX);
    const double y = parts.at(1).toDouble(&okY);
    if (!okX || !okY)
        return QVariant();
    return QVariant(QPointF(x, y));
}

} // namespace Zv::Plot
