/*
 * Asks before ending the dataset loads in progress, and enables the command only while the storage
 * holds a dataset being processed. Signals of System drive that state: a change of processing
 * triggers a rescan of the storage, whose result is kept in a flag that checkEnabled() reads.
 * Triggering the command holds the producer while the question is open and then has System abort
 * the load. Listeners get the outcome separately, as abortCompleted, once System signals
 * completion.
 */
#include "plot/actions/actionabortdatasetload.h"

#include "base/util/widgets/centeredmessagebox.h"
#include "plot/data/producerpause.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagproducerthread.h"
#include "plot/data/tagstorage.h"
#include "plot/mainwindow/mainwindow.h"

#include <QProgressDialog>

namespace Zv::Plot {

ActionAbortDataSetLoad::ActionAbortDataSetLoad(MainWindow *window)
    : ActionMainWindow(actionId, window, window)
{
    // Without a window nothing is connected, and the flag keeps its initial false until the slot
    // is called some other way.
    if (window) {
        System *system = &window->system();
        connect(system, &System::abortDatasetLoadStarted, this,
                &ActionAbortDataSetLoad::onAbortDatasetLoadStarted);
        connect(system, &System::abortDatasetLoadCompleted, this,
                &ActionAbortDataSetLoad::onAbortDatasetLoadCompleted);
        connect(system, &System::dataSetBeingProcessedChanged, this,
                &ActionAbortDataSetLoad::onDataSetBeingProcessedChanged);
    }
}

QString ActionAbortDataSetLoad::text() const
{
    return tr("&Abort Load");
}

QString ActionAbortDataSetLoad::description() const
{
    return tr("Abort the loading of datasets");
}

bool ActionAbortDataSetLoad::checkEnabled()
{
    // Reads the stored flag instead of walking the storage, so the answer is as fresh as the last
    // processing signal.
    return ActionMainWindow::checkEnabled() && m_datasetBeingLoaded;
}

QString ActionAbortDataSetLoad::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    // The base conditions hold here although the command is disabled, which leaves the flag as the
    // only cause.
    if (ActionMainWindow::checkEnabled())
        return tr("No dataset being loaded");
    return ActionMainWindow::determineEnableOrDisabledReason(enabled);
}

// Both arguments are ignored: the end of one dataset says nothing about the others. If two are
// loading and one finishes, the rescan still finds the second and the command stays enabled.
void ActionAbortDataSetLoad::onDataSetBeingProcessedChanged(Types::DataSetIdxType, bool)
{
    bool loading = false;
    MainWindow *window = mainWindow();
    const TagStorage *storage = window ? window->system().tagStorage() : nullptr;
    if (storage) {
        const TagDataSets &dataSets = storage->dataSets();
        // The walk ends at the first dataset being processed; an empty slot counts as not loading.
        for (int i = 0; i < dataSets.size() && !loading; ++i) {
            const TagDataSet *dataSet = dataSets.dataSet(Types::DataSetIdxType(i));
            loading = dataSet && dataSet->isBeingProcessed();
        }
    }
    m_datasetBeingLoaded = loading;
    // Comes after the flag is stored, since checkEnabled() reads it.
    handleEnabledCheckerUpdateRequired();
}

void ActionAbortDataSetLoad::onAbortDatasetLoadStarted() { }

void ActionAbortDataSetLoad::onAbortDatasetLoadCompleted(bool result)
{
    emit abortCompleted(result ? 1 : 0);
}

void ActionAbortDataSetLoad::onTriggered()
{
    MainWindow *window = mainWindow();
    if (!window)
        return;
    // Declared outside the block so that the result outlives the pause and the failure message
    // appears with the hold already released.
    bool aborted = false;
    {
        // The load waits while the user decides: No lets it go on from where it stood, Yes ends
        // it there. Left running, a load could end under the question.
        TagProducerThread *producer = window->system().producerThread();
        const ProducerPause::Scope pause(producer ? &producer->pause() : nullptr);
        Base::Util::CenteredMessageBox question(
                QMessageBox::Question, tr("Abort Load"),
                tr("You are about to abort all dataset loading.\n\nAre you sure?"),
                QMessageBox::Yes | QMessageBox::No, window);
        // Leaving here destroys the pause scope, which is what lets the load go on.
        if (question.exec() != QMessageBox::Yes)
            return;
        // A range from 0 to 0 makes Qt show a busy indicator without a percentage.
        QProgressDialog progress(tr("Aborting Load..."), QString(), 0, 0, window,
                                 Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        progress.setCancelButton(nullptr);
        progress.setWindowModality(Qt::WindowModal);
        aborted = window->system().abortDatasetLoad();
    }
    // A producer that did not stop goes on, no longer held.
    if (!aborted)
        Base::Util::CenteredMessageBox::warning(window, tr("Abort Failed"),
                                                tr("Failed to abort dataset loading."));
}

} // namespace Zv::Plot

#include "moc_actionabortdatasetload.cpp"
