/*
 * Checks a registry that lets running copies of a program find each other through files in a
 * shared folder, a lock and a title for each process id. Extra instances are played by objects in
 * this one process that are given made-up process ids, so no second program has to be started.
 * Most tests work in a temporary folder of their own. The last one uses the registry shared by the
 * whole program and steers it through the environment, which it has to put back afterwards.
 */
#include "base/platform/instanceregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Zv::Base::Platform::InstanceCounts;
using Zv::Base::Platform::InstanceRegistry;

namespace {

// A process id that no running process has.
qint64 unusedPid()
{
    // Counts upwards until /proc has no entry for the number. The result holds only for the moment
    // of the check, as a process could still take that id later.
    qint64 pid = 4000000;
    while (QFile::exists(QStringLiteral("/proc/%1").arg(pid)))
        ++pid;
    return pid;
}

} // namespace

class InstanceRegistryTest : public QObject
{
    Q_OBJECT

private slots:
    void countsLiveInstancesAndExactTitleMatches_data();
    void countsLiveInstancesAndExactTitleMatches();
    void unregisteredInstanceIsNoLongerCounted();
    void staleLockIsRemovedAndNotCounted();
    void programRegistryFollowsTheRuntimeFolderUntilRegistered();
};

void InstanceRegistryTest::countsLiveInstancesAndExactTitleMatches_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("settings"); // the settings file asked for, in the folder "a"
    QTest::addColumn<qint64>("matching");
    // Two of the four instances match: self and other share both title and settings file. The
    // fourth has the same title but its settings lie in folder "b", so it doesn't count.
    QTest::newRow("same version") << "Curvalo v1.2" << "Curvalo.cfg" << qint64(2);
    QTest::newRow("other version") << "Curvalo v1.3" << "Curvalo.cfg" << qint64(1);
    // Every registered title begins with "Cu", yet none matches: titles are compared whole, not by
    // their beginning.
    QTest::newRow("beginning of a title") << "Cu" << "Curvalo.cfg" << qint64(0);
    QTest::newRow("title is a beginning") << "Curvalo v1.23" << "Curvalo.cfg" << qint64(0);
    // An empty query matches nothing, while the number of instances stays at four as in the other
    // rows.
    QTest::newRow("empty") << "" << "Curvalo.cfg" << qint64(0);
    // A copy of the program in another folder, with settings of its own.
    QTest::newRow("same version, other settings") << "Curvalo v1.2" << "other.cfg" << qint64(0);
    // One file, named through a link to its folder and with a detour.
    QTest::newRow("same settings by another path")
            << "Curvalo v1.2" << "../link/./Curvalo.cfg" << qint64(2);
}

void InstanceRegistryTest::countsLiveInstancesAndExactTitleMatches()
{
    QFETCH(QString, query);
    QFETCH(QString, settings);
    QFETCH(qint64, matching);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath("registry"));
    QVERIFY(QDir(dir.path()).mkpath("a"));
    QVERIFY(QDir(dir.path()).mkpath("b"));
    QVERIFY(QFile::link(dir.filePath("a"), dir.filePath("link")));
    // The file is never created in this test, so two spellings of its path have to be recognised
    // as one although only the folder exists.
    const QString shared = dir.filePath("a/Curvalo.cfg"); // not written yet
    const QString registry = dir.filePath("registry");
    InstanceRegistry self(registry);
    // Entries are kept by process id, so each simulated instance needs an id of its own within the
    // shared folder.
    InstanceRegistry other(registry, QCoreApplication::applicationPid() + 1);
    InstanceRegistry otherVersion(registry, QCoreApplication::applicationPid() + 2);
    InstanceRegistry otherCopy(registry, QCoreApplication::applicationPid() + 3);
    QVERIFY(self.registerInstance(QStringLiteral("Curvalo v1.2"), shared));
    QVERIFY(other.registerInstance(QStringLiteral("Curvalo v1.2"), shared));
    QVERIFY(otherVersion.registerInstance(QStringLiteral("Curvalo v1.3"), shared));
    QVERIFY(otherCopy.registerInstance(QStringLiteral("Curvalo v1.2"),
                                       dir.filePath("b/Curvalo.cfg")));

    // The settings name is appended to "a/". The detour row becomes "a/../link/./Curvalo.cfg",
    // which leads through the link back to "a/Curvalo.cfg".
    const InstanceCounts counts = self.count(query, dir.filePath("a/" + settings));
    // The total depends on neither query nor settings; those two narrow down only the matching
    // count.
    QCOMPARE(counts.instances, qint64(4));
    QCOMPARE(counts.matching, matching);
}

void InstanceRegistryTest::unregisteredInstanceIsNoLongerCounted()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    InstanceRegistry self(dir.path());
    // An instance can count before it has registered, and it doesn't include itself until then.
    QCOMPARE(self.count(QStringLiteral("Curvalo v1")).instances, qint64(0));
    QVERIFY(self.registerInstance(QStringLiteral("Curvalo v1")));
    {
        InstanceRegistry other(dir.path(), QCoreApplication::applicationPid() + 1);
        QVERIFY(other.registerInstance(QStringLiteral("Curvalo v1")));
        QCOMPARE(self.count(QStringLiteral("Curvalo v1")).matching, qint64(2));
    }
    // The end of the block destroyed the second registry, which withdrew its entry without an
    // explicit call: the count drops from 2 to 1.
    QCOMPARE(self.count(QStringLiteral("Curvalo v1")).matching, qint64(1));
    self.unregisterInstance();
    QVERIFY(!self.isRegistered());
    QCOMPARE(self.count(QStringLiteral("Curvalo v1")).instances, qint64(0));
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void InstanceRegistryTest::staleLockIsRemovedAndNotCounted()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // What a crashed instance leaves behind: a lock naming a dead process.
    const qint64 dead = unusedPid();
    const QString lockPath = dir.filePath(QStringLiteral("%1.lock").arg(dead));
    const QString titlePath = dir.filePath(QStringLiteral("%1.title").arg(dead));
    {
        // These three lines follow the layout of a QLockFile: process id, application name, host
        // name. The host must be this machine, because a process id can't be checked for another
        // one. Leaving the block closes both files, so their content is on disk before the
        // registry looks.
        QFile lock(lockPath);
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(dead) + "\nCurvalo\n" + QSysInfo::machineHostName().toUtf8()
                   + "\n");
        QFile title(titlePath);
        QVERIFY(title.open(QIODevice::WriteOnly));
        title.write("Curvalo v1");
    }
    InstanceRegistry self(dir.path());
    QVERIFY(self.registerInstance(QStringLiteral("Curvalo v1")));
    const InstanceCounts counts = self.count(QStringLiteral("Curvalo v1"));
    // The dead entry carries the same title, so both counts would be 2 if it were still taken for
    // a live instance.
    QCOMPARE(counts.instances, qint64(1));
    QCOMPARE(counts.matching, qint64(1));
    QVERIFY(!QFile::exists(lockPath));
    QVERIFY(!QFile::exists(titlePath));
}

// A process whose runtime folder changes between windows registers in the folder it has when
// its window shows; a registered instance stays where it registered.
void InstanceRegistryTest::programRegistryFollowsTheRuntimeFolderUntilRegistered()
{
    // Kept apart from the value, because qgetenv returns an empty array both for an unset variable
    // and for one set to nothing.
    const bool hadRuntimeFolder = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir first;
    QTemporaryDir second;
    QTemporaryDir third;
    for (QTemporaryDir *dir : {&first, &second, &third})
        QVERIFY(QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner
                                                           | QFile::ExeOwner));
    using Zv::Base::Platform::instanceRegistry;
    qputenv("XDG_RUNTIME_DIR", first.path().toLocal8Bit());
    QVERIFY(instanceRegistry().directory().startsWith(first.path()));

    qputenv("XDG_RUNTIME_DIR", second.path().toLocal8Bit());
    QVERIFY(instanceRegistry().directory().startsWith(second.path()));
    QVERIFY(instanceRegistry().registerInstance(QStringLiteral("Curvalo v1")));

    qputenv("XDG_RUNTIME_DIR", third.path().toLocal8Bit());
    // The variable already names the third folder, but the registration made in the second one
    // holds the registry there, so its own entry can still be found and removed.
    QVERIFY(instanceRegistry().directory().startsWith(second.path()));
    QCOMPARE(instanceRegistry().count(QStringLiteral("Curvalo v1")).instances, qint64(1));
    instanceRegistry().unregisterInstance();
    // Once unregistered, the registry follows the variable again.
    QVERIFY(instanceRegistry().directory().startsWith(third.path()));
    // Nothing was made in the first folder, where no instance registered.
    QVERIFY(QDir(first.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

    if (hadRuntimeFolder)
        qputenv("XDG_RUNTIME_DIR", before);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}

// The moc include below is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(InstanceRegistryTest)
#include "tst_instanceregistry.moc"
