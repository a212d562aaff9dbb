/*
 * Supplies the interface's default members; callers of createStatusWidget must accept a null
 * pointer.
 */
#include "plot/reader/tagproducer.h"

#include <QWidget>

namespace Zv::Plot {

TagProducer::~TagProducer() = default;

std::shared_ptr<QWidget> TagProducer::createStatusWidget()
{
    return nullptr;
}

} // namespace Zv::Plot
