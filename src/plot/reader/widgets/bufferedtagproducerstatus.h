#pragma once

#include "plot/reader/widgets/abortabletagproducerstatus.h"

namespace Zv::Plot {

// Panel of a buffered producer; adds nothing to its base.
class BufferedTagProducerStatus : public AbortableTagProducerStatus
{
public:
    using AbortableTagProducerStatus::AbortableTagProducerStatus;
};

} // namespace Zv::Plot
