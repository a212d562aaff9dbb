#pragma once

#include "plot/data/csvexportsettings.h"
#include "plot/data/exportcommand.h"

#include <QList>
#include <QObject>

class QThread;

namespace Zv::Plot {

class System;

// Runs one export of the GUI at a time on a thread of its own, so that the event loop goes on
// while the files are written and the progress dialog's Abort acts at once. The exporter's
// signals reach the GUI thread through the System (queued); while a run is in progress the
// System reports busy, which keeps loads, project operations and other exports away from the
// datasets the run reads.
//
// Threading: GUI thread only; the run itself is on the runner's thread.
class ExportRunner : public QObject
{
    Q_OBJECT

public:
    explicit ExportRunner(System *system, QObject *parent = nullptr);
    // Asks a run still in progress to stop and waits for its thread.
    ~ExportRunner() override;

    // Starts the run; false without an exporter, while a run is in progress or while the System
    // is busy (the reason is logged).
    bool start(const QList<ExportCommand> &commands, const CSVExportSettings &settings);
    bool isRunning() const { return m_thread != nullptr; }
    // Sets the exporter's abort flag; the run ends at its next row.
    void abort();

signals:
    // After the run's thread has ended and the System is no longer busy because of it.
    void runEnded();

private:
    void onRunThreadFinished();

    System *m_system;
    QThread *m_thread = nullptr;
};

} // namespace Zv::Plot
