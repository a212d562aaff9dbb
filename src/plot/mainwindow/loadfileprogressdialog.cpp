#include "plot/mainwindow/loadfileprogressdialog.h"

#include "plot/data/system.h"

#include <QCloseEvent>
#include <QProgressBar>

namespace Zv::Plot {

LoadFileProgressDialog::LoadFileProgressDialog(System &system, const QStringList &files,
                                               QWidget *parent)
    : QProgressDialog(tr("Loading files..."), tr("Abort"), 0, int(files.size()), parent)
    , m_labelTemplate(files.size() == 1 ? tr("Loading file...") : tr("Loading files... [%1/%2]"))
{
    m_bar = findChild<QProgressBar *>();
    // Abort asks the System and nothing else: the dialog neither resets nor hides itself (its
    // own cancel would), and a bar at its maximum after one file of several does not close it.
    // QProgressDialog makes that connection by name, so only a disconnect by name undoes it.
    disconnect(this, SIGNAL(canceled()), this, SLOT(cancel()));
    setAutoReset(false);
    setAutoClose(false);
    setMinimumDuration(0);
    setWindowModality(Qt::ApplicationModal);
    if (m_bar)
        m_bar->setRange(0, 0);

    connect(this, &QProgressDialog::canceled, &system, &System::abortDatasetLoad);
    connect(&system, &System::queueProgress, this, &LoadFileProgressDialog::onQueueProgress);
    connect(&system, &System::queuedProducerProgress, this,
            &LoadFileProgressDialog::onQueuedProducerProgress);
    connect(&system, &System::processingFinished, this,
            &LoadFileProgressDialog::onProcessingFinished);
    onQueueProgress(0, int(files.size()));
    show();
}

LoadFileProgressDialog::~LoadFileProgressDialog() = default;

void LoadFileProgressDialog::onQueueProgress(int current, int total)
{
    if (total == 1)
        setLabelText(m_labelTemplate);
    else if (total > 1)
        setLabelText(m_labelTemplate.arg(qMin(qint64(current) + 1, qint64(total))).arg(total));
}

void LoadFileProgressDialog::onQueuedProducerProgress(ProgressType done, ProgressType total)
{
    if (!m_bar)
        return;
    // A total of 0 has no percentage: the busy indicator, as for an unknown total.
    if (done.valid && total.valid && total.count > 0) {
        const double percent = double(done.count) / double(total.count) * 100.0;
        m_bar->setRange(0, 100);
        m_bar->setValue(int(qBound(0.0, percent, 100.0)));
    } else {
        m_bar->setRange(0, 0);
        m_bar->setValue(0);
    }
}

void LoadFileProgressDialog::onAbortCompleted(int result)
{
    // A successful abort ends in processingFinished like any other end of the load.
    if (result == 0)
        setLabelText(tr("Failed to abort dataset loading."));
}

void LoadFileProgressDialog::reject()
{
    emit canceled();
}

void LoadFileProgressDialog::closeEvent(QCloseEvent *event)
{
    emit canceled();
    event->ignore();
}

void LoadFileProgressDialog::onProcessingFinished()
{
    // Gone from the screen at once; deleted once this emission is over.
    hide();
    deleteLater();
}

} // namespace Zv::Plot

#include "moc_loadfileprogressdialog.cpp"
