#include "base/platform/instanceregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace Zv::Base::Platform {

namespace {

const QString lockSuffix = QStringLiteral(".lock");
const QString titleSuffix = QStringLiteral(".title");

// Title files hold one short line; anything longer is not a title.
constexpr qint64 maxTitleBytes = 4096;

// What an instance recorded: its title prefix, and the settings file it uses on the line
// after it (none in files of older builds).
struct RecordedInstance
{
    QString title;
    QString settingsFile;
};

RecordedInstance readRecord(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.read(maxTitleBytes));
    const int lineEnd = text.indexOf(QLatin1Char('\n'));
    if (lineEnd < 0)
        return {text, QString()};
    return {text.left(lineEnd), text.mid(lineEnd + 1)};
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

QString InstanceRegistry::settingsFileKey(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo file(path);
    if (file.exists() && !file.canonicalFilePath().isEmpty())
        return file.canonicalFilePath();
    // Not written yet: the folder decides, however it is spelled.
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return file.absoluteFilePath();
    return folder + QLatin1Char('/') + file.fileName();
}

bool InstanceRegistry::registerInstance(const QString &titlePrefix, const QString &settingsFile)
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
    QByteArray record = titlePrefix.toUtf8();
    const QString key = settingsFileKey(settingsFile);
    if (!key.isEmpty())
        record += '\n' + key.toUtf8();
    title.write(record);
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

InstanceCounts InstanceRegistry::count(const QString &titlePrefix,
                                       const QString &settingsFile) const
{
    const QString key = settingsFileKey(settingsFile);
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
        if (titlePrefix.isEmpty())
            continue;
        const RecordedInstance record = readRecord(titlePath(pid));
        if (record.title == titlePrefix && record.settingsFile == key)
            ++counts.matching;
    }
    return counts;
}

InstanceRegistry &instanceRegistry()
{
    // The folder follows the runtime folder until an instance registers: a process that shows
    // windows one after another (a test program) may be given another runtime folder for each,
    // and must not make its folder again inside one that was removed.
    static std::unique_ptr<InstanceRegistry> registry;
    const QString directory = InstanceRegistry::defaultDirectory();
    if (!registry || (!registry->isRegistered() && registry->directory() != directory))
        registry = std::make_unique<InstanceRegistry>(directory);
    return *registry;
}

InstanceCounts countInstancesWithTitle(const QString &titlePrefix, const QString &settingsFile)
{
    return instanceRegistry().count(titlePrefix, settingsFile);
}

} // namespace Zv::Base::Platform
