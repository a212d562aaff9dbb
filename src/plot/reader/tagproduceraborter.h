#pragma once

#include <QObject>

namespace Zv::Plot {

// Answers a running producer's question whether it should stop now.
class TagProducerAborter
{
public:
    virtual ~TagProducerAborter() = default;
    virtual bool isAbortRequested() const = 0;
};

} // namespace Zv::Plot

Q_DECLARE_INTERFACE(Zv::Plot::TagProducerAborter, "TagProducerAborter")
