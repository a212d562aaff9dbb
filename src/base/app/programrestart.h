#pragma once

#include <QString>
#include <QStringList>

namespace Zv::Base::App {

// Starts program as a detached process with arguments (the program path is not among them).
// Used by main() after shut-down when a restart was requested. False when it cannot be
// started; the failure is logged.
bool startProgramAgain(const QString &program, const QStringList &arguments);

} // namespace Zv::Base::App
