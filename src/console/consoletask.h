#pragma once

#include "console/appconsoletask.h"

namespace Zv::Plot {

class System;

// A console task of this program: it works on the data store and knows
// whether the progress lines are wanted ("progress" option).
class ConsoleTask : public Base::App::ConsoleTask
{
    Q_OBJECT

public:
    ConsoleTask(Base::App::CommandLineArguments *arguments, int verbosity, System *system);

    System *system() const { return m_system; }
    bool showProgress() const { return m_progress; }

private:
    System *m_system = nullptr;
    bool m_progress = false;
};

// Base of the tasks that the main task creates and chains.
class ConsoleChildTask : public ConsoleTask
{
    Q_OBJECT

public:
    using ConsoleTask::ConsoleTask;
};

} // namespace Zv::Plot
