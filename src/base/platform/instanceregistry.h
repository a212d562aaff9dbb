#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace Zv::Base::Platform {

struct InstanceCounts
{
    qint64 instances = 0; // live registered instances, this one included
    // Those whose title prefix equals the queried one and that use the queried
    // settings file.
    qint64 matching = 0;
};

// Lets running GUI instances find each other: each holds a lock file
// "<pid>.lock" and a title file "<pid>.title" in a shared folder. The title
// file holds the instance's title prefix (application name, blank, version
// text) and, on a second line, the settings file it uses, so that copies of
// the program with settings of their own are told apart. A lock that can be
// taken belongs to a dead process; it is removed with its title file and not
// counted.
class InstanceRegistry
{
public:
    // The folder "<RuntimeLocation>/Curvalo-instances".
    static QString defaultDirectory();

    explicit InstanceRegistry(const QString &directory = defaultDirectory());
    // For tests: registers under another process id than this process's.
    InstanceRegistry(const QString &directory, qint64 pid);
    ~InstanceRegistry();
    InstanceRegistry(const InstanceRegistry &) = delete;
    InstanceRegistry &operator=(const InstanceRegistry &) = delete;

    QString directory() const { return m_directory; }

    // Registers this process with its title prefix and settings file; false
    // when the lock cannot be taken. Registering again replaces both.
    bool registerInstance(const QString &titlePrefix, const QString &settingsFile = QString());
    void unregisterInstance();
    bool isRegistered() const;

    // Counts the live instances and those whose title prefix equals
    // titlePrefix exactly and whose settings file is settingsFile (both given
    // through settingsFileKey, so two spellings of one file agree). An empty
    // prefix matches none.
    InstanceCounts count(const QString &titlePrefix, const QString &settingsFile = QString()) const;

    // How a settings file is recorded: its canonical path (the canonical
    // folder and the name while the file does not exist yet); empty for an
    // empty path.
    static QString settingsFileKey(const QString &path);

private:
    QString lockPath(qint64 pid) const;
    QString titlePath(qint64 pid) const;

    QString m_directory;
    qint64 m_pid;
    std::unique_ptr<QLockFile> m_lock;
};

// The program's registry in the default folder, which follows the runtime folder until an
// instance registers (main thread).
InstanceRegistry &instanceRegistry();

// Counts running instances whose title prefix equals titlePrefix and that use
// the settings file settingsFile.
InstanceCounts countInstancesWithTitle(const QString &titlePrefix,
                                       const QString &settingsFile = QString());

} // namespace Zv::Base::Platform
