#pragma once

#include "plot/plot/source2axismatcher.h"
#include "plot/types/axisdirection.h"
#include "plot/types/sourcetype.h"
#include "plot/types/uniquesourceid.h"

#include <map>
#include <memory>

namespace Zv::Plot {

// What the planning gets for one direction: the source to place, its type and the matcher that
// decides which existing axes may take it (none: the direction offers no candidate).
struct SourceAssignmentRequest
{
    UniqueSourceID source;
    SourceType sourceType;
    std::unique_ptr<Source2AxisMatcher> matcher;
};

using SourceAssignmentRequests = std::map<Types::AxisDirection, SourceAssignmentRequest>;

} // namespace Zv::Plot
