/*
 * Checks the base class of the console tasks: which text is written at which verbosity, how the
 * length of the open line is tracked and erased, and how signal bits and exit codes are passed on.
 * A small subclass counts the abort and terminate calls, and two string streams stand in for
 * standard output and standard error. The streams are set through a static function and so hold
 * for all tasks, which is why they are set before each case and taken back after it.
 */
#include "base/platform/signallistener.h"
#include "console/appconsoletask.h"

#include <QtTest>

#include <sstream>

using AppConsoleTask = Zv::Base::App::ConsoleTask; // Zv::Plot has a ConsoleTask too
using Zv::Base::Util::SignalListener;

namespace {

class RecordingTask : public AppConsoleTask
{
public:
    explicit RecordingTask(int verbosity)
        : AppConsoleTask(nullptr, verbosity)
    { }
    // Unregisters while the object is still a RecordingTask. Once the base class destructor runs,
    // virtual calls no longer reach the overrides below.
    ~RecordingTask() override { unregisterFromSignalHandler(); }

    // Does nothing, since the cases call the functions under test directly.
    void run() override { }
    void requestAbort() override { ++aborts; }
    void terminate() override { ++terminations; }

    int aborts = 0;
    int terminations = 0;
};

} // namespace

class TestConsoleTaskOutput : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Empties the buffers, which are members and keep their text from one data row to the
        // next.
        m_out.str(std::string());
        m_err.str(std::string());
        AppConsoleTask::setOutputStreams(&m_out, &m_err);
    }
    // Takes the streams back, so that the static setting does not point to members of this object
    // after the tests.
    void cleanup() { AppConsoleTask::setOutputStreams(nullptr, nullptr); }

    void printsByVerbosityAndTracksLineLength_data()
    {
        QTest::addColumn<int>("verbosity");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("lineEnd");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("lineLength");

        // Seven letters, a blank and the two bytes of "ä" make the length 10.
        QTest::newRow("written, open line") << 2 << 2 << false << "Loading ä" << 10;
        QTest::newRow("written, line end") << 2 << 2 << true << "Loading ä\n" << 0;
        // Level 3 is above verbosity 2, so nothing is written, yet the length grows as if it had
        // been.
        QTest::newRow("too detailed, still counted") << 2 << 3 << false << "" << 10;
        QTest::newRow("verbosity above 3 acts as 3") << 7 << 3 << false << "Loading ä" << 10;
        // A line end sets the length to 0 even when the text itself is not shown.
        QTest::newRow("quiet") << 0 << 2 << true << "" << 0;
        QTest::newRow("negative silences level 0") << -1 << 0 << false << "" << 10;
    }
    void printsByVerbosityAndTracksLineLength()
    {
        QFETCH(int, verbosity);
        QFETCH(int, level);
        QFETCH(bool, lineEnd);
        QFETCH(QString, expected);
        QFETCH(int, lineLength);

        RecordingTask task(verbosity);
        task.print(level, QStringLiteral("Loading ä"), lineEnd);
        QCOMPARE(QString::fromStdString(m_out.str()), expected);
        QCOMPARE(task.lineLength(), lineLength); // UTF-8 bytes: "ä" counts 2
        QVERIFY(m_err.str().empty());
    }

    void clearProgressLineErasesOneMoreThanTheLine()
    {
        RecordingTask task(2);
        task.print(2, QStringLiteral("abc"), false);
        task.clearProgressLine();
        // Three characters are overwritten with four blanks, and the second carriage return puts
        // the cursor back at the start of the line.
        QCOMPARE(QString::fromStdString(m_out.str()), QStringLiteral("abc\r    \r"));
        QCOMPARE(task.lineLength(), 0);

        // An empty line still gets a carriage return, one blank and a carriage return.
        m_out.str(std::string());
        task.clearProgressLine();
        QCOMPARE(QString::fromStdString(m_out.str()), QStringLiteral("\r \r"));
    }

    void clearProgressLineAtVerbosityOneWritesNothingButResets()
    {
        RecordingTask task(1);
        // Leaves a length of 6 behind although nothing reaches the stream, so that the reset below
        // has something to clear.
        task.print(2, QStringLiteral("abcdef"), false);
        QCOMPARE(task.lineLength(), 6);
        task.clearProgressLine();
        QVERIFY(m_out.str().empty());
        QCOMPARE(task.lineLength(), 0);
    }

    void printErrorGoesToStandardErrorFromVerbosityOne_data()
    {
        QTest::addColumn<int>("verbosity");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0") << 0 << "";
        QTest::newRow("1") << 1 << "ERROR: x\n";
        QTest::newRow("3") << 3 << "ERROR: x\n";
    }
    void printErrorGoesToStandardErrorFromVerbosityOne()
    {
        QFETCH(int, verbosity);
        QFETCH(QString, expected);
        RecordingTask task(verbosity);
        // Leaves a line open; printError() must set its length to 0 even at verbosity 0, where it
        // writes nothing.
        task.print(2, QStringLiteral("open"), false);
        task.printError(QStringLiteral("ERROR: x"));
        QCOMPARE(QString::fromStdString(m_err.str()), expected);
        QCOMPARE(task.lineLength(), 0);
    }

    void signalBitsSelectAbortOrTerminate_data()
    {
        QTest::addColumn<int>("bit");
        QTest::addColumn<int>("aborts");
        QTest::addColumn<int>("terminations");
        QTest::newRow("Ctrl-C") << SignalListener::CtrlC << 1 << 0;
        QTest::newRow("Ctrl-Break") << SignalListener::CtrlBreak << 0 << 1;
        // The argument is a bit mask, so both signals can arrive in one call; then terminate() is
        // called and requestAbort() is not.
        QTest::newRow("both: Ctrl-Break wins")
                << (SignalListener::CtrlC | SignalListener::CtrlBreak) << 0 << 1;
        QTest::newRow("close is ignored") << SignalListener::Close << 0 << 0;
        QTest::newRow("unknown") << 0 << 0 << 0;
    }
    void signalBitsSelectAbortOrTerminate()
    {
        QFETCH(int, bit);
        QFETCH(int, aborts);
        QFETCH(int, terminations);
        RecordingTask task(2);
        task.onSignal(bit);
        QCOMPARE(task.aborts, aborts);
        QCOMPARE(task.terminations, terminations);
    }

    void exitTaskEmitsTheCode()
    {
        RecordingTask task(2);
        QSignalSpy spy(&task, &AppConsoleTask::exitTaskRequested);
        // The code travels as the argument of the signal, and the test program itself runs on.
        task.exitTask(7);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 7);
    }

private:
    std::ostringstream m_out;
    std::ostringstream m_err;
};

QTEST_GUILESS_MAIN(TestConsoleTaskOutput)
#include "tst_consoletaskoutput.moc"
