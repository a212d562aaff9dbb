#pragma once

#include "plot/types/tagerrorcode.h"

#include <QObject>

namespace Zv::Plot {

// Answers a running producer's question whether errors of a kind are suppressed.
class TagProducerErrorInhibiter
{
public:
    virtual ~TagProducerErrorInhibiter() = default;
    virtual bool isErrorInhibited(TagErrorCode code) const = 0;
};

} // namespace Zv::Plot

Q_DECLARE_INTERFACE(Zv::Plot::TagProducerErrorInhibiter, "TagProducerErrorInhibiter")
