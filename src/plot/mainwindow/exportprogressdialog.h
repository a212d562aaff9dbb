#pragma once

#include "base/util/instance.h"
#include "plot/data/exportstatus.h"

#include <QProgressDialog>

class QProgressBar;

namespace Zv::Plot {

// The progress of an export: "Exporting and Normalizing", the current output file with the
// percentages of that file and of the whole export, and "Abort". Abort, Escape and the
// window's close only report canceled(), once: the dialog neither resets nor hides itself and
// stays until its owner learns that the run has ended. Window-modal, shown at once, without
// the context-help and close buttons in its title bar.
//
// The progress bar is set directly, never through QProgressDialog::setValue, which lets every
// pending event (user input included) run while a modal dialog is shown. GUI thread only.
class ExportProgressDialog : public QProgressDialog,
                             public Base::Util::InstanceOf<ExportProgressDialog>
{
    Q_OBJECT

public:
    // steps: the number of progress steps of the run (the bar's maximum).
    ExportProgressDialog(int steps, QWidget *parent);
    ~ExportProgressDialog() override;

    // Label and bar from the exporter's status.
    void showStatus(const ExportStatus &status);
    bool isAbortRequested() const { return m_abortRequested; }
    QProgressBar *progressBar() const { return m_bar; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void onCanceled();

    QProgressBar *m_bar = nullptr;
    bool m_abortRequested = false;
};

} // namespace Zv::Plot
