/*
 * Start and finish calls pass straight to the subclass's protected hooks.
 */
#include "plot/data/tagconsumer.h"

namespace Zv::Plot {

TagConsumer::~TagConsumer() = default;

void TagConsumer::startConsume()
{
    doStartConsume();
}

void TagConsumer::finishConsume()
{
    doFinishConsume();
}

} // namespace Zv::Plot
