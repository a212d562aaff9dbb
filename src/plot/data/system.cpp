/*
 * Joins the loading, storing, exporting and error-collecting objects into one unit and keeps the
 * project tree in step with the datasets. A queued file is read by the producer thread, whose
 * signals carry the tags to the storage; errors from both go to the error model, which in turn
 * tells both when to hold errors back. Most signals are passed on unchanged, but those about
 * datasets first change project nodes. Four busy flags are merged into one state. The constructor
 * builds the parts in order of dependence, and the destructor aborts a load before taking them
 * down.
 */
#include "plot/data/system.h"

#include "base/util/exception.h"
#include "base/util/log.h"
#include "plot/data/exporter.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagerrormodel.h"
#include "plot/data/tagproducerthread.h"
#include "plot/data/tagstorage.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodedataset.h"
#include "plot/project/projectnodedatasetrefelement.h"
#include "plot/project/projectnodedatasets.h"
#include "plot/project/projectnodedynamicgroup.h"
#include "plot/reader/csvfiletagreader.h"
#include "plot/reader/csvreadersettings.h"
#include "plot/reader/producermetatypes.h"
#include "plot/schema/settingsfile.h"
#include "plot/schema/settingsoptions.h"
#include "plot/types/csvoptiontexts.h"
#include "plot/types/nodeids.h"

#include <QFileInfo>
#include <QMetaType>

#include <set>
#include <vector>

namespace Zv::Plot {

namespace {

// Shared by all System objects of the process; while it is null, a new System gets no unit tester.
System::UnitTesterFactory s_unitTesterFactory = nullptr;

constexpr Types::ProjectNodeID dataViewsNodeId = Types::NodeIds::DataViews;

// A connection that crosses threads copies its arguments into an event, which Qt can do only for
// types registered under the name used in the signal's signature. The constructor therefore calls
// this before it makes any connection.
void registerMetaTypes()
{
    // The initialiser of a static local runs once, so constructing further System objects
    // registers nothing again.
    static const bool registered = [] {
        registerProducerMetaTypes();
        qRegisterMetaType<TagErrorCode>("Zv::Plot::TagErrorCode");
        qRegisterMetaType<TagStorageStatistics>("Zv::Plot::TagStorageStatistics");
        qRegisterMetaType<ExportCommand>("Zv::Plot::ExportCommand");
        qRegisterMetaType<ExportStatus>("Zv::Plot::ExportStatus");
        qRegisterMetaType<ExportResult>("Zv::Plot::ExportResult");
        qRegisterMetaType<Types::DataSetIdxType>("Zv::Plot::Types::DataSetIdxType");
        qRegisterMetaType<uint64_t>("uint64_t");
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace

System::System(Base::App::CommandLineArguments *arguments, Config *config,
               ProjectModel *projectModel, bool gui)
    : m_config(config)
    , m_projectModel(projectModel)
    , m_arguments(arguments)
{
    registerMetaTypes();
    m_applicationName = QStringLiteral("Curvalo");
    // Throwing here leaves none of the parts below created, and the destructor does not run for an
    // object whose constructor threw.
    if (!m_version.readFromResources())
        throw Base::Util::InvalidVersionException(m_version);

    // Comes first because the storage and the producer thread are both connected to it further
    // down.
    m_errorModel = std::make_unique<TagErrorModel>(m_projectModel);
    connect(m_errorModel.get(), &TagErrorModel::errorsDetected, this, &System::errorsDetected);
    connect(m_errorModel.get(), &TagErrorModel::errorCountChanged, this,
            &System::errorCountChanged);

    m_tagStorage = std::make_unique<TagStorage>(m_projectModel);
    TagStorage *storage = m_tagStorage.get();
    connect(storage, &TagStorage::statisticsChanged, this, &System::statisticsChanged);
    connect(storage, &TagStorage::postProcessingProgress, this, &System::postProcessingProgress);
    connect(storage, &TagStorage::hasBeenPostProcessedChanged, this,
            &System::storageHasBeenPostProcessedChanged);
    connect(storage, &TagStorage::processingStarted, this, &System::processingStarted);
    connect(storage, &TagStorage::processingFinished, this, &System::processingFinished);
    connect(storage, &TagStorage::processingAboutToStart, this, &System::processingAboutToStart);
    // Direct connections run in the order they were made, so listeners to the relayed signal above
    // are called before this slot clears the old errors.
    connect(storage, &TagStorage::processingAboutToStart, this, &System::onProcessingAboutToStart);
    connect(storage, &TagStorage::dataSetBeingProcessedChanged, this,
            &System::dataSetBeingProcessedChanged);
    connect(storage, &TagStorage::consumeError, m_errorModel.get(), &TagErrorModel::reportTagError);
    connect(storage, &TagStorage::isBusyChanged, this, &System::onConsumptionBusyChanged);
    connect(storage, &TagStorage::subConsumeStarted, this, &System::onSubConsumeStarted);
    connect(storage, &TagStorage::subConsumeFinished, this, &System::subConsumeFinished);
    connect(storage, &TagStorage::loadRefused, this, &System::loadRefused);
    connect(storage, &TagStorage::dataSetsAdded, this, &System::onDataSetsAdded);
    connect(storage, &TagStorage::dataSetsRemoved, this, &System::onDataSetsRemoved);
    connect(storage, &TagStorage::aboutToRemoveDatasets, this, &System::onAboutToRemoveDatasets);
    connect(storage, &TagStorage::datasetIndexChanged, this, &System::onDatasetIndexChanged);
    // Closes a loop: the storage reports errors to the model, and the model tells the storage when
    // there are too many, in total or of one type. The producer thread is given the same pair of
    // connections below.
    connect(m_errorModel.get(), &TagErrorModel::tooManyErrorsChanged, storage,
            &TagStorage::setInhibitErrors);
    connect(m_errorModel.get(), &TagErrorModel::tooManyErrorsForTypeChanged, storage,
            &TagStorage::setInhibitErrorsForType);

    m_exporter = std::make_unique<Exporter>(m_projectModel, storage);
    connect(m_exporter.get(), &Exporter::exportStarted, this, &System::exportStarted);
    connect(m_exporter.get(), &Exporter::exportFinished, this, &System::exportFinished);
    connect(m_exporter.get(), &Exporter::exportStatusChanged, this, &System::exportStatusChanged);
    connect(m_exporter.get(), &Exporter::exportCommandStarted, this, &System::exportCommandStarted);
    connect(m_exporter.get(), &Exporter::exportCommandFinished, this,
            &System::exportCommandFinished);

    m_producerThread = std::make_unique<TagProducerThread>(gui);
    TagProducerThread *thread = m_producerThread.get();
    connect(thread, &TagProducerThread::produceNewTagData, storage, &TagStorage::consumeNewTagData);
    connect(thread, &TagProducerThread::produceNewTagInfo, storage, &TagStorage::consumeNewTagInfo);
    // Each side is handed the address of an object belonging to the other, so it can look at the
    // other's state directly instead of waiting for a signal to be delivered.
    storage->setWaitingProducers(&thread->waitingForConsumer());
    thread->setConsumerHoldsBack(&storage->holdsProducerBack());
    connect(thread, &TagProducerThread::aboutToProduceNewTagData, storage,
            &TagStorage::prepareConsumeNewTagData);
    connect(thread, &TagProducerThread::aboutToProduceNewTagInfo, storage,
            &TagStorage::prepareConsumeNewTagInfo);
    connect(thread, &TagProducerThread::produceStarted, storage, &TagStorage::startConsume);
    connect(thread, &TagProducerThread::produceFinished, storage, &TagStorage::finishConsume);
    connect(thread, &TagProducerThread::queuedProducerStarted, storage,
            &TagStorage::startSubConsume);
    connect(thread, &TagProducerThread::queuedProducerFinished, storage,
            &TagStorage::finishSubConsume);
    connect(thread, &TagProducerThread::produceProgress, this, &System::produceProgress);
    connect(thread, &TagProducerThread::queueProgress, this, &System::queueProgress);
    connect(thread, &TagProducerThread::queudProducerProgress, this,
            &System::queuedProducerProgress);
    connect(thread, &TagProducerThread::queuedProducerAboutToStart, this,
            &System::queuedProducerAboutToStart);
    connect(thread, &TagProducerThread::queuedProducerStarted, this,
            &System::queuedProducerStarted);
    connect(thread, &TagProducerThread::queuedProducerFinished, this,
            &System::queuedProducerFinished);
    connect(thread, &TagProducerThread::produceError, m_errorModel.get(),
            &TagErrorModel::reportTagError);
    connect(thread, &TagProducerThread::abortFailed, this, &System::produceThreadAbortFailed);
    connect(thread, &TagProducerThread::terminateFailed, this,
            &System::produceThreadTerminateFailed);
    connect(thread, &TagProducerThread::isBusyChanged, this, &System::onProductionBusyChanged);
    connect(m_errorModel.get(), &TagErrorModel::tooManyErrorsChanged, thread,
            &TagProducerThread::setInhibitErrors);
    connect(m_errorModel.get(), &TagErrorModel::tooManyErrorsForTypeChanged, thread,
            &TagProducerThread::setInhibitErrorsForType);

    // Runs last, so the factory receives a System whose parts all exist and are connected.
    if (s_unitTesterFactory)
        m_unitTester = s_unitTesterFactory(*this);
}

// Takes effect only for System objects constructed afterwards, as the factory is read once, at the
// end of the constructor.
void System::setUnitTesterFactory(UnitTesterFactory factory)
{
    s_unitTesterFactory = factory;
}

System::~System()
{
    try {
        // An exception that left a destructor would end the program, so a failed abort is logged
        // and the teardown goes on.
        abortDatasetLoad();
    } catch (const std::exception &e) {
        Base::Util::appLog().writeLogLine(
                QStringLiteral("ERROR: Abort at shut-down failed: %1").arg(e.what()));
    }
    // Users go before what they use: the thread holds an address inside the storage, the exporter
    // was given the storage itself, and both the thread and the storage report to the error model.
    m_producerThread.reset();
    m_exporter.reset();
    m_tagStorage.reset();
    m_errorModel.reset();
}

// Layers the settings: built-in defaults first, then the project's stored values if there is a
// project with a root node, and the path last.
CSVReaderSettings System::loadSettingsFor(const QString &filePath) const
{
    CSVReaderSettings settings; // the built-in defaults
    if (m_projectModel && m_projectModel->rootNode())
        readLoadSettings(settings, SettingsFile(*m_projectModel->rootNode()));
    settings.path = filePath;
    return settings;
}

// Overwrites the given settings in place and does not touch the path, which the caller has to set.
void System::readLoadSettings(CSVReaderSettings &settings, const SettingsFile &settingsFile)
{
    namespace Ids = Types::NodeIds;
    settingsFile.getValue(Ids::LoadDateFmt, settings.dateOrder);
    settingsFile.getValue(Ids::LoadAutoDetect, settings.autoDetect);
    settingsFile.getValue(Ids::LoadColSep, settings.columnSeparator);
    settingsFile.getValue(Ids::LoadHdrColSep, settings.headerColumnSeparator);
    settingsFile.getValue(Ids::LoadDecPt, settings.decimalPoint);
    settingsFile.getValue(Ids::LoadTagDescs, settings.keepDescriptions);
    settingsFile.getValue(Ids::LoadTextEnc, settings.textEncoding);
    settingsFile.getValue(Ids::LoadInfToNan, settings.infToNan);
    // Every load setting counts, so that the console's options and the stored settings load a
    // file as the load dialog does.
    settingsFile.getValue(Ids::LoadCombineTagDesc, settings.combineNameAndDescription);
    settingsFile.getValue(Ids::LoadTimestampFmt, settings.timestampFormat);
}

// Uses the load settings as they are stored at this moment; changing them later does not affect a
// file already queued.
bool System::queueFile(const QString &filePath)
{
    return queueCsvFile(loadSettingsFor(filePath), true);
}

// True means that the file was queued, not that it was loaded; errors in its contents arrive later
// through the error model. With start false the reader only waits in the queue, so a caller can
// queue several files and start with the last one.
bool System::queueCsvFile(const CSVReaderSettings &settings, bool start)
{
    if (!m_producerThread)
        return false;
    if (m_exportRunning) {
        // The export reads the datasets on its own thread; a load would change them under it.
        Base::Util::appLog().writeLogLine(
                QStringLiteral("ERROR: Failed to queue %1: an export is running").arg(settings.path));
        return false;
    }
    try {
        // Must succeed before anything is queued; on failure the queue stays as it was.
        if (!m_producerThread->ensureInitialized())
            return false;
        m_producerThread->enqueue(std::make_unique<CSVFileTagReader>(settings));
        // Emitted on the thread object's behalf, and before produce, so that direct listeners
        // learn of the queued file before its loading is started.
        emit m_producerThread->producerQueued();
        if (start)
            m_producerThread->produce();
        return true;
    } catch (const std::exception &e) {
        // Exceptions end here: callers learn of a failure by the return value alone, and the
        // reason is found in the log.
        Base::Util::appLog().writeLogLine(
                QStringLiteral("ERROR: Failed to queue %1: %2")
                        .arg(settings.path, QString::fromLocal8Bit(e.what())));
        return false;
    }
}

// Stops the load in progress, cutting it off at the storage before the producer is told to abort.
// The result is the producer's answer, which the completed signal carries too. Without a producer
// thread it returns false and emits nothing.
bool System::abortDatasetLoad()
{
    if (!m_producerThread)
        return false;
    emit abortDatasetLoadStarted();
    if (m_tagStorage)
        m_tagStorage->cutLoad();
    const bool result = m_producerThread->abort();
    emit abortDatasetLoadCompleted(result);
    return result;
}

bool System::abortAllDatasetLoads()
{
    if (!m_producerThread)
        return true; // nothing loads
    // The queue is emptied first; otherwise the next waiting file could start as soon as the
    // current one is aborted.
    m_producerThread->dropQueued();
    return !isLoading() || abortDatasetLoad();
}

// A repeated report of the same state ends here. The storage has a flag of its own, because it can
// still be working on data after the producer has finished.
void System::onProductionBusyChanged(bool busy)
{
    if (busy == m_productionBusy)
        return;
    m_productionBusy = busy;
    updateBusyProcessing();
}

void System::onConsumptionBusyChanged(bool busy)
{
    if (busy == m_consumptionBusy)
        return;
    m_consumptionBusy = busy;
    updateBusyProcessing();
}

void System::setSelfTestRunning(bool running)
{
    if (running == m_selfTestRunning)
        return;
    m_selfTestRunning = running;
    updateBusyProcessing();
}

// Besides counting as busy, this flag makes queueCsvFile refuse files. It is a flag and not a
// counter: two calls with true followed by one with false leave it off.
void System::setExportRunning(bool running)
{
    if (running == m_exportRunning)
        return;
    m_exportRunning = running;
    updateBusyProcessing();
}

// Emits only when the combined state flips. If production starts, consumption starts, production
// ends and consumption ends, listeners get one true at the first step and one false at the last,
// with nothing in between.
void System::updateBusyProcessing()
{
    const bool busy = m_productionBusy || m_consumptionBusy || m_selfTestRunning || m_exportRunning;
    if (busy == m_busyProcessing)
        return;
    m_busyProcessing = busy;
    emit isBusyProcessingChanged(busy);
}

// The model is left alone when it holds no errors. The member is handed to it as an argument and
// is not a condition for the call.
void System::onProcessingAboutToStart()
{
    if (m_errorModel && m_errorModel->errorCount() > 0)
        m_errorModel->clearErrors(m_clearErrorsOnProcessingStart);
}

void System::onSubConsumeStarted(const Types::TagProduceInfo &info)
{
    emit subConsumeStarted(info);
}

// Returns null while there is no project or root node, so callers have to test the result before
// using it.
ProjectNode *System::findProjectNode(int id) const
{
    if (!m_projectModel || !m_projectModel->rootNode())
        return nullptr;
    return m_projectModel->rootNode()->findNode(id, true);
}

// Gives each dataset of the inclusive range a project node at the position equal to its index,
// which onAboutToRemoveDatasets relies on. For 2 to 3, nodes with the ids "2" and "3" go to
// positions 2 and 3, in ascending order so that the lower position is filled first.
void System::onDataSetsAdded(Types::DataSetIdxType first, Types::DataSetIdxType last)
{
    auto *group = dynamic_cast<ProjectNodeDatasets *>(findProjectNode(ProjectNodeDatasets::nodeId));
    if (group && m_tagStorage) {
        for (Types::DataSetIdxType i = first; i <= last; ++i) {
            const TagDataSet *dataSet = m_tagStorage->dataSets().dataSet(i);
            // A missing dataset yields an empty file info instead of a null access.
            const QFileInfo file(dataSet ? dataSet->sourceName() : QString());
            ProjectNodeDynamicGroupElement *placed = nullptr;
            try {
                auto element = group->createDataset(QString::number(i), file,
                                                    Types::ProjectNodeApplyState::Applied);
                if (element)
                    placed = group->insertElementAt(i, std::move(element)).first;
            } catch (const std::exception &e) {
                // Caught per dataset, so one failure does not keep the rest of the range from
                // getting nodes. The log then has two lines: this one with the reason, and the one
                // below with index and file.
                Base::Util::appLog().writeLogLine(
                        QStringLiteral("ERROR: %1").arg(QString::fromLocal8Bit(e.what())));
            }
            if (!placed) {
                Base::Util::appLog().writeLogLine(
                        QStringLiteral("ERROR: Failed to add dataset project node (index = %1) "
                                       "for dataset file %2")
                                .arg(i)
                                .arg(file.absoluteFilePath()));
            }
            if (i == last) // also ends the loop at the largest index
                break;
        }
    }
    // Sent after the nodes are inserted, so listeners can look them up; it is sent even when a
    // node could not be made, since the datasets themselves exist.
    emit datasetsAdded(first, last);
}

void System::onAboutToRemoveDatasets(Types::DataSetIdxType first, Types::DataSetIdxType last)
{
    if (ProjectNode *group = findProjectNode(ProjectNodeDatasets::nodeId)) {
        // Runs from the highest position down, because taking a child shifts those after it: for 2
        // to 4 it takes 4, 3, 2. The signed 64-bit counter lets a range starting at 0 end at -1,
        // where an unsigned one would wrap round and go on.
        for (qint64 i = qint64(last); i >= qint64(first); --i)
            group->takeChildAt(int(i)); // the taken element is deleted here
    }
    emit aboutToRemoveDatasets(first, last);
}

namespace {

// The dataset-referencing elements below the data views group.
QList<ProjectNodeDatasetRefElement *> datasetRefElements(ProjectNode *dataViews)
{
    QList<ProjectNodeDatasetRefElement *> result;
    if (!dataViews)
        return result;
    QList<ProjectNode *> markers;
    // The search finds marker nodes; the element meant is the marker's parent. An element with
    // several markers appears in the result once for each.
    dataViews->findNodes(ProjectNodeDatasetRefElement::referencesDatasetNodeId, true, markers);
    for (ProjectNode *marker : qAsConst(markers)) {
        if (auto *element = dynamic_cast<ProjectNodeDatasetRefElement *>(marker->parent()))
            result.append(element);
    }
    return result;
}

} // namespace

// Moves references from a dataset's old index to its new one. If dataset 3 becomes 2, an element
// whose id refers to 3 is given the id that remapDatasetIndex builds for 2.
void System::onDatasetIndexChanged(int index, int oldIndex)
{
    ProjectNode *dataViews = findProjectNode(dataViewsNodeId);
    // Negative values are turned away before the casts below, where -1 would become the largest
    // unsigned number.
    if (!dataViews || index < 0 || oldIndex < 0)
        return;
    for (ProjectNodeDatasetRefElement *element : datasetRefElements(dataViews)) {
        auto *group = dynamic_cast<ProjectNodeDynamicGroup *>(element->parent());
        if (group && element->referencesDataset(unsigned(oldIndex))) {
            QString newId;
            // The id is changed through the group and not on the element, and only when the
            // element supplies a new one.
            if (element->remapDatasetIndex(unsigned(oldIndex), unsigned(index), newId))
                group->changeElementId(element->uniqueId(), newId);
        }
        // Called for every element, also for those whose own id does not name the dataset, since
        // an element can refer to it elsewhere. It comes after the id change.
        element->onDatasetIndexRemapped(unsigned(oldIndex), unsigned(index));
    }
}

// Removes the elements that refer to a dataset of the inclusive range, be it by their id or
// elsewhere.
void System::onDataSetsRemoved(Types::DataSetIdxType first, Types::DataSetIdxType last)
{
    ProjectNode *dataViews = findProjectNode(dataViewsNodeId);
    if (!dataViews)
        return;
    // Deletion waits until the list has been walked: an element listed twice would otherwise be
    // read again after it was deleted. The set keeps such an element from being collected twice,
    // while the vector keeps the order found.
    std::vector<ProjectNodeDatasetRefElement *> doomed;
    std::set<ProjectNodeDatasetRefElement *> seen;
    for (ProjectNodeDatasetRefElement *element : datasetRefElements(dataViews)) {
        for (Types::DataSetIdxType i = first; i <= last; ++i) {
            if (element->referencesDataset(i) || element->referencesDatasetElsewhere(i)) {
                if (seen.insert(element).second)
                    doomed.push_back(element);
                break;
            }
            // Leaves before the increment, which would wrap round if last were the largest index.
            if (i == last)
                break;
        }
    }
    for (ProjectNodeDatasetRefElement *element : doomed) {
        if (auto *group = dynamic_cast<ProjectNodeDynamicGroup *>(element->parent()))
            group->takeElementByUid(element->uniqueId()); // deleted here
    }
}

} // namespace Zv::Plot

#include "moc_system.cpp"
