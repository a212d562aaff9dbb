#pragma once

#include <QString>

namespace Zv::Base::Platform {

// Where the program's own files live. Files named after the program go into
// the program folder when it is writable; otherwise settings, options and
// marker files go into the per-user configuration folder and logs into the
// per-user data folder. The decision is taken once
// per ProgramFolders object (the process-wide one: once per run).
class ProgramFolders
{
public:
    // Folders of the running program (QCoreApplication must exist).
    static ProgramFolders fromApplication();

    // For tests: explicit folders and executable name.
    ProgramFolders(const QString &programDirectory, const QString &executableName,
                   const QString &configFallback, const QString &dataFallback);

    QString programDirectory() const { return m_programDirectory; }
    // "Curvalo" for both "Curvalo" and "CurvaloCmd".
    QString sharedBaseName() const { return m_sharedBaseName; }
    bool isProgramDirectoryWritable() const { return m_writable; }

    // Folder for settings, options and marker files.
    QString configDirectory() const;
    // Folder for logs.
    QString dataDirectory() const;
    // "<data folder>/logs".
    QString logDirectory() const;
    // "<config folder>/Curvalo<suffix>", e.g. suffix ".cfg", ".options",
    // ".nosplash", ".cfg_modified".
    QString configFilePath(const QString &suffix) const;
    // The GUI program beside this one, by absolute path.
    QString guiProgramPath() const;

    // The executable's base name without a trailing "Cmd".
    static QString sharedBaseNameOf(const QString &executableName);
    // True when a probe file can be created and removed in folder.
    static bool isDirectoryWritable(const QString &folder);

private:
    QString m_programDirectory;
    QString m_sharedBaseName;
    QString m_configFallback;
    QString m_dataFallback;
    bool m_writable = false;
};

// The folders of this run, decided on first use (after QCoreApplication
// exists and its application name is set).
const ProgramFolders &programFolders();

} // namespace Zv::Base::Platform
