#pragma once

#include "base/util/instance.h"
#include "plot/reader/progresstype.h"

#include <QProgressDialog>
#include <QStringList>

class QProgressBar;

namespace Zv::Plot {

class System;

// The progress of a batch of data files queued together: which file of the queue is being read
// ("Loading files... [2/3]", or "Loading file..." for a single file), the read progress of that
// file in percent (the busy indicator while the reader knows no total), and "Abort", which only
// asks the System to abort: the dialog stays until processing has finished and then deletes
// itself. The main window connects the abort command's result (abortCompleted) to
// onAbortCompleted: an abort that failed says so in the label, as the load goes on. It shows at
// once and is application-modal. Nobody keeps it.
//
// The progress bar is set directly, never through QProgressDialog::setValue, which lets every
// pending event (user input included) run while a modal dialog is shown. GUI thread only; the
// System's progress arrives by queued signals from the producer thread.
class LoadFileProgressDialog : public QProgressDialog,
                               public Base::Util::InstanceOf<LoadFileProgressDialog>
{
    Q_OBJECT

public:
    LoadFileProgressDialog(System &system, const QStringList &files, QWidget *parent);
    ~LoadFileProgressDialog() override;

    // The label before the queue numbers are put in.
    const QString &labelTemplate() const { return m_labelTemplate; }
    QProgressBar *progressBar() const { return m_bar; }

public slots:
    void onQueueProgress(int current, int total);
    void onQueuedProducerProgress(Zv::Plot::ProgressType done, Zv::Plot::ProgressType total);
    // result 1: the abort succeeded; 0: the System could not stop the load.
    void onAbortCompleted(int result);
    // Escape and the window's close button ask for the abort, as "Abort" does.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void onProcessingFinished();

    QString m_labelTemplate;
    QProgressBar *m_bar = nullptr;
};

} // namespace Zv::Plot
