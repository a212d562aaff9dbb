/*
 * Checks the log from the format of one line up to several threads writing at once. Lines written
 * while no file is open are kept in memory up to a limit; opening a file writes them out first,
 * and later lines then go straight to disk. The tests follow lines along that path by comparing
 * pendingLines() with the file read back from disk. Each test uses its own Log and temporary
 * folder, so they do not affect each other.
 */
#include "base/util/log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <vector>

using Zv::Base::Util::Log;

namespace {

// Reads the file as separate lines. The line break at the end makes split() return an empty last
// piece, which is removed: "a\nb\n" gives two lines, not three. A file that cannot be opened gives
// an empty list, just like an empty one.
QList<QByteArray> fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The captures are 1 the time, 2 the thread id and 3 the text; the tests below rely on these
// numbers.
const QRegularExpression linePattern(QStringLiteral(
        "^(\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}\\.\\d{3}) : \\[(\\d+)\\] : (.*)$"));

} // namespace

class LogTest : public QObject
{
    Q_OBJECT

private slots:
    void formatsLineWithIsoTimeThreadIdAndText();
    void writesPendingLinesFirstThenNewLines();
    void nameTakenGetsNumberedSuffixAndOldFileIsKept();
    void unopenableFolderKeepsLinesInMemoryAndCapsThem();
    void linesFromSeveralThreadsStayWhole();
};

// The time is local, so no zone follows the milliseconds. The expected degree sign is split off
// into its own literal because the C after \xb0 is a hex digit and would be read as part of the
// escape.
void LogTest::formatsLineWithIsoTimeThreadIdAndText()
{
    const QDateTime time(QDate(2024, 5, 6), QTime(14, 3, 7, 123), Qt::LocalTime);
    QCOMPARE(Log::formatLine(time, 4711, QStringLiteral("Initializing System...")),
             QByteArray("2024-05-06T14:03:07.123 : [4711] : Initializing System..."));
    // Text is written as UTF-8; embedded line breaks are kept.
    QCOMPARE(Log::formatLine(time, 1, QStringLiteral("Grad \u00b0C\nnext")),
             QByteArray("2024-05-06T14:03:07.123 : [1] : Grad \xc2\xb0"
                        "C\nnext"));
}

void LogTest::writesPendingLinesFirstThenNewLines()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Log log;
    log.writeLogLine(QStringLiteral("first"));
    log.writeLogLine(QStringLiteral("second"));
    QCOMPARE(log.pendingLines().size(), 2);

    // Neither folder exists yet; openLogFile() has to create both levels.
    const QString logDir = dir.filePath(QStringLiteral("sub/logs"));
    QVERIFY(log.openLogFile(logDir));
    QVERIFY(log.isEnabled());
    QCOMPARE(log.directory(), QDir(logDir).absolutePath());
    QVERIFY(QFileInfo(log.filePath())
                    .fileName()
                    .contains(QRegularExpression(QStringLiteral(
                            "^log_\\d{4}_\\d{2}_\\d{2}_\\d{2}_\\d{2}_\\d{2}_\\d{3}\\.log$"))));
    // The two early lines have moved to the file and must not be written a second time by a later
    // open.
    QVERIFY(log.pendingLines().isEmpty());

    log.writeLogLine(QStringLiteral("third"));
    // Every line is on disk when writeLogLine returns.
    const QList<QByteArray> lines = fileLines(log.filePath());
    QCOMPARE(lines.size(), 3);
    const QStringList expected
            = {QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")};
    for (int i = 0; i < 3; ++i) {
        const QRegularExpressionMatch match = linePattern.match(QString::fromUtf8(lines.at(i)));
        QVERIFY2(match.hasMatch(), lines.at(i).constData());
        // The id belongs to the thread that wrote the line, here the test's own.
        QCOMPARE(match.captured(2).toLongLong(), Log::currentThreadId());
        QCOMPARE(match.captured(3), expected.at(i));
    }

    // After closing, new lines go to memory again. filePath() still names the closed file, which
    // therefore keeps its three lines.
    log.closeLogFile();
    QVERIFY(!log.isEnabled());
    log.writeLogLine(QStringLiteral("after close"));
    QCOMPARE(fileLines(log.filePath()).size(), 3);
    QCOMPARE(log.pendingLines().size(), 1);
}

void LogTest::nameTakenGetsNumberedSuffixAndOldFileIsKept()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A fixed time, so that every open below wants the same file name.
    const QDateTime time(QDate(2025, 1, 2), QTime(3, 4, 5, 6));
    const QString taken = dir.filePath(QStringLiteral("log_2025_01_02_03_04_05_006.log"));
    {
        QFile file(taken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("earlier run\n");
    }

    Log second;
    QVERIFY(second.openLogFile(dir.path(), time));
    QCOMPARE(QFileInfo(second.filePath()).fileName(),
             QStringLiteral("log_2025_01_02_03_04_05_006_2.log"));
    // Opened while the second log still holds its file: with the plain name and _2 taken, the
    // number goes up to 3.
    Log third;
    QVERIFY(third.openLogFile(dir.path(), time));
    QCOMPARE(QFileInfo(third.filePath()).fileName(),
             QStringLiteral("log_2025_01_02_03_04_05_006_3.log"));

    // Written to the _2 file; the file of the earlier run must still hold its single line.
    second.writeLogLine(QStringLiteral("x"));
    QCOMPARE(fileLines(taken), QList<QByteArray>{"earlier run"});
}

void LogTest::unopenableFolderKeepsLinesInMemoryAndCapsThem()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A plain file where a folder is needed: nothing can be created below it, so the open fails
    // whatever the user's rights.
    const QString blocker = dir.filePath(QStringLiteral("plain-file"));
    {
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    Log log;
    QVERIFY(!log.openLogFile(blocker + QStringLiteral("/logs")));
    QVERIFY(!log.isEnabled());
    // The path that was tried stays readable after the failure.
    QVERIFY(log.filePath().startsWith(blocker + QStringLiteral("/logs/log_")));

    const int extra = 5;
    for (int i = 0; i < Log::maxPendingLines + extra; ++i)
        log.writeLogLine(QString::number(i));
    const QList<QByteArray> pending = log.pendingLines();
    QCOMPARE(pending.size(), Log::maxPendingLines);
    // When memory is full, the new lines are dropped and the oldest are kept, so number 0 is still
    // first. The "] : " in front keeps 10 or 20 from matching.
    QVERIFY(pending.first().endsWith("] : 0"));
    QCOMPARE(log.droppedLineCount(), extra);

    // Opened later, the kept lines come first and the loss is noted.
    QVERIFY(log.openLogFile(dir.filePath(QStringLiteral("logs"))));
    const QList<QByteArray> lines = fileLines(log.filePath());
    // The extra line is the note about the five dropped ones.
    QCOMPARE(lines.size(), Log::maxPendingLines + 1);
    QVERIFY(lines.last().contains("5 earlier log lines were dropped"));
    QVERIFY(log.pendingLines().isEmpty());
    // Reset once noted, so that the same loss is not reported twice.
    QCOMPARE(log.droppedLineCount(), 0);
}

void LogTest::linesFromSeveralThreadsStayWhole()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Log log;
    QVERIFY(log.openLogFile(dir.path()));

    constexpr int threadCount = 4;
    constexpr int linesPerThread = 200;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < threadCount; ++t) {
        // t is copied because the loop changes it while the threads run. The log is shared by
        // reference, which is the point of the test.
        threads.emplace_back(QThread::create([&log, t] {
            for (int i = 0; i < linesPerThread; ++i)
                log.writeLogLine(QStringLiteral("thread %1 line %2 ").arg(t).arg(i)
                                 + QString(50, QLatin1Char('x')));
        }));
        threads.back()->start();
    }
    // The file is read only after all writers have ended; otherwise lines could still be missing.
    for (auto &thread : threads)
        QVERIFY(thread->wait(30000));

    const QList<QByteArray> lines = fileLines(log.filePath());
    QCOMPARE(lines.size(), threadCount * linesPerThread);
    QSet<QString> threadIds;
    for (const QByteArray &line : lines) {
        const QRegularExpressionMatch match = linePattern.match(QString::fromUtf8(line));
        QVERIFY2(match.hasMatch(), line.constData());
        // A line cut short or mixed with another would lose this tail or fail the pattern above.
        QVERIFY(match.captured(3).endsWith(QString(50, QLatin1Char('x'))));
        threadIds.insert(match.captured(2));
    }
    // One id per writer, and the next check makes sure that none is the thread that reads the
    // file.
    QCOMPARE(threadIds.size(), threadCount);
    QVERIFY(!threadIds.contains(QString::number(Log::currentThreadId())));
}

QTEST_GUILESS_MAIN(LogTest)
#include "tst_log.moc"
