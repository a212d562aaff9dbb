#pragma once

#include "base/app/commandlinearguments.h"

namespace Zv::Plot {

class Config;

// The programs' command line: the framework's options, the files to open, export, self test
// and progress, and one option per settings node. After parsing, every settings node takes
// its option's value as an override for the run.
class CommandLineArguments : public Base::App::CommandLineArguments
{
public:
    CommandLineArguments(int argc, char **argv, Config *configuration);

    bool parse(QStringList &errors) override;

    Config *configuration() const { return m_configuration; }

protected:
    void defineOptions() override;

private:
    Config *m_configuration;
};

} // namespace Zv::Plot
