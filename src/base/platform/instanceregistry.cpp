#include "base/platform/instanceregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace Zv::Base::Platform {

namespace {

const QString lockSuffix = QStringLiteral(".lock");
const QString titleSuffix = QStringLiteral(".title");

// Title files hold one short line; anything longer is not a title.
constexpr qint64 maxTitleBytes = 4096;

QString readTitle(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.read(maxTitleBytes));
}

} // namespace

QString InstanceRegistry::defaultDirectory()
{
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    return runtime + QStringLiteral("/Curvalo-instances");
}

InstanceRegistry::InstanceRegistry(const QString &directory)
    : m_directory(directory)
    , m_pid(QCoreApplication::applicationPid())
{ }

InstanceRegistry::InstanceRegistry(const QString &directory, qint64 pid)
    : m_directory(directory)
    , m_pid(pid)
{ }

InstanceRegistry::~InstanceRegistry()
{
    unregisterInstance();
}

QString InstanceRegistry::lockPath(qint64 pid) const
{
    return m_directory + QLatin1Char('/') + QString::number(pid) + lockSuffix;
}

QString InstanceRegistry::titlePath(qint64 pid) const
{
    return m_directory + QLatin1Char('/') + QString::number(pid) + titleSuffix;
}

bool InstanceRegistry::registerInstance(const QString &titlePrefix)
{
    if (!m_lock) {
        if (!QDir().mkpath(m_directory))
            return false;
        auto lock = std::make_unique<QLockFile>(lockPath(m_pid));
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0))
            return false;
        m_lock = std::move(lock);
    }
    QSaveFile title(titlePath(m_pid));
    if (!title.open(QIODevice::WriteOnly))
        return true;
    title.write(titlePrefix.toUtf8());
    title.commit();
    return true;
}

void InstanceRegistry::unregisterInstance()
{
    if (!m_lock)
        return;
    QFile::remove(titlePath(m_pid));
    m_lock->unlock();
    m_lock.reset();
}

bool InstanceRegistry::isRegistered() const
{
    return m_lock != nullptr;
}

InstanceCounts InstanceRegistry::count(const QString &titlePrefix) const
{
    InstanceCounts counts;
    const QDir folder(m_directory);
    const QStringList locks
            = folder.entryList({QStringLiteral("*") + lockSuffix}, QDir::Files | QDir::Hidden);
    for (const QString &lockName : locks) {
        bool isPid = false;
        const qint64 pid = lockName.left(lockName.size() - lockSuffix.size()).toLongLong(&isPid);
        if (!isPid)
            continue;
        if (pid != m_pid || !m_lock) {
            QLockFile probe(lockPath(pid));
            probe.setStaleLockTime(0);
            if (probe.tryLock(0)) {
                // Nobody holds it: the instance has ended without cleaning up.
                probe.unlock();
                QFile::remove(titlePath(pid));
                continue;
            }
            if (probe.error() != QLockFile::LockFailedError)
                continue;
        }
        ++counts.instances;
        if (!titlePrefix.isEmpty() && readTitle(titlePath(pid)) == titlePrefix)
            ++counts.matching;
    }
    return counts;
}

InstanceRegistry &instanceRegistry()
{
    static InstanceRegistry registry;
    return registry;
}

InstanceCounts countInstancesWithTitle(const QString &titlePrefix)
{
    return instanceRegistry().count(titlePrefix);
}

} // namespace Zv::Base::Platform
