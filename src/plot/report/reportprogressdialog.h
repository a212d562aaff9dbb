#pragma once

#include <QProgressDialog>

class QProgressBar;

namespace Zv::Plot {

// The progress of a report's generation: "Generating Document. Please wait...", a bar of its
// steps and "Abort". Abort, Escape and the window's close only report canceled(), once each:
// the dialog neither resets nor hides itself and stays until its owner has stopped the work.
// Window-modal, shown at once, without the context-help and close buttons in its title bar.
//
// The bar is set directly, never through QProgressDialog::setValue, which lets every pending
// event (user input included) run while a modal dialog is shown. GUI thread only.
class ReportProgressDialog : public QProgressDialog
{
    Q_OBJECT

public:
    ReportProgressDialog(int steps, QWidget *parent);
    ~ReportProgressDialog() override;

    void setStepsDone(int steps);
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
