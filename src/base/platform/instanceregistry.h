#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace Zv::Base::Platform {

struct InstanceCounts
{
    qint64 instances = 0; // live registered instances, this one included
    qint64 matching = 0; // those whose title prefix equals the queried one
};

// Lets running GUI instances find each other: each holds a lock file
// "<pid>.lock" and a title file "<pid>.title" (its title prefix:
// application name, blank, version text) in a shared folder. A lock that can
// be taken belongs to a dead process; it is removed with its title file and
// not counted.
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

    // Registers this process with its title prefix; false when the lock
    // cannot be taken. Registering again replaces the title.
    bool registerInstance(const QString &titlePrefix);
    void unregisterInstance();
    bool isRegistered() const;

    // Counts the live instances and those whose title prefix equals
    // titlePrefix exactly. An empty prefix matches none.
    InstanceCounts count(const QString &titlePrefix) const;

private:
    QString lockPath(qint64 pid) const;
    QString titlePath(qint64 pid) const;

    QString m_directory;
    qint64 m_pid;
    std::unique_ptr<QLockFile> m_lock;
};

// The registry in the default folder, created on first use (main thread).
InstanceRegistry &instanceRegistry();

// Counts running instances whose title prefix equals titlePrefix.
InstanceCounts countInstancesWithTitle(const QString &titlePrefix);

} // namespace Zv::Base::Platform
