/*
 * Unloads the selected datasets after a confirmation. Whether one of them is being processed is
 * worked out in advance by updateDatasetBusy and kept in m_datasetBusy, which the enabled check
 * and the disabled reason only read. That flag is therefore renewed after each selection update
 * and has to be renewed when the processing state changes.
 */
#include "plot/actions/actiondeletedataset.h"

#include "base/app/shortcutregistry.h"
#include "plot/actions/markercommandsupport.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"

#include <set>

namespace Zv::Plot {

// A count of 3 gives the title "Unload datasets" and the action "unload 3 datasets"; only a count
// of exactly 1 takes the singular.
UnloadPrompt unloadPromptText(int count)
{
    const QString noun = count == 1 ? QStringLiteral("dataset") : QStringLiteral("datasets");
    const QString verb = QStringLiteral("Unload");
    return {QStringLiteral("%1 %2").arg(verb, noun),
            QStringLiteral("%1 %2 %3").arg(verb.toLower(), QString::number(count), noun)};
}

ActionDeleteDataset::ActionDeleteDataset(Base::App::MainWindow *window)
    : ActionSelectedDataInteraction(5277, window, window)
{ }

bool ActionDeleteDataset::checkEnabled()
{
    return ActionSelectedDataInteraction::checkEnabled() && !datasetSelection().empty()
            && !m_datasetBusy;
}

QString ActionDeleteDataset::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    if (!ActionSelectedDataInteraction::checkEnabled())
        return ActionSelectedDataInteraction::determineEnableOrDisabledReason(false);
    return m_datasetBusy ? QStringLiteral("At least one of the selected datasets is being processed")
                         : QStringLiteral("No dataset selected");
}

QString ActionDeleteDataset::text() const
{
    return tr("&Unload Dataset");
}

QString ActionDeleteDataset::description() const
{
    return tr("Remove the selected datasets from memory");
}

QKeySequence ActionDeleteDataset::defaultShortcut() const
{
    return MarkerCommands::sequence(Base::App::DefaultShortcuts::deleteItem[7]);
}

void ActionDeleteDataset::updateDatasetSelection()
{
    // The base class goes first, because the busy check reads the selection it updates.
    ActionSelectedDataInteraction::updateDatasetSelection();
    updateDatasetBusy();
}

void ActionDeleteDataset::updateDatasetBusy()
{
    bool busy = false;
    MainWindow *window = mainWindow();
    TagStorage *storage = window ? window->system().tagStorage() : nullptr;
    if (storage) {
        const TagDataSets &dataSets = storage->dataSets();
        for (const int index : datasetSelection()) {
            // An index outside the loaded datasets is skipped, so it cannot make the command busy.
            if (index < 0 || index >= dataSets.size())
                continue;
            const TagDataSet *dataSet = dataSets.dataSet(Types::DataSetIdxType(index));
            if (dataSet && dataSet->isBeingProcessed()) {
                busy = true;
                break;
            }
        }
    }
    // Without a window or storage the flag ends up false. It must be stored before the call below,
    // since checkEnabled reads it.
    m_datasetBusy = busy;
    handleEnabledCheckerUpdateRequired();
}

void ActionDeleteDataset::onTriggered()
{
    // A copy, so the number named in the question and the datasets removed agree even if the
    // selection changes meanwhile.
    const DatasetSelection selection = datasetSelection();
    MainWindow *window = mainWindow();
    if (selection.empty() || !window)
        return;
    const UnloadPrompt prompt = unloadPromptText(int(selection.size()));
    const int answer = MarkerCommands::ask(
            window, QMessageBox::Question, prompt.title,
            QStringLiteral("You are about to %1.\n\nAre you sure?").arg(prompt.action),
            QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    // Fetched only after the answer, so no storage pointer is held while the question is open.
    TagStorage *storage = window->system().tagStorage();
    if (!storage)
        return;
    // Negative indices are dropped before the conversion to the index type: a selection of -1 and
    // 3 removes only 3.
    std::set<Types::DataSetIdxType> indices;
    for (const int index : selection)
        if (index >= 0)
            indices.insert(Types::DataSetIdxType(index));
    storage->dataSets().removeDataSets(indices);
}

} // namespace Zv::Plot
