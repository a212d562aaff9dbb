#pragma once

#include "plot/reader/widgets/tagproducerstatus.h"

namespace Zv::Plot {

// Panel of an abortable producer; adds nothing to its base.
class AbortableTagProducerStatus : public TagProducerStatus
{
public:
    using TagProducerStatus::TagProducerStatus;
};

} // namespace Zv::Plot
