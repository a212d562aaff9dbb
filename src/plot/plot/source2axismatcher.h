#pragma once

#include "base/util/instance.h"
#include "plot/types/sourcetype.h"
#include "plot/types/uniquesourceid.h"

namespace Zv::Plot {

class Axis;

// Decides whether a source may go onto an existing axis when a plot request is planned.
// Grades: 0 no, 1 acceptable (the axis is empty), 2 a full match. The kinds differ in three
// flags fixed at construction and in a further test of full matches. GUI thread only.
class Source2AxisMatcher : public Base::Util::InstanceOf<Source2AxisMatcher>
{
public:
    enum Grade : int { NoMatch = 0, EmptyAxis = 1, FullMatch = 2 };

    virtual ~Source2AxisMatcher() = default;

    virtual int match(const UniqueSourceID &source, const SourceType &type,
                      Axis *axis) const = 0;

    // The test every kind makes: type, acceptance, emptiness and datasets of the axis.
    int matchSource(const UniqueSourceID &source, const SourceType &type, Axis *axis) const;

    bool weakOnEmptyAxis() const { return m_weakOnEmptyAxis; }
    bool acceptOtherDataSets() const { return m_acceptOtherDataSets; }
    bool emptyAxisOnly() const { return m_emptyAxisOnly; }

protected:
    Source2AxisMatcher(bool weakOnEmptyAxis, bool acceptOtherDataSets, bool emptyAxisOnly)
        : m_weakOnEmptyAxis(weakOnEmptyAxis)
        , m_acceptOtherDataSets(acceptOtherDataSets)
        , m_emptyAxisOnly(emptyAxisOnly)
    { }

private:
    bool m_weakOnEmptyAxis;
    bool m_acceptOtherDataSets;
    bool m_emptyAxisOnly;
};

} // namespace Zv::Plot
