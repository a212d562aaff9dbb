#pragma once

namespace Zv::Base::Util {

// Wakes the event loop of the calling thread, so that its next turn looks at every event
// source again. A platform may keep user input that arrived during a pass that excluded it
// aside until its source is woken (X11 does).
void wakeEventLoop();

} // namespace Zv::Base::Util
