#pragma once

#include "console/consoletask.h"
#include "plot/data/exportcommand.h"
#include "plot/data/exportstatus.h"

#include <QList>
#include <QStringList>

#include <atomic>

namespace Zv::Plot {

struct CSVExportSettings;

// Exports the dataset of input file i to export file i (the i-th value of
// "export") with fixed settings, reporting each file as it is written; a
// warning names the export options given, which it does not apply.
// Reports 0 when every file was written without error, else 1.
class ConsoleExportTask : public ConsoleChildTask
{
    Q_OBJECT

public:
    ConsoleExportTask(Base::App::CommandLineArguments *arguments, int verbosity, System *system,
                      const QStringList &inputFiles, const QStringList &exportFiles);
    ~ConsoleExportTask() override;

    // The settings of every console export.
    static CSVExportSettings exportSettings();

    // Ctrl-C: sets the exporter's abort flag.
    void requestAbort() override;
    void terminate() override;

    // The export options that were given (on the command line or in an options file), each
    // once, in the order of the settings: the console exports with exportSettings() and applies
    // none of them.
    QStringList ignoredExportOptions() const;

    // The export commands for the input and export files: export file i
    // takes the dataset whose source is input file i. Inputs without a
    // dataset are listed in missingInputs.
    QList<ExportCommand> buildCommands(QStringList &missingInputs) const;

public slots:
    void run() override;
    void onExportStarted(int maxSteps);
    void onExportFinished(const Zv::Plot::ExportStatus &status, Zv::Plot::ExportResult result);
    void onExportStatusChanged(const Zv::Plot::ExportStatus &status);
    void onExportCommandStarted(const Zv::Plot::ExportCommand &command);
    void onExportCommandFinished(const Zv::Plot::ExportCommand &command,
                                 Zv::Plot::ExportResult result);

private:
    void printHead();
    void printFigures();
    void showAborting();

    QString m_currentExportFile;
    ExportStatus m_exportStatus;
    QStringList m_inputFiles;
    QStringList m_exportFiles;
    std::atomic<bool> m_abortRequested{false};
    bool m_abortShown = false;
    // Between a file's start and its end: statuses outside it (the run's first, before any file
    // is named, and the last after a file's word) draw no line.
    bool m_fileRunning = false;
    bool m_missingInput = false;
};

} // namespace Zv::Plot
