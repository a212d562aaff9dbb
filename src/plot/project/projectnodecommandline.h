#pragma once

#include <QStringList>

class QCommandLineOption;

namespace Zv::Base::App {
class CommandLineArguments;
}

namespace Zv::Plot {

// The two things nodes need of the program's command line: registering an option under a
// mode, and reading the values given for a registered option.
bool addNodeCommandLineOption(Base::App::CommandLineArguments &arguments,
                              const QCommandLineOption &option, const QString &mode);
// False when the name was never registered or the option was not given.
bool nodeCommandLineValues(const Base::App::CommandLineArguments &arguments, const QString &name,
                           QStringList &values);

} // namespace Zv::Plot
