#pragma once

namespace Zv::Base::Platform {

// The processor cores this process may run on.
class ProcessorCores
{
public:
    // The cores of the process's CPU affinity where the system tells it (so a program started
    // on one core uses one), else the cores of the machine; at least 1.
    static int usable();
};

} // namespace Zv::Base::Platform
