/*
 * Names a source through a temporary Source of its dataset and tag.
 */
#include "plot/plot/sourcedisplayname.h"

#include "plot/data/source.h"

namespace Zv::Plot {

QString sourceDisplayName(const UniqueSourceID &source)
{
    return Source{source.dataSet, source.tag}.displayName();
}

} // namespace Zv::Plot
