/*
 * Lets a test start a real program as a child process and look at what it printed and how it
 * ended. runProgram() starts it under programEnvironment(), gathers its output and can send it a
 * signal in the middle of its work. writeDateTimeDataFile() makes input of a chosen length, and
 * readFile() fetches a file's content.
 */
#include "common/programrun.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <cstdio>

namespace TestCommon {

QByteArray readFile(const QString &path)
{
    if (path.isEmpty())
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QProcessEnvironment programEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
    // LC_ALL outranks LANG and the single LC_ variables, so an inherited locale cannot show
    // through.
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return environment;
}

Run runProgram(const QString &program, const QString &folder, const QStringList &arguments,
               int timeoutMs, const char *trigger, int signal)
{
    QProcess process;
    process.setProcessEnvironment(programEnvironment());
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    Run run;
    if (!process.waitForStarted(timeoutMs))
        return run;
    QByteArray out;
    if (trigger) {
        QElapsedTimer timer;
        timer.start();
        // The output is gathered in out, so a trigger split over two reads is still found. Each
        // wait lasts at most 50 ms, after which the time limit and the process state are checked
        // again.
        while (!out.contains(trigger) && timer.elapsed() < timeoutMs
               && process.state() == QProcess::Running) {
            process.waitForReadyRead(50);
            out += process.readAllStandardOutput();
        }
        // A program that has ended has no process id: kill(0, …) would hit the whole group.
        const qint64 pid = process.processId();
        if (out.contains(trigger) && pid > 0)
            ::kill(pid_t(pid), signal);
    }
    process.waitForFinished(timeoutMs);
    out += process.readAllStandardOutput();
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Decoded only now, as a UTF-8 character cut between two reads would be damaged if each part
    // were decoded alone.
    run.out = QString::fromUtf8(out);
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

bool writeDateTimeDataFile(const QString &path, int rows)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block("$DateTime_YMD,A,B,C\n");
    char line[96];
    for (int i = 0; i < rows; ++i) {
        // One row is one millisecond: row 3661001 gives s = 3661 and so the time 01:01:01.001.
        const int s = i / 1000;
        const int length = std::snprintf(line, sizeof line,
                                         "2024-05-06 %02d:%02d:%02d.%03d,%d.5,%d,%d.25\n",
                                         (s / 3600) % 24, (s / 60) % 60, s % 60, i % 1000, i,
                                         i * 2, i);
        block.append(line, length);
        if (block.size() > (1 << 20)) {
            if (file.write(block) != block.size())
                return false;
            block.clear();
        }
    }
    // QFile buffers what it is given, so a full disk may show only at the flush.
    return file.write(block) == block.size() && file.flush();
}

} // namespace TestCommon
