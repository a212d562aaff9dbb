#pragma once

#include <QProgressDialog>

class QCloseEvent;
class QProgressBar;

namespace Zv::Plot {

// A progress dialog of a long piece of work with "Abort": Abort, Escape and the window's close
// only report canceled(), once each: the dialog neither resets nor hides itself and stays until
// its owner has stopped the work. Window-modal, without the context-help and close buttons in
// its title bar, its bar at 0 of the given steps; the subclass names and shows it.
//
// The bar is set directly, never through QProgressDialog::setValue, which lets every pending
// event (user input included) run while a modal dialog is shown. GUI thread only.
class AbortableProgressDialog : public QProgressDialog
{
    Q_OBJECT

public:
    // steps: the number of progress steps of the work (the bar's maximum).
    AbortableProgressDialog(const QString &label, int steps, QWidget *parent);
    ~AbortableProgressDialog() override;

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
