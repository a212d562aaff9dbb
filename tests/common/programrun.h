#pragma once

#include <QByteArray>
#include <QString>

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

} // namespace TestCommon
