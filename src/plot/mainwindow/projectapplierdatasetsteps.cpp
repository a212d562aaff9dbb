// The applier's steps for the project's datasets: each file queued for loading (a missing one
// may be chosen again), the load's progress within the dataset's share, and what the loaded file
// tells the rest of the apply: tags found under their stored names, or the file refused, whose
// plot elements are then left out with one message naming the file and its cause.

#include "plot/mainwindow/projectapplier.h"

#include "base/util/log.h"
#include "plot/data/loadrefusalwatch.h"
#include "plot/data/storedtagnames.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodedataset.h"
#include "plot/project/projectnodedatasetrefelement.h"
#include "plot/schema/projectnodeassignedsource.h"
#include "plot/types/nodeids.h"

#include <QFileInfo>

namespace Zv::Plot {

using Base::Util::appLog;
namespace Ids = Types::NodeIds;

namespace {

// The reading is about this share of a dataset's load, the indexing after it the rest.
constexpr double applierLoadReadShare = 0.8;
// The title of the dataset choice shows at most this much of the original path.
constexpr int applierTitlePathLimit = 64;
constexpr int applierTitlePathTail = 61;

} // namespace

bool ProjectApplier::applyDataset(ProjectNode &node, QStringList &reasons)
{
    auto &dataset = static_cast<ProjectNodeDataset &>(node);
    QString path = dataset.absoluteFilePath(model()->projectFilePath());
    if (!path.isEmpty() && !QFileInfo::exists(path)) {
        const QString source = (options().flags & MainWindow::ApplyRestoreSession)
                ? tr("The configuration file")
                : QFileInfo(model()->projectFilePath()).fileName();
        const int answer = m_window.prompt(
                {QMessageBox::Warning, m_window.applicationName(),
                 tr("%1 contains a reference to non-existing dataset:\n%2\nIt may have been "
                    "moved or deleted.\n\nCorrect dataset reference?\n\nClick [Yes] to select "
                    "the correct dataset file.\nClick [No] to keep the invalid reference.")
                         .arg(source, path),
                 QMessageBox::Yes | QMessageBox::No, {}, false});
        if (answer == QMessageBox::Yes) {
            const QString shown = path.size() > applierTitlePathLimit
                    ? QStringLiteral("...") + path.right(applierTitlePathTail)
                    : path;
            const QString chosen
                    = m_window.askDatasetFileName(tr("Select Dataset (Original = %1)").arg(shown));
            if (!chosen.isEmpty()) {
                const QFileInfo info(chosen);
                path = info.absoluteFilePath();
                node.setValue<QString>(Ids::DatasetPath, info.absolutePath());
                node.setValue<QString>(Ids::DatasetFileName, info.fileName());
                dataset.rebasePath(QString(), model()->projectFilePath());
                model()->setProjectModified(true);
            }
        }
    }
    // The missing file still goes to the System, so that the dataset keeps its index and the
    // next dataset's plots stay on their data; its load reports the error.
    if (m_refusals)
        m_refusals->takeRefusal(); // one of an earlier load
    if (!m_window.loadDatasetFiles({path}, true, true)) {
        reasons << tr("The dataset could not be queued for loading: %1").arg(path);
        return false;
    }
    return true;
}

void ProjectApplier::onLoadProgress(double readFraction, double indexFraction)
{
    const ProjectNode *node = currentNode();
    if (!node || stepOf(*node) != Step::Dataset)
        return;
    reportCurrentNodeProgress(applierLoadReadShare * readFraction
                              + (1.0 - applierLoadReadShare) * indexFraction);
}

void ProjectApplier::followStoredTags(const ProjectNode &datasetNode)
{
    const auto *element = dynamic_cast<const ProjectNodeDataset *>(&datasetNode);
    const TagStorage *storage = m_window.system().tagStorage();
    ProjectNode *root = rootNode();
    ProjectNode *views = root ? root->findNode(Ids::DataViews, true) : nullptr;
    bool isNumber = false;
    const int index = element ? element->uniqueId().toInt(&isNumber, 10) : -1;
    if (!storage || !views || !isNumber || index < 0 || index >= storage->dataSets().size())
        return;
    const TagDataSet *dataset = storage->dataSets().dataSet(Types::DataSetIdxType(index));
    // A refused file's tags are no reason to move anything: its plots stay as they were saved.
    if (!dataset || m_refusedDatasets.count(unsigned(index)) > 0)
        return;
    for (const StoredTagChange &change : followStoredTagNames(*views, *dataset)) {
        if (!change.found)
            m_keptTags[unsigned(index)].emplace(change.keptIndex, std::nullopt);
        const QString reason = change.found
                ? tr("The tag '%1' is in another column of the file '%2' than when the project "
                     "was saved. Its plots show it from there.")
                          .arg(change.tagName, dataset->sourceName())
                : tr("The file '%2' no longer has the tag '%1'. Its plots are left out.")
                          .arg(change.tagName, dataset->sourceName());
        appLog().writeLogLine(reason);
        addError(ProjectNodeApplyError::DataChanged, nullptr, nullptr, {reason});
    }
}

void ProjectApplier::noteRefusedLoad(const ProjectNode &datasetNode)
{
    const auto *element = dynamic_cast<const ProjectNodeDataset *>(&datasetNode);
    const std::optional<LoadRefusalWatch::Refusal> refusal
            = m_refusals ? m_refusals->takeRefusal() : std::nullopt;
    bool isNumber = false;
    const uint index = element ? element->uniqueId().toUInt(&isNumber, 10) : 0;
    if (!refusal || !isNumber)
        return;
    m_refusedDatasets.insert(index);
    // The sources assigned to axes make the plots.
    bool hasPlots = false;
    ProjectNode *root = rootNode();
    if (ProjectNode *views = root ? root->findNode(Ids::DataViews, true) : nullptr) {
        QList<ProjectNode *> references;
        views->findNodes(ProjectNodeDatasetRefElement::referencesDatasetNodeId, true, references);
        for (ProjectNode *reference : qAsConst(references)) {
            auto *source = dynamic_cast<ProjectNodeAssignedSource *>(reference->parent());
            hasPlots = hasPlots || (source && source->referencesDataset(index));
        }
    }
    QString reason
            = tr("The file '%1' could not be loaded: %2.").arg(refusal->path, refusal->cause);
    if (hasPlots)
        reason += tr(" Its plots are left out.");
    appLog().writeLogLine(reason);
    addError(ProjectNodeApplyError::DataChanged, nullptr, nullptr, {reason});
}

bool ProjectApplier::refersToRefusedDataset(ProjectNode &node) const
{
    if (m_refusedDatasets.empty() && m_keptTags.empty())
        return false;
    // Markers belong to the plot element above them.
    for (ProjectNode *up = &node; up; up = up->parent()) {
        if (auto *element = dynamic_cast<ProjectNodeDatasetRefElement *>(up)) {
            for (const unsigned index : m_refusedDatasets) {
                if (element->referencesDataset(index))
                    return true;
            }
            for (const auto &[index, kept] : m_keptTags) {
                if (element->refersToLostTag(index, kept))
                    return true;
            }
        }
    }
    return false;
}

} // namespace Zv::Plot
