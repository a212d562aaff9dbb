#include "plot/report/reportprogressdialog.h"

#include <QCloseEvent>
#include <QProgressBar>

#include <algorithm>

namespace Zv::Plot {

ReportProgressDialog::ReportProgressDialog(int steps, QWidget *parent)
    : QProgressDialog(tr("Generating Document. Please wait..."), tr("Abort"), 0, std::max(0, steps),
                      parent)
{
    m_bar = findChild<QProgressBar *>();
    // QProgressDialog connects its own cancel by name; only a disconnect by name undoes it.
    disconnect(this, SIGNAL(canceled()), this, SLOT(cancel()));
    connect(this, &QProgressDialog::canceled, this, &ReportProgressDialog::onCanceled);
    setAutoReset(false);
    setAutoClose(false);
    setMinimumDuration(0);
    if (parent)
        setWindowTitle(parent->windowTitle());
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
                   & ~(Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint));
    setWindowModality(Qt::WindowModal);
    setStepsDone(0);
    show();
}

ReportProgressDialog::~ReportProgressDialog() = default;

void ReportProgressDialog::setStepsDone(int steps)
{
    if (m_bar)
        m_bar->setValue(std::clamp(steps, 0, m_bar->maximum()));
}

void ReportProgressDialog::onCanceled()
{
    m_abortRequested = true;
}

void ReportProgressDialog::reject()
{
    emit canceled();
}

void ReportProgressDialog::closeEvent(QCloseEvent *event)
{
    emit canceled();
    event->ignore();
}

} // namespace Zv::Plot

#include "moc_reportprogressdialog.cpp"
