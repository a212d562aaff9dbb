#pragma once

#include <QString>
#include <QtGlobal>

namespace Zv::Plot::Types {

// The unit appended to a key difference of a source of the given kind (the first field of its
// SourceType): "ms" for time sources (1), nothing for data sources.
QString timeUnitSuffix(qint32 sourceKind);

} // namespace Zv::Plot::Types
