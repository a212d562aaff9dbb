/*
 * Fills the progress dialog's title from its parent and moves its bar as steps finish.
 */
#include "plot/report/reportprogressdialog.h"

#include <QProgressBar>

#include <algorithm>

namespace Zv::Plot {

ReportProgressDialog::ReportProgressDialog(int steps, QWidget *parent)
    : AbortableProgressDialog(tr("Generating Document. Please wait..."), steps, parent)
{
    if (parent)
        setWindowTitle(parent->windowTitle());
    show();
}

ReportProgressDialog::~ReportProgressDialog() = default;

void ReportProgressDialog::setStepsDone(int steps)
{
    // Clamped because QProgressBar ignores values outside its range: 12 of 10 steps shows a full
    // bar.
    if (QProgressBar *bar = progressBar())
        bar->setValue(std::clamp(steps, 0, bar->maximum()));
}

} // namespace Zv::Plot

#include "moc_reportprogressdialog.cpp"
