#include "plot/reader/tagproducer.h"

#include <QWidget>

namespace Zv::Plot {

TagProducer::~TagProducer() = default;

std::unique_ptr<QWidget> TagProducer::createStatusWidget()
{
    return nullptr;
}

} // namespace Zv::Plot
