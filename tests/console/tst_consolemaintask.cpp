#include "common/eventturns.h"
#include "consoletesthelpers.h"

#include "console/consolemaintask.h"
#include "plot/data/system.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"

#include <QTemporaryDir>
#include <QtTest>

#include <thread>

using namespace Zv::Plot;

// A Ctrl-C that arrives while no task can take it is kept: the run ends before its next task, or
// instead of reporting success.
class TestConsoleMainTask : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_capture.clear();
        m_system = std::make_unique<System>(nullptr, nullptr, nullptr, false);
    }
    void cleanup() { m_system.reset(); }

    void keptCtrlCEndsTheRunBeforeItsNextTask_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<bool>("exports"); // the run has an export after its load
        QTest::addColumn<int>("dataSets"); // loaded before the run ended

        QTest::newRow("before the run starts") << "start" << true << 0;
        QTest::newRow("between the load and the export") << "loaded" << true << 1;
        // The load task saw nothing to abort any more; the run still ends as aborted.
        QTest::newRow("after the load, without an export") << "loaded" << false << 1;
    }
    void keptCtrlCEndsTheRunBeforeItsNextTask()
    {
        QFETCH(QString, moment);
        QFETCH(bool, exports);
        QFETCH(int, dataSets);

        const QString input = m_dir.filePath(QStringLiteral("in.csv"));
        QFile file(input);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("$AbsoluteMs,A\n1000,1.5\n2000,2.5\n");
        file.close();
        const QString output = m_dir.filePath(QStringLiteral("out.csv"));
        QStringList argumentList{QStringLiteral("CurvaloCmd"), QStringLiteral("-c"), input};
        if (exports)
            argumentList << QStringLiteral("-x") << output;
        ConsoleTest::Arguments arguments(argumentList);
        ConsoleMainTask task(&arguments, 2, m_system.get());
        QSignalSpy exit(&task, &ConsoleMainTask::exitTaskRequested);
        // The signal thread calls every listener; the main task is the only one at these moments.
        const auto ctrlC = [&task] { std::thread([&task] { task.requestAbort(); }).join(); };
        if (moment == QLatin1String("start")) {
            ctrlC();
        } else {
            connect(m_system.get(), &System::isBusyProcessingChanged, this, [&](bool busy) {
                if (!busy)
                    ctrlC();
            });
        }
        task.run();
        QTRY_COMPARE_WITH_TIMEOUT(exit.count(), 1, 10000);
        QCOMPARE(exit.at(0).at(0).toInt(), 1);
        QVERIFY2(m_capture.out().endsWith(QStringLiteral("Aborted.\n")), qPrintable(m_capture.out()));
        QVERIFY(!m_capture.out().contains(QStringLiteral("Exporting file")));
        QVERIFY(!QFileInfo::exists(output));
        QCOMPARE(m_system->tagStorage()->dataSets().size(), dataSets);
        // Nothing starts later either: once the System is idle and the turns it planned have
        // run, the task has asked to exit once and written nothing.
        QTRY_VERIFY(!m_system->isBusyProcessing());
        TestCommon::runPendingTurns();
        QCOMPARE(exit.count(), 1);
        QVERIFY(!QFileInfo::exists(output));
    }

private:
    QTemporaryDir m_dir;
    ConsoleTest::OutputCapture m_capture;
    std::unique_ptr<System> m_system;
};

QTEST_GUILESS_MAIN(TestConsoleMainTask)
#include "tst_consolemaintask.moc"
