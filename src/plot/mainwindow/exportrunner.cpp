/*
 * Runs an export on a worker thread and tells the System when it begins and ends. A non-null
 * m_thread means a run is in progress; start sets it, and either onRunThreadFinished or the
 * destructor clears it together with the System's export flag.
 */
#include "plot/mainwindow/exportrunner.h"

#include "base/util/log.h"
#include "plot/data/exporter.h"
#include "plot/data/system.h"

#include <QThread>

#include <exception>

namespace Zv::Plot {

ExportRunner::ExportRunner(System *system, QObject *parent)
    : QObject(parent)
    , m_system(system)
{ }

ExportRunner::~ExportRunner()
{
    if (!m_thread)
        return;
    // abort() only asks; wait() blocks until the run has returned, as a running QThread must not
    // be deleted. runEnded is not emitted on this path.
    abort();
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    if (m_system)
        m_system->setExportRunning(false);
}

bool ExportRunner::start(const QList<ExportCommand> &commands, const CSVExportSettings &settings)
{
    Exporter *exporter = m_system ? m_system->exporter() : nullptr;
    if (!exporter || m_thread)
        return false;
    if (m_system->isBusyProcessing()) {
        Base::Util::appLog().writeLogLine(
                QStringLiteral("ERROR: Export not started: the data store is busy."));
        return false;
    }
    // Set after the busy check, which it would itself trip, and before the thread starts, so the
    // run never overlaps other work.
    m_system->setExportRunning(true);
    // The lambda copies commands and settings, so the caller's may go away during the run.
    m_thread = QThread::create([exporter, commands, settings] {
        try {
            exporter->runExport(commands, settings);
        } catch (const std::exception &e) {
            // The exporter reports its own failures; this is what it could not catch.
            Base::Util::appLog().writeLogLine(
                    QStringLiteral("ERROR: Export ended early: %1").arg(QString::fromLocal8Bit(e.what())));
        }
    });
    m_thread->setObjectName(QStringLiteral("Export"));
    connect(m_thread, &QThread::finished, this, &ExportRunner::onRunThreadFinished,
            Qt::QueuedConnection);
    m_thread->start();
    return true;
}

void ExportRunner::abort()
{
    if (!m_thread || !m_system || !m_system->exporter())
        return;
    m_system->exporter()->abort();
}

void ExportRunner::onRunThreadFinished()
{
    if (!m_thread)
        return;
    // finished is emitted just before the thread really ends, so it is joined before the delete.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    if (m_system)
        m_system->setExportRunning(false);
    // Comes last, so a slot can call start() again at once.
    emit runEnded();
}

} // namespace Zv::Plot

#include "moc_exportrunner.cpp"
