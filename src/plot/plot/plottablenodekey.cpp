/*
 * Builds the text key under which a plottable's project element is stored and found again: each
 * number becomes decimal text or "-", so changing the order or separator would miss elements saved
 * earlier.
 */
#include "plot/plot/plottablenodekey.h"

#include <QStringList>

namespace Zv::Plot {

namespace {

QString keyPart(quint32 number)
{
    return number == 0xFFFFFFFFu ? QStringLiteral("-") : QString::number(number);
}

} // namespace

QString plottableProjectNodeKey(Types::PlottableGroupID group, quint32 horizontalDataset,
                                quint32 horizontalTag, quint32 verticalDataset,
                                quint32 verticalTag)
{
    return QStringList{keyPart(group.value()), keyPart(horizontalDataset),
                       keyPart(horizontalTag), keyPart(verticalDataset), keyPart(verticalTag)}
            .join(QLatin1Char('.'));
}

} // namespace Zv::Plot
