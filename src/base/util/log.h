#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

#include <memory>

class QDateTime;
class QFile;

namespace Zv::Base::Util {

// The application log: one file per run, written from any thread. Lines
// logged while no file is open are kept in memory (up to maxPendingLines)
// and written first once the file opens.
class Log
{
public:
    static constexpr int maxPendingLines = 10000;

    Log();
    ~Log();
    Log(const Log &) = delete;
    Log &operator=(const Log &) = delete;

    // Opens a new file "log_<yyyy_MM_dd_hh_mm_ss_zzz>.log" in logDirectory
    // (created when missing). An existing file is never truncated: a taken
    // name gets "_2", "_3", ... before ".log". The name uses openingTime
    // when it is valid, else the current time. Returns isEnabled().
    bool openLogFile(const QString &logDirectory, const QDateTime &openingTime);
    bool openLogFile(const QString &logDirectory);
    void closeLogFile();

    void writeLogLine(const QString &text);

    bool isEnabled() const;
    QString directory() const;
    QString filePath() const;

    // Lines held in memory while no file is open (oldest first).
    QList<QByteArray> pendingLines() const;
    // Lines that did not fit into the pending list and were dropped.
    int droppedLineCount() const;

    // One log line without its line end: ISO date and time with
    // milliseconds, " : [", thread id, "] : ", text (UTF-8).
    static QByteArray formatLine(const QDateTime &time, qint64 threadId, const QString &text);
    // The kernel id of the calling thread.
    static qint64 currentThreadId();

private:
    void writeToFile(const QByteArray &line);

    mutable QMutex m_mutex;
    bool m_enabled = false;
    QString m_directory;
    QString m_filePath;
    std::unique_ptr<QFile> m_file;
    QList<QByteArray> m_pendingLines;
    int m_droppedLines = 0;
};

// The process-wide log, created on first use.
Log &appLog();

} // namespace Zv::Base::Util
