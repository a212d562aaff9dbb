/*
 * Grades an axis for a source by tests of which the first to decide ends the check.
 */
#include "plot/plot/source2axismatcher.h"

#include "plot/axes/axis.h"

namespace Zv::Plot {

int Source2AxisMatcher::matchSource(const UniqueSourceID &source, const SourceType &type,
                                    Axis *axis) const
{
    if (!axis || axis->sourceType() != type || !axis->acceptsSource(source))
        return NoMatch;
    // Without the weak flag an empty axis counts as a full match, so a subclass's further test
    // still runs on it.
    if (axis->sourceIds().empty())
        return m_weakOnEmptyAxis ? EmptyAxis : FullMatch;
    if (m_emptyAxisOnly)
        return NoMatch;
    if (!m_acceptOtherDataSets)
        for (const UniqueSourceID &held : axis->sourceIds())
            if (held.dataSet != source.dataSet)
                return NoMatch;
    return FullMatch;
}

} // namespace Zv::Plot
