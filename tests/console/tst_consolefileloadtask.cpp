/*
 * Checks what a console file load prints and when it aborts, by comparing captured standard output
 * and standard error with exact texts. Most cases feed a ConsoleFileLoadTask by hand, calling its
 * on... methods in the order a load would: onQueueProgress sets the file's number,
 * onQueuedProducerStarted prints the head, and onSubConsumeFinished prints the closing word. The
 * later cases write small CSV files, call run() and wait for exitTaskRequested. The tasks work on
 * the System and the Arguments that init() makes anew, while the output capture and the temporary
 * directory are shared by the whole class.
 */
#include "consoletesthelpers.h"

#include "console/consolefileloadtask.h"
#include "plot/data/system.h"
#include "plot/data/tagerrormodel.h"
#include "plot/types/tagerrorcode.h"

#include <QTemporaryDir>
#include <QtTest>

#include <ctime>
#include <thread>

using namespace Zv::Plot;

namespace {

// Sets the code and empties the source, leaving the other fields at their defaults, so that a test
// shows just the parts it fills in itself.
TagError makeError(TagErrorCode code)
{
    TagError error;
    error.code = code;
    error.source.clear();
    return error;
}

} // namespace

// Qt Test runs initTestCase() once, and init() and cleanup() around each test function and each of
// its data rows.
class TestConsoleFileLoadTask : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Times are printed as local time, so the zone must be fixed or the expected texts would
        // depend on the machine. In May Berlin is two hours ahead of UTC: 08:00:01 UTC is printed
        // as 10:00:01. tzset() makes the C library read the changed variable.
        qputenv("TZ", "Europe/Berlin");
        tzset();
        QVERIFY(m_dir.isValid());
    }

    void init()
    {
        // The capture outlives a single test function, so text left by the one before has to go
        // first.
        m_capture.clear();
        m_system = std::make_unique<System>(nullptr, nullptr, nullptr, false);
        m_arguments = std::make_unique<ConsoleTest::Arguments>(
                QStringList{QStringLiteral("CurvaloCmd"), QStringLiteral("-c")});
    }
    void cleanup()
    {
        // The tasks are locals of the test functions and are gone by now, so none is left with a
        // pointer to the System or the Arguments.
        m_system.reset();
        m_arguments.reset();
    }

    // The pieces of an error line go to standard output, its line end to
    // standard error; the indented lines follow on standard output.
    void errorLinesSplitBetweenStreams_data()
    {
        QTest::addColumn<TagError>("error");
        // Counts the errors reported before this one; the printed number is one higher, so 11
        // gives "ERROR 12".
        QTest::addColumn<quint64>("errorsBefore");
        QTest::addColumn<QString>("out");

        const QString invalidData = Types::tagErrorCodeName(TagErrorCode::InvalidData);
        TagError full = makeError(TagErrorCode::InvalidData);
        full.source = QStringLiteral("a.csv");
        // Separator and decimal point are shown together in brackets behind the file name, here as
        // "(;,)".
        full.columnSeparator = ';';
        full.decimalPoint = ',';
        full.line = 3;
        full.timestamp = 1714982401000; // 2024-05-06 08:00:01 UTC
        full.column = 2;
        full.name = QStringLiteral("B");
        full.message = QStringLiteral("not a number");
        full.skippedData = QByteArray("x1");
        // No line break stands between "(B)" and the indentation of the next line, because that
        // break is written to standard error.
        QTest::newRow("every part") << full << quint64(0)
                                    << QStringLiteral("ERROR 1: %1, File: a.csv(;,), Line: 3, "
                                                      "Time: 2024-05-06T10:00:01.000, Tag: 2 (B)"
                                                      "         Additional Info: not a number\n"
                                                      "         Skipped Data: 'x1'\n")
                                               .arg(invalidData);

        QTest::newRow("bare: prefix and name only")
                << makeError(TagErrorCode::InvalidData) << quint64(11)
                << QStringLiteral("ERROR 12: %1").arg(invalidData);

        // Zero is a value like any other here: the bare row above prints no line number, so an
        // unset line must differ from 0.
        TagError lineZero = makeError(TagErrorCode::InvalidData);
        lineZero.line = 0;
        lineZero.column = 0;
        lineZero.name = QStringLiteral("T");
        QTest::newRow("line and column 0 are shown")
                << lineZero << quint64(1)
                << QStringLiteral("ERROR 2: %1, Line: 0, Tag: 0 (T)").arg(invalidData);
    }
    void errorLinesSplitBetweenStreams()
    {
        QFETCH(TagError, error);
        QFETCH(quint64, errorsBefore);
        QFETCH(QString, out);
        // The file list is empty and run() is not called, so nothing but the direct call below
        // produces output.
        ConsoleFileLoadTask task(m_arguments.get(), 2, m_system.get(), {});
        task.onNewError(errorsBefore, error);
        QCOMPARE(m_capture.out(), out);
        QCOMPARE(m_capture.err(), QStringLiteral("\n"));
    }

    void errorWhileHeadIsOpenEndsTheHeadFirst()
    {
        ConsoleFileLoadTask task(m_arguments.get(), 2, m_system.get(), {});
        // The first number counts finished files, and the head shows the one after it: 0 of 1
        // becomes "(1/1)".
        task.onQueueProgress(0, 1);
        task.onQueuedProducerStarted(Types::TagProduceInfo(QStringLiteral("/no/such/f.csv"), 1));
        // The head has no line end yet, so the task ends that line before it reports the error.
        // Both line ends go to standard error, which is why two are expected there and the error
        // text directly follows the head on standard output.
        task.onNewError(0, makeError(TagErrorCode::InvalidData));
        task.onSubConsumeFinished();
        QCOMPARE(m_capture.err(), QStringLiteral("\n\n"));
        // The closing word is a plain "Done." because onNewError() alone does not raise the number
        // of errors it reports.
        QCOMPARE(m_capture.out(),
                 QStringLiteral("Loading file (1/1): /no/such/f.csv... ERROR 1: %1"
                                "Done. (00s)\n")
                         .arg(Types::tagErrorCodeName(TagErrorCode::InvalidData)));
    }

    // At verbosity 1 the head, the error text and the closing word are all dropped, but the line
    // ends on standard error are not. The unseen head still counts as an open line, so there are
    // two of them.
    void atVerbosityOneOnlyEmptyErrorLinesRemain()
    {
        ConsoleFileLoadTask task(m_arguments.get(), 1, m_system.get(), {});
        task.onQueueProgress(0, 1);
        task.onQueuedProducerStarted(Types::TagProduceInfo(QStringLiteral("f.csv"), 1));
        TagError error = makeError(TagErrorCode::InvalidData);
        error.message = QStringLiteral("m");
        task.onNewError(0, error);
        task.onSubConsumeFinished();
        QVERIFY(m_capture.out().isEmpty());
        QCOMPARE(m_capture.err(), QStringLiteral("\n\n"));
    }

    void headAndClosingWordShowQueueNumberAndTime()
    {
        // The file has to exist, though it may be empty: the head shortens the path of an existing
        // file to its name, while the missing one tested above appears with its full path.
        const QString path = m_dir.filePath(QStringLiteral("present.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        ConsoleFileLoadTask task(m_arguments.get(), 2, m_system.get(), {});
        task.onQueueProgress(1, 3);
        task.onQueuedProducerStarted(Types::TagProduceInfo(path, 1));
        TagStorageStatistics statistics;
        // 3725 seconds are 3600 + 120 + 5, printed as 01h,02m,05s. The statistics must arrive
        // before onSubConsumeFinished(), which prints the time.
        statistics.operationTime.set(3725);
        task.onStatisticsChanged(statistics);
        task.onSubConsumeFinished();
        QCOMPARE(m_capture.out(),
                 QStringLiteral("Loading file (2/3): present.csv... Done. (01h,02m,05s)\n"));
        QCOMPARE(task.state(), ConsoleFileLoadTask::State::Idle);
    }

    void progressFlagRedrawsTheLine()
    {
        // The option -p switches the progress display on. These arguments are declared before the
        // task, so they outlive it.
        ConsoleTest::Arguments arguments(
                {QStringLiteral("CurvaloCmd"), QStringLiteral("-c"), QStringLiteral("-p")});
        ConsoleFileLoadTask task(&arguments, 2, m_system.get(), {});
        task.onQueueProgress(0, 1);
        task.onQueuedProducerStarted(Types::TagProduceInfo(QStringLiteral("f.csv"), 1));
        m_capture.clear();
        // The queue counts the file as finished once it is read; the redraw
        // keeps the number the file started with.
        task.onQueueProgress(1, 1);
        // 1 of 4 gives 25.00%. The head is 29 characters long, so the redraw writes 30 blanks
        // between two carriage returns and then the head again.
        task.onQueudProducerProgress(ProgressType::of(1), ProgressType::of(4));
        const QString head = QStringLiteral("Loading file (1/1): f.csv... ");
        QCOMPARE(m_capture.out(),
                 QStringLiteral("\r") + QString(head.size() + 1, QLatin1Char(' '))
                         + QStringLiteral("\r") + head + QStringLiteral("(25.00% - 00s)"));
    }

    void ctrlCAbortsOnlyWhileLoadingAndOnTheMainThread()
    {
        QSignalSpy started(m_system.get(), &System::abortDatasetLoadStarted);
        Qt::HANDLE abortThread = nullptr;
        // The connection ends with this function: the System emits the signal again when the
        // clean-up destroys it, and abortThread is gone by then.
        QObject scope;
        // A direct connection runs the lambda on the thread that emits the signal, so abortThread
        // tells where the abort really ran. A queued one would hide a call from the wrong thread.
        connect(
                m_system.get(), &System::abortDatasetLoadStarted, &scope,
                [&abortThread] { abortThread = QThread::currentThreadId(); }, Qt::DirectConnection);

        // Idle: nothing happens at once, but the Ctrl-C is kept for the file that starts next.
        {
            ConsoleFileLoadTask early(m_arguments.get(), 2, m_system.get(), {});
            // Stands in for the signal thread. join() makes sure the request has been made before
            // the events are processed.
            std::thread([&early] { early.requestAbort(); }).join();
            QCoreApplication::processEvents();
            QCOMPARE(started.count(), 0);
            early.onQueueProgress(0, 1);
            early.onQueuedProducerStarted(Types::TagProduceInfo(QStringLiteral("f.csv"), 1));
            // The kept request takes effect inside onQueuedProducerStarted(), without a turn of
            // the event loop.
            QCOMPARE(started.count(), 1);
            QCOMPARE(abortThread, QThread::currentThreadId());
            QCOMPARE(early.state(), ConsoleFileLoadTask::State::Aborted);
        }
        // The spy and the capture have seen the first task's abort, and the counts below start
        // from zero again.
        started.clear();
        m_capture.clear();

        ConsoleFileLoadTask task(m_arguments.get(), 2, m_system.get(), {});
        task.onQueueProgress(0, 1);
        task.onQueuedProducerStarted(Types::TagProduceInfo(QStringLiteral("f.csv"), 1));
        std::thread([&task] { task.requestAbort(); }).join();
        QCOMPARE(started.count(), 0); // posted, not run on the signal thread
        // Runs the event loop until the posted call has been delivered to the main thread.
        QTRY_COMPARE(started.count(), 1);
        QCOMPARE(abortThread, QThread::currentThreadId());
        QCOMPARE(task.state(), ConsoleFileLoadTask::State::Aborted);
        QVERIFY(m_capture.out().endsWith(QStringLiteral("Aborted.\n")));

        // A further Ctrl-C once aborting or aborted does nothing.
        task.requestAbort();
        // Gives a posted call the chance to run, so that an unchanged count means the request was
        // ignored and not just still waiting.
        QCoreApplication::processEvents();
        QCOMPARE(started.count(), 1);
    }

    void loadsFilesAndReportsAfterTheLastOne()
    {
        const QString bad = writeFile(QStringLiteral("bad.csv"),
                                      "$DateTime_YMD,A Alpha,B Beta\n"
                                      "2024-05-06 08:00:00.000,1.5,2\n"
                                      "2024-05-06 08:00:01.000,2.5,x\n");
        const QString good = writeFile(QStringLiteral("good.csv"),
                                       "$DateTime_YMD,A Alpha,B Beta\n"
                                       "2024-05-06 08:00:00.000,1.5,2\n");
        ConsoleFileLoadTask task(m_arguments.get(), 2, m_system.get(), {bad, good});
        QSignalSpy exit(&task, &ConsoleFileLoadTask::exitTaskRequested);
        task.run();
        // The load goes on after run() returns, so the exit request is awaited in the event loop,
        // for at most ten seconds.
        QTRY_COMPARE_WITH_TIMEOUT(exit.count(), 1, 10000);
        QCOMPARE(exit.at(0).at(0).toInt(), 0); // data errors never change the code
        const QStringList lines = m_capture.out().split(QLatin1Char('\n'));
        // The four pieces are the first head with its error, the first closing word, the whole
        // second file, and the empty rest behind the last line end.
        QVERIFY2(lines.size() == 4, qPrintable(m_capture.out()));
        // The error line's end went to standard error.
        QCOMPARE(lines.at(0),
                 QStringLiteral("Loading file (1/2): bad.csv... ERROR 1: %1, File: bad.csv(,.), "
                                "Line: 3, Time: 2024-05-06T08:00:01.000, Tag: 2 (B)"
                                "         Skipped Data: 'x'")
                         .arg(Types::tagErrorCodeName(TagErrorCode::InvalidData)));
        QCOMPARE(lines.at(1), QStringLiteral("Done with Errors (1). (00s)"));
        // The count covers the whole run, so the clean second file says so too.
        QCOMPARE(lines.at(2),
                 QStringLiteral("Loading file (2/2): good.csv... Done with Errors (1). (00s)"));
        // One line end closes the first head and one the error line; the second file adds none.
        QCOMPARE(m_capture.err(), QStringLiteral("\n\n"));
    }

    // Bytes of another text encoding in a header are read and shown as replacement characters:
    // the console says so as a warning, in the words of the window's error view, and the load
    // ends with warnings, not errors.
    void encodingOfAHeaderIsAWarning()
    {
        // The byte B0 is the degree sign in Latin-1 but no valid UTF-8 on its own. The literal is
        // split because C is a hex digit and would otherwise be read as part of the escape.
        const QString latin1 = writeFile(QStringLiteral("latin1.csv"),
                                         "time,Temp \xB0"
                                         "C\n2024-05-06 08:00:00,14\n");
        ConsoleFileLoadTask task(m_arguments.get(), 2, m_system.get(), {latin1});
        QSignalSpy exit(&task, &ConsoleFileLoadTask::exitTaskRequested);
        task.run();
        QTRY_COMPARE_WITH_TIMEOUT(exit.count(), 1, 10000);
        QCOMPARE(exit.at(0).at(0).toInt(), 0);
        const QStringList lines = m_capture.out().split(QLatin1Char('\n'));
        QVERIFY2(lines.size() == 3, qPrintable(m_capture.out()));
        QCOMPARE(lines.at(0),
                 QStringLiteral("Loading file (1/1): latin1.csv... WARNING 1: Invalid Data, File: "
                                "latin1.csv(,.), Line: 1           Additional Info: Line 1 holds "
                                "bytes that are not UTF8 text, shown as \"\uFFFD\" (choose the "
                                "file's text encoding with --load-text-enc or in \"Load Dataset "
                                "Custom...\")"));
        // Only the beginning is compared, which leaves the load time open.
        QVERIFY2(lines.at(1).startsWith(QStringLiteral("Done with Warnings (1). (")),
                 qPrintable(lines.at(1)));
    }

    void nothingToLoadReportsAtOnce()
    {
        ConsoleFileLoadTask task(m_arguments.get(), 2, m_system.get(), {});
        QSignalSpy exit(&task, &ConsoleFileLoadTask::exitTaskRequested);
        task.run();
        // With no files the exit request is emitted within run() itself, so there is nothing to
        // wait for.
        QCOMPARE(exit.count(), 1);
        QCOMPARE(exit.at(0).at(0).toInt(), 0);
    }

private:
    // Returns the full path, or an empty string if the file cannot be opened. The QFile closes on
    // return, so the content is on disk before a task reads it. An existing file of the same name
    // is overwritten.
    QString writeFile(const QString &name, const QByteArray &content)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(content);
        return path;
    }

    QTemporaryDir m_dir;
    ConsoleTest::OutputCapture m_capture;
    std::unique_ptr<System> m_system;
    std::unique_ptr<ConsoleTest::Arguments> m_arguments;
};

// Creates a QCoreApplication, whose event loop the posted aborts and the loads depend on.
QTEST_GUILESS_MAIN(TestConsoleFileLoadTask)
#include "tst_consolefileloadtask.moc"
