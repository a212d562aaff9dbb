#pragma once

#include "plot/types/enumtraits.h"

namespace Zv::Plot::Types {

// How far a node's loaded state has been applied to the program.
enum class ProjectNodeApplyState : qint32 {
    ApplyNotRequired = 0, // nothing to apply (every new node)
    NotYetAppliedDynamic = 1, // element created while loading, not applied yet
    NotYetAppliedStatic = 2, // fixed node whose loaded value is not applied yet
    Applied = 3,
    FailedToApply = 4
};

template<>
struct EnumTraits<ProjectNodeApplyState>
{
    static constexpr EnumLabel labels[] = {{0, "ApplyNotRequired"},
                                           {1, "NotYetAppliedDynamic"},
                                           {2, "NotYetAppliedStatic"},
                                           {3, "Applied"},
                                           {4, "FailedToApply"}};
    static constexpr int minimum = 0;
    static constexpr int maximum = 4;
    static constexpr const char *outOfRangeWord = "unknown";
};

// "Applied" etc.; "unknown" for any other value.
QString projectNodeApplyStateLabel(int state);
QString projectNodeApplyStateLabel(ProjectNodeApplyState state);

// Lower-cases the text and compares it with the five keywords; false (state unchanged) when
// none matches.
bool parseProjectNodeApplyState(const QString &text, ProjectNodeApplyState &state);

} // namespace Zv::Plot::Types
