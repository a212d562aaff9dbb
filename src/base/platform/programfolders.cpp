/*
 * Decides where settings, logs and other files named after the program go. The constructor probes
 * the program folder once by creating and removing a file there, and the stored result steers each
 * later path: the program folder when the probe succeeded, a per-user fallback otherwise. Names
 * are built from the executable's base name without its "Cmd" ending, so the console and GUI
 * programs share one set of files.
 */
#include "base/platform/programfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace Zv::Base::Platform {

ProgramFolders ProgramFolders::fromApplication()
{
    return ProgramFolders(QCoreApplication::applicationDirPath(),
                          QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                          QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
                          QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

// Members are initialised in the order of their declaration, so the probe for m_writable already
// sees the absolute m_programDirectory.
ProgramFolders::ProgramFolders(const QString &programDirectory, const QString &executableName,
                               const QString &configFallback, const QString &dataFallback)
    : m_programDirectory(QDir(programDirectory).absolutePath())
    , m_sharedBaseName(sharedBaseNameOf(executableName))
    , m_configFallback(configFallback)
    , m_dataFallback(dataFallback)
    , m_writable(isDirectoryWritable(m_programDirectory))
{ }

QString ProgramFolders::configDirectory() const
{
    if (m_writable)
        return m_programDirectory;
    // The fallback folder is made only when asked for, so a run from a writable program folder
    // leaves no empty per-user folder behind.
    QDir().mkpath(m_configFallback);
    return m_configFallback;
}

QString ProgramFolders::dataDirectory() const
{
    if (m_writable)
        return m_programDirectory;
    QDir().mkpath(m_dataFallback);
    return m_dataFallback;
}

QString ProgramFolders::logDirectory() const
{
    // Only the path is built; the logs folder itself is not created here.
    return dataDirectory() + QStringLiteral("/logs");
}

QString ProgramFolders::configFilePath(const QString &suffix) const
{
    return configDirectory() + QLatin1Char('/') + m_sharedBaseName + suffix;
}

QString ProgramFolders::guiProgramPath() const
{
#ifdef Q_OS_WIN
    return m_programDirectory + QLatin1Char('/') + m_sharedBaseName + QStringLiteral(".exe");
#else
    return m_programDirectory + QLatin1Char('/') + m_sharedBaseName;
#endif
}

QString ProgramFolders::sharedBaseNameOf(const QString &executableName)
{
    QString name = QFileInfo(executableName).fileName();
#ifdef Q_OS_WIN
    if (name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
        name.chop(4);
#endif
    // The length test keeps a program named just "Cmd" from ending up with an empty name.
    if (name.endsWith(QStringLiteral("Cmd")) && name.size() > 3)
        name.chop(3);
    return name;
}

bool ProgramFolders::isDirectoryWritable(const QString &folder)
{
    // An empty folder would otherwise put the probe file into the root folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    // Creating a real file also detects a read-only file system, which permission bits alone do
    // not show.
    QTemporaryFile probe(folder + QStringLiteral("/.write-probe-XXXXXX"));
    if (!probe.open())
        return false;
    const QString probePath = probe.fileName();
    probe.close();
    return probe.remove() && !QFile::exists(probePath);
}

const ProgramFolders &programFolders()
{
    static const ProgramFolders folders = ProgramFolders::fromApplication();
    return folders;
}

} // namespace Zv::Base::Platform
