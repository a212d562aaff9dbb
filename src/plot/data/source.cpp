/*
 * Builds a source's display name on request from the dataset's current index, so a stored copy
 * goes stale when datasets are renumbered.
 */
#include "plot/data/source.h"

#include "plot/data/tagdataset.h"
#include "plot/project/displayformats.h"

namespace Zv::Plot {

QString Source::displayName() const
{
    if (!dataSet)
        return QStringLiteral("<invalid>");
    const auto dataSetIndex = unsigned(dataSet->index());
    if (isTimeSource())
        return timeSourceDisplayName(dataSetIndex);
    return sourceDisplayName(dataSet->tagName(tagIdx), dataSetIndex, tagIdx);
}

} // namespace Zv::Plot
