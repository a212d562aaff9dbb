/*
 * Wakes the calling thread's event dispatcher; does nothing where none exists yet.
 */
#include "base/util/eventloopwake.h"

#include <QAbstractEventDispatcher>

namespace Zv::Base::Util {

void wakeEventLoop()
{
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

} // namespace Zv::Base::Util
