// The main window's part of an export: the run on the export runner's thread, the progress
// dialog that follows it and the box that sums it up.

#include "plot/mainwindow/mainwindow.h"

#include "base/util/log.h"
#include "plot/data/system.h"
#include "plot/data/tagstorage.h"
#include "plot/mainwindow/exportprogressdialog.h"
#include "plot/mainwindow/exportreport.h"
#include "plot/mainwindow/exportrunner.h"

namespace Zv::Plot {

void MainWindow::connectExportSignals()
{
    if (!m_system || m_exportRunner)
        return;
    m_exportRunner = new ExportRunner(m_system, this);
    connect(m_exportRunner, &ExportRunner::runEnded, this, &MainWindow::onExportRunEnded);
    connect(m_system, &System::exportStarted, this, &MainWindow::onExportStarted);
    connect(m_system, &System::exportStatusChanged, this, &MainWindow::onExportStatusChanged);
    connect(m_system, &System::exportFinished, this, &MainWindow::onExportFinished);
}

bool MainWindow::startExport(const QList<ExportCommand> &commands,
                             const CSVExportSettings &settings, ExportDone done)
{
    if (!m_exportRunner || m_exportRunner->isRunning())
        return false;
    if (!m_exportRunner->start(commands, settings))
        return false;
    m_exportDone = std::move(done);
    // Taken as the run starts: the datasets cannot change while it runs.
    const TagStorage *storage = m_system ? m_system->tagStorage() : nullptr;
    m_exportNotes = storage ? ExportReport::cutDatasetNotes(commands, storage->dataSets())
                            : QStringList();
    return true;
}

bool MainWindow::isExportRunning() const
{
    return m_exportRunner && m_exportRunner->isRunning();
}

ExportProgressDialog *MainWindow::exportProgressDialog() const
{
    return m_exportProgressDialog.data();
}

void MainWindow::onExportStarted(int steps)
{
    if (m_exportProgressDialog)
        return;
    m_exportProgressDialog = new ExportProgressDialog(steps, this);
    // Abort acts at once; the run ends with its result a moment later.
    connect(m_exportProgressDialog.data(), &QProgressDialog::canceled, this, [this] {
        if (m_exportRunner)
            m_exportRunner->abort();
    });
}

void MainWindow::onExportStatusChanged(const ExportStatus &status)
{
    ExportProgressDialog *dialog = m_exportProgressDialog.data();
    if (!dialog)
        return;
    if (dialog->isAbortRequested() && m_exportRunner)
        m_exportRunner->abort();
    dialog->showStatus(status);
}

void MainWindow::onExportFinished(const ExportStatus &status, ExportResult result)
{
    // Taken first: the box below runs while the runner reports the end of its thread.
    ExportDone done = std::move(m_exportDone);
    m_exportDone = nullptr;
    if (ExportProgressDialog *dialog = m_exportProgressDialog.data()) {
        m_exportProgressDialog.clear();
        // Gone from the screen at once; deleted once this emission is over.
        dialog->hide();
        dialog->deleteLater();
        MessagePrompt box = ExportReport::resultPrompt(status, result);
        ExportReport::addNotes(box, status, m_exportNotes);
        prompt(box);
    }
    m_exportNotes.clear();
    if (done)
        done(status, result);
}

void MainWindow::onExportRunEnded()
{
    // A run that ended without reporting its end (it could not finish): nothing follows it any
    // more, and its command learns that it failed.
    if (ExportProgressDialog *dialog = m_exportProgressDialog.data()) {
        m_exportProgressDialog.clear();
        dialog->hide();
        dialog->deleteLater();
    }
    if (ExportDone done = std::move(m_exportDone)) {
        m_exportDone = nullptr;
        ExportStatus status;
        status.failures.push_back({QString(), tr("the export ended without a result")});
        done(status, ExportResult::Failed);
    }
}

void MainWindow::stopExportAtClose()
{
    // The run stops at its next row and removes what it had not finished; nothing it still
    // reports reaches this window.
    m_exportDone = nullptr;
    delete m_exportRunner;
    m_exportRunner = nullptr;
    delete m_exportProgressDialog.data();
}

} // namespace Zv::Plot
