/*
 * Shows an export's status as label and bar, with the label's wording left to ExportReport.
 */
#include "plot/mainwindow/exportprogressdialog.h"

#include "plot/mainwindow/exportreport.h"

#include <QProgressBar>

#include <algorithm>

namespace Zv::Plot {

ExportProgressDialog::ExportProgressDialog(int steps, QWidget *parent)
    : AbortableProgressDialog(tr("Initializing Export..."), steps, parent)
{
    setWindowTitle(tr("Exporting and Normalizing"));
    show();
}

ExportProgressDialog::~ExportProgressDialog() = default;

void ExportProgressDialog::showStatus(const ExportStatus &status)
{
    setLabelText(ExportReport::progressLabel(status));
    // QProgressBar ignores a value beyond its maximum, so it is cut to fit: 12 of 10 steps shows a
    // full bar.
    if (QProgressBar *bar = progressBar())
        bar->setValue(std::min(status.total.progressValue, bar->maximum()));
}

} // namespace Zv::Plot

#include "moc_exportprogressdialog.cpp"
