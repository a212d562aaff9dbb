#include "plot/mainwindow/exportprogressdialog.h"

#include "plot/mainwindow/exportreport.h"

#include <QCloseEvent>
#include <QProgressBar>

namespace Zv::Plot {

ExportProgressDialog::ExportProgressDialog(int steps, QWidget *parent)
    : QProgressDialog(tr("Initializing Export..."), tr("Abort"), 0, std::max(0, steps), parent)
{
    m_bar = findChild<QProgressBar *>();
    // QProgressDialog connects its own cancel by name; only a disconnect by name undoes it.
    disconnect(this, SIGNAL(canceled()), this, SLOT(cancel()));
    connect(this, &QProgressDialog::canceled, this, &ExportProgressDialog::onCanceled);
    setAutoReset(false);
    setAutoClose(false);
    setMinimumDuration(0);
    setWindowTitle(tr("Exporting and Normalizing"));
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
                   & ~(Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint));
    setWindowModality(Qt::WindowModal);
    if (m_bar) {
        m_bar->setRange(0, std::max(0, steps));
        m_bar->setValue(0);
    }
    show();
}

ExportProgressDialog::~ExportProgressDialog() = default;

void ExportProgressDialog::showStatus(const ExportStatus &status)
{
    setLabelText(ExportReport::progressLabel(status));
    if (m_bar)
        m_bar->setValue(std::min(status.total.progressValue, m_bar->maximum()));
}

void ExportProgressDialog::onCanceled()
{
    m_abortRequested = true;
}

void ExportProgressDialog::reject()
{
    emit canceled();
}

void ExportProgressDialog::closeEvent(QCloseEvent *event)
{
    emit canceled();
    event->ignore();
}

} // namespace Zv::Plot

#include "moc_exportprogressdialog.cpp"
