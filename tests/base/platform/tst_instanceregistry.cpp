#include "base/platform/instanceregistry.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Zv::Base::Platform::InstanceCounts;
using Zv::Base::Platform::InstanceRegistry;

namespace {

// A process id that no running process has.
qint64 unusedPid()
{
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
};

void InstanceRegistryTest::countsLiveInstancesAndExactTitleMatches_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<qint64>("matching");
    QTest::newRow("same version") << "Curvalo v1.2" << qint64(2);
    QTest::newRow("other version") << "Curvalo v1.3" << qint64(1);
    QTest::newRow("beginning of a title") << "Cu" << qint64(0);
    QTest::newRow("title is a beginning") << "Curvalo v1.23" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
}

void InstanceRegistryTest::countsLiveInstancesAndExactTitleMatches()
{
    QFETCH(QString, query);
    QFETCH(qint64, matching);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    InstanceRegistry self(dir.path());
    InstanceRegistry other(dir.path(), QCoreApplication::applicationPid() + 1);
    InstanceRegistry otherVersion(dir.path(), QCoreApplication::applicationPid() + 2);
    QVERIFY(self.registerInstance(QStringLiteral("Curvalo v1.2")));
    QVERIFY(other.registerInstance(QStringLiteral("Curvalo v1.2")));
    QVERIFY(otherVersion.registerInstance(QStringLiteral("Curvalo v1.3")));

    const InstanceCounts counts = self.count(query);
    QCOMPARE(counts.instances, qint64(3));
    QCOMPARE(counts.matching, matching);
}

void InstanceRegistryTest::unregisteredInstanceIsNoLongerCounted()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    InstanceRegistry self(dir.path());
    QCOMPARE(self.count(QStringLiteral("Curvalo v1")).instances, qint64(0));
    QVERIFY(self.registerInstance(QStringLiteral("Curvalo v1")));
    {
        InstanceRegistry other(dir.path(), QCoreApplication::applicationPid() + 1);
        QVERIFY(other.registerInstance(QStringLiteral("Curvalo v1")));
        QCOMPARE(self.count(QStringLiteral("Curvalo v1")).matching, qint64(2));
    }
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
    QCOMPARE(counts.instances, qint64(1));
    QCOMPARE(counts.matching, qint64(1));
    QVERIFY(!QFile::exists(lockPath));
    QVERIFY(!QFile::exists(titlePath));
}

QTEST_GUILESS_MAIN(InstanceRegistryTest)
#include "tst_instanceregistry.moc"
