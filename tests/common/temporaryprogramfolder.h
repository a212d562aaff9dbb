#pragma once

#include "common/argv.h"

#include "base/platform/programfolders.h"

#include <QFile>
#include <QTemporaryDir>

namespace TestCommon {

// A temporary folder the GUI program runs from: its settings, data and runtime folders are in
// it, the splash screen is switched off, and the argument list names the program there. A
// fixture gives programFolders() to its context before it calls init(argv.argc(), argv.argv()).
class TemporaryProgramFolder
{
public:
    TemporaryProgramFolder()
        : argv(QStringList{dir.filePath(QStringLiteral("Curvalo"))})
        , m_hadRuntimeFolder(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        , m_runtimeFolder(qgetenv("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
        QFile marker(dir.filePath(QStringLiteral("Curvalo.nosplash")));
        marker.open(QIODevice::WriteOnly);
    }

    // The runtime folder goes back to what it was: an instance registered later would otherwise
    // make its folder again inside this removed one.
    ~TemporaryProgramFolder()
    {
        if (m_hadRuntimeFolder)
            qputenv("XDG_RUNTIME_DIR", m_runtimeFolder);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

    TemporaryProgramFolder(const TemporaryProgramFolder &) = delete;
    TemporaryProgramFolder &operator=(const TemporaryProgramFolder &) = delete;

    Zv::Base::Platform::ProgramFolders programFolders() const
    {
        return Zv::Base::Platform::ProgramFolders(dir.path(), QStringLiteral("Curvalo"),
                                                  dir.filePath(QStringLiteral("config")),
                                                  dir.filePath(QStringLiteral("data")));
    }

    QTemporaryDir dir;
    Argv argv;

private:
    const bool m_hadRuntimeFolder;
    const QByteArray m_runtimeFolder;
};

} // namespace TestCommon
