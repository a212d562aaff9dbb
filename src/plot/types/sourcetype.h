#pragma once

#include <QMetaType>
#include <QtGlobal>

namespace Zv::Plot {

// The kind of a source and of the axes that may hold it, compared as a pair: {1, 1} for the
// timestamps of a dataset, {0, 0} for a tag's values.
struct SourceType
{
    qint32 kind = 0;
    qint32 variant = 0;

    constexpr SourceType() = default;
    constexpr SourceType(qint32 sourceKind, qint32 sourceVariant)
        : kind(sourceKind)
        , variant(sourceVariant)
    { }

    static constexpr SourceType time() { return SourceType(1, 1); }
    static constexpr SourceType tagValues() { return SourceType(0, 0); }

    friend constexpr bool operator==(SourceType a, SourceType b)
    {
        return a.kind == b.kind && a.variant == b.variant;
    }
    friend constexpr bool operator!=(SourceType a, SourceType b) { return !(a == b); }
};

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::SourceType)
