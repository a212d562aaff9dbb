/*
 * Tests how the console export pairs input files with loaded datasets, what it prints and which
 * exit code it asks for. Most tests write small CSV files, load them into a System and then run a
 * ConsoleExportTask or only build its commands; others call the task's handlers directly with
 * made-up results. The printed text is read from m_capture and the exit code from a spy on
 * exitTaskRequested. Each test gets a new System, while the temporary folder and the capture are
 * shared by the whole class.
 */
#include "consoletesthelpers.h"

#include "console/consoleexporttask.h"
#include "plot/data/csvexportsettings.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"

#include <QTemporaryDir>
#include <QtTest>

#include <thread>

using namespace Zv::Plot;

class TestConsoleExportTask : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. The capture outlives a
    // single test, so it is emptied here, or the output of the test before would be compared too.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_capture.clear();
        m_system = std::make_unique<System>(nullptr, nullptr, nullptr, false);
        m_arguments = std::make_unique<ConsoleTest::Arguments>(
                QStringList{QStringLiteral("CurvaloCmd"), QStringLiteral("-c")});
    }
    void cleanup()
    {
        m_system.reset();
        m_arguments.reset();
    }

    // Pins each setting, since a console user gets these values without choosing them.
    // exportSettings() is called without a task, so no loaded data plays a part.
    void usesTheFixedConsoleSettings()
    {
        const CSVExportSettings settings = ConsoleExportTask::exportSettings();
        QCOMPARE(settings.textEncoding, Types::TextEncoding::Utf8);
        QCOMPARE(settings.dateFormat, Types::CSVColumnDateFormat::MDY);
        QCOMPARE(settings.timestampFormat, Types::TimestampFormat::Auto);
        QCOMPARE(settings.columnSeparator, ',');
        QCOMPARE(settings.headerColumnSeparator, ',');
        QCOMPARE(settings.decimalPoint, '.');
        QVERIFY(settings.writeTagDescriptions);
        QVERIFY(!settings.combineNameAndDescription);
        QVERIFY(!settings.infToNan);
        QVERIFY(!settings.skipInfLines);
        QVERIFY(!settings.skipNanLines);
    }

    // Export file i takes the dataset loaded from input file i, wherever it
    // stands in the dataset list.
    void matchesDatasetsBySourcePath()
    {
        const QString first = writeFile(QStringLiteral("first.csv"), 2);
        const QString second = writeFile(QStringLiteral("second.csv"), 3);
        // Loaded in the opposite order to the one the task gets below: second.csv becomes dataset
        // 0 and first.csv dataset 1. Pairing by position instead of by path would therefore give
        // the wrong indexes.
        load({second, first});
        const TagDataSets &dataSets = m_system->tagStorage()->dataSets();
        QCOMPARE(dataSets.size(), 2);

        ConsoleExportTask task(
                m_arguments.get(), 2, m_system.get(), {first, second},
                {QStringLiteral("a.csv"), QStringLiteral("b.csv"), QStringLiteral("surplus.csv")});
        QStringList missing;
        const QList<ExportCommand> commands = task.buildCommands(missing);
        QVERIFY(missing.isEmpty());
        QCOMPARE(commands.size(), 2); // the surplus export file is ignored
        // a.csv stands at position 0 beside first.csv, which is dataset 1.
        QCOMPARE(commands.at(0).dataSetIdx, Types::DataSetIdxType(1));
        QCOMPARE(commands.at(0).outputFile, QStringLiteral("a.csv"));
        QCOMPARE(commands.at(1).dataSetIdx, Types::DataSetIdxType(0));

        // Dataset 1 is the one from first.csv. Its command must span from the first to the last
        // timestamp and name as many tags as the dataset has.
        const TagDataSet *dataSet = dataSets.dataSet(1);
        QVERIFY(commands.at(0).hasTimeRange);
        QCOMPARE(commands.at(0).firstTimestamp, dataSet->timestamp(0));
        QCOMPARE(commands.at(0).lastTimestamp, dataSet->timestamp(dataSet->timestampCount() - 1));
        QCOMPARE(int(commands.at(0).tags.size()), int(dataSet->tagCount()));
    }

    // Both datasets have the same source path, so a search by path alone would find dataset 0
    // twice. A dataset already taken must be passed over for the second export file.
    void fileGivenTwiceExportsBothOfItsDatasets()
    {
        const QString file = writeFile(QStringLiteral("twice.csv"), 2);
        load({file, file});
        ConsoleExportTask task(m_arguments.get(), 2, m_system.get(), {file, file},
                               {QStringLiteral("a.csv"), QStringLiteral("b.csv")});
        QStringList missing;
        const QList<ExportCommand> commands = task.buildCommands(missing);
        QVERIFY(missing.isEmpty());
        QCOMPARE(commands.size(), 2);
        QCOMPARE(commands.at(0).dataSetIdx, Types::DataSetIdxType(0));
        QCOMPARE(commands.at(1).dataSetIdx, Types::DataSetIdxType(1));
    }

    // One missing dataset makes the exit code 1, but must not stop the exports that are possible.
    // The file without a dataset is put first, so the test also shows that the task goes on after
    // it.
    void inputWithoutDatasetIsReportedAndFails()
    {
        const QString loaded = writeFile(QStringLiteral("loaded.csv"), 2);
        const QString other = writeFile(QStringLiteral("other.csv"), 2);
        load({loaded});
        const QString out = m_dir.filePath(QStringLiteral("loaded-out.csv"));
        ConsoleExportTask task(m_arguments.get(), 2, m_system.get(), {other, loaded},
                               {m_dir.filePath(QStringLiteral("other-out.csv")), out});
        // The spy must be connected before run(), as the signal is expected by the time run()
        // returns.
        QSignalSpy exit(&task, &ConsoleExportTask::exitTaskRequested);
        task.run();
        QCOMPARE(exit.count(), 1);
        QCOMPARE(exit.at(0).at(0).toInt(), 1);
        QCOMPARE(m_capture.err(),
                 QStringLiteral("ERROR: No dataset to export for input file: '%1'.\n").arg(other));
        // The input that has a dataset is still written.
        QCOMPARE(m_capture.out(), QStringLiteral("Exporting file: %1... Done.\n").arg(out));
        QVERIFY(QFileInfo::exists(out));
    }

    // Ctrl-C arrives on the signal thread, here before the run has begun.
    void ctrlCBeforeTheRunStopsIt()
    {
        const QString input = writeFile(QStringLiteral("early.csv"), 3);
        load({input});
        const QString out = m_dir.filePath(QStringLiteral("early-out.csv"));
        ConsoleExportTask task(m_arguments.get(), 2, m_system.get(), {input}, {out});
        QSignalSpy exit(&task, &ConsoleExportTask::exitTaskRequested);
        // join() makes sure that the request is complete before run() starts. The task has to
        // remember it: if run() cleared the request at its start, the export would end with
        // "Done".
        std::thread([&task] { task.requestAbort(); }).join();
        task.run();
        QCOMPARE(exit.count(), 1);
        QCOMPARE(exit.at(0).at(0).toInt(), 1);
        QCOMPARE(m_capture.out(), QStringLiteral("Exporting file: %1... Aborted.\n").arg(out));
    }

    // An export file without an input file leaves nothing to write. The task must say so and ask
    // for exit code 1 instead of ending as if it had succeeded.
    void noInputFilesIsAnError()
    {
        ConsoleExportTask task(m_arguments.get(), 2, m_system.get(), {},
                               {QStringLiteral("out.csv")});
        QSignalSpy exit(&task, &ConsoleExportTask::exitTaskRequested);
        task.run();
        QCOMPARE(exit.count(), 1);
        QCOMPARE(exit.at(0).at(0).toInt(), 1);
        QCOMPARE(m_capture.err(), QStringLiteral("No input files to export.\n"));
    }

    void commandResultWords_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("word");
        QTest::newRow("0") << 0 << "Done";
        QTest::newRow("1") << 1 << "Failed";
        QTest::newRow("2") << 2 << "Aborted";
        QTest::newRow("3") << 3 << "IOError";
        // 9 stands for a result without a word of its own, which must fall back to "Error".
        QTest::newRow("other") << 9 << "Error";
    }
    // Calls the two handlers in the order of a real export, without running one. The first prints
    // "Exporting file: x.csv... " and the second ends that line, so result 0 gives "Exporting
    // file: x.csv... Done.".
    void commandResultWords()
    {
        QFETCH(int, result);
        QFETCH(QString, word);
        ConsoleExportTask task(m_arguments.get(), 2, m_system.get(), {}, {});
        ExportCommand command;
        command.outputFile = QStringLiteral("x.csv");
        task.onExportCommandStarted(command);
        task.onExportCommandFinished(command, ExportResult(result));
        QCOMPARE(m_capture.out(), QStringLiteral("Exporting file: x.csv... %1.\n").arg(word));
    }

    // Only result 0 may give exit code 0. An abort has a text of its own but the same code as a
    // failure, and an I/O error shares the text of a failure.
    void finishReportsTextAndCode_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::newRow("no errors") << 0 << "No Errors" << 0;
        QTest::newRow("failed") << 1 << "One or more errors" << 1;
        QTest::newRow("aborted") << 2 << "Aborted" << 1;
        QTest::newRow("io error") << 3 << "One or more errors" << 1;
    }
    void finishReportsTextAndCode()
    {
        QFETCH(int, result);
        QFETCH(QString, text);
        QFETCH(int, code);
        ConsoleExportTask task(m_arguments.get(), 3, m_system.get(), {}, {});
        QSignalSpy exit(&task, &ConsoleExportTask::exitTaskRequested);
        task.onExportFinished(ExportStatus(), ExportResult(result));
        QCOMPARE(m_capture.out(), QStringLiteral("Exporting files finished. (%1)\n").arg(text));
        QCOMPARE(exit.at(0).at(0).toInt(), code);
    }

    void progressFiguresShowCurrentAndAll_data()
    {
        QTest::addColumn<int>("currentValue");
        QTest::addColumn<int>("currentMax");
        QTest::addColumn<int>("totalValue");
        QTest::addColumn<int>("totalMax");
        QTest::addColumn<QString>("figures");
        QTest::newRow("one file") << 1 << 4 << 1 << 4 << "(25.00%)";
        // The current file stands at 1 / 4 = 25.00% and all files together at 3 / 8 = 37.50%. In
        // the row above both pairs are equal, and a single figure is expected.
        QTest::newRow("several files") << 1 << 4 << 3 << 8 << "(Cur:25.00%, All:37.50%)";
        // A maximum of 0 must give 0.00% and not a division by zero.
        QTest::newRow("nothing to do") << 0 << 0 << 0 << 0 << "(0.00%)";
    }
    void progressFiguresShowCurrentAndAll()
    {
        QFETCH(int, currentValue);
        QFETCH(int, currentMax);
        QFETCH(int, totalValue);
        QFETCH(int, totalMax);
        QFETCH(QString, figures);
        // The arguments made in init() lack -p, so this test builds its own. They are declared
        // before the task that holds their address and so outlive it.
        ConsoleTest::Arguments arguments(
                {QStringLiteral("CurvaloCmd"), QStringLiteral("-c"), QStringLiteral("-p")});
        ConsoleExportTask task(&arguments, 2, m_system.get(), {}, {});
        ExportCommand command;
        command.outputFile = QStringLiteral("x.csv");
        task.onExportCommandStarted(command);
        // Drops the line printed at the start, so that only the redrawn line is compared.
        m_capture.clear();
        ExportStatus status;
        status.current.progressValue = currentValue;
        status.current.progressMax = currentMax;
        status.total.progressValue = totalValue;
        status.total.progressMax = totalMax;
        task.onExportStatusChanged(status);
        const QString head = QStringLiteral("Exporting file: x.csv... ");
        // The line is redrawn in place: back to its start, blanks over the old text, back again,
        // then the new text. The head has 25 characters, so 26 blanks are expected.
        QCOMPARE(m_capture.out(),
                 QStringLiteral("\r") + QString(head.size() + 1, QLatin1Char(' '))
                         + QStringLiteral("\r") + head + figures);
    }

private:
    // Writes rows one second apart; row 2 is "2024-05-06 08:00:02.000,2.5,2". The seconds are a
    // fixed 0 followed by the row number, so rows must not exceed 10. The folder is shared by all
    // tests, so a name used twice replaces the earlier file.
    QString writeFile(const QString &name, int rows)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write("$DateTime_YMD,A Alpha,B Beta\n");
        for (int i = 0; i < rows; ++i)
            file.write(QStringLiteral("2024-05-06 08:00:0%1.000,%1.5,%1\n").arg(i).toUtf8());
        return path;
    }

    // Queues the files in the given order and waits until the system has finished with them. Tests
    // that compare dataset indexes rely on that order.
    void load(const QStringList &files)
    {
        // Connected before the first file is queued, so that no change of the busy state is
        // missed.
        QSignalSpy busy(m_system.get(), &System::isBusyProcessingChanged);
        for (const QString &file : files)
            QVERIFY(m_system->queueFile(file));
        // Processing may not have begun yet, so at least one signal is needed before the last one
        // can mean that the work is over. The macro keeps handling events while it waits, for 10
        // seconds at most.
        QTRY_VERIFY_WITH_TIMEOUT(!busy.isEmpty() && !busy.last().at(0).toBool(), 10000);
    }

    QTemporaryDir m_dir;
    ConsoleTest::OutputCapture m_capture;
    std::unique_ptr<System> m_system;
    std::unique_ptr<ConsoleTest::Arguments> m_arguments;
};

// Creates a QCoreApplication, which the event handling in load() needs, but no GUI. The test is
// registered under this file's name, so renaming the file changes the name it is started by.
QTEST_GUILESS_MAIN(TestConsoleExportTask)
#include "tst_consoleexporttask.moc"
