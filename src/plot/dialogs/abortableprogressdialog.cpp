/*
 * Gathers Abort, Escape and the window's close into the one signal canceled(), whose handler does
 * nothing but set a flag that stays set. The base class's own reaction to that signal is
 * disconnected first, as it would reset and hide the dialog.
 */
#include "plot/dialogs/abortableprogressdialog.h"

#include <QCloseEvent>
#include <QProgressBar>

#include <algorithm>

namespace Zv::Plot {

AbortableProgressDialog::AbortableProgressDialog(const QString &label, int steps, QWidget *parent)
    : QProgressDialog(label, tr("Abort"), 0, std::max(0, steps), parent)
{
    m_bar = findChild<QProgressBar *>();
    // QProgressDialog connects its own cancel by name; only a disconnect by name undoes it.
    disconnect(this, SIGNAL(canceled()), this, SLOT(cancel()));
    connect(this, &QProgressDialog::canceled, this, &AbortableProgressDialog::onCanceled);
    setAutoReset(false);
    setAutoClose(false);
    setMinimumDuration(0);
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
                   & ~(Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint));
    setWindowModality(Qt::WindowModal);
    // findChild gives null if the base dialog has no bar child, so progressBar() can be null too.
    if (m_bar)
        m_bar->setValue(0);
}

AbortableProgressDialog::~AbortableProgressDialog() = default;

void AbortableProgressDialog::onCanceled()
{
    m_abortRequested = true;
}

void AbortableProgressDialog::reject()
{
    emit canceled();
}

void AbortableProgressDialog::closeEvent(QCloseEvent *event)
{
    emit canceled();
    // Without ignore() the accepted close would hide the window while the work goes on.
    event->ignore();
}

} // namespace Zv::Plot

#include "moc_abortableprogressdialog.cpp"
