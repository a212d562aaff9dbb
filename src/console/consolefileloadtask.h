#pragma once

#include "console/consoletask.h"
#include "plot/data/tagstoragestatistics.h"
#include "plot/reader/progresstype.h"
#include "plot/reader/tagerror.h"
#include "plot/reader/tagproduceinfo.h"

#include <QStringList>

#include <atomic>
#include <cstdint>
#include <memory>

namespace Zv::Plot {

class ConsoleTagErrorHandler;

// Loads the files named on the command line: a head line per file, an
// optional progress line redrawn in place, every data-file error as it is
// collected, and a closing word with the time taken. Reports 0, or 1 when the
// load was aborted or a file could not be queued.
class ConsoleFileLoadTask : public ConsoleChildTask
{
    Q_OBJECT

public:
    enum class State : int32_t { Loading = 0, Idle = 1, Aborting = 2, Aborted = 3 };

    ConsoleFileLoadTask(Base::App::CommandLineArguments *arguments, int verbosity, System *system,
                        const QStringList &inputFiles);
    ~ConsoleFileLoadTask() override;

    State state() const { return m_state.load(); }

    // Ctrl-C: aborts the running load (posted to the main thread).
    void requestAbort() override;
    void terminate() override;

public slots:
    void run() override;
    void onFileOpenBusyChanged(bool busy);
    void onQueuedProducerStarted(const Zv::Plot::Types::TagProduceInfo &info);
    void onQueuedProducerFinished(const Zv::Plot::Types::TagProduceInfo &info);
    void onQueudProducerProgress(Zv::Plot::ProgressType done, Zv::Plot::ProgressType total);
    void onStatisticsChanged(const Zv::Plot::TagStorageStatistics &statistics);
    void onQueueProgress(int position, int count);
    void onAbortDatasetLoadStarted();
    void onAbortDatasetLoadCompleted(bool result);
    void onNewError(uint64_t errorsBefore, const Zv::Plot::TagError &error);
    void onSubConsumeStarted(const Zv::Plot::Types::TagProduceInfo &info);
    void onSubConsumeFinished();
    void onLoadRefused(const Zv::Plot::Types::TagProduceInfo &info, const QString &noDataReason);

private:
    void printHead();
    void printFigures();
    void redraw();
    void flushErrors();
    void report(int code);

    QStringList m_inputFiles;
    std::atomic<State> m_state{State::Idle};
    // A Ctrl-C came, also one before the first file started.
    std::atomic<bool> m_abortRequested{false};
    double m_percentage = 0.0;
    int32_t m_operationTime = 0;
    int32_t m_queuePosition = 0;
    int32_t m_queueCount = 0;
    int32_t m_startedNumber = 0;
    QString m_currentFileName;
    std::unique_ptr<ConsoleTagErrorHandler> m_errorHandler;
    bool m_refusedFile = false;
    // A file that could not be read at all: no export, exit code 1.
    bool m_unreadableFile = false;
    // A file that held no data: no export, exit code 1; what to say about it.
    bool m_noDataFile = false;
    QString m_noDataText;
    // What the current file's open or read error said.
    QString m_fatalMessage;
    bool m_reported = false;
};

} // namespace Zv::Plot
