#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace TestCommon {

// What a run of one of the real programs left behind: exit code (-1 when it crashed or never
// started), its two output streams and the newest log file.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
    QString log;
};

// The whole content of a file; empty when the path is empty or the file cannot be read.
QByteArray readFile(const QString &path);

// The environment the tests run a program in: the system's, with TZ=Europe/Berlin and a UTF-8
// locale.
QProcessEnvironment programEnvironment();

// Runs a program in a folder with programEnvironment() and waits for it to end.
// When trigger is given, the signal is sent once that text has appeared on standard output, and
// only while the program still runs. Run::log is left empty.
Run runProgram(const QString &program, const QString &folder, const QStringList &arguments,
               int timeoutMs, const char *trigger = nullptr, int signal = 0);

// Writes a data file of rows lines: one "yyyy-MM-dd hh:mm:ss.zzz" column, a millisecond
// apart, and three tags. False when the file cannot be written.
bool writeDateTimeDataFile(const QString &path, int rows);

} // namespace TestCommon
